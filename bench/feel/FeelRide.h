#pragma once
// One vehicle alone in a headless world of the game's own assets, on the test strip (a long flat
// box tagged "Ground") with the standard ramp part-way along it, ridden by scripted input. The
// feel figures are measured on these rides.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/SceneDescription.h"
#include "platform/core/World.h"

class Motorcycle_Controller;
namespace rt {
class CarPhysics;
class RigidBody;
}  // namespace rt

namespace feel {

inline constexpr float kStep = 0.02f;  // one frame is one physics step
inline constexpr float kRampStartX = 120.0f;
inline constexpr float kRampLength = 8.0f;
inline constexpr float kRampDegrees = 15.0f;

// A shipped car or truck of the vehicle garage: its template instance, tuning included.
struct CarModel {
    std::string name;
    rt::ObjectDesc desc;
};

// The garage's vehicles as the car level scene places them.
std::vector<CarModel> shippedCars();

enum class Course { Strip, Ramp };

// Where a ride starts: along the strip, how high above it the wheels are, the body's pitch
// (degrees, + nose up) and the speed every part moves with along +x.
struct Start {
    float x = 0.0f;
    float height = 0.02f;
    float pitch = 0.0f;
    float speed = 0.0f;
};

class Testbed {
public:
    explicit Testbed(Course course);
    rt::World& world() { return *world_; }
    void hold(float throttle, float lean);  // the axes "Vertical" and "Horizontal" (- leans back)
    void frames(int count);
    double seconds() const { return world_->time().fixedTime; }

protected:
    std::unique_ptr<rt::World> world_;
};

class BikeRide : public Testbed {
public:
    BikeRide(int bikeNumber, const Start& start = {}, Course course = Course::Strip);
    Motorcycle_Controller& bike() { return *controller_; }
    // The body's turn about z since the start, degrees, + nose up; counted on through full turns.
    float pitch() const { return pitch_; }
    float speed() const;   // the body's speed along x, m/s
    bool crashed() const;  // the crash rules ran
    bool bothWheelsDown() const;
    bool anyWheelDown() const;
    float wheelRadius() const;
    float bodyX() const;
    void frames(int count);

private:
    void trackPitch();
    Motorcycle_Controller* controller_ = nullptr;
    float pitch_ = 0.0f;
    float lastRaw_ = 0.0f;
};

class CarRide : public Testbed {
public:
    CarRide(const CarModel& model, float startHeight = 0.0f);
    rt::CarPhysics& car() { return *car_; }
    rt::RigidBody& body() const;
    float speedKmh() const;
    float headingDegrees() const;  // about y, from +x towards -z, counted on through full turns
    float rollDegrees() const;     // about the car's own forward axis
    float pitchDegrees() const;    // about the car's own right axis, + nose up
    void frames(int count);

private:
    rt::CarPhysics* car_ = nullptr;
    float heading_ = 0.0f;
    float lastRaw_ = 0.0f;
};

}  // namespace feel
