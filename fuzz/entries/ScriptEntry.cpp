// Automation scripts: every line either runs or is refused with one error line; none crashes.
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "app/automation/ScriptDriver.h"
#include "app/automation/ScriptLine.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "platform/core/World.h"

namespace fuzz {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Ten seconds of game per input: enough for a scene to start and react, short enough that the
// fuzzer keeps trying new lines instead of running frames.
constexpr double kFrameBudget = 600;

// The frames a line would run, as far as its own words say (the driver refuses the rest).
double framesAsked(const automation::ScriptLine& line) {
    const std::string command = line.word(0), count = line.rest(1);
    if (command == "scene") return 1;
    if (command == "frames") {
        long long n = 0;
        std::from_chars(count.data(), count.data() + count.size(), n);
        return static_cast<double>(n);
    }
    if (command == "wait") {
        char* end = nullptr;
        const double seconds = std::strtod(count.c_str(), &end);
        return std::isfinite(seconds) ? seconds / kFrame + 1 : 0;
    }
    return 0;
}

}  // namespace

void automationScript(std::string_view bytes) {
    auto world = freshWorld(testAssetsDir());
    std::ostringstream out, err;
    automation::ScriptDriver driver(*world, out, err, kFrame);
    std::istringstream in{std::string(bytes)};
    double budget = kFrameBudget;
    std::string text;
    for (int number = 1; !world->quitRequested() && std::getline(in, text); ++number) {
        const automation::ScriptLine line(text, number);
        if (line.empty() || line.word(0) == "screenshot") continue;  // would write a file the input names
        const double frames = framesAsked(line);
        if (frames > budget) continue;
        budget -= frames;
        driver.runLine(line);
    }
}

}  // namespace fuzz
