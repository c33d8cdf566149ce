#pragma once
// The window build's renderer: at each frame's render step it draws the world through the main
// camera (the sky, then every active object with an enabled Renderer and a MeshFilter, then the
// particles), then the UI over it in screen space (UiPass.h), into an off-screen frame, and
// copies that to the window. Needs a current OpenGL ES 3
// context (GameWindow makes one) for its whole life; it plugs itself into the world and offers
// its frames to screenshots.
#include <memory>

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/gl/DrawList.h"

namespace rt {
class World;
}

namespace rt::gl {

class RenderTarget;
class SkyPass;
class MeshPass;
class ParticlePass;
class UiPass;
class DebugOverlay;

class GlRenderer : public WorldSystem, public FrameSource {
public:
    GlRenderer(World& world, int width, int height);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The drawable size of the window, in pixels.
    void resize(int width, int height);
    void render() override;
    FrameImage readFrame() const override;
    // Draw calls of the last frame (the sky counts as one).
    int drawCalls() const { return drawCalls_; }
    // Drawn over the UI while it is visible; null: none. It must outlive the renderer or be unset.
    void showDebugOverlay(const DebugOverlay* overlay) { overlay_ = overlay; }

    Vec3 sunDirection{0.3f, -1.0f, 0.5f};  // the way the light travels: down, forward, a little right
    float ambient = 0.35f;

private:
    void drawScene();

    World& world_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiPass> ui_;
    const DebugOverlay* overlay_ = nullptr;
    DrawList drawList_;
    int drawCalls_ = 0;
};

}  // namespace rt::gl
