/*
 * Owns the off-screen framebuffers and moves a frame through them: bind for the scene, resolve to
 * reach the plain frame, then copyToWindow or read, which both take from resolved_. With one
 * sample resolved_ is the same framebuffer as framebuffer_; with more it is a second one that
 * holds colour alone. A change of size or sample count releases everything and allocates anew, so
 * the earlier picture is lost.
 */
#include "platform/render/gl/RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rt::gl {
namespace {

int offeredSamples(int wanted) {
    // Starts at 1 so that the cap is usable even if the query writes nothing. With a limit of 4, a
    // wish for 8 becomes 4 and a wish for 0 becomes 1.
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::clamp(wanted, 1, std::max(most, 1));
}

void checkComplete(const char* what) {
    // Checks whichever framebuffer is bound at the moment, so allocate calls it right after
    // attaching the buffers.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string(what) + " cannot be made (status " + std::to_string(status) + ")");
    }
}

// Multisampled storage when samples > 1 (GLES 3 takes 0 for none).
void storage(GLuint buffer, int samples, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(offeredSamples(samples)) {
    allocate();
}

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::resize(int width, int height) {
    width = std::max(width, 1);  // a minimised window may report 0
    height = std::max(height, 1);
    // An unchanged size keeps the buffers and the picture in them.
    if (width == width_ && height == height_) return;
    release();
    width_ = width;
    height_ = height;
    allocate();
}

void RenderTarget::setSamples(int samples) {
    // Capped before the comparison, so asking for 16 on a device that stops at 4 does not rebuild
    // a target that already has 4.
    samples = offeredSamples(samples);
    if (samples == samples_) return;
    release();
    samples_ = samples;
    allocate();
}

void RenderTarget::allocate() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    storage(colour_, samples_, GL_RGBA8, width_, height_);
    storage(depth_, samples_, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    checkComplete("the off-screen frame");
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // read back before the first frame: black
    // This shared name is how release and resolve tell that there is no second framebuffer.
    resolved_ = framebuffer_;
    if (samples_ > 1) {
        glGenFramebuffers(1, &resolved_);
        glGenRenderbuffers(1, &resolvedColour_);
        // The same format and size as colour_, which GLES requires when it resolves a multisampled
        // buffer by blitting. There is no depth buffer here, so what is drawn after resolve cannot
        // be tested against the scene's depth.
        storage(resolvedColour_, 1, GL_RGBA8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
        checkComplete("the resolved frame");
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void RenderTarget::release() {
    // Compared before anything is deleted or zeroed; the plain case must not delete its single
    // framebuffer here and again below.
    if (resolved_ != framebuffer_) {
        glDeleteFramebuffers(1, &resolved_);
        glDeleteRenderbuffers(1, &resolvedColour_);
    }
    resolved_ = resolvedColour_ = 0;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::resolve(bool drawn) const {
    // With one sample there is nothing to average, and the blit would have the same framebuffer as
    // source and target.
    if (drawn && resolved_ != framebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::copyToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target rectangles are equal, so the picture is not scaled; the target has to be
    // resized along with the window.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameImage RenderTarget::read() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> rgba(row * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    // Rows come without padding, as the size of `rgba` assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    FrameImage image{width_, height_, {}};
    image.rgb.resize(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {  // GL rows start at the bottom
        // Flips the rows and drops alpha: in a frame 3 high, image row 0 comes from GL row 2.
        const uint8_t* from = rgba.data() + row * (height_ - 1 - y);
        uint8_t* to = image.rgb.data() + static_cast<size_t>(y) * width_ * 3;
        for (size_t x = 0; x < static_cast<size_t>(width_); ++x) std::copy_n(from + x * 4, 3, to + x * 3);
    }
    return image;
}

}  // namespace rt::gl
