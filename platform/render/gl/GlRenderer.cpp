/*
 * Runs one frame from clear to window copy and owns the passes that do the drawing. render() binds
 * the off-screen target, clears it, then draws sky, scene and UI in that order, each over the
 * last. drawScene() gathers the batches once and gives meshes and particles the same camera
 * matrix. The passes share GL state such as the depth mask and blending, so their order matters.
 */
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/ParticlePass.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/UiPass.h"

namespace rt::gl {
namespace {

// Behind everything when the scene names no skybox.
constexpr Color kBackground{0.19f, 0.30f, 0.47f, 1.0f};

// Left-handed, y up, z forward, as the game's math.
glm::mat4 viewProjection(const Camera& camera, float aspect) {
    const Transform& t = camera.transform();
    const Vec3 eye = t.position();
    // lookAtLH wants a point to look at, not a direction, hence eye plus forward.
    const glm::mat4 view = glm::lookAtLH(eye, eye + t.forward(), t.up());
    // The NO variant maps depth to -1 to 1, the clip range OpenGL ES uses. The field of view is
    // kept in degrees and converted here.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
    return projection * view;
}

}  // namespace

GlRenderer::GlRenderer(World& world, int width, int height)
    : world_(world),
      target_(std::make_unique<RenderTarget>(width, height)),
      sky_(std::make_unique<SkyPass>()),
      meshes_(std::make_unique<MeshPass>()),
      particles_(std::make_unique<ParticlePass>()),
      ui_(std::make_unique<UiPass>(bundledFontFile(world.assets().root()))) {
    // Registered last, once every pass exists, so a call to render() or readFrame() finds them
    // ready.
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

void GlRenderer::render() {
    target_->bind();
    glDepthMask(GL_TRUE);  // the clear obeys the mask the last see-through batch left
    glEnable(GL_BLEND);
    // The window has no alpha channel to keep: blend colour only.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const std::shared_ptr<Material>& skybox = world_.renderSettings().skybox;
    const Color clear = skybox ? skybox->color : kBackground;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Saved before the reset because this frame's total is not known until the UI, which shows the
    // number, has been drawn.
    const int lastFrameDrawCalls = drawCalls_;  // what the debug overlay shows
    drawCalls_ = 0;
    if (skybox) {
        sky_->draw(skybox->color, target_->height());
        ++drawCalls_;
    }
    drawScene();
    drawCalls_ += ui_->draw(world_, overlay_, lastFrameDrawCalls);
    target_->copyToWindow();
}

void GlRenderer::drawScene() {
    const Camera* camera = Camera::main(world_);
    if (!camera) return;  // nothing to look through: the sky alone
    drawList_.collect(world_);
    // Cast before dividing: 1280 by 720 gives about 1.78, where whole numbers would give 1.
    const float aspect = static_cast<float>(target_->width()) / static_cast<float>(target_->height());
    const glm::mat4 cameraMatrix = viewProjection(*camera, aspect);
    drawCalls_ += meshes_->draw(drawList_, cameraMatrix, {sunDirection, ambient});
    // Particles follow the meshes so that the depth buffer already holds what can hide them.
    drawCalls_ += particles_->draw(world_, *camera, cameraMatrix);
}

FrameImage GlRenderer::readFrame() const { return target_->read(); }

}  // namespace rt::gl
