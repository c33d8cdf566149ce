#include "platform/input/ReplayPlayer.h"

namespace rt {

void ReplayPlayer::poll(InputReport& report) {
    if (next_ && next_->index == played_) {
        report.append(next_->input);
        next_ = frames_.next();
    }
    ++played_;
}

}  // namespace rt
