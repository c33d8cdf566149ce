#pragma once
// The automation driver: runs a script of commands against a world, one command per line, and
// answers every query with one JSON line. docs/automation.md is the reference.
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation/ScriptLine.h"
#include "app/replay/AttemptOutcome.h"

namespace rt {
class World;
class SceneObject;
}  // namespace rt

namespace automation {

class ScriptDriver {
public:
    ScriptDriver(rt::World& world, std::ostream& out, std::ostream& err, float frameSeconds);

    // Runs every line of `in` until it ends or the game quits; returns the number of bad lines.
    int runScript(std::istream& in);
    // Runs one line; false (with one error line) when the command or an argument is bad.
    bool runLine(const ScriptLine& line);
    int errorCount() const { return errors_; }

    void runFrames(int count);

private:
    // One frame, and a new attempt when it loaded a scene.
    void runFrame();
    using Command = bool (ScriptDriver::*)(const ScriptLine&);

    bool scene(const ScriptLine& line);
    bool frames(const ScriptLine& line);
    bool wait(const ScriptLine& line);
    bool pref(const ScriptLine& line);
    bool press(const ScriptLine& line);
    bool call(const ScriptLine& line);
    bool set(const ScriptLine& line);
    bool move(const ScriptLine& line);
    // The last drawn frame as a PNG (a blank one headless).
    bool screenshot(const ScriptLine& line);
    bool get(const ScriptLine& line);
    // Input, fed to the world's scripted source: it shows from the next frame's sample on.
    bool axis(const ScriptLine& line);
    bool key(const ScriptLine& line);
    bool touch(const ScriptLine& line);
    bool tilt(const ScriptLine& line);
    bool orientation(const ScriptLine& line);
    // The offline ads SDK's placeholder on the screen.
    bool ad(const ScriptLine& line);

    bool prefSet(const ScriptLine& line);
    bool prefGet(const ScriptLine& line);

    // An object by exact name or as "tag:TAG", active objects first, then any live one.
    rt::SceneObject* findObject(const std::string& name, bool includeInactive = false) const;
    void answer(const std::string& what, const nlohmann::json& name, const nlohmann::json& value);
    bool fail(const ScriptLine& line, const std::string& message);

    rt::World& world_;
    std::ostream& out_;
    std::ostream& err_;
    float frameSeconds_;
    int errors_ = 0;
    std::map<std::string, Command> commands_;
    // How the attempt in the scene loaded last stands.
    replay::OutcomeWatch attempt_;
    uint64_t attemptScene_ = 0;
};

}  // namespace automation
