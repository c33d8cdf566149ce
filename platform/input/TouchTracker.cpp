#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace rt {
namespace {

void moveTo(Touch& touch, Vec2 position) {
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

constexpr size_t kUsualFingers = 10;

}  // namespace

TouchTracker::TouchTracker() {
    touches_.reserve(kUsualFingers);
    for (auto* list : {&waiting_, &batch_}) list->reserve(kUsualFingers * 4);
    heldBack_.reserve(kUsualFingers);
}

void TouchTracker::advance(const std::vector<TouchEvent>& news, bool multiTouch) {
    std::erase_if(touches_, [](const Touch& t) { return isEnd(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    batch_.swap(waiting_);  // the news held back come first; waiting_ gets the empty batch's room
    batch_.insert(batch_.end(), news.begin(), news.end());
    heldBack_.clear();  // once one event of a finger waits, its later ones wait too
    for (const TouchEvent& event : batch_) {
        const bool held = std::find(heldBack_.begin(), heldBack_.end(), event.fingerId) != heldBack_.end();
        if (held || !apply(event, multiTouch)) {
            if (!held) heldBack_.push_back(event.fingerId);
            waiting_.push_back(event);
        }
    }
    batch_.clear();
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
