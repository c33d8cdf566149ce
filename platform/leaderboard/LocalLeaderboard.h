#pragma once
// A leaderboard kept in the saved game: each board keeps the best score reported to it. Reports
// fail while the player is signed out or when no board is named.
#include "platform/leaderboard/Leaderboard.h"

namespace rt {

class PreferenceStore;

class LocalLeaderboard final : public Leaderboard {
public:
    LocalLeaderboard(PreferenceStore& prefs, bool signedIn) : prefs_(prefs), signedIn_(signedIn) {}

    bool isSignedIn() const override { return signedIn_; }
    void reportScore(int32_t score, const std::string& leaderboardId, std::function<void(bool success)> done) override;

    // The best score on a board; 0 before any report.
    int32_t bestScore(const std::string& leaderboardId) const;
    // The saved-game key of a board. The game's own keys never hold a ':', so this one cannot
    // meet any of them.
    static std::string keyFor(const std::string& leaderboardId) { return "leaderboard:" + leaderboardId; }

private:
    PreferenceStore& prefs_;
    bool signedIn_;
};

}  // namespace rt
