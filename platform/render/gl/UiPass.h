#pragma once
// The UI over the 3D scene: every shown widget in draw order (UiElements.h), in the world's
// screen pixels, then the debug overlay when it is shown. Panels, plain images and text share
// the glyph atlas, so they are drawn together; only a change of texture (an image's sprite)
// starts another draw call. A UI without sprites is one draw call.
//   Panel   its colour over its rectangle
//   Image   its sprite (white without one) in its colour, cut to its fill amount
//   Text    its text in the bundled font, fontSize times the object's scale in pixels
// A button that is not interactable greys its own object's widgets, as the default look of
// a disabled button. Widgets that are disabled or scaled out of sight are not drawn.
#include <memory>

#include <epoxy/gl.h>

#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiBatch.h"

namespace rt {
class World;
}

namespace rt::gl {

class DebugOverlay;
class UiPainter;

class UiPass {
public:
    // Without a readable font file, text is left out (logged once).
    explicit UiPass(const std::string& fontFile);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Over what the bound target holds; returns the number of draw calls made. The overlay is
    // drawn when it is given and visible, showing `drawCallsShown`.
    int draw(World& world, const DebugOverlay* overlay, int drawCallsShown);
    // GPU memory of the glyph atlas and the sprites loaded so far.
    size_t textureBytes() const { return FontAtlas::bytes() + textures_.bytes(); }

private:
    void paintWidgets(World& world, UiPainter& painter);
    int submit(Vec2 screen);

    ShaderProgram program_;
    std::unique_ptr<Font> font_;
    FontAtlas atlas_;
    TextureCache textures_;
    UiBatch batch_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace rt::gl
