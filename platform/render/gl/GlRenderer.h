#pragma once
// The window build's renderer: at each frame's render step it draws the world through the main
// camera (the sky, the sun's shadow map, then every active object with an enabled Renderer and
// a MeshFilter that the camera can see, then the particles), then the UI over it in screen space
// (UiPass.h), into an off-screen frame, and copies that to the window. When the UI covers the
// whole screen with an opaque panel no 3D is drawn at all. Needs a current OpenGL ES 3 context
// (GameWindow makes one) for its whole life; it plugs itself into the world and offers its
// frames to screenshots.
#include <chrono>
#include <memory>
#include <optional>

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"
#include "platform/render/GraphicsQuality.h"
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
class ShadowMap;

// What the device can afford: "High" draws the sun's shadows, distance fog and 4x multisampling;
// "Low" none of them.
struct RenderQuality {
    bool shadows = true;
    bool fog = true;
    int samples = 4;

    static RenderQuality high() { return {}; }
    static RenderQuality low() { return {false, false, 1}; }
};

// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;        // the sky and the shadow map's draws included
    long triangles = 0;       // sent to be drawn, the shadow map's included
    size_t textureBytes = 0;  // GPU memory of every texture loaded so far, with the shadow map
    bool sceneDrawn = false;  // false while an opaque UI hides it
};

class GlRenderer : public WorldSystem, public FrameSource {
public:
    GlRenderer(World& world, int width, int height, RenderQuality quality = RenderQuality::high());
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The drawable size of the window, in pixels.
    void resize(int width, int height);
    void setQuality(const RenderQuality& quality);
    // From now on each frame draws at the quality the saved game holds ("GraphicsQuality"),
    // picking it from the device at the first start (GraphicsQuality.h).
    void followSavedQuality() { followSaved_ = true; }
    const RenderQuality& quality() const { return quality_; }
    void render() override;
    FrameImage readFrame() const override;
    // Draw calls of the last frame (the sky counts as one).
    int drawCalls() const { return stats_.drawCalls; }
    const FrameStats& lastFrame() const { return stats_; }
    // Drawn over the UI while it is visible; null: none. It must outlive the renderer or be unset.
    void showDebugOverlay(const DebugOverlay* overlay) { overlay_ = overlay; }

    Vec3 sunDirection{0.3f, -1.0f, 0.5f};  // the way the light travels: down, forward, a little right

private:
    void drawScene(const Color& sky);
    void applySavedQuality();

    World& world_;
    RenderQuality quality_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<ShadowMap> shadowMap_;
    const DebugOverlay* overlay_ = nullptr;
    DrawList drawList_;
    DrawList casters_;
    FrameStats stats_;
    bool followSaved_ = false;
    std::optional<FirstSecondsCheck> firstSeconds_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace rt::gl
