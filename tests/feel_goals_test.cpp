// Every shipped bike against every feel goal, on the same rides and with the same goal values as
// the feel report (`make feel`).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "bench/feel/FeelGoals.h"
#include "platform/core/Log.h"
#include "vehicles/BikeChoice.h"

namespace {

class FeelGoal : public ::testing::TestWithParam<std::tuple<int, size_t>> {
protected:
    void SetUp() override { rt::Log::setEcho(false); }
};

TEST_P(FeelGoal, HoldsForTheBike) {
    const auto [bike, index] = GetParam();
    const feel::BikeGoal& goal = feel::bikeGoals().at(index);
    feel::BikeFigures figures{};
    goal.measure(bike, feel::kGoalValues, figures);
    const feel::Verdict verdict = goal.judge(figures, feel::kGoalValues);
    EXPECT_TRUE(verdict.met) << "bike " << bike << ": " << goal.name << ": " << verdict.shown;
}

INSTANTIATE_TEST_SUITE_P(ShippedBikes, FeelGoal,
                         ::testing::Combine(::testing::Range(0, bikes::kCount),
                                            ::testing::Range<size_t>(0, feel::bikeGoals().size())),
                         [](const auto& info) {
                             return "Bike" + std::to_string(std::get<0>(info.param)) + "Goal" +
                                    std::to_string(std::get<1>(info.param));
                         });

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
