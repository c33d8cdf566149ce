#pragma once
// The goals a shipped bike's feel must meet, each judged on the figures it needs. The report
// and the tests judge with the same goals on the same figures.
#include <string>
#include <vector>

#include "bench/feel/FeelFigures.h"

namespace feel {

// The goal values.
struct GoalValues {
    float mostRisePerTapStep = 20.0f;    // degrees of wheelie peak per 0.05 s more tap
    float longestSafeTap = 0.3f;         // seconds: a tap this long or shorter never sends it over
    float leastSecondsToGoOver = 1.0f;   // with lean back held at full throttle
    float leastFeatheredSeconds = 3.0f;  // of a 5 s feathered wheelie
    float mostTurnBeforeCrash = 270.0f;  // degrees end over end on the flat before the crash rules run
    int mostThrottleFlips = 0;           // of the starts at plain full throttle
    int throttleStarts = 100;
    float topSpeedTolerance = 0.05f;  // of the speed the wheel spin cap allows
    float quickestFlip = 0.8f;        // seconds for a full turn in the air with lean held
    float slowestFlip = 1.5f;
};

inline const GoalValues kGoalValues{};

struct Verdict {
    bool met;
    std::string shown;  // the figures the verdict rests on
};

struct BikeGoal {
    std::string name;
    void (*measure)(int bike, const GoalValues& values, BikeFigures& figures);  // fills what the goal reads
    Verdict (*judge)(const BikeFigures& figures, const GoalValues& values);
};

const std::vector<BikeGoal>& bikeGoals();

}  // namespace feel
