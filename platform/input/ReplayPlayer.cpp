/*
 * Each poll compares its count with the index of one frame decoded ahead.
 */
#include "platform/input/ReplayPlayer.h"

namespace rt {

void ReplayPlayer::poll(InputReport& report) {
    if (hasNext_ && next_.index == played_) {
        report.append(next_.input);
        hasNext_ = frames_.next(next_);
    }
    ++played_;
}

}  // namespace rt
