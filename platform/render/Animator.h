#pragma once
// Plays a transform animation from data: keys of local position and rotation (Euler degrees) at
// times in seconds, blended in a straight line and the shorter way round between keys, in game
// time, while the component is enabled. It holds the first key before the first key's time and,
// unless it loops, the last one after the last key's time. Disabling pauses the animation where
// it is; enabling again goes on from there.
//
// Whether it plays from the start is the editor field `startsEnabled`, taken when its object
// wakes, so a scene can hold an animation back until a script enables it:
//   { "class": "Animator", "fields": { "startsEnabled": false, "loop": false,
//     "keys": [ { "time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0] },
//               { "time": 2, "position": [0, 3, 0], "rotation": [0, 90, 0] } ] },
//     "events": [ { "time": 0.1, "method": "FunctionForLevelMode" } ] }
// An event calls the named method (one without arguments, registered in `describe`) on the first
// component of the animator's own object that has it, once per pass of the clip: on the first
// frame whose clip time reaches the event's time, and again on each loop. The names are checked
// when the scene loads. A clip lasts until its last key or last event, whichever is later; events
// before the first key fire on the first pass only, as a loop replays from the first key. The
// animator's own method "Deactivate" switches its object off.
//
// A key may instead (or also) carry "fill": the fill amount of the Image on the animator's object,
// blended between keys, so a bar fills by animation ({"time": 0, "fill": 0}, {"time": 3, "fill": 1}).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace rt {

struct AnimationKey {
    float time = 0.0f;
    bool moves = true;  // the key has a position and a rotation; a fill-only key leaves the transform
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    std::optional<float> fill;  // the fill amount of the object's image, for a bar filled by animation
};

// Keys in strictly increasing time; a scene whose keys are out of order is refused.
struct AnimationKeys {
    std::vector<AnimationKey> keys;
    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    Ref<Component> target;  // found on load: the component of the animator's object that has it
    const MethodInfo* call = nullptr;
};

// Events in order of time. `owner` is the animator, so that loading can find its object's methods.
struct AnimationEvents {
    std::vector<AnimationEvent> events;
    const Component* owner = nullptr;
};

class Animator : public Component {
public:
    Animator() { events.owner = this; }

    AnimationKeys keys;
    AnimationEvents events;
    bool loop = false;
    bool startsEnabled = true;

    void awake() override;
    void update() override;

    // Switches its object off: an event at a clip's end can hide what the clip showed.
    void Deactivate();

    // Seconds of game time played while enabled.
    float playedTime() const { return played_; }

    static void describe(ClassBuilder<Animator>& c);

private:
    float clipLength() const;
    float firstKeyTime() const;
    // The time into the clip and the pass it is in (0 for the first) after `played` seconds.
    std::pair<float, long> clipTime(float played) const;
    void pose(float time);
    void fireEvents(float time, long pass);
    void fire(const AnimationEvent& event);

    float played_ = 0.0f;
    long pass_ = 0;
    size_t nextEvent_ = 0;  // events of the current pass before this one have fired
};

}  // namespace rt
