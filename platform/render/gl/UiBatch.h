#pragma once
// The UI's triangles of a frame, in draw order, cut into draws where the texture changes: what
// follows the same texture joins the same draw call.
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math/Math.h"
#include "platform/ui/ScreenRect.h"

namespace rt::gl {

struct UiVertex {
    float x, y;  // screen pixels, origin bottom-left
    float u, v;
    uint8_t rgba[4];
};

struct UiDraw {
    GLuint texture;
    GLint first;  // vertices
    GLsizei count;
};

// A rectangle of the screen and the part of a texture shown on it: `uv.min` at the lower-left
// corner, `uv.max` at the upper-right (either may be the greater, to flip).
struct TexturedRect {
    Rect where;
    Rect uv;
    // The texture coordinate under a point of the screen.
    Vec2 uvAt(Vec2 point) const;
};

class UiBatch {
public:
    void clear();
    void triangle(GLuint texture, const Color& color, const TexturedRect& area, Vec2 a, Vec2 b, Vec2 c);
    void quad(GLuint texture, const Color& color, const TexturedRect& area);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }

private:
    void vertex(const Color& color, const TexturedRect& area, Vec2 at);
    void use(GLuint texture, GLsizei vertexCount);

    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
};

}  // namespace rt::gl
