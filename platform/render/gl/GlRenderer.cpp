#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/ParticlePass.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/UiPass.h"
#include "platform/ui/OpaqueCover.h"

namespace rt::gl {
namespace {

// Behind everything when the scene names no skybox.
constexpr Color kBackground{0.19f, 0.30f, 0.47f, 1.0f};
constexpr int kShadowMapSize = 1024;  // about 8 cm a texel over the 45 m the shadows reach
constexpr float kShadowDistance = 45.0f;      // metres from the camera that get shadows
constexpr float kFogDensity = 1.0f / 520.0f;  // per metre: half the colour is haze at about 430 m

// Left-handed, y up, z forward, as the game's math.
ViewVolume viewVolume(const Camera& camera, float aspect) {
    const Transform& t = camera.transform();
    return {t.position(), t.forward(),     t.up(),        glm::radians(camera.fieldOfView),
            aspect,       camera.nearClip, camera.farClip};
}

glm::mat4 viewProjection(const ViewVolume& v) {
    const glm::mat4 view = glm::lookAtLH(v.eye, v.eye + v.forward, v.up);
    return glm::perspectiveLH_NO(v.verticalFov, v.aspect, v.nearClip, v.farClip) * view;
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The sky's colour lights faces turned up; a darker, warmer bounce from the ground those turned
// down; the haze the sky pass draws at the horizon is the fog's colour.
Lighting lightingUnder(const Color& sky, const Vec3& sunDirection, const Vec3& eye, bool fog) {
    const Vec3 skyTint = glm::mix(rgb(sky), Vec3(1.0f), 0.55f);
    const Vec3 haze = glm::mix(rgb(sky), Vec3(1.0f), 0.6f);
    return {sunDirection, Vec3(0.6f, 0.58f, 0.53f), skyTint * 0.62f, Vec3(0.38f, 0.35f, 0.32f), eye,
            haze,         fog ? kFogDensity : 0.0f};
}

}  // namespace

GlRenderer::GlRenderer(World& world, int width, int height, RenderQuality quality)
    : world_(world),
      quality_(quality),
      target_(std::make_unique<RenderTarget>(width, height, quality.samples)),
      sky_(std::make_unique<SkyPass>()),
      meshes_(std::make_unique<MeshPass>()),
      particles_(std::make_unique<ParticlePass>()),
      ui_(std::make_unique<UiPass>(bundledFontFile(world.assets().root()))) {
    if (quality_.shadows) shadowMap_ = std::make_unique<ShadowMap>(kShadowMapSize);
    world_.addSystem(*this);
    setScreenFrameSource(this);
}

GlRenderer::~GlRenderer() {
    // Both registrations are withdrawn in the destructor body, before the members they would use
    // are destroyed.
    setScreenFrameSource(nullptr);
    world_.removeSystem(*this);
}

void GlRenderer::resize(int width, int height) { target_->resize(width, height); }

void GlRenderer::setQuality(const RenderQuality& quality) {
    quality_ = quality;
    target_->setSamples(quality.samples);
    if (!quality.shadows) shadowMap_.reset();
    else if (!shadowMap_) shadowMap_ = std::make_unique<ShadowMap>(kShadowMapSize);
}

void GlRenderer::applySavedQuality() {
    PreferenceStore& prefs = world_.prefs();
    const auto now = std::chrono::steady_clock::now();
    const float frameSeconds = lastFrame_ == std::chrono::steady_clock::time_point{}
                                   ? 0.0f
                                   : std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (!prefs.hasKey(kGraphicsQualityKey)) {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const char* picked = qualityForDevice({renderer ? renderer : "", world_.screenSize()});
        prefs.setString(kGraphicsQualityKey, picked);
        if (std::string(picked) == kHighQuality) firstSeconds_.emplace();
    } else if (firstSeconds_ && frameSeconds > 0 && firstSeconds_->tooSlow(frameSeconds)) {
        prefs.setString(kGraphicsQualityKey, kLowQuality);
    }
    if (firstSeconds_ && !firstSeconds_->watching()) firstSeconds_.reset();
    const bool high = prefs.getString(kGraphicsQualityKey) != kLowQuality;
    if (high != quality_.shadows) setQuality(high ? RenderQuality::high() : RenderQuality::low());
}

void GlRenderer::render() {
    if (followSaved_) applySavedQuality();
    const int lastFrameDrawCalls = stats_.drawCalls;  // what the debug overlay shows
    stats_ = {};
    meshes_->resetCounts();
    const std::shared_ptr<Material>& skybox = world_.renderSettings().skybox;
    const Color sky = skybox ? skybox->color : kBackground;
    const std::vector<UiElement> ui = collectUiElements(world_);
    const UiCover cover = uiCover(ui, world_.screenSize());
    stats_.sceneDrawn = !cover.hidesWorld;
    if (stats_.sceneDrawn) drawScene(sky);
    // The UI is flat and drawn on whole pixels: on the resolved frame, one sample a pixel.
    target_->resolve(stats_.sceneDrawn);
    if (!stats_.sceneDrawn) {
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_BLEND);
    // The window has no alpha channel to keep: blend colour only.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    stats_.drawCalls += ui_->draw(world_, ui, cover.firstDrawn, overlay_, lastFrameDrawCalls);
    stats_.triangles = meshes_->trianglesDrawn();
    stats_.textureBytes = meshes_->textureBytes() + ui_->textureBytes() + (shadowMap_ ? shadowMap_->bytes() : 0);
    target_->copyToWindow();
}

// The shadow map first (it binds its own frame), then into the target: the opaque meshes, the
// sky where they left the far plane, and what is blended over them.
void GlRenderer::drawScene(const Color& sky) {
    const Camera* camera = Camera::main(world_);
    const float aspect = static_cast<float>(target_->width()) / static_cast<float>(target_->height());
    const ViewVolume view = camera ? viewVolume(*camera, aspect) : ViewVolume{};
    const glm::mat4 cameraMatrix = camera ? viewProjection(view) : glm::mat4(1.0f);
    Shadowing shadowing;
    glDepthMask(GL_TRUE);  // the clears obey the mask the last see-through batch left
    glDisable(GL_BLEND);
    if (camera && shadowMap_) {
        shadowing = {shadowMap_->texture(), shadowMap_->fit(view, sunDirection, kShadowDistance),
                     1.0f / static_cast<float>(shadowMap_->size())};
        casters_.collect(world_, Frustum(shadowing.sunMatrix), view.eye);
        shadowMap_->begin();
        stats_.drawCalls += meshes_->drawDepth(casters_, shadowing.sunMatrix);
    }
    target_->bind();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Lighting lighting = lightingUnder(sky, sunDirection, view.eye, quality_.fog);
    if (camera) {
        drawList_.collect(world_, Frustum(cameraMatrix), view.eye);
        stats_.drawCalls += meshes_->draw(drawList_, MeshPass::Layer::Opaque, cameraMatrix, lighting, shadowing);
    }
    if (world_.renderSettings().skybox) {
        sky_->draw(sky, target_->height());
        ++stats_.drawCalls;
    }
    glEnable(GL_BLEND);
    // The window has no alpha channel to keep: blend colour only.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (!camera) return;  // nothing to look through: the sky alone
    stats_.drawCalls += meshes_->draw(drawList_, MeshPass::Layer::SeeThrough, cameraMatrix, lighting, shadowing);
    glEnable(GL_BLEND);
    stats_.drawCalls += particles_->draw(world_, *camera, cameraMatrix);
}

FrameImage GlRenderer::readFrame() const { return target_->read(); }

}  // namespace rt::gl
