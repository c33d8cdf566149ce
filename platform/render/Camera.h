#pragma once
// A camera. Cameras draw in increasing `depth`; angles in degrees, distances in metres.
#include "platform/core/Component.h"

namespace rt {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main(World& world);

    static void describe(ClassBuilder<Camera>& c);
};

}  // namespace rt
