// The feel goals of the report (`make feel`) judged on known figures.
#include <gtest/gtest.h>

#include "bench/feel/FeelGoals.h"

namespace {

// The goals must be able to fail: the figures of a bike that loops out, runs past its spin cap and
// flips in a blink are judged unmet.
TEST(FeelGoalJudging, AKnifeEdgeBikeFailsEveryGoal) {
    feel::BikeFigures bad{};
    for (int step = 1; step <= 20; ++step)
        bad.taps.push_back({0.05f * step, step < 4 ? 5.0f * step : 92.0f, step >= 4, step < 4});
    bad.secondsToGoOver = 0.5f;
    bad.feathering = {0.3f, 5.0f, true};
    bad.looping = {7, 2831.0f, false, true};
    bad.throttleFlips = 1;
    bad.throttleStarts = 100;
    bad.speed = {24.8f, 21.0f, 5.7f};
    bad.air = {0.4f, 2.0f};
    for (const feel::BikeGoal& goal : feel::bikeGoals()) {
        EXPECT_FALSE(goal.judge(bad, feel::kGoalValues).met) << goal.name;
    }
}

}  // namespace
