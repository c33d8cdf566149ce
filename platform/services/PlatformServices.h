#pragma once
// The platform services the game reaches through interfaces: the ads SDK, the leaderboard and
// the opening of link addresses, made on first use (the offline SDK, the leaderboard kept in the
// saved game, addresses only logged) from the settings in services.json, which are read on
// first use too. The window build and tests put in other ones.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/core/WorldSystem.h"
#include "platform/leaderboard/Leaderboard.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/LocalTime.h"
#include "platform/services/ServiceSettings.h"

namespace rt {

class World;

class PlatformServices final : public WorldSystem {
public:
    explicit PlatformServices(World& world);
    ~PlatformServices() override;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    const ServiceSettings& settings();
    AdsSdk& ads();
    Leaderboard& leaderboard();
    // Opens the configured address of a named link once; an unknown name logs an error and opens
    // nothing. Every address opened is kept, in order (headless runs log each one too).
    void openLink(std::string_view name);
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    void setAddressOpener(std::unique_ptr<AddressOpener> opener) { opener_ = std::move(opener); }

    // The bridge to the phone's Java classes; null on desktops, where nothing is sent to them.
    AndroidBridge* androidBridge() { return androidBridge_.get(); }
    void setAndroidBridge(std::unique_ptr<AndroidBridge> bridge) { androidBridge_ = std::move(bridge); }
    // The device's local date and time (tests put in a fixed clock).
    LocalDateTime localTime() const { return clock_(); }
    void setClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

    // Replacements go in before anything uses the services: the ads an SDK made need that SDK.
    void setAds(std::unique_ptr<AdsSdk> ads) { ads_ = std::move(ads); }
    void setLeaderboard(std::unique_ptr<Leaderboard> leaderboard) { leaderboard_ = std::move(leaderboard); }

    // An interstitial or rewarded video is on the screen (never before the SDK is first used).
    bool adCoversScreen() const { return ads_ && ads_->coversScreen(); }

    // The ads SDK's events arrive with the input, once a frame; the banners' strips are then
    // reserved for the frame (World::reservedEdges).
    void sampleInput() override;

private:
    World& world_;
    std::optional<ServiceSettings> settings_;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<Leaderboard> leaderboard_;
    std::unique_ptr<AddressOpener> opener_;
    std::vector<std::string> openedLinks_;
    std::unique_ptr<AndroidBridge> androidBridge_;
    std::function<LocalDateTime()> clock_ = localNow;
};

}  // namespace rt
