#pragma once
// The player's best run of each level, riding beside them as a ghost (window build).
//
// GhostRecorder samples the drawn parts of the player's vehicle (the object tagged "Player" and
// its children with a mesh) through each attempt; an attempt begins with each scene load and
// counts once it has been seen riding, so flags left over from the last attempt are not taken
// for its end. When it finishes faster than the ghost saved for that level, its track replaces
// that ghost in the saved game's folder (ghosts/). GhostRider shows the saved ghost of the
// level being played: see-through copies of the parts, placed each frame where the best run
// was at the same time.
#include <optional>
#include <string>
#include <vector>

#include "app/replay/AttemptOutcome.h"
#include "app/replay/GhostTrack.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace rt {
class World;
class SceneObject;
}  // namespace rt

namespace replay {

// Which level an attempt rides: the scene and the choices it was set up from.
std::string attemptKey(const rt::World& world);
// Where the ghost of that attempt is kept.
std::string ghostFile(const rt::World& world, const std::string& attempt);

class GhostRecorder {
public:
    explicit GhostRecorder(rt::World& world) : world_(world) {}
    // Once a frame, when the frame is about to be drawn.
    void frame();

private:
    void begin();
    void sample(double t);
    bool findParts();
    void saveIfBest();

    rt::World& world_;
    uint64_t scene_ = 0;
    double start_ = 0;
    std::optional<OutcomeWatch> watch_;
    bool riding_ = false, over_ = false;
    GhostTrack track_;
    rt::Ref<rt::SceneObject> root_;
    std::vector<rt::Ref<rt::SceneObject>> parts_;
};

class GhostRider {
public:
    explicit GhostRider(rt::World& world) : world_(world) {}
    // Once a frame, when the frame is about to be drawn.
    void frame();
    bool showing() const { return track_.has_value(); }

private:
    void begin();

    rt::World& world_;
    uint64_t scene_ = 0;
    double start_ = 0;
    std::optional<GhostTrack> track_;
    std::vector<rt::Ref<rt::SceneObject>> parts_;
};

// Both, run by the world at each frame (before the renderer, which is added after it), so that
// every frame is sampled and shown, also those a script runs in one go.
class Ghosts : public rt::WorldSystem {
public:
    explicit Ghosts(rt::World& world);
    ~Ghosts() override;
    void render() override;

private:
    rt::World& world_;
    GhostRecorder recorder_;
    GhostRider rider_;
};

}  // namespace replay
