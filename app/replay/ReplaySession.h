#pragma once
// Playing a replay: its file read and checked against this build, then a fresh world started as
// the recorded run started (the header's scene, seed and cross-scene choices, the cross-scene
// state otherwise as at process start, a throwaway saved game) and fed only the recorded input.
// The headless runner steps a session to its end; a window runner can step it once a frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/AttemptOutcome.h"
#include "platform/input/ReplayFormat.h"
#include "platform/input/ReplayPlayer.h"

namespace rt {
class World;
class PreferenceStore;
}  // namespace rt

namespace replay {

// The cross-scene fields a header carries: the choices a scene sets an attempt up from.
const std::vector<std::string>& headerFields();
bool isHeaderField(const std::string& name);
// The saved-game keys a level reads as it sets up (the chosen bike, vehicle and coin-store
// level), which a header may carry under "saved game" when the recorded run set them.
const std::vector<std::string>& headerSavedKeys();
bool isHeaderSavedKey(const std::string& key);
// Their values now, for a header: the fields always, the saved-game keys that `prefs` holds.
nlohmann::json headerState(const rt::PreferenceStore* prefs = nullptr);

// The replay in `file`, checked against the scenes in `assetsDir` (empty: the built-in ones) and
// this build's cross-scene fields; nothing, with what is wrong where, when it cannot be played.
std::optional<rt::Replay> loadReplay(const std::string& file, const std::string& assetsDir, std::string* error);

class ReplaySession {
public:
    // After the input has run out, the attempt gets this long to end by itself.
    static constexpr float kGraceSeconds = 3.0f;

    // A replay from loadReplay; nothing, with the reason, when its scene is refused.
    static std::unique_ptr<ReplaySession> open(const rt::Replay& replay, const std::string& assetsDir,
                                               std::string* error);
    ~ReplaySession();

    rt::World& world() { return *world_; }
    const rt::World& world() const { return *world_; }
    float frameSeconds() const { return frameSeconds_; }
    // One frame of the replay.
    void step();
    // The result once the attempt has ended: by the game's flags, or unfinished once the input
    // has run out and the grace period passed.
    std::optional<AttemptResult> result() const;
    AttemptOutcome outcome(AttemptResult result) const { return outcomeNow(result, *world_); }

private:
    ReplaySession(const rt::Replay& replay, std::unique_ptr<rt::World> world);

    rt::ReplayPlayer player_;
    std::unique_ptr<rt::World> world_;
    float frameSeconds_;
    uint64_t graceFrames_;
    uint64_t inputFrames_;
    OutcomeWatch watch_;
};

}  // namespace replay
