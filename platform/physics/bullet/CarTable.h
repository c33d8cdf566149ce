#pragma once
// The car records: each CarPhysics gets a btRaycastVehicle on its body while the body is in the
// world and dynamic. The vehicles are not Bullet actions (which act after the poses move): `drive`
// runs them at the start of each tick. The vehicle is remade whenever the body left the world (a new generation),
// since its wheels are fixed in the body's frame, which a rebuild may move. Its rays skip the
// car's own body and triggers and honour the car's layer matrix, like the wheel probes.
//
// After each step the vehicles' suspension rays are cast from where the next tick will cast them
// (castSuspensionRays): a wheel's probe takes its answer, and while the world is as it was then
// (Simulation::revision) the vehicle's own cast along the same segment takes the kept answer
// instead of casting it again.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/bullet/Bindings.h"
#include "platform/physics/bullet/RayCast.h"
#include "platform/physics/bullet/Simulation.h"

namespace rt {
class CarPhysics;
class WheelCollider;
}  // namespace rt

namespace rt::bullet {

class CollisionFilter;

// The suspension rays of one car: past its own body and triggers, on the layers it meets. The
// rays kept since the last step answer a cast along the same segment while the world is as it
// was when they were cast, as a cast would (the same segment in the same world hits the same).
class CarRays : public btVehicleRaycaster {
public:
    CarRays(Simulation& simulation, const BodyBinding& body, uint32_t layerMask);

    uint32_t layerMask() const { return layerMask_; }
    const BodyBinding& body() const { return body_; }
    // Forgets the kept rays; the casts of castAndKeep from now on are kept.
    void startKeeping();
    bool castAndKeep(const btVector3& from, const btVector3& to, RayHit& hit);
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    struct Kept {
        btVector3 from, to;
        bool found;
        RayHit hit;
    };

    bool cast(const btVector3& from, const btVector3& to, RayHit& hit) const;
    const Kept* keptFor(const btVector3& from, const btVector3& to) const;

    const Simulation& simulation_;
    const btCollisionWorld& world_;
    const BodyBinding& body_;
    uint32_t layerMask_;
    std::vector<Kept> kept_;
    uint64_t keptAt_ = ~0ull;
};

// One wheel's suspension ray as cast after the last step.
struct SuspensionRay {
    const WheelCollider* wheel = nullptr;
    float length = 0.0f;  // suspension rest length and radius
    bool hit = false;
    RayHit found;
};

struct CarBinding {
    CarPhysics* component = nullptr;
    uint64_t serial = 0;
    BodyBinding* body = nullptr;  // the body the vehicle was made on
    uint32_t bodyGeneration = 0;
    std::unique_ptr<CarRays> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<int> slots;           // for each of the vehicle's wheels, its index in the car's `wheels`
    std::vector<SuspensionRay> rays;  // by vehicle wheel, after the last step
};

class CarTable {
public:
    explicit CarTable(const CollisionFilter& filter) : filter_(filter) {}

    CarBinding& add(CarPhysics& car, uint64_t serial);
    // Asks for the cars' centres of mass; a body whose shift changes is rebuilt in this refresh.
    void shiftCentresOfMass();
    // Removes the vehicles that are no longer wanted or whose bodies leave; must run while the
    // bodies still exist, and drops the forgotten records.
    void removeOutdated();
    // Makes the missing vehicles on bodies in the world and hands every vehicle its tuning and controls.
    void build(Simulation& simulation, float stepSeconds);
    // At the start of each tick: suspension, engine, brakes and steering act on the bodies.
    void drive(float seconds);
    // After a step: the wheel models take their wheels' poses.
    void placeWheelModels();
    // After a step: each vehicle's wheel rays, as its next tick will cast them.
    void castSuspensionRays();
    // The ray cast for `wheel` after the last step, if a vehicle has it and casts on `layerMask`
    // past `skipBody` (what the wheel's probe asks); null otherwise.
    const SuspensionRay* suspensionRayOf(const WheelCollider& wheel, uint32_t layerMask,
                                         const BodyBinding* skipBody) const;

private:
    static BodyBinding* bodyOf(const CarBinding& car);
    static bool wanted(const CarBinding& car, const BodyBinding* body);
    void make(CarBinding& car, BodyBinding& body, Simulation& simulation);
    static void remove(CarBinding& car);
    static void applyTuning(CarBinding& car);
    static void applyControls(CarBinding& car, float stepSeconds);

    const CollisionFilter& filter_;
    std::vector<std::unique_ptr<CarBinding>> cars_;  // creation order
};

}  // namespace rt::bullet
