#pragma once
// The fingers on the screen, frame by frame. A touch reads Began on its first frame, then Moved
// or Stationary, then Ended (or Canceled) for one frame, then it is gone. A finger reports at
// most one phase change a frame: a touch that begins and ends between two samples reads Began,
// then Ended on the next frame, so that no tap goes unseen.
#include <vector>

#include "platform/input/InputSource.h"

namespace rt {

struct Touch {
    int fingerId;
    TouchPhase phase;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // since the last frame
};

class TouchTracker {
public:
    TouchTracker();
    // One frame on: drops the touches that ended, then applies the news in order. With
    // `multiTouch` off, a finger that comes down while another is down is ignored for its life.
    void advance(const std::vector<TouchEvent>& news, bool multiTouch);
    const std::vector<Touch>& touches() const { return touches_; }

private:
    // False when the event has to wait for the next frame.
    bool apply(const TouchEvent& event, bool multiTouch);
    // News of a finger that is not down.
    bool startTouch(const TouchEvent& event, bool multiTouch);
    Touch* find(int fingerId);

    std::vector<Touch> touches_;       // in the order they began
    std::vector<TouchEvent> waiting_;  // news held back for the next frame
    // advance's own, kept for their storage (with the lists above made with room for ten fingers,
    // so that touching allocates nothing).
    std::vector<TouchEvent> batch_;
    std::vector<int> heldBack_;
};

}  // namespace rt
