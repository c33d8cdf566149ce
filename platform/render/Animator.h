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
//               { "time": 2, "position": [0, 3, 0], "rotation": [0, 90, 0] } ] } }
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

struct AnimationKey {
    float time = 0.0f;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
};

// Keys in strictly increasing time; a scene whose keys are out of order is refused.
struct AnimationKeys {
    std::vector<AnimationKey> keys;
    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

class Animator : public Component {
public:
    AnimationKeys keys;
    bool loop = false;
    bool startsEnabled = true;

    void awake() override;
    void update() override;

    // Seconds of game time played while enabled.
    float playedTime() const { return played_; }

    static void describe(ClassBuilder<Animator>& c);

private:
    void pose(float time);

    float played_ = 0.0f;
};

}  // namespace rt
