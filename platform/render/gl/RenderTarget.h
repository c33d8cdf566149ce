#pragma once
// The frame is drawn off screen and copied to the window, so the last drawn frame can still be
// read back after the window has swapped its buffers (screenshots between frames).
#include <epoxy/gl.h>

#include "platform/render/ScreenCapture.h"

namespace rt::gl {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int width, int height);
    // Binds it for drawing, with the viewport over all of it.
    void bind() const;
    void copyToWindow() const;
    FrameImage read() const;

private:
    void allocate();
    void release();

    int width_, height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace rt::gl
