/*
 * Turns finished bike and car figures into one Markdown text, without riding anything. The report
 * function writes the introduction, has one section appended per bike to a shared stream, then
 * adds a single table for the cars. Goals are judged again here from the stored figures, so every
 * field the goals and tables read must have been measured beforehand.
 */
#include "bench/feel/FeelReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "bench/feel/FeelGoals.h"

namespace feel {
namespace {

// Infinity stands for something that never happened and becomes a dash, since "inf" would read
// badly in a table. The value is rounded to the given decimals: 12.345 gives "12.3" by default and
// "12" with none.
std::string number(float value, int decimals = 1) {
    if (std::isinf(value)) return "—";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Seconds with their unit, or a dash for what never happened in the ride.
std::string seconds(float value) { return std::isinf(value) ? "—" : number(value, 2) + " s"; }

void bikeSection(std::ostringstream& out, const BikeFigures& f) {
    out << "## Bike " << f.bike << "\n\n";
    out << "| Goal | Met | Figures |\n|---|---|---|\n";
    for (const BikeGoal& goal : bikeGoals()) {
        // Judges with the shared goal values, whatever number of starts the figures were measured
        // with; that number travels in the figures themselves.
        const Verdict v = goal.judge(f, kGoalValues);
        out << "| " << goal.name << " | " << (v.met ? "yes" : "**no**") << " | " << v.shown << " |\n";
    }
    out << "\nLean-back tap at full throttle after a 2 s run-up from a stand:\n\n";
    // The rows below must keep these four columns, or the Markdown table breaks.
    out << "| Tap (s) | Peak (°) | Over backwards | Came down |\n|---|---|---|---|\n";
    for (const TapFigure& t : f.taps) {
        out << "| " << number(t.tapSeconds, 2) << " | " << number(t.peakDegrees, 0) << " | "
            << (t.wentOver ? "yes" : "no") << " | " << (t.cameDown ? "yes" : "no") << " |\n";
    }
    out << "\n| Figure | Value |\n|---|---|\n";
    // The helper adds the unit itself, so none follows here; a bike that never goes over shows a
    // bare dash instead of a dash with "s".
    out << "| lean back held at full throttle: time to go over | " << seconds(f.secondsToGoOver) << " |\n";
    out << "| feathered wheelie (lean below 30°, forward above 45°) | held " << number(f.feathering.heldSeconds)
        << " s of " << number(f.feathering.rideSeconds, 0) << " s" << (f.feathering.wentOver ? ", went over" : "")
        << " |\n";
    out << "| throttle and lean back held 10 s from a stand | turned " << number(f.looping.mostPitch, 0) << "°, "
        << (f.looping.crashed ? "crashed" : "no crash") << " |\n";
    out << "| plain full throttle, flips | " << f.throttleFlips << " of " << f.throttleStarts << " starts |\n";
    out << "| top speed on the flat | " << number(f.speed.topSpeed)
        << " m/s (spin cap: " << number(f.speed.spinCapSpeed) << " m/s) |\n";
    out << "| 0–20 m/s | " << seconds(f.speed.zeroTo20) << " |\n";
    // Shows just the two ends of the survived range; the list after the table gives the outcome at
    // each pitch tried, where a gap inside the range would show.
    out << "| 2 m drop at 15 m/s, touch-down pitch survived | " << number(f.landing.lowestPitch, 0) << "° to "
        << number(f.landing.highestPitch, 0) << "° |\n";
    out << "| full turn in the air, lean back / forward held | " << seconds(f.air.backflipSeconds) << " / "
        << seconds(f.air.frontflipSeconds) << " |\n";
    out << "| standard ramp at full throttle: speed at the lip, air time | " << number(f.ramp.takeoffSpeed) << " m/s, "
        << number(f.ramp.airSeconds, 2) << " s, " << (f.ramp.landedUpright ? "lands" : "does not land")
        << " on the throttle alone |\n";
    out << "| standard ramp, lean back held from the lip | turns " << number(f.ramp.leanTurnDegrees, 0)
        << "° before touch-down |\n";
    out << "\nLandings (touch-down pitch: survived): ";
    // Each try becomes a short entry such as "10°:yes", in the order the tries are stored.
    for (const auto& [pitch, survived] : f.landing.tries)
        out << number(pitch, 0) << "°:" << (survived ? "yes" : "no") << " ";
    // The blank line ends the paragraph, so that the next heading starts on its own.
    out << "\n\n";
}

}  // namespace

// With no bikes their sections are missing, while the car heading and table header are written
// even when there are no cars.
std::string report(const std::vector<BikeFigures>& bikes, const std::vector<CarFigures>& cars) {
    std::ostringstream out;
    // The ramp and step figures come from the constants the rides use, so this text follows when
    // they change.
    out << "# Feel report\n\n"
           "Written by `make feel` (bench/feel): every shipped bike and car ridden headless on a flat test strip "
           "and the standard ramp ("
        << kRampLength << " m at " << kRampDegrees << "°), one physics step of " << kStep
        << " s per frame. Pitch is the body's turn about z, + nose up.\n\n";
    for (const BikeFigures& f : bikes) bikeSection(out, f);
    // Eight columns, matched by the separator row and by each car's row; the last one holds two
    // values, pitch and roll, in one cell.
    out << "## Cars and trucks\n\n"
           "| Vehicle | Turning circle at 20 km/h (m) | at 60 km/h (m) | Roll at full lock, 60 km/h (°) | "
           "Heading after a 0.8 s full steer at 80 km/h (°) | Top speed (km/h) | Time to 95 % of it (s) | "
           "\"Right\" tilt 0.5 s in the air: pitch / roll (°) |\n|---|---|---|---|---|---|---|---|\n";
    for (const CarFigures& c : cars) {
        out << "| " << c.name << " | " << number(c.turningCircle20) << " | " << number(c.turningCircle60) << " | "
            << number(c.fullLockRoll) << " | " << number(c.turnIn08At80, 0) << " | " << number(c.topSpeedKmh, 0)
            << " | " << number(c.secondsToTopSpeed) << " | " << number(c.tiltPitchTurn, 0) << " / "
            << number(c.tiltRollTurn, 0) << " |\n";
    }
    return out.str();
}

}  // namespace feel
