/*
 * Holds the list of what a bike's feel must achieve, each entry pairing a ride that fills some
 * figures with a judge that compares them to the goal values. Data goes from the measuring step
 * through BikeFigures into the judge, which returns pass or fail and the text that explains it.
 * The judges ride nothing themselves, so the figures they read must be filled before they are
 * called.
 */
#include "bench/feel/FeelGoals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace feel {
namespace {

std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Compares each peak with the one before, so the taps must be in rising order of length. Peaks of
// 15, 32 and 50 degrees rise by 15, 17 and 18, which passes a limit of 20.
Verdict gradedWheelie(const BikeFigures& f, const GoalValues& v) {
    float mostRise = 0, overAt = kNever;
    for (size_t i = 0; i < f.taps.size(); ++i) {
        const float before = i == 0 ? 0.0f : std::min(f.taps[i - 1].peakDegrees, 180.0f);
        // Once a tap has gone over, the step after it says nothing about smoothness and is left
        // out. The step into that tap still counts, with its peak capped at 180.
        if (!(i > 0 && f.taps[i - 1].wentOver))
            mostRise = std::max(mostRise, std::min(f.taps[i].peakDegrees, 180.0f) - before);
        if (f.taps[i].wentOver) overAt = std::min(overAt, f.taps[i].tapSeconds);
    }
    // The 0.001 s margin keeps a tap stored a rounding error above 0.3 s counted as 0.3 s, so
    // going over there still fails.
    const bool met = !f.taps.empty() && mostRise <= v.mostRisePerTapStep && overAt > v.longestSafeTap + 0.001f;
    const std::string over = std::isinf(overAt) ? "no tap sends it over" : format("first tap over: %.2f s", overAt);
    return {met, format("peak rises at most %.0f° a step; ", mostRise) + over};
}

Verdict slowToGoOver(const BikeFigures& f, const GoalValues& v) {
    const std::string shown = std::isinf(f.secondsToGoOver)
                                  ? std::string("not over in 10 s of held lean")
                                  : format("over after %.2f s of held lean", f.secondsToGoOver);
    // An infinite time, meaning it never went over, passes this comparison too.
    return {f.secondsToGoOver >= v.leastSecondsToGoOver, shown};
}

Verdict feathers(const BikeFigures& f, const GoalValues& v) {
    const Feathering& w = f.feathering;
    return {!w.wentOver && w.heldSeconds >= v.leastFeatheredSeconds,
            format("wheelie held %.1f s of %.0f s", w.heldSeconds, w.rideSeconds) + (w.wentOver ? ", went over" : "")};
}

Verdict noLoops(const BikeFigures& f, const GoalValues& v) {
    const Looping& l = f.looping;
    // A ride without a crash passes only if it never got past upside down.
    const bool met = l.uncrashedLoops == 0 && (l.crashed || !l.pastUpsideDown) && l.mostPitch <= v.mostTurnBeforeCrash;
    return {met, format("turned %.0f° before the crash, %.0f loops", l.mostPitch, l.uncrashedLoops) +
                     (l.crashed ? "" : ", no crash")};
}

Verdict noThrottleFlips(const BikeFigures& f, const GoalValues& v) {
    return {f.throttleFlips <= v.mostThrottleFlips,
            format("%.0f of %.0f starts flipped", f.throttleFlips, f.throttleStarts)};
}

Verdict spinCapHolds(const BikeFigures& f, const GoalValues& v) {
    const Speed& s = f.speed;
    // A cap of zero would otherwise pass with a top speed of zero. With a cap of 40 m/s and a
    // tolerance of 0.05, 38 to 42 m/s is accepted.
    const bool met =
        s.spinCapSpeed > 0 && std::fabs(s.topSpeed - s.spinCapSpeed) <= v.topSpeedTolerance * s.spinCapSpeed;
    return {met, format("top %.1f m/s, the cap allows %.1f m/s", s.topSpeed, s.spinCapSpeed)};
}

Verdict flipRate(const BikeFigures& f, const GoalValues& v) {
    // Both ends are included, and an infinite time fails the upper one.
    auto within = [&](float s) { return s >= v.quickestFlip && s <= v.slowestFlip; };
    return {within(f.air.backflipSeconds) && within(f.air.frontflipSeconds),
            format("backflip %.2f s, front flip %.2f s", f.air.backflipSeconds, f.air.frontflipSeconds)};
}

}  // namespace

const std::vector<BikeGoal>& bikeGoals() {
    static const std::vector<BikeGoal> goals = {
        {"the wheelie rises smoothly with the tap",
         [](int b, const GoalValues&, BikeFigures& f) { f.taps = tapSweep(b); }, gradedWheelie},
        {"held lean back takes a while to go over",
         [](int b, const GoalValues&, BikeFigures& f) { f.secondsToGoOver = secondsToGoOver(b); }, slowToGoOver},
        {"a feathered wheelie holds",
         [](int b, const GoalValues&, BikeFigures& f) { f.feathering = featheredWheelie(b); }, feathers},
        {"no loops end over end on the flat",
         [](int b, const GoalValues&, BikeFigures& f) { f.looping = heldLeanOnFlat(b); }, noLoops},
        {"plain full throttle never flips it",
         [](int b, const GoalValues& v, BikeFigures& f) {
             f.throttleStarts = v.throttleStarts;
             // Uses the same count as the line above, so the verdict's "of" figure matches the
             // starts ridden.
             f.throttleFlips = throttleFlips(b, v.throttleStarts);
         },
         noThrottleFlips},
        {"the wheel spin cap holds the top speed",
         [](int b, const GoalValues&, BikeFigures& f) { f.speed = speedOnFlat(b); }, spinCapHolds},
        {"a flip in the air takes a steerable time",
         [](int b, const GoalValues&, BikeFigures& f) { f.air = airTurn(b); }, flipRate},
    };
    return goals;
}

}  // namespace feel
