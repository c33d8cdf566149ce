#pragma once
// The nearest collider along a segment, by collider layer, optionally past triggers and one body.
#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/Bindings.h"

namespace rt::bullet {

struct RayRequest {
    btVector3 from{0, 0, 0};
    btVector3 to{0, 0, 0};
    uint32_t layerMask = ~0u;
    bool hitTriggers = true;
    const BodyBinding* skipBody = nullptr;  // its compound and the triggers attached to it
};

struct RayHit {
    ColliderBinding* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    float fraction = 1.0f;  // along from..to
};

bool castRay(const btCollisionWorld& world, const RayRequest& request, RayHit& hit);

} // namespace rt::bullet
