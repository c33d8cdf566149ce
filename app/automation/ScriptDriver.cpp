/*
 * Turns lines of text into actions on a running world, and prints what a script asks about as one
 * JSON object per line. A line's first word selects a handler, which checks its arguments before
 * it acts through the world's own services. The scene, frames and wait commands move the world
 * forward, all through runFrame; the others act between frames. Malformed commands go through
 * fail, which counts them and lets the script continue, while a missing object is mostly an
 * ordinary answer or a silent no-op.
 */
#include "app/automation/ScriptDriver.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <utility>

#include "app/replay/AttemptOutcome.h"
#include "platform/ads/OfflineAds.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace automation {
namespace {

using Json = nlohmann::json;

// The whole text must be one decimal number in int range, with no blanks or leading plus sign.
// Text such as 12x is refused although value has already become 12, so callers may use value only
// after a true result.
bool readInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// std::stof throws on text with no number and on overflow, and stops quietly at trailing text: for
// 1.5s it uses 3 of 4 characters, so the length check refuses it. It also accepts nan and inf,
// which isfinite keeps out of the world.
bool readFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    try {
        size_t used = 0;
        value = std::stof(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

template <class T, size_t N>
using NameTable = std::array<std::pair<const char*, T>, N>;

// The value a script word names; nothing when it names none.
template <class T, size_t N>
std::optional<T> named(const std::string& word, const NameTable<T, N>& table) {
    // The match is exact, letter case included, and the first entry that fits wins.
    for (const auto& [name, value] : table) {
        if (word == name) return value;
    }
    return std::nullopt;
}

Json vec3(const rt::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// One answer line. A script may name things in bytes that are not UTF-8: they show as U+FFFD
// rather than throwing out of the driver.
std::string answerText(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A value written in a script: JSON when it parses as JSON, else the text itself.
Json scriptValue(const std::string& text) {
    if (text.empty()) return "";
    // The false turns parse errors into a discarded value instead of an exception. So 12 becomes a
    // number, true a boolean and hello a string; to set the string 12 a script must put it in
    // double quotes.
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_discarded() ? Json(text) : parsed;
}

}  // namespace

ScriptDriver::ScriptDriver(rt::World& world, std::ostream& out, std::ostream& err, float frameSeconds)
    : world_(world), out_(out), err_(err), frameSeconds_(frameSeconds), attempt_(world) {
    // The handlers share one signature so that they fit in one table. Each returns false only by
    // way of fail, so a false result means that one error was counted.
    commands_ = {{"scene", &ScriptDriver::scene},
                 {"frames", &ScriptDriver::frames},
                 {"wait", &ScriptDriver::wait},
                 {"pref", &ScriptDriver::pref},
                 {"press", &ScriptDriver::press},
                 {"call", &ScriptDriver::call},
                 {"set", &ScriptDriver::set},
                 {"move", &ScriptDriver::move},
                 {"get", &ScriptDriver::get},
                 {"axis", &ScriptDriver::axis},
                 {"key", &ScriptDriver::key},
                 {"touch", &ScriptDriver::touch},
                 {"tilt", &ScriptDriver::tilt},
                 {"orientation", &ScriptDriver::orientation},
                 {"screenshot", &ScriptDriver::screenshot},
                 {"ad", &ScriptDriver::ad}};
}

// Each line read is counted, empty ones too, so messages give the line's place in the file. A bad
// line does not stop the script, but a quit does, before another line is read. The result is the
// driver's running total of errors, including those from earlier calls.
int ScriptDriver::runScript(std::istream& in) {
    std::string text;
    int number = 0;
    while (!world_.quitRequested() && std::getline(in, text)) {
        const ScriptLine line(text, ++number);
        if (!line.empty()) runLine(line);
    }
    return errors_;
}

bool ScriptDriver::runLine(const ScriptLine& line) {
    auto it = commands_.find(line.word(0));
    if (it == commands_.end()) return fail(line, "unknown command \"" + line.word(0) + "\"");
    return (this->*(it->second))(line);
}

// A count of 0 runs nothing, and a quit during the run drops the frames that are left.
void ScriptDriver::runFrames(int count) {
    for (int i = 0; i < count && !world_.quitRequested(); ++i) runFrame();
}

void ScriptDriver::runFrame() {
    world_.frame(frameSeconds_);
    // An attempt begins with each scene, on the level its set-up read (the menus may have chosen
    // it during the frames before).
    if (world_.sceneLoadCount() != attemptScene_) {
        // The count is compared rather than the scene's name, so loading the same scene again also
        // starts a new attempt. It has to be read after the frame, because that is where a
        // requested load takes effect.
        attemptScene_ = world_.sceneLoadCount();
        attempt_ = replay::OutcomeWatch(world_);
    }
}

// Returns false so that a handler can report and leave in one statement. The count it raises is
// what the runners turn into exit code 2.
bool ScriptDriver::fail(const ScriptLine& line, const std::string& message) {
    ++errors_;
    err_ << "script line " << line.number() << ": " << message << std::endl;
    return false;
}

// Questions without a name, such as get scene, pass null for it, and a null value stands for
// something that was not found.
void ScriptDriver::answer(const std::string& what, const Json& name, const Json& value) {
    out_ << answerText(Json{{"get", what}, {"name", name}, {"value", value}}) << std::endl;  // endl: flushed at once
}

// A name of the form tag:Player looks for the tag Player; anything else is an object's name. The
// world's own lookup goes first, and only if it finds nothing does the scan over all objects
// follow, which also meets inactive ones. Objects being destroyed are skipped there. The pointer
// belongs to the world, so use it at once and do not keep it over a frame.
rt::SceneObject* ScriptDriver::findObject(const std::string& name, bool includeInactive) const {
    const bool byTag = name.rfind("tag:", 0) == 0;
    const std::string key = byTag ? name.substr(4) : name;
    rt::SceneObject* found = byTag ? world_.findWithTag(key) : world_.find(key);
    if (found || !includeInactive) return found;
    for (const auto& o : world_.objects()) {
        if (!o->isDestroying() && (byTag ? o->tag() == key : o->name() == key)) return o.get();
    }
    return nullptr;
}

// The name is the rest of the line, so it may hold blanks. Existence is checked first, to tell a
// misspelt name from a scene that exists but would not load.
bool ScriptDriver::scene(const ScriptLine& line) {
    const std::string name = line.rest(1);
    if (name.empty()) return fail(line, "scene needs a scene name");
    if (!world_.sceneExists(name)) return fail(line, "no scene \"" + name + "\"");
    world_.loadScene(name);
    runFrames(1);  // the load takes effect at the end of the frame, as in the game
    // After the frame, the scene's name shows whether the load went through; a quit already asked
    // for keeps that frame from running.
    if (world_.sceneName() != name) return fail(line, "scene \"" + name + "\" was refused (see the log)");
    return true;
}

bool ScriptDriver::frames(const ScriptLine& line) {
    int count = 0;
    if (!readInt(line.rest(1), count) || count < 0)
        return fail(line, "frames needs a count, got \"" + line.rest(1) + "\"");
    runFrames(count);
    return true;
}

bool ScriptDriver::wait(const ScriptLine& line) {
    float seconds = 0;
    if (!readFloat(line.rest(1), seconds) || seconds < 0) {
        return fail(line, "wait needs seconds, got \"" + line.rest(1) + "\"");
    }
    // No longer than `frames` can run: a wait past that would never end.
    const double longest = static_cast<double>(INT_MAX) * frameSeconds_;
    // With frames of 1/60 s the limit is about 35.8 million seconds.
    if (seconds > longest) return fail(line, "wait needs seconds up to " + std::to_string(longest));
    // Whole frames are run until the time is reached, so the wait may overshoot by part of a
    // frame. The tiny allowance keeps rounding in the summed frame times from costing one more: at
    // 1/60 s, wait 0.5 takes 30 frames. Unscaled time is used so that a timescale of 0 cannot hold
    // the wait up.
    const double until = world_.time().unscaledTime + seconds - 1e-9;
    while (world_.time().unscaledTime < until && !world_.quitRequested()) runFrame();
    return true;
}

bool ScriptDriver::pref(const ScriptLine& line) {
    const std::string verb = line.word(1);
    if (verb == "set") return prefSet(line);
    if (verb == "get") return prefGet(line);
    // The word count makes flush with anything after it an error.
    if (verb == "flush" && line.words().size() == 2) {
        world_.prefs().flush();
        return true;
    }
    return fail(line, "pref takes set, get or flush");
}

bool ScriptDriver::prefSet(const ScriptLine& line) {
    const std::string key = line.word(2), type = line.word(3), value = line.rest(4);
    if (key.empty()) return fail(line, "pref set needs a key");
    int i = 0;
    float f = 0;
    // A known type with an unreadable value fails its own branch and each later one, and so ends
    // in the shared error below with nothing stored. A string is taken as it stands, blanks
    // included, and may be empty.
    if (type == "int" && readInt(value, i)) {
        world_.prefs().setInt(key, i);
    } else if (type == "float" && readFloat(value, f)) {
        world_.prefs().setFloat(key, f);
    } else if (type == "string") {
        world_.prefs().setString(key, value);
    } else {
        return fail(line, "pref set KEY int|float|string VALUE: bad type or value \"" + type + " " + value + "\"");
    }
    return true;
}

bool ScriptDriver::prefGet(const ScriptLine& line) {
    const std::string key = line.word(2), type = line.word(3), fallback = line.rest(4);
    if (key.empty()) return fail(line, "pref get needs a key");
    int i = 0;
    float f = 0;
    // The default may be left out, in which case 0 is passed on; one that is given but does not
    // parse is an error rather than a silent 0.
    if (type == "int" && (fallback.empty() || readInt(fallback, i))) {
        answer("pref", key, world_.prefs().getInt(key, i));
    } else if (type == "float" && (fallback.empty() || readFloat(fallback, f))) {
        answer("pref", key, world_.prefs().getFloat(key, f));
    } else if (type == "string") {
        answer("pref", key, world_.prefs().getString(key, fallback));
    } else {
        return fail(line,
                    "pref get KEY int|float|string DEFAULT: bad type or default \"" + type + " " + fallback + "\"");
    }
    return true;
}

// Inactive objects are looked up too, so the answer can tell a button that exists but cannot be
// clicked from one that is not there. Neither case counts as a script error: the answer says
// clicked false with a reason, and the script goes on.
bool ScriptDriver::press(const ScriptLine& line) {
    const std::string name = line.rest(1);
    rt::SceneObject* target = findObject(name, true);
    rt::Button* button = target ? target->getComponent<rt::Button>() : nullptr;
    if (!button) {
        out_ << answerText(
                    Json{{"press", name}, {"clicked", false}, {"reason", target ? "no button" : "no such object"}})
             << std::endl;
        return true;
    }
    // Asked before the click, because the click can change the state that the reason describes.
    const std::string reason = button->whyNotClickable();
    const bool clicked = button->click();
    out_ << answerText(Json{{"press", name}, {"clicked", clicked}, {"reason", clicked ? "" : reason}}) << std::endl;
    return true;
}

bool ScriptDriver::call(const ScriptLine& line) {
    const std::string target = line.word(1), argText = line.rest(2);
    // Split at the first dot: Menu.Play gives the class Menu and the method Play.
    const auto dot = target.find('.');
    if (dot == std::string::npos) return fail(line, "call needs CLASS.METHOD, got \"" + target + "\"");
    const rt::ClassInfo* info = rt::ClassRegistry::find(target.substr(0, dot));
    if (!info) return fail(line, "no component class \"" + target.substr(0, dot) + "\"");
    const rt::MethodInfo* method = info->method(target.substr(dot + 1));
    if (!method) return fail(line, info->name + " has no method \"" + target.substr(dot + 1) + "\" callable by name");

    rt::MethodArg arg;
    int i = 0;
    float f = 0;
    // A routine is treated as taking no argument whatever it declares, so text after its name is
    // refused. For the other kinds the text must parse fully before anything is called.
    switch (method->isRoutine ? rt::ArgKind::None : method->arg) {
    case rt::ArgKind::None:
        if (!argText.empty()) return fail(line, target + " takes no argument");
        break;
    case rt::ArgKind::Int:
        if (!readInt(argText, i)) return fail(line, target + " takes an int, got \"" + argText + "\"");
        arg = i;
        break;
    case rt::ArgKind::Float:
        if (!readFloat(argText, f)) return fail(line, target + " takes a number, got \"" + argText + "\"");
        arg = f;
        break;
    case rt::ArgKind::Bool:
        if (argText != "true" && argText != "false") return fail(line, target + " takes true or false");
        arg = argText == "true";
        break;
    case rt::ArgKind::String: arg = argText; break;
    }
    // Only the first live component of the class, on an active object, gets the call. The return
    // straight after it matters: the method may create or destroy objects, and the lists being
    // walked must not be used again after that. A call that is made prints nothing; only a missing
    // target gives an answer.
    for (const auto& o : world_.objects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        for (const auto& c : o->components()) {
            if (c->isDestroying() || !info->isInstance(*c)) continue;
            method->call(*c, arg);
            return true;
        }
    }
    out_ << answerText(Json{{"call", target}, {"called", false}, {"reason", "no active " + info->name}}) << std::endl;
    return true;
}

bool ScriptDriver::set(const ScriptLine& line) {
    if (line.word(1) == "timescale") {
        // 0 is allowed and stops scaled time, while negative values are refused.
        float scale = 0;
        if (!readFloat(line.rest(2), scale) || scale < 0) return fail(line, "set timescale needs a number >= 0");
        world_.time().timeScale = scale;
        return true;
    }
    if (line.word(1) != "static") return fail(line, "set takes static CLASS.FIELD VALUE or timescale VALUE");
    std::string error;
    // The value goes through scriptValue, so its JSON type follows from how it is written; if the
    // field refuses it, the message put in error becomes the script's error.
    if (!rt::StaticFields::set(line.word(2), scriptValue(line.rest(3)), &error)) return fail(line, error);
    return true;
}

bool ScriptDriver::screenshot(const ScriptLine& line) {
    const std::string file = line.rest(1);
    if (file.empty()) return fail(line, "screenshot needs a file name");
    if (!rt::captureScreenshot(file)) return fail(line, "cannot write the screenshot \"" + file + "\"");
    return true;
}

bool ScriptDriver::move(const ScriptLine& line) {
    const size_t n = line.words().size();
    if (n < 3) return fail(line, "move needs OBJECT X Y Z or OBJECT OBJECT2");
    float x, y, z;
    // Numbers are tried first, from the end of the line, so that the object's name may hold
    // blanks: in move Big Ramp 1 2 3 there are 6 words, words 3 to 5 are the position and words 1
    // and 2 the name. If the last three words all read as numbers, the line is never taken as two
    // names.
    if (n >= 5 && readFloat(line.word(n - 3), x) && readFloat(line.word(n - 2), y) && readFloat(line.word(n - 1), z)) {
        if (rt::SceneObject* o = findObject(line.span(1, n - 3), true)) o->transform().setPosition({x, y, z});
        return true;
    }
    // move OBJECT OBJECT2: either name may hold blanks, so try every split.
    for (size_t split = 2; split < n; ++split) {
        // For move Big Ramp Start the first try is Big with Ramp Start, the second Big Ramp with
        // Start. The first split where both objects exist wins, so names that begin alike can make
        // the shorter one match.
        rt::SceneObject* mover = findObject(line.span(1, split), true);
        rt::SceneObject* place = findObject(line.rest(split), true);
        if (mover && place) {
            mover->transform().setPosition(place->transform().position());
            return true;
        }
    }
    return true;  // a missing object is not an error
}

// Everything after the second word is the name. Questions that take no name insist on an empty
// one, so stray words fall through to the error at the end.
bool ScriptDriver::get(const ScriptLine& line) {
    const std::string what = line.word(1), name = line.rest(2);
    if (what == "static") {
        const auto value = rt::StaticFields::get(name);
        // Unlike a missing object, an unknown field is an error, since no scene could make it
        // appear later.
        if (!value) return fail(line, "no cross-scene field \"" + name + "\"");
        answer(what, name, *value);
    } else if (what == "active") {
        rt::SceneObject* o = findObject(name, true);
        // Null means that there is no such object, false that it exists but is inactive, itself or
        // through a parent.
        answer(what, name, o ? Json(o->activeInHierarchy()) : Json());
    } else if (what == "text") {
        rt::SceneObject* o = findObject(name, true);
        rt::Text* label = o ? o->getComponent<rt::Text>() : nullptr;
        // Null covers both a missing object and one without a text component; an empty label
        // answers with an empty string.
        answer(what, name, label ? Json(label->text) : Json());
    } else if (what == "position" || what == "scale") {
        rt::SceneObject* o = findObject(name, true);
        if (!o) {
            answer(what, name, Json());
        } else {
            answer(what, name, vec3(what == "position" ? o->transform().position() : o->transform().localScale()));
        }
    } else if (what == "rect") {
        // Where a finger lands on it: the screen rectangle as drawn, [x, y, width, height].
        rt::SceneObject* o = findObject(name, true);
        // Corners become a size: from (10, 20) to (110, 60) the answer is [10, 20, 100, 40]. The
        // blank rectangle only fills in for a missing object, whose answer is null.
        const rt::Rect r = o ? rt::placementOf(*o).rect : rt::Rect{};
        answer(what, name, o ? Json::array({r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y}) : Json());
    } else if (what == "tilt" && name.empty()) {
        answer(what, nullptr, vec3(world_.input().acceleration()));
    } else if (what == "scene" && name.empty()) {
        answer(what, nullptr, world_.sceneName());
    } else if (what == "timescale" && name.empty()) {
        answer(what, nullptr, world_.time().timeScale);
    } else if (what == "outcome" && name.empty()) {
        const auto result = attempt_.check();
        // An attempt still under way has no result yet; its figures are worked out as for an
        // unfinished one, and the answer calls it riding.
        const auto figures = replay::outcomeNow(result.value_or(replay::AttemptResult::Unfinished), world_);
        answer(what, nullptr,
               Json{{"result", result ? replay::resultName(*result) : "riding"},
                    {"time", figures.time},
                    {"coins", figures.coins},
                    {"score", figures.score}});
    } else if (what == "log" && name.empty()) {
        Json lines = Json::array();
        for (const auto& l : rt::Log::take()) lines.push_back(l.text);
        answer(what, nullptr, lines);
    } else {
        return fail(line,
                    "get takes static, active, text, position, scale, rect, tilt, scene, timescale, outcome or log");
    }
    return true;
}

bool ScriptDriver::axis(const ScriptLine& line) {
    const size_t n = line.words().size();
    // The name is whatever stands between the command and the last word. With too few words it
    // stays empty, fails the axis check below and so keeps the last word from being read as a
    // number by mistake.
    const std::string name = n >= 3 ? line.span(1, n - 1) : std::string();
    float value = 0;
    if (!rt::Input::isVirtualAxis(name)) return fail(line, "axis needs Horizontal or Vertical, got \"" + name + "\"");
    if (!readFloat(line.word(n - 1), value)) return fail(line, "axis " + name + " needs a number");
    world_.input().scripted().setAxis(name, value);
    return true;
}

bool ScriptDriver::key(const ScriptLine& line) {
    const auto code = rt::keyCodeFromName(line.word(1));
    const std::string state = line.rest(2);
    // None is a valid key name but no key, so it is refused like an unknown one.
    if (!code || *code == rt::KeyCode::None) return fail(line, "key needs a key name, got \"" + line.word(1) + "\"");
    if (state != "down" && state != "up") return fail(line, "key " + line.word(1) + " takes down or up");
    // One command is half a key press: a down needs its own up later in the script.
    world_.input().scripted().key(*code, state == "down");
    return true;
}

bool ScriptDriver::touch(const ScriptLine& line) {
    using Phase = rt::TouchPhase;
    static constexpr NameTable<Phase, 5> kPhases{{{"began", Phase::Began},
                                                  {"moved", Phase::Moved},
                                                  {"stationary", Phase::Stationary},
                                                  {"ended", Phase::Ended},
                                                  {"canceled", Phase::Canceled}}};
    int finger = 0;
    float x = 0, y = 0;
    const auto phase = named(line.word(2), kPhases);
    // Exactly five words, as in touch 0 began 60 40, and all are checked before the touch is sent,
    // so a bad line leaves no half-made touch. The point uses the same screen coordinates as get
    // rect: for [10, 20, 100, 40] the middle is 60, 40.
    if (line.words().size() != 5 || !readInt(line.word(1), finger) || finger < 0 || !phase ||
        !readFloat(line.word(3), x) || !readFloat(line.word(4), y)) {
        return fail(line, "touch needs ID began|moved|stationary|ended|canceled X Y");
    }
    world_.input().scripted().touch(finger, *phase, {x, y});
    return true;
}

bool ScriptDriver::tilt(const ScriptLine& line) {
    rt::Vec3 g;
    // The vector may be partly filled when a later number fails, but it is passed on only once all
    // three have been read.
    if (line.words().size() != 4 || !readFloat(line.word(1), g.x) || !readFloat(line.word(2), g.y) ||
        !readFloat(line.word(3), g.z)) {
        return fail(line, "tilt needs X Y Z in g");
    }
    world_.input().scripted().setAcceleration(g);
    return true;
}

bool ScriptDriver::ad(const ScriptLine& line) {
    if (line.rest(1) != "close") return fail(line, "ad takes close");
    // Only the offline ads can be closed by a script. With another ad service the cast gives null,
    // and the answer is closed false, as it is when closeShownAd reports that it closed nothing;
    // neither is an error.
    auto* offline = dynamic_cast<rt::OfflineAds*>(&world_.services().ads());
    const bool closed = offline && offline->closeShownAd();
    out_ << answerText(Json{{"ad", "close"}, {"closed", closed}}) << std::endl;
    return true;
}

bool ScriptDriver::orientation(const ScriptLine& line) {
    using O = rt::ScreenOrientation;
    static constexpr NameTable<O, 4> kOrientations{{{"Portrait", O::Portrait},
                                                    {"PortraitUpsideDown", O::PortraitUpsideDown},
                                                    {"LandscapeLeft", O::LandscapeLeft},
                                                    {"LandscapeRight", O::LandscapeRight}}};
    // The rest of the line is compared as a whole, so an extra word makes the name unknown.
    const auto value = named(line.rest(1), kOrientations);
    if (!value) return fail(line, "orientation needs Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight");
    world_.input().scripted().setOrientation(*value);
    return true;
}

}  // namespace automation
