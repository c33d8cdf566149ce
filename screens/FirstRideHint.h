#pragma once
// A one-line hint the first time a player starts one of the first levels of a level panel: line i
// of `lines` on level index i of the panel `mode` ("Env02", "LevelMode", "Env01"). The hint box
// shows for `seconds`, or until the player's first input once it has been up long enough to be
// read; then it goes and the saved game remembers it (keys::hintSeen), so it never shows again.
// While `controls` (the on-screen controls, optional) are hidden, as during a fly-over, the hint
// waits with them. A scene holding several panels' levels places one hint per panel, sharing one
// box.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Text;
}

class FirstRideHint : public rt::Component {
public:
    std::string mode;
    std::vector<std::string> lines;
    rt::Ref<rt::SceneObject> box;  // inactive in the scene; shown while the hint is up
    rt::Ref<rt::Text> label;
    rt::Ref<rt::SceneObject> controls;
    float seconds = 6.0f;

    // Input during the first moments does not close it: the throttle is often held from the start.
    static constexpr float kReadSeconds = 1.5f;

    void start() override;
    void update() override;
    bool showing() const { return showing_; }

    static void describe(rt::ClassBuilder<FirstRideHint>& c);

private:
    bool controlsShown() const;
    bool playerActs() const;
    void hide();

    bool showing_ = false;
    float shown_ = 0.0f;
};
