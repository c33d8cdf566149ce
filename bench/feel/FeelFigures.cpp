/*
 * Measures how bikes and cars handle by riding them through scripted inputs and reading back what
 * they did. A measurement builds its own rides, usually lets them settle, holds throttle and lean
 * or steering, then steps frame by frame while sampling pitch, speed or heading. Waiting loops
 * have a time limit, so a vehicle that misses its goal still yields a figure, in places kNever.
 * measureBike and measureCar gather the single figures into one record per vehicle.
 */
#include "bench/feel/FeelFigures.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CarPhysics.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/CarController.h"
#include "vehicles/Motorcycle_Controller.h"

namespace feel {
namespace {

// Adding 0.5 rounds to the nearest frame: a quotient of 24.9999 from float division becomes 25,
// where a plain cast would give 24. Meant for times of zero or more.
constexpr int frameCount(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }

constexpr float kBack = -1.0f;  // "Horizontal" leans back below 0
constexpr float kForward = 1.0f;
constexpr float kOverDegrees = 90.0f;
constexpr int kSettle = frameCount(0.5f);
constexpr int kRunUp = frameCount(2.0f);  // full throttle from a stand before the lean
constexpr int kWatch = frameCount(4.0f);
constexpr float kLevelDegrees = 10.0f;

bool over(const BikeRide& ride) { return ride.crashed() || ride.pitch() > kOverDegrees; }

// A bike settled on the strip and run up to speed at full throttle.
BikeRide runUp(int bike) {
    BikeRide ride(bike);
    ride.frames(kSettle);
    ride.hold(1, 0);
    ride.frames(kRunUp);
    return ride;
}

// Leans back for the tap's length, then releases the lean with the throttle still full and watches
// for up to 4 s. Both flags can end up false, when the bike is neither over nor back down level by
// then.
TapFigure tap(int bike, float seconds) {
    BikeRide ride = runUp(bike);
    TapFigure f{seconds, ride.pitch(), false, false};
    ride.hold(1, kBack);
    const int tapFrames = frameCount(seconds);
    for (int i = 0; i < tapFrames + kWatch && !f.wentOver; ++i) {
        if (i == tapFrames) ride.hold(1, 0);
        ride.frames(1);
        f.peakDegrees = std::max(f.peakDegrees, ride.pitch());
        f.wentOver = over(ride);
    }
    f.cameDown = !f.wentOver && ride.bothWheelsDown() && std::fabs(ride.pitch()) < kLevelDegrees;
    return f;
}

// Leans back while the wheelie is low and forward once it is well past the wanted angle.
float featherLean(float pitch) {
    // Between the two angles the lean is neutral, which keeps the control from swinging between
    // its extremes: 20 degrees leans back, 37 does nothing, 50 leans forward.
    constexpr float kWanted = 30.0f, kTooHigh = 45.0f;
    if (pitch < kWanted) return kBack;
    return pitch > kTooHigh ? kForward : 0.0f;
}

// The bike may turn as it falls, so the pitch at first wheel contact is reported, not the drop
// pitch. The wait also ends at a crash or after 3 s, and *touchDownPitch is then the pitch at that
// moment.
bool survivesLanding(int bike, float pitch, float* touchDownPitch) {
    constexpr float kDropHeight = 2.0f, kDropSpeed = 15.0f;
    BikeRide ride(bike, {0, kDropHeight, pitch, kDropSpeed});
    ride.hold(1, 0);
    int guard = frameCount(3.0f);
    while (!ride.anyWheelDown() && !ride.crashed() && guard-- > 0) ride.frames(1);
    *touchDownPitch = ride.pitch();
    for (int i = 0; i < frameCount(3.0f) && !ride.crashed(); ++i) ride.frames(1);
    return !ride.crashed() && std::fabs(ride.pitch()) < 30.0f && ride.bothWheelsDown();
}

float secondsToTurn(int bike, float lean, float degrees) {
    constexpr float kHigh = 60.0f;  // far above the strip: the whole turn is in the air
    BikeRide ride(bike, {0, kHigh, 0, 15.0f});
    ride.hold(0, lean);
    const double start = ride.seconds();
    for (int i = 0; i < frameCount(3.0f); ++i) {
        ride.frames(1);
        // Callers ask for 360 degrees, so this depends on pitch() adding up through whole turns
        // instead of wrapping at 180. Dropping the sign lets one test serve both lean directions.
        if (std::fabs(ride.pitch()) >= degrees) return static_cast<float>(ride.seconds() - start);
    }
    return kNever;
}

}  // namespace

std::vector<TapFigure> tapSweep(int bike) {
    std::vector<TapFigure> figures;
    for (int step = 1; step <= 20; ++step) figures.push_back(tap(bike, 0.05f * step));
    return figures;
}

float secondsToGoOver(int bike) {
    BikeRide ride = runUp(bike);
    ride.hold(1, kBack);
    const double start = ride.seconds();
    for (int i = 0; i < frameCount(10.0f); ++i) {
        ride.frames(1);
        if (over(ride)) return static_cast<float>(ride.seconds() - start);
    }
    return kNever;
}

Feathering featheredWheelie(int bike) {
    BikeRide ride = runUp(bike);
    Feathering f{0, 5.0f, false};
    for (int i = 0; i < frameCount(f.rideSeconds) && !f.wentOver; ++i) {
        ride.hold(1, featherLean(ride.pitch()));
        ride.frames(1);
        if (ride.pitch() > kLevelDegrees && ride.pitch() < 60.0f) f.heldSeconds += kStep;
        f.wentOver = over(ride);
    }
    return f;
}

Looping heldLeanOnFlat(int bike) {
    BikeRide ride(bike);
    ride.frames(kSettle);
    ride.hold(1, kBack);
    Looping l{0, 0, false, false};
    for (int i = 0; i < frameCount(10.0f) && !ride.crashed(); ++i) {
        ride.frames(1);
        // Leaves the crash frame out, so mostPitch holds only rotation reached before the crash. A
        // mostPitch of 800 gives 2 full loops.
        if (ride.crashed()) break;
        l.mostPitch = std::max(l.mostPitch, std::fabs(ride.pitch()));
    }
    l.crashed = ride.crashed();
    l.uncrashedLoops = static_cast<int>(l.mostPitch / 360.0f);
    l.pastUpsideDown = l.mostPitch > 180.0f;
    return l;
}

// Position repeats every 10 starts and height every 3, while the wait grows by a frame every 10,
// so no two starts are alike. Start 14 stands at 1.48, 0.12 up, and waits one extra frame.
int throttleFlips(int bike, int starts) {
    int flips = 0;
    for (int i = 0; i < starts; ++i) {
        // Starts differ in the wait before the throttle, where on the strip and how high above it.
        const Start start{0.37f * static_cast<float>(i % 10), 0.02f + 0.05f * static_cast<float>(i % 3), 0, 0};
        BikeRide ride(bike, start);
        ride.frames(kSettle + i / 10);
        ride.hold(1, 0);
        bool flipped = false;
        for (int f = 0; f < frameCount(8.0f) && !flipped; ++f) {
            ride.frames(1);
            flipped = ride.crashed() || std::fabs(ride.pitch()) > 45.0f;
        }
        flips += flipped ? 1 : 0;
    }
    return flips;
}

Speed speedOnFlat(int bike) {
    BikeRide ride(bike);
    ride.frames(kSettle);
    ride.hold(1, 0);
    Speed s{0, ride.bike().speed * ride.wheelRadius(), kNever};
    const double start = ride.seconds();
    for (int i = 0; i < frameCount(15.0f); ++i) {
        ride.frames(1);
        s.topSpeed = std::max(s.topSpeed, ride.speed());
        if (s.zeroTo20 == kNever && ride.speed() >= 20.0f) s.zeroTo20 = static_cast<float>(ride.seconds() - start);
    }
    return s;
}

Landing landingRange(int bike) {
    Landing l{0, 0, {}};
    for (float pitch = -60.0f; pitch <= 60.0f; pitch += 5.0f) {
        float touchDown = 0;
        const bool survived = survivesLanding(bike, pitch, &touchDown);
        l.tries.emplace_back(touchDown, survived);
    }
    // The unbroken run of survived tries through the one nearest level.
    auto nearest = std::min_element(l.tries.begin(), l.tries.end(), [](const auto& a, const auto& b) {
        return std::fabs(a.first) < std::fabs(b.first);
    });
    // A failed landing nearest to level leaves no range; lowest above highest marks it as empty.
    if (!nearest->second) return {kNever, -kNever, l.tries};
    // Both ends walk outwards from the most level try and stop before a failure, so survivals
    // beyond one are not counted: with -20 failed, -14, 1 and 11 survived, 22 failed and 30
    // survived, the range is -14 to 11.
    auto low = nearest, high = nearest;
    while (low != l.tries.begin() && std::prev(low)->second) --low;
    while (std::next(high) != l.tries.end() && std::next(high)->second) ++high;
    l.lowestPitch = low->first;
    l.highestPitch = high->first;
    return l;
}

AirTurn airTurn(int bike) { return {secondsToTurn(bike, kBack, 360.0f), secondsToTurn(bike, kForward, 360.0f)}; }

// Rides the ramp twice: with throttle alone for the take-off speed, air time and landing, then
// leaning back from the lip for the turn made in flight.
RampJump rampJump(int bike) {
    RampJump j{0, 0, false, 0};
    const float lipX = kRampStartX + kRampLength * std::cos(kRampDegrees * 3.14159265f / 180.0f);
    for (const bool lean : {false, true}) {
        BikeRide ride(bike, {}, Course::Ramp);
        ride.frames(kSettle);
        ride.hold(1, 0);
        for (int i = 0; i < frameCount(30.0f) && ride.bodyX() < lipX; ++i) ride.frames(1);
        const float lipPitch = ride.pitch();
        if (!lean) j.takeoffSpeed = ride.speed();
        if (lean) ride.hold(1, kBack);
        const double takeoff = ride.seconds();
        // The body passes the lip while the rear wheel may still be on the ramp; without this
        // fixed 0.2 s the wheel test could end the flight at once. It counts towards airSeconds.
        ride.frames(frameCount(0.2f));
        for (int i = 0; i < frameCount(5.0f) && !ride.anyWheelDown() && !ride.crashed(); ++i) ride.frames(1);
        if (lean) {
            j.leanTurnDegrees = ride.pitch() - lipPitch;
            continue;
        }
        j.airSeconds = static_cast<float>(ride.seconds() - takeoff);
        ride.frames(frameCount(3.0f));
        j.landedUpright = !ride.crashed() && std::fabs(ride.pitch()) < 30.0f;
    }
    return j;
}

BikeFigures measureBike(int bike, int throttleStarts) {
    return {bike,
            tapSweep(bike),
            secondsToGoOver(bike),
            featheredWheelie(bike),
            heldLeanOnFlat(bike),
            throttleFlips(bike, throttleStarts),
            throttleStarts,
            speedOnFlat(bike),
            landingRange(bike),
            airTurn(bike),
            rampJump(bike)};
}

// ---- Cars

namespace {

constexpr float kSettleCar = 1.0f;

// Throttle that holds the car near `kmh`: full below, easing off above.
float holdSpeed(const CarRide& ride, float kmh) { return std::clamp((kmh - ride.speedKmh()) / 5.0f, -0.3f, 1.0f); }

// Stops accelerating the loop 1 km/h short of the target. A car that cannot get there in 30 s is
// returned at the speed it has, without an error.
CarRide cruising(const CarModel& model, float kmh) {
    CarRide ride(model);
    ride.frames(frameCount(kSettleCar));
    for (int i = 0; i < frameCount(30.0f) && ride.speedKmh() < kmh - 1.0f; ++i) {
        ride.hold(1, 0);
        ride.frames(1);
    }
    return ride;
}

// Pairs even-numbered points with later odd-numbered ones, about a quarter of the pairs.
// Neighbouring points are one frame apart, so little width is lost. Fewer than two points give 0.
float farthestApart(const std::vector<rt::Vec3>& points) {
    float most = 0;
    for (size_t a = 0; a < points.size(); a += 2) {
        for (size_t b = a + 1; b < points.size(); b += 2) most = std::max(most, glm::length(points[a] - points[b]));
    }
    return most;
}

// Full lock at a held speed: the circle's width once the turn is steady, and the most roll.
std::pair<float, float> fullLockTurn(const CarModel& model, float kmh) {
    CarRide ride = cruising(model, kmh);
    const float start = ride.headingDegrees();
    std::vector<rt::Vec3> circle;
    float roll = 0;
    for (int i = 0; i < frameCount(40.0f); ++i) {
        ride.hold(holdSpeed(ride, kmh), 1);
        ride.frames(1);
        roll = std::max(roll, std::fabs(ride.rollDegrees()));
        const float turned = std::fabs(ride.headingDegrees() - start);
        // The first 90 degrees are left for the turn to become steady; recording from there to 450
        // covers one whole circle. If the 40 s run out first, the width comes from whatever arc
        // was recorded.
        if (turned > 90.0f) circle.push_back(ride.body().position());
        if (turned > 450.0f) break;
    }
    return {farthestApart(circle), roll};
}

float turnIn(const CarModel& model, float kmh, float holdSeconds) {
    CarRide ride = cruising(model, kmh);
    const float start = ride.headingDegrees();
    ride.hold(1, 1);
    ride.frames(frameCount(holdSeconds));
    ride.hold(1, 0);
    ride.frames(frameCount(1.0f));
    return std::fabs(ride.headingDegrees() - start);
}

std::pair<float, float> topSpeed(const CarModel& model) {
    CarRide ride(model);
    ride.frames(frameCount(kSettleCar));
    ride.hold(1, 0);
    std::vector<float> speeds;
    for (int i = 0; i < frameCount(40.0f); ++i) {
        ride.frames(1);
        speeds.push_back(ride.speedKmh());
    }
    const float top = *std::max_element(speeds.begin(), speeds.end());
    const auto reached = std::find_if(speeds.begin(), speeds.end(), [&](float s) { return s >= 0.95f * top; });
    // The first sample is taken after one frame, hence the + 1: reaching 95 % at index 2 means 3
    // steps.
    return {top, kStep * static_cast<float>(reached - speeds.begin() + 1)};
}

// Presses the button by calling its handler directly, with the car started high enough to stay
// airborne for the 0.5 s. The differences keep their sign, and a car without a CarController gives
// zeros.
std::pair<float, float> tiltInTheAir(const CarModel& model) {
    CarRide ride(model, 60.0f);
    auto* tilt = ride.car().object().getComponent<CarController>();
    if (!tilt) return {0, 0};
    const float pitch = ride.pitchDegrees(), roll = ride.rollDegrees();
    tilt->ButtonLeftRightDown("Right");
    ride.frames(frameCount(0.5f));
    tilt->ButtonLeftRightUp("Right");
    return {ride.pitchDegrees() - pitch, ride.rollDegrees() - roll};
}

}  // namespace

CarFigures measureCar(const CarModel& car) {
    CarFigures f;
    f.name = car.name;
    f.turningCircle20 = fullLockTurn(car, 20.0f).first;
    std::tie(f.turningCircle60, f.fullLockRoll) = fullLockTurn(car, 60.0f);
    f.turnIn08At80 = turnIn(car, 80.0f, 0.8f);
    std::tie(f.topSpeedKmh, f.secondsToTopSpeed) = topSpeed(car);
    std::tie(f.tiltPitchTurn, f.tiltRollTurn) = tiltInTheAir(car);
    return f;
}

}  // namespace feel
