/*
 * Simulates particles on the CPU. Each update ages the living ones, drops the expired, moves the
 * rest and, while playing, emits new ones last, so a newborn is neither aged nor moved before the
 * next update. Timed emission and direct calls both pass through emit, which keeps the count under
 * maxParticles. Positions and velocities are stored in the simulation space, so move and
 * newParticle convert between it and the world; changing simulationSpace does not convert
 * particles already alive.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleForceField.h"

namespace rt {
namespace {

// This table and the next must follow the order of their enumerators, because FieldCodec::write
// uses the value as an index.
constexpr std::array<std::pair<SimulationSpace, const char*>, 2> kSpaceNames{
    {{SimulationSpace::Local, "Local"}, {SimulationSpace::World, "World"}}};
constexpr std::array<std::pair<EmissionShape, const char*>, 2> kShapeNames{
    {{EmissionShape::Cone, "Cone"}, {EmissionShape::Sphere, "Sphere"}}};

// A value written by name in scene files; a misspelt one refuses the scene.
template <class E, size_t N>
void readNamed(const Json& j, E& v, const std::array<std::pair<E, const char*>, N>& names) {
    std::string expected;
    for (const auto& [value, name] : names) {
        if (j.is_string() && j.get<std::string>() == name) {
            v = value;
            return;
        }
        expected += std::string(expected.empty() ? "" : " or ") + "\"" + name + "\"";
    }
    // The number 3 read as a simulation space, for example, gives: expected "Local" or "World",
    // got 3.
    throw FieldError("expected " + expected + ", got " + j.dump());
}

// A unit vector at most `maxDegrees` from +z, uniform over that cap of the sphere.
Vec3 directionInCone(Random& random, float maxDegrees) {
    // Equal slices of height on a unit sphere have equal area, so drawing z evenly spreads the
    // directions evenly. A limit of 60 degrees draws z from 0.5 to 1; 180 degrees draws from -1 to
    // 1, the whole sphere.
    const float lowestCos = std::cos(glm::radians(std::clamp(maxDegrees, 0.0f, 180.0f)));
    const float z = random.range(lowestCos, 1.0f);
    const float around = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The max keeps a rounding error from handing sqrt a negative number, which would give NaN.
    const float side = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {side * std::cos(around), side * std::sin(around), z};
}

// A point of the disc of `radius` across the z axis, uniform over its area.
Vec3 pointOnDisc(Random& random, float radius) {
    // Area grows with the square of the radius, so the square root evens out the density: a draw
    // of 0.25 lands at half the radius, within which lies a quarter of the area.
    const float r = radius * std::sqrt(random.range(0.0f, 1.0f));
    const float around = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {r * std::cos(around), r * std::sin(around), 0.0f};
}

}  // namespace

template <>
struct FieldCodec<SimulationSpace> {
    static const char* typeName() { return "simulation space"; }
    static void read(const Json& j, SimulationSpace& v, LoadContext&) { readNamed(j, v, kSpaceNames); }
    static Json write(SimulationSpace v) { return kSpaceNames[static_cast<size_t>(v)].second; }
};

template <>
struct FieldCodec<EmissionShape> {
    static const char* typeName() { return "emission shape"; }
    static void read(const Json& j, EmissionShape& v, LoadContext&) { readNamed(j, v, kShapeNames); }
    static Json write(EmissionShape v) { return kShapeNames[static_cast<size_t>(v)].second; }
};

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
    c.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("gravityModifier", &ParticleSystem::gravityModifier);
    c.method("Play", &ParticleSystem::play).method("Stop", &ParticleSystem::stop).method("Emit", &ParticleSystem::emit);
}

void ParticleSystem::awake() {
    makeRoom();
    if (playOnAwake && enabled()) play();
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0.0;
    emissionDebt_ = 0.0;
    makeRoom();
}

// Room for as many as the rate keeps alive and for the force fields about, so that playing
// allocates nothing (made when the system wakes, and again should its rate have grown since).
void ParticleSystem::makeRoom() {
    constexpr size_t kUsualFields = 8;
    // The default rate of 10 and lifetime of 5 give 50 + 1 = 51 places. This only reserves
    // storage: a burst through emit may still grow the vector, up to maxParticles.
    const double alive = std::ceil(double{emissionRate} * double{startLifetime}) + 1.0;
    particles_.reserve(static_cast<size_t>(std::clamp(alive, 0.0, static_cast<double>(std::max(0, maxParticles)))));
    fields_.reserve(kUsualFields);
}

void ParticleSystem::emit(int count) {
    // When maxParticles has been lowered below the living count the difference is negative and
    // counts as no room; the surplus particles live out their time.
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = std::clamp(count, 0, room); i > 0; --i) particles_.push_back(newParticle());
}

int ParticleSystem::getParticles(std::span<Particle> buffer) const {
    const size_t copied = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), copied, buffer.begin());
    return static_cast<int>(copied);
}

void ParticleSystem::setParticles(std::span<const Particle> source, int count) {
    // A negative count clears the system, and a count beyond the end of `source` is cut to its
    // size.
    const int kept = std::clamp(count, 0, std::min(static_cast<int>(source.size()), std::max(0, maxParticles)));
    particles_.assign(source.begin(), source.begin() + kept);
}

Vec3 ParticleSystem::worldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    return transform().position() + transform().rotation() * particle.position;
}

void ParticleSystem::update() {
    const float seconds = world().time().deltaTime;
    age(seconds);
    move(seconds);
    // A stopped system leaves only here, after age and move, so its remaining particles still fly
    // on and die.
    if (!playing_) return;
    emitOverTime(seconds);
    // Both conditions are needed: at a low rate the system can be empty between two particles
    // while `duration` still runs.
    if (!looping && elapsed_ >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float seconds) {
    for (Particle& p : particles_) p.remainingLifetime -= seconds;
    // The erase keeps the order of the survivors and emit appends at the end, which together keep
    // the particles oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::move(float seconds) {
    if (particles_.empty()) return;
    const Vec3 gravity = world().physics().gravity * gravityModifier;
    std::vector<const ParticleForceField*>& fields = fields_;
    // The list is refilled on every call, so its raw pointers are used only within this one.
    ParticleForceField::actingIn(world(), fields);
    // Forces act in the world; a local particle takes them turned into the emitter's frame.
    const bool local = simulationSpace == SimulationSpace::Local;
    // Fields are asked about world positions, so a local particle's position goes through the
    // emitter's rotation and origin. In World space the zero origin and identity rotation leave it
    // unchanged.
    const Vec3 origin = local ? transform().position() : Vec3(0.0f);
    const Quat rotation = local ? transform().rotation() : identityRotation();
    const Quat toSimulation = glm::inverse(rotation);
    for (Particle& p : particles_) {
        Vec3 acceleration = gravity;
        for (const ParticleForceField* field : fields) {
            acceleration += field->accelerationAt(origin + rotation * p.position);
        }
        // Velocity changes before position, so the step uses the new velocity: from rest, an
        // acceleration of 10 over 0.1 seconds gives a velocity of 1 and a move of 0.1.
        p.velocity += toSimulation * acceleration * seconds;
        p.position += p.velocity * seconds;
    }
}

void ParticleSystem::emitOverTime(float seconds) {
    // Only the part of this frame that falls inside `duration` emits, unless the system loops.
    const double emitting = looping ? seconds : std::clamp(duration - elapsed_, 0.0, double{seconds});
    elapsed_ += seconds;
    // At 10 particles a second and frames of 0.016 seconds the debt grows by 0.16 a frame. The
    // seventh frame brings it to 1.12, so one particle leaves and 0.12 is carried over.
    emissionDebt_ += emissionRate * emitting;
    const double whole = std::floor(emissionDebt_);
    // The whole part is paid off even if emit finds no room for it, so particles that did not fit
    // are dropped instead of piling up for a later burst.
    emissionDebt_ -= whole;
    // Capped before the cast: a huge rate must not overflow the int.
    emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
}

Particle ParticleSystem::newParticle() {
    Random& r = random();
    Vec3 direction, start;
    if (shape == EmissionShape::Sphere) {
        direction = directionInCone(r, 180.0f);
        // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 starts at
        // half the radius. The start lies along the direction of flight, so particles fly straight
        // out from the centre.
        start = direction * (shapeRadius * std::cbrt(r.range(0.0f, 1.0f)));
    } else {
        direction = directionInCone(r, shapeAngle);
        start = pointOnDisc(r, shapeRadius);
    }
    Particle p;
    p.position = start;
    p.velocity = direction * startSpeed;
    // A world particle takes the emitter's pose once, at birth. A local one stays relative, and
    // worldPosition applies the current pose when asked.
    if (simulationSpace == SimulationSpace::World) {
        const Quat rotation = transform().rotation();
        p.position = transform().position() + rotation * start;
        p.velocity = rotation * p.velocity;
    }
    // With a startLifetime of 0 or less the particle still joins the list, and the next update's
    // age removes it.
    p.remainingLifetime = p.startLifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    return p;
}

Random& ParticleSystem::random() {
    if (!random_) random_.emplace(static_cast<uint64_t>(world().random().range(0, std::numeric_limits<int>::max())));
    return *random_;
}

RT_REGISTER_COMPONENT(ParticleSystem)

}  // namespace rt
