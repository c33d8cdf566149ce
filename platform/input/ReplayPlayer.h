#pragma once
// Plays a replay's recorded input back as the world's input source, one frame a poll, so that
// Input samples the same news at the same frames as in the recorded run. For the same ride the
// world must start as the header says and run every frame at its frame time; the player should
// be its only source.
//
//   rt::ReplayPlayer player(replay);
//   world.input().addSource(player);
//   while (!player.ranOut()) world.frame(replay.header.frameSeconds);
#include <cstdint>

#include "platform/input/ReplayFormat.h"

namespace rt {

class ReplayPlayer : public InputSource {
public:
    explicit ReplayPlayer(const Replay& replay) : frames_(replay), frameCount_(replay.frameCount) {
        next_.input.makeRoom();
        hasNext_ = frames_.next(next_);
    }

    void poll(InputReport& report) override;

    uint64_t framesPlayed() const { return played_; }
    // Every recorded frame has been played; from now on the input stays as it was last set.
    bool ranOut() const { return played_ >= frameCount_; }

private:
    ReplayFrames frames_;
    ReplayFrame next_{};  // read into again for every frame with news, so playing allocates nothing
    bool hasNext_ = false;
    uint64_t frameCount_;
    uint64_t played_ = 0;
};

}  // namespace rt
