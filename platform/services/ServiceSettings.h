#pragma once
// The settings of the platform services, from services.json in the assets folder: the ads
// account's application and ad-unit ids for each platform, the offline ads SDK's timing, the
// leaderboard id and the local leaderboard's sign-in. Ids live only in that file.
//   { "ads": { "android": { "appId": "...", "bannerId": "...", "interstitialId": "...", "videoId": "..." },
//              "ios": { ... },
//              "offline": { "fillSeconds": 1, "failLoadsWith": "", "closeSeconds": 5,
//                           "reward": { "amount": 10, "type": "coins" } } },
//     "leaderboard": { "id": "...", "signedIn": true },
//     "links": { "storeSite": "https://...", "socialSite": "https://...", "developerPage": "Maker Name",
//                "storeSearch": "Maker Name games", "socialPage": "PageName-123", "rateMenuPanels": "com.maker.game",
//                "rateMainMenu": ..., "rateGarage": ..., "otherGame1": ..., "otherGame2": ..., "otherGame3": ... } }
// Every key may be left out (its default stays); an unknown key or a wrong type refuses the file.
#include <string>

#include "platform/ads/OfflineAds.h"
#include "platform/leaderboard/Leaderboard.h"
#include "platform/services/LinkSettings.h"

namespace rt {

struct AdAccountIds {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string videoId;
};

struct ServiceSettings {
    AdAccountIds android;
    AdAccountIds ios;
    OfflineAdsSettings offlineAds;
    LeaderboardSettings leaderboard;
    LinkSettings links;

    // A missing or refused file logs one error naming the file and the key, and gives the
    // defaults: no ids, the player signed out.
    static ServiceSettings load(const std::string& assetsDir);
};

}  // namespace rt
