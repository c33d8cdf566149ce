/*
 * Collects coloured, textured triangles on the CPU, as one vertex list and a list of ranges in it.
 * Every quad becomes two triangles, and each triangle first claims its three vertices through use,
 * then appends them.
 */
#include "platform/render/gl/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace rt::gl {
namespace {

uint8_t channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Linear across the rectangle: x 150 in a span of 100 to 300 is a quarter of the way. A side of
// zero length gives uv.min.
Vec2 TexturedRect::uvAt(Vec2 point) const {
    const Vec2 size = where.size();
    const Vec2 t{size.x != 0 ? (point.x - where.min.x) / size.x : 0,
                 size.y != 0 ? (point.y - where.min.y) / size.y : 0};
    return uv.min + t * uv.size();
}

void UiBatch::clear() {
    vertices_.clear();
    draws_.clear();
}

// Must run before the vertices are added, since a new draw starts at the current vertex count.
void UiBatch::use(GLuint texture, GLsizei vertexCount) {
    if (draws_.empty() || draws_.back().texture != texture) {
        draws_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    }
    draws_.back().count += vertexCount;
}

void UiBatch::vertex(const Color& color, const TexturedRect& area, Vec2 at) {
    const Vec2 uv = area.uvAt(at);
    vertices_.push_back(
        {at.x, at.y, uv.x, uv.y, {channel(color.r), channel(color.g), channel(color.b), channel(color.a)}});
}

void UiBatch::triangle(GLuint texture, const Color& color, const TexturedRect& area, Vec2 a, Vec2 b, Vec2 c) {
    use(texture, 3);
    for (Vec2 corner : {a, b, c}) vertex(color, area, corner);
}

void UiBatch::quad(GLuint texture, const Color& color, const TexturedRect& area) {
    const Rect& r = area.where;
    const Vec2 lowerRight{r.max.x, r.min.y}, upperLeft{r.min.x, r.max.y};
    triangle(texture, color, area, r.min, lowerRight, r.max);
    triangle(texture, color, area, r.min, r.max, upperLeft);
}

}  // namespace rt::gl
