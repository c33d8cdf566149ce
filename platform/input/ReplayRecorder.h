#pragma once
// Records the input a world's Input receives, once a frame, into a replay (ReplayFormat.h keeps
// only the changes). Attach it before the world's first frame: a replay plays from the start.
//
//   rt::ReplayRecorder recorder(world.input());
//   ... run frames ...
//   const std::string bytes = recorder.finish(header);
#include <cstdint>
#include <string>

#include "platform/input/ReplayFormat.h"

namespace rt {

class Input;

class ReplayRecorder {
public:
    explicit ReplayRecorder(Input& input);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Frames recorded so far.
    uint64_t frameCount() const { return frames_; }
    // The replay file of what was recorded so far.
    std::string finish(const ReplayHeader& header) const { return writer_.finish(header, frames_); }

private:
    Input& input_;
    ReplayWriter writer_;
    uint64_t frames_ = 0;
};

}  // namespace rt
