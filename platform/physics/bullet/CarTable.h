#pragma once
// The car records: each CarPhysics gets a btRaycastVehicle on its body while the body is in the
// world and dynamic. The vehicles are not Bullet actions (which act after the poses move): `drive`
// runs them at the start of each tick. The vehicle is remade whenever the body left the world (a new generation),
// since its wheels are fixed in the body's frame, which a rebuild may move. Its rays skip the
// car's own body and triggers and honour the car's layer matrix, like the wheel probes.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/bullet/Bindings.h"
#include "platform/physics/bullet/Simulation.h"

namespace rt {
class CarPhysics;
}

namespace rt::bullet {

class CollisionFilter;

struct CarBinding {
    CarPhysics* component = nullptr;
    uint64_t serial = 0;
    BodyBinding* body = nullptr;  // the body the vehicle was made on
    uint32_t bodyGeneration = 0;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<int> slots;  // for each of the vehicle's wheels, its index in the car's `wheels`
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
