/*
 * Hands over each recorded frame's news when the poll count reaches its index.
 */
#include "platform/input/ReplayPlayer.h"

namespace rt {

void ReplayPlayer::poll(InputReport& report) {
    if (next_ < frames_.size() && frames_[next_].index == played_) report.append(frames_[next_++].input);
    ++played_;
}

}  // namespace rt
