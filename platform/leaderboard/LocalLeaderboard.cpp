/*
 * Keeps one best score per board in the preference store, under the key that keyFor builds.
 */
#include "platform/leaderboard/LocalLeaderboard.h"

#include <algorithm>

#include "platform/prefs/PreferenceStore.h"

namespace rt {

void LocalLeaderboard::reportScore(int32_t score, const std::string& leaderboardId,
                                   std::function<void(bool success)> done) {
    const bool recorded = signedIn_ && !leaderboardId.empty();
    // Without the hasKey test a first score of 0 or less would go unsaved, as bestScore reads 0
    // for an empty board.
    if (recorded && (!prefs_.hasKey(keyFor(leaderboardId)) || score > bestScore(leaderboardId))) {
        prefs_.setInt(keyFor(leaderboardId), score);
    }
    if (done) done(recorded);
}

int32_t LocalLeaderboard::bestScore(const std::string& leaderboardId) const {
    return prefs_.getInt(keyFor(leaderboardId), 0);
}

}  // namespace rt
