#pragma once
// Which keys are held, and which went down or up this frame. A key pressed and released between
// two samples reads held and down for one frame, then up, so that no tap goes unseen.
#include <vector>

#include "platform/input/InputSource.h"

namespace rt {

class KeyTracker {
public:
    // One frame on: the sources' key events in order, plus the keys on-screen controls hold.
    void advance(const std::vector<KeyEvent>& events, const KeySet& heldByControls);

    bool held(KeyCode key) const { return held_[index(key)]; }
    bool wentDown(KeyCode key) const { return wentDown_[index(key)]; }
    bool wentUp(KeyCode key) const { return wentUp_[index(key)]; }

private:
    static size_t index(KeyCode key) { return static_cast<size_t>(key); }

    KeySet deviceHeld_, held_, wentDown_, wentUp_;
};

}  // namespace rt
