#pragma once
// The feel figures: what each shipped bike and car does on the test strip and the standard ramp
// under a few plain inputs. The report prints them and the tests hold them to the goals.
#include <limits>
#include <string>
#include <vector>

#include "bench/feel/FeelRide.h"

namespace feel {

inline constexpr float kNever = std::numeric_limits<float>::infinity();

struct TapFigure {
    float tapSeconds;
    float peakDegrees;  // the wheelie's highest pitch
    bool wentOver;      // over backwards (past 90°) or crashed
    bool cameDown;      // back on both wheels, upright, at the end
};

struct Feathering {
    float heldSeconds;  // of the ride spent in a wheelie between 10° and 60°
    float rideSeconds;
    bool wentOver;
};

struct Looping {
    int uncrashedLoops;  // full turns end over end before the crash rules ran
    float mostPitch;     // the most turn reached before the crash, degrees
    bool crashed;
    bool pastUpsideDown;  // turned beyond 180°
};

struct Speed {
    float topSpeed;      // m/s on the flat at full throttle
    float spinCapSpeed;  // what the wheel's spin cap allows: cap × wheel radius
    float zeroTo20;      // seconds, kNever if not reached
};

struct Landing {
    float lowestPitch;  // of the unbroken range of touch-down pitches around level that the bike survives
    float highestPitch;
    std::vector<std::pair<float, bool>> tries;  // touch-down pitch, survived
};

struct AirTurn {
    float backflipSeconds;   // held lean back, a full turn nose up
    float frontflipSeconds;  // held lean forward, a full turn nose down
};

struct RampJump {
    float takeoffSpeed;  // m/s at the lip, full throttle from the strip
    float airSeconds;
    bool landedUpright;     // throttle only
    float leanTurnDegrees;  // the turn made by holding lean back from the lip to the landing
};

struct BikeFigures {
    int bike;
    std::vector<TapFigure> taps;
    float secondsToGoOver;
    Feathering feathering;
    Looping looping;
    int throttleFlips;
    int throttleStarts;
    Speed speed;
    Landing landing;
    AirTurn air;
    RampJump ramp;
};

struct CarFigures {
    std::string name;
    float turningCircle20;  // metres across at full lock, 20 km/h
    float turningCircle60;
    float fullLockRoll;  // degrees, the most body roll in a full-lock turn at 60 km/h
    float turnIn08At80;  // degrees of heading after 0.8 s of full steer at 80 km/h
    float topSpeedKmh;
    float secondsToTopSpeed;  // to 95 % of the top speed
    float tiltPitchTurn;      // degrees the "Right" tilt button pitches the car in 0.5 s in the air
    float tiltRollTurn;       // and rolls it
};

std::vector<TapFigure> tapSweep(int bike);
float secondsToGoOver(int bike);
Feathering featheredWheelie(int bike);
Looping heldLeanOnFlat(int bike);
int throttleFlips(int bike, int starts);
Speed speedOnFlat(int bike);
Landing landingRange(int bike);
AirTurn airTurn(int bike);
RampJump rampJump(int bike);
BikeFigures measureBike(int bike, int throttleStarts);

CarFigures measureCar(const CarModel& car);

}  // namespace feel
