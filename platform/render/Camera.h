#pragma once
// A camera. Cameras draw in increasing `depth`; angles in degrees, distances in metres.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main(World& world);

    // The ray from the near plane through a screen point (pixels, origin bottom-left) of a
    // screen of `screenSize` pixels.
    Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;

    static void describe(ClassBuilder<Camera>& c);
};

}  // namespace rt
