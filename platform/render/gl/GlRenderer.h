#pragma once
// The window build's renderer: at each frame's render step it draws the world through the main
// camera (the sky, then every active object with an enabled Renderer and a MeshFilter) into an
// off-screen frame and copies that to the window. Particle systems are not drawn: they keep no
// particle positions to draw yet. Needs a current OpenGL ES 3 context (GameWindow makes one)
// for its whole life; it plugs itself into the world and offers its frames to screenshots.
#include <memory>

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/ScreenCapture.h"

namespace rt {
class World;
}

namespace rt::gl {

class RenderTarget;
class SkyPass;
class MeshPass;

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

    Vec3 sunDirection{0.3f, -1.0f, 0.5f};  // the way the light travels: down, forward, a little right
    float ambient = 0.35f;

private:
    void drawScene();

    World& world_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<MeshPass> meshes_;
    DrawList drawList_;
    int drawCalls_ = 0;
};

} // namespace rt::gl
