/*
 * Works out how large the UI is drawn from the shorter sides of the screen and the reference
 * resolution, and reads and writes that resolution in scene files.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Registration.h"

namespace rt {

template <>
struct FieldCodec<ReferenceResolution> {
    static const char* typeName() { return "reference resolution"; }
    static void read(const Json& j, ReferenceResolution& v, LoadContext&) {
        Vec2 size;
        detail::readNumbers(j, &size.x, 2, 2, "[width, height]");
        const bool none = size.x == 0 && size.y == 0;
        // [1280, 0] and negative sides are refused, and `v` changes only after this check.
        if (!none && !(size.x > 0 && size.y > 0)) {
            throw FieldError("expected a positive [width, height], or [0, 0] for none, got " + j.dump());
        }
        v.size = size;
    }
    static Json write(const ReferenceResolution& v) { return Json::array({v.size.x, v.size.y}); }
};

namespace {

float shorterSide(Vec2 size) { return std::min(size.x, size.y); }

}  // namespace

bool Canvas::scalesToScreen() const { return shorterSide(referenceResolution.size) > 0; }

float Canvas::scaleFactor(Vec2 screen) const {
    // The test also keeps a [0, 0] reference from becoming a division by zero.
    return scalesToScreen() ? shorterSide(screen) / shorterSide(referenceResolution.size) : 1.0f;
}

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("sortingOrder", &Canvas::sortingOrder).field("referenceResolution", &Canvas::referenceResolution);
}

RT_REGISTER_COMPONENT(Canvas)

}  // namespace rt
