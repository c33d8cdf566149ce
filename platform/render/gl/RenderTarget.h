#pragma once
// The frame is drawn off screen and copied to the window, so the last drawn frame can still be
// read back after the window has swapped its buffers (screenshots between frames). With more
// than one sample per pixel the 3D scene is drawn multisampled and resolved into a plain frame,
// on which the flat UI is then drawn with one sample a pixel.
#include <epoxy/gl.h>

#include "platform/render/ScreenCapture.h"

namespace rt::gl {

class RenderTarget {
public:
    // `samples` is capped at what the device offers; 1 draws without multisampling.
    RenderTarget(int width, int height, int samples = 1);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    void resize(int width, int height);
    void setSamples(int samples);
    // Binds it for drawing, with the viewport over all of it: the multisampled frame.
    void bind() const;
    // Averages the multisampled frame into the plain one and binds that (the plain one is the
    // same frame when not multisampled); `drawn` false leaves the multisampled frame unread and
    // binds the plain one for a frame drawn on it alone.
    void resolve(bool drawn) const;
    // Copies the plain frame to the window.
    void copyToWindow() const;
    FrameImage read() const;

private:
    void allocate();
    void release();

    int width_, height_;
    int samples_ = 1;
    GLuint framebuffer_ = 0;  // drawn into
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLuint resolved_ = 0;  // read from: framebuffer_ itself when not multisampled
    GLuint resolvedColour_ = 0;
};

}  // namespace rt::gl
