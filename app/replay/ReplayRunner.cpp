/*
 * Runs replays in both directions for the command line. Playback steps a session until it has a
 * result and prints that; recording feeds script lines to a driver while a recorder takes the
 * world's input, then writes the file. Each script line is judged before the driver sees it, and
 * the header is taken anew until the first frame is recorded. Both directions give the world a
 * UiPointerInput, so a touch acts on buttons alike in each.
 */
#include "app/replay/ReplayRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/automation/Runner.h"
#include "app/automation/ScriptDriver.h"
#include "app/replay/PoseDigest.h"
#include "app/replay/ReplaySession.h"
#include "platform/core/Log.h"
#include "platform/core/OwnerOnlyFiles.h"
#include "platform/core/World.h"
#include "platform/input/ReplayRecorder.h"
#include "platform/ui/UiPointerInput.h"

namespace replay {
namespace {

std::string listOf(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}
std::string headerFieldList() { return listOf(headerFields()); }
std::string savedKeyList() { return listOf(headerSavedKeys()); }

// Why a recorded run cannot take `line`, or nothing when a replay repeats what it does. Only
// commands known to leave the game to its input pass, so a command added to the driver later
// is refused until it is judged here.
std::optional<std::string> whyNotRecordable(const automation::ScriptLine& line, bool beforeFirstFrame) {
    static const std::set<std::string> leaveGameToInput = {"frames", "wait",  "get",  "screenshot", "axis",
                                                           "key",    "touch", "tilt", "orientation"};
    const std::string command = line.word(0), verb = line.word(1);
    if (leaveGameToInput.count(command) || (command == "pref" && (verb == "get" || verb == "flush"))) {
        return std::nullopt;
    }
    // Saved keys pass only as int because headerState reads them with getInt. "pref set BikeIs int
    // 2" is accepted before the first frame and refused after it; the same key with another type
    // is refused at any time.
    const bool setsUp = (command == "set" && verb == "static" && isHeaderField(line.word(2))) ||
                        (command == "pref" && verb == "set" && isHeaderSavedKey(line.word(2)) && line.word(3) == "int");
    if (setsUp) {
        if (beforeFirstFrame) return std::nullopt;
        return line.span(0, 3) + " after the first frame: a replay's header holds it as it stood before";
    }
    return "a recorded run does not take \"" + command + "\": a replay repeats only the game's input, so a " +
           "recorded run takes frames, wait, get, screenshot, pref get, pref flush and the input commands, " +
           "starts in the --scene given, and may set " + headerFieldList() + " with set static and " + savedKeyList() +
           " with pref set ... int before its first frame";
}

}  // namespace

std::unique_ptr<ReplaySession> openReplay(const std::string& file, const std::string& assetsDir) {
    std::string error;
    const std::optional<rt::Replay> replay = loadReplay(file, assetsDir, &error);
    // The session is opened only if loading succeeded, so `error` holds the reason of whichever
    // step failed.
    auto session = replay ? ReplaySession::open(*replay, assetsDir, &error) : nullptr;
    if (!session) rt::Log::error("replay \"" + file + "\": " + error);
    return session;
}

void printOutcome(const std::string& file, const ReplaySession& session, AttemptResult result, std::ostream& out,
                  bool poses) {
    const AttemptOutcome outcome = session.outcome(result);
    // The ordered variant keeps the keys in the order written here. A time of 41.23456 is rounded
    // to 41.235.
    nlohmann::ordered_json line{{"replay", file},
                                {"outcome", resultName(outcome.result)},
                                {"time", std::round(outcome.time * 1000.0) / 1000.0},  // to the millisecond
                                {"coins", outcome.coins},
                                {"score", outcome.score}};
    if (poses) {
        const PoseDigest digest = poseDigest(session.world());
        line["bodies"] = digest.bodies;
        line["poses"] = digest.digest;
    }
    out << line.dump() << std::endl;
}

int runReplay(const std::string& file, const std::string& assetsDir, std::ostream& out, bool poses) {
    const auto session = openReplay(file, assetsDir);
    if (!session) return 1;
    // A recorded touch on an on-screen button (a car's tilt) presses it, as in the window.
    rt::UiPointerInput pointer(session->world());
    std::optional<AttemptResult> result;
    // The result is asked for before the quit flag, so an attempt that ends in the same frame as a
    // quit request keeps its real result; a quit without one counts as unfinished.
    while (!(result = session->result())) {
        if (session->world().quitRequested()) {
            result = AttemptResult::Unfinished;
        } else {
            session->step();
        }
    }
    printOutcome(file, *session, *result, out, poses);
    return 0;
}

int runRecorded(const automation::RunOptions& options, const std::string& file) {
    std::ifstream scriptFile;
    // The script is opened before the world, so a bad path ends the run before a scene is loaded.
    // "-" reads standard input.
    if (options.script != "-" && !automation::openScript(options.script, scriptFile)) return 1;
    std::istream& script = options.script == "-" ? std::cin : scriptFile;
    const std::unique_ptr<rt::World> world = automation::openWorld(options);
    if (!world) return 1;
    rt::UiPointerInput pointer(*world);  // the recorded run's touches press on-screen buttons, as played back

    // Made before any script line runs, so input is recorded from the first frame. Recorder,
    // pointer and driver are declared after the world and so are destroyed before it.
    rt::ReplayRecorder recorder(world->input());
    // Filled in already here, so a script without a single accepted line still gives a complete
    // header.
    rt::ReplayHeader header{world->sceneName(), options.seed, options.frameSeconds, headerState(&world->prefs())};
    automation::ScriptDriver driver(*world, std::cout, std::cerr, options.frameSeconds);
    int refused = 0;
    int number = 0;
    // Blank lines are numbered too, so reported numbers match the script. The quit test comes
    // first, so no line is read after a quit.
    for (std::string text; !world->quitRequested() && std::getline(script, text);) {
        const automation::ScriptLine line(text, ++number);
        if (line.empty()) continue;
        if (const auto why = whyNotRecordable(line, recorder.frameCount() == 0)) {
            std::cerr << "script line " << line.number() << ": " << *why << std::endl;
            // A refused line does not stop the run: later lines still execute and the replay is
            // still written, but the exit code becomes 2.
            ++refused;
            continue;
        }
        driver.runLine(line);
        // Stops once a frame is recorded, because the game itself may change these values as it
        // runs. For a set line followed by "frames 10", the header keeps the state taken after the
        // set line.
        if (recorder.frameCount() == 0) header.crossSceneState = headerState(&world->prefs());
    }
    // A failed write returns 1 even when script lines had errors as well.
    if (!rt::writeOwnerOnlyFile(file, recorder.finish(header))) {
        rt::Log::error("cannot write the replay \"" + file + "\"");
        return 1;
    }
    return driver.errorCount() + refused > 0 ? 2 : 0;
}

}  // namespace replay
