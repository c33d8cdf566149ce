/*
 * Turns a replay file into a running world and tells when its attempt is over. loadReplay checks
 * the bytes, the scene and the header state; open relies on those checks when it resets the static
 * fields, loads the scene and applies the state. From then on each step advances the world by the
 * recorded frame length, with the player as an input source. headerState builds the same layout
 * that the checks read, from the same name lists, so recording and playback must change together.
 */
#include "app/replay/ReplaySession.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"

namespace replay {
namespace {

using Json = nlohmann::json;

// A header value fits the field when it is of the field's kind (and an int fits an int).
bool fits(const Json& value, const Json& field) {
    // An integer field takes no fraction, not even 2.0, and 3000000000 is refused as beyond an
    // int.
    if (field.is_number_integer()) {
        return value.is_number_integer() && value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
    }
    // A floating-point field also accepts a whole number, so 3 fits where 0.5 stands now.
    if (field.is_number()) return value.is_number();
    return value.type() == field.type();
}

// Shared by the writer, the check and open, which all have to treat this entry apart from the
// static fields.
constexpr const char* kSavedGameEntry = "saved game";

std::optional<std::string> savedGameProblem(const Json& saved) {
    if (!saved.is_object()) return std::string("the header's saved game is not an object");
    for (const auto& [key, value] : saved.items()) {
        if (!isHeaderSavedKey(key)) return "saved-game key \"" + key + "\" is not one a replay carries";
        // Json(0) serves as a sample integer field, which limits the values to what open later
        // reads as int32_t.
        if (!fits(value, Json(0))) return "saved-game key \"" + key + "\" holds " + value.dump();
    }
    return std::nullopt;
}

// What is wrong with the header's cross-scene state for this build, or nothing.
std::optional<std::string> stateProblem(const Json& state) {
    // Two passes: this one refuses entries that are not known, the next one refuses fields that
    // are missing or of the wrong kind. The saved game may be absent, the fields may not.
    for (const auto& [name, value] : state.items()) {
        if (name == kSavedGameEntry) {
            if (auto wrong = savedGameProblem(value)) return wrong;
        } else if (!isHeaderField(name)) {
            return "header field \"" + name + "\" is not one a replay carries";
        }
    }
    for (const std::string& name : headerFields()) {
        // Has to precede state[name], since indexing a const object with a missing key is
        // undefined in this JSON library.
        if (!state.contains(name)) return "the header has no \"" + name + "\"";
        const auto field = rt::StaticFields::get(name);
        // A field this build does not have is refused here too, before the optional is read.
        if (!field || !fits(state[name], *field)) return "header field \"" + name + "\" holds " + state[name].dump();
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& headerFields() {
    // Adding a name makes replays recorded without it unplayable, because stateProblem demands
    // every field listed.
    static const std::vector<std::string> fields = {
        "LevelSelectionNewWorking.LevelIs", "LevelSelectionEnv01.LevelIsMonster", "CanvesController.ModeSelection",
        "CanvesController.RandomFreeMode"};
    return fields;
}

bool isHeaderField(const std::string& name) {
    return std::find(headerFields().begin(), headerFields().end(), name) != headerFields().end();
}

const std::vector<std::string>& headerSavedKeys() {
    // These are optional in a header, so a new key leaves existing replays playable.
    static const std::vector<std::string> keys = {"BikeIs", "VehicleNumber", "vehicle_id", "LeveNo"};
    return keys;
}

bool isHeaderSavedKey(const std::string& key) {
    return std::find(headerSavedKeys().begin(), headerSavedKeys().end(), key) != headerSavedKeys().end();
}

Json headerState(const rt::PreferenceStore* prefs) {
    Json state = Json::object();
    // A field without a value is written as null instead of being left out.
    for (const std::string& name : headerFields()) state[name] = rt::StaticFields::get(name).value_or(Json());
    Json saved = Json::object();
    for (const std::string& key : headerSavedKeys()) {
        // A key the store lacks is omitted, not written as 0, so playback leaves it unset as well.
        if (prefs && prefs->hasKey(key)) saved[key] = prefs->getInt(key, 0);
    }
    if (!saved.empty()) state[kSavedGameEntry] = saved;
    return state;
}

std::optional<rt::Replay> loadReplay(const std::string& file, const std::string& assetsDir, std::string* error) {
    // Sets the reason and yields the empty result in one return; `error` must not be null.
    auto refuse = [&](const std::string& what) {
        *error = what;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot read the file");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string problem;
    std::optional<rt::Replay> replay = rt::readReplay(bytes, &problem);
    if (!replay) return refuse(problem);
    const std::string assets = assetsDir.empty() ? rt::defaultAssetsDir() : assetsDir;
    std::error_code unreadable;  // a name the file system refuses (too long, ...) names no scene
    // The name is checked before a path is built from it; one that fails gives an empty path and
    // ends as an unknown scene.
    const std::string sceneFile = rt::isSceneName(replay->header.scene)
                                      ? rt::sceneFilePath(rt::ProjectSettings::load(assets), replay->header.scene)
                                      : std::string();
    if (sceneFile.empty() || !std::filesystem::is_regular_file(sceneFile, unreadable)) {
        return refuse("unknown scene \"" + replay->header.scene + "\" in the header");
    }
    if (const auto wrong = stateProblem(replay->header.crossSceneState)) return refuse(*wrong);
    return replay;
}

std::unique_ptr<ReplaySession> ReplaySession::open(const rt::Replay& replay, const std::string& assetsDir,
                                                   std::string* error) {
    // Static fields belong to the process, not to a world, so this comes before the load, and
    // opening a second session resets them for the first as well.
    rt::StaticFields::resetAll();  // the recorded run started in a fresh process
    rt::WorldOptions options;
    options.assetsDir = assetsDir;
    options.seed = replay.header.seed;  // no saved game given: an in-memory one, so nothing is saved
    auto world = std::make_unique<rt::World>(std::move(options));
    if (!world->loadSceneNow(replay.header.scene)) {
        *error = "the scene \"" + replay.header.scene + "\" was refused (see the log)";
        return nullptr;
    }
    // As a recorded script sets them: after the scene's load, before its first frame.
    for (const auto& [name, value] : replay.header.crossSceneState.items()) {
        if (name != kSavedGameEntry) rt::StaticFields::set(name, value, nullptr);
    }
    if (const auto saved = replay.header.crossSceneState.find(kSavedGameEntry);
        saved != replay.header.crossSceneState.end()) {
        // The range was checked by savedGameProblem, so the conversion keeps the value.
        for (const auto& [key, value] : saved->items()) world->prefs().setInt(key, value.get<int32_t>());
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ReplaySession>(new ReplaySession(replay, std::move(world)));
}

// Members are initialised in declaration order, which graceFrames_ needs for frameSeconds_ and
// watch_ for world_. The grace period rounds up to whole frames: at 0.4 seconds a frame, 3 / 0.4 =
// 7.5 becomes 8. The frame length must be above zero.
ReplaySession::ReplaySession(const rt::Replay& replay, std::unique_ptr<rt::World> world)
    : player_(replay),
      world_(std::move(world)),
      frameSeconds_(replay.header.frameSeconds),
      graceFrames_(static_cast<uint64_t>(std::ceil(kGraceSeconds / frameSeconds_))),
      inputFrames_(replay.frameCount),
      watch_(*world_) {
    world_->input().addSource(player_);
}

// The body runs before any member is destroyed, so player and world both still exist here.
ReplaySession::~ReplaySession() { world_->input().removeSource(player_); }

void ReplaySession::step() { world_->frame(frameSeconds_); }

std::optional<AttemptResult> ReplaySession::result() const {
    // The game's own ending is looked at first, so an attempt that ends on the last grace frame
    // still counts. With 600 input frames and 8 of grace, it is unfinished once 608 have been
    // played.
    if (const auto ended = watch_.check()) return ended;
    if (player_.framesPlayed() >= inputFrames_ + graceFrames_) return AttemptResult::Unfinished;
    return std::nullopt;
}

}  // namespace replay
