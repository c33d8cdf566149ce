/*
 * Folds key events and keys held by on-screen controls into per-frame held, down and up sets.
 */
#include "platform/input/KeyTracker.h"

namespace rt {

void KeyTracker::advance(const std::vector<KeyEvent>& events, const KeySet& heldByControls) {
    KeySet pressed;
    for (const KeyEvent& e : events) {
        deviceHeld_.set(index(e.key), e.down);
        if (e.down) pressed.set(index(e.key));
    }
    const KeySet before = held_;
    held_ = deviceHeld_ | pressed | heldByControls;
    held_.reset(index(KeyCode::None));  // an unset key field holds nothing
    // A held key released and pressed again between two frames stays held, so neither edge shows.
    wentDown_ = held_ & ~before;
    wentUp_ = before & ~held_;
}

}  // namespace rt
