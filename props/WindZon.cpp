/*
 * Uses a single particle as a wind probe for a rigid body. Start sets the particle up, then each
 * physics step reads its gained velocity, adds it to the body and puts the particle back at the
 * body, at rest.
 */
#include "props/WindZon.h"

#include <limits>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

void WindZon::describe(rt::ClassBuilder<WindZon>&) {}

void WindZon::start() {
    particlesSystem = object().getComponent<rt::ParticleSystem>();
    if (particlesSystem) {
        rt::ParticleSystem& system = *particlesSystem;
        particles.assign(1, rt::Particle{});
        // An endless lifetime keeps the probe from expiring, and zero start speed keeps emission
        // itself from pushing the body.
        system.startLifetime = std::numeric_limits<float>::infinity();
        system.startSpeed = 0.0f;
        system.simulationSpace = rt::SimulationSpace::World;
        system.maxParticles = 1;
        system.emissionRate = 1.0f;
        system.emit(1);
        system.getParticles(particles);
        particles[0].position = rt::Vec3(0.0f);
        system.setParticles(particles, 1);
    }
    body = object().getComponent<rt::RigidBody>();
}

void WindZon::fixedUpdate() {
    if (!particlesSystem || !body || particlesSystem->getParticles(particles) == 0) return;
    rt::Particle& proxy = particles[0];
    body->setVelocity(body->velocity() + proxy.velocity);
    proxy.position = body->position();
    // Cleared after it has been added, or the same gain would be added again next step.
    proxy.velocity = rt::Vec3(0.0f);
    particlesSystem->setParticles(particles, 1);
}

RT_REGISTER_COMPONENT(WindZon)
