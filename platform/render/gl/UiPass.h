#pragma once
// The UI over the 3D scene: every shown widget in draw order (UiElements.h) from the first one
// not hidden (OpaqueCover.h), in the world's screen pixels, then the debug overlay when it is
// shown. Panels, plain images, the sprites of the UI's sheet (its skin and icons) and text share
// the atlas, so they are drawn together; only a change of texture (a sprite of another picture)
// starts another draw call. A UI drawn from the atlas alone is one draw call.
//   Panel   its colour over its rectangle
//   Image   its sprite (white without one; a nine-slice sprite sliced) in its colour, cut to
//           its fill amount
//   Text    its text in its font (the bundled one without), fontSize times the object's scale
//           in pixels
// A button that is not interactable greys its own object's widgets, as the default look of
// a disabled button; a button held down (or a touch-controls pad) is drawn pressed: it and the
// widgets on it darker and a little smaller. Widgets that are disabled or scaled out of sight are
// not drawn.
#include <map>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiBatch.h"
#include "platform/ui/UiElements.h"

namespace rt {
class FontFace;
class Graphic;
class World;
}  // namespace rt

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

    // `ui` from `firstDrawn` on, over what the bound target holds; returns the number of draw
    // calls made. The overlay is drawn when it is given and visible, showing `drawCallsShown`.
    int draw(World& world, const std::vector<UiElement>& ui, size_t firstDrawn, const DebugOverlay* overlay,
             int drawCallsShown);
    // GPU memory of the glyph atlas and the sprites loaded so far.
    size_t textureBytes() const { return FontAtlas::bytes() + textures_.bytes(); }

private:
    void paintWidgets(const std::vector<UiElement>& ui, size_t firstDrawn, UiPainter& painter);
    void paintGraphic(UiPainter& painter, const Graphic& graphic, const UiPlacement& at, const Color& color);
    // A label's font: the bundled one, or the file it names (read once; the bundled one if it
    // cannot be read).
    const Font* fontFor(const FontFace* face);
    int submit(Vec2 screen);

    ShaderProgram program_;
    std::unique_ptr<Font> font_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;  // by file: the ones labels name
    FontAtlas atlas_;
    TextureCache textures_;
    UiBatch batch_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace rt::gl
