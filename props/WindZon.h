#pragma once
// Lets the force fields that act on particles (wind and the like) push its object's rigid body:
// one proxy particle sits at the body each physics step, at rest, and the velocity the fields
// gave it since the step before is added to the body's.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

namespace rt {
class RigidBody;
}

class WindZon : public rt::Component {
public:
    rt::Ref<rt::ParticleSystem> particlesSystem;  // its own, taken on start
    std::vector<rt::Particle> particles;          // a buffer of one

    void start() override;
    void fixedUpdate() override;

    static void describe(rt::ClassBuilder<WindZon>& c);

private:
    rt::Ref<rt::RigidBody> body;
};
