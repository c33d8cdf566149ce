#pragma once
// A leaderboard whose player is signed in and whose every report fails, as when the platform
// cannot be reached.
#include "platform/leaderboard/Leaderboard.h"

namespace rt {

class FailingLeaderboard final : public Leaderboard {
public:
    bool isSignedIn() const override { return true; }
    void reportScore(int32_t, const std::string&, std::function<void(bool success)> done) override {
        if (done) done(false);
    }
};

}  // namespace rt
