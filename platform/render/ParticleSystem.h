#pragma once
// A particle emitter with simulated particles. Each particle lives `startLifetime` seconds of
// game time. While playing, the system emits `emissionRate` particles a second; a system that
// does not loop stops emitting after `duration` and stops playing once its last particle has
// died. Every frame the living particles age, feel gravity times `gravityModifier` and every
// enabled ParticleForceField, and move.
//
// Particles leave from the emitter along its forward (+z) axis, spread over a cone of
// `shapeAngle` degrees, or in every direction for a sphere; `shapeRadius` spreads their start
// points over the cone's base disc or the sphere's ball. In Local simulation space positions and
// velocities are relative to the emitter's position and rotation (not its scale), so the
// particles move with it; in World space they stay where they were thrown.
//
// Randomness comes from a stream of the system's own, seeded from the world's random source when
// it first emits: a world seed fixes every particle, and the particles never shift the draws the
// game itself makes.
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/math/Math.h"

namespace rt {

class ParticleForceField;

enum class SimulationSpace { Local, World };
enum class EmissionShape { Cone, Sphere };

struct Particle {
    Vec3 position{0.0f};             // in the system's simulation space
    Vec3 velocity{0.0f};             // metres a second, in the simulation space
    float remainingLifetime = 0.0f;  // dies when it reaches 0
    float startLifetime = 0.0f;
    float startSize = 1.0f;  // diameter in metres
    Color startColor;
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float emissionRate = 10.0f;
    EmissionShape shape = EmissionShape::Cone;
    float shapeAngle = 25.0f;  // degrees from the forward axis to the cone's side
    float shapeRadius = 0.0f;
    float gravityModifier = 0.0f;

    void awake() override;
    void update() override;

    // Starts from the beginning of `duration`; does nothing while already playing.
    void play();
    // Stops emitting; the living particles run out their lifetime.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Adds particles at once, as many as fit under maxParticles.
    void emit(int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // The living particles, oldest first.
    std::span<const Particle> particles() const { return particles_; }
    // Copies the oldest living particles into `buffer`; returns how many it copied.
    int getParticles(std::span<Particle> buffer) const;
    // Replaces every living particle with the first `count` of `source` (at most maxParticles).
    // A particle written with no lifetime left dies at the next update.
    void setParticles(std::span<const Particle> source, int count);
    // Where a particle is in the world, whatever the simulation space.
    Vec3 worldPosition(const Particle& particle) const;

    static void describe(ClassBuilder<ParticleSystem>& c);

private:
    void makeRoom();
    void age(float seconds);
    void move(float seconds);
    void emitOverTime(float seconds);
    Particle newParticle();
    Random& random();

    std::vector<Particle> particles_;
    std::vector<const ParticleForceField*> fields_;  // move's own, kept for its storage
    std::optional<Random> random_;
    double elapsed_ = 0.0;       // since play()
    double emissionDebt_ = 0.0;  // the fraction of a particle owed to the next frame
    bool playing_ = false;
};

}  // namespace rt
