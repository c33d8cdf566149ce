#pragma once
// The platform leaderboard as the game sees it: whether the local player is signed in, and
// reporting a score. The game never signs the player in itself.
#include <cstdint>
#include <functional>
#include <string>

namespace rt {

struct LeaderboardSettings {
    std::string id;         // the board the game posts to
    bool signedIn = false;  // the local implementation's stand-in for the platform's sign-in
};

class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual bool isSignedIn() const = 0;
    // Reports `score` to the board `leaderboardId`; `done` learns whether it was recorded.
    virtual void reportScore(int32_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
};

}  // namespace rt
