#include "platform/input/TouchTracker.h"

#include <algorithm>
#include <set>
#include <utility>

namespace rt {
namespace {

void moveTo(Touch& touch, Vec2 position) {
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

}  // namespace

void TouchTracker::advance(const std::vector<TouchEvent>& news, bool multiTouch) {
    std::erase_if(touches_, [](const Touch& t) { return isEnd(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    std::vector<TouchEvent> batch = std::exchange(waiting_, {});
    batch.insert(batch.end(), news.begin(), news.end());
    std::set<int> heldBack;  // once one event of a finger waits, its later ones wait too
    for (const TouchEvent& event : batch) {
        if (heldBack.count(event.fingerId) || !apply(event, multiTouch)) {
            heldBack.insert(event.fingerId);
            waiting_.push_back(event);
        }
    }
}

bool TouchTracker::apply(const TouchEvent& event, bool multiTouch) {
    Touch* touch = find(event.fingerId);
    if (touch && isEnd(touch->phase)) return false;  // the finger's next touch starts next frame
    if (!touch) return startTouch(event, multiTouch);
    if (isEnd(event.phase)) {
        if (touch->phase == TouchPhase::Began) return false;  // show the Began for a frame first
        moveTo(*touch, event.position);
        touch->phase = event.phase;
        return true;
    }
    moveTo(*touch, event.position);
    if (touch->phase != TouchPhase::Began) {
        touch->phase = touch->deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return true;
}

bool TouchTracker::startTouch(const TouchEvent& event, bool multiTouch) {
    if (event.phase != TouchPhase::Began) return true;  // news of a finger that is not down: dropped
    if (multiTouch || touches_.empty()) {
        touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {0, 0}});
        return true;
    }
    // One finger at a time: wait while the last touch shows its end, else ignore this finger.
    return !std::all_of(touches_.begin(), touches_.end(), [](const Touch& t) { return isEnd(t.phase); });
}

Touch* TouchTracker::find(int fingerId) {
    const auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

}  // namespace rt
