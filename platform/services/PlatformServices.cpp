/*
 * Hands out the platform services, making each on first request unless a replacement was set
 * before. As a system of the world it also passes on ad events each frame.
 */
#include "platform/services/PlatformServices.h"

#include "platform/ads/OfflineAds.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/leaderboard/LocalLeaderboard.h"

namespace rt {

PlatformServices::PlatformServices(World& world) : world_(world) { world_.addSystem(*this); }

// The world must not be left calling a destroyed system.
PlatformServices::~PlatformServices() { world_.removeSystem(*this); }

const ServiceSettings& PlatformServices::settings() {
    if (!settings_) settings_ = ServiceSettings::load(world_.assets().root());
    return *settings_;
}

AdsSdk& PlatformServices::ads() {
    if (!ads_) ads_ = std::make_unique<OfflineAds>(world_, settings().offlineAds);
    return *ads_;
}

Leaderboard& PlatformServices::leaderboard() {
    if (!leaderboard_)
        leaderboard_ = std::make_unique<LocalLeaderboard>(world_.prefs(), settings().leaderboard.signedIn);
    return *leaderboard_;
}

void PlatformServices::openLink(std::string_view name) {
    const std::string address = settings().links.address(name);
    if (address.empty()) {
        Log::error("services.json has no address for the link \"" + std::string(name) + "\"; nothing opened");
        return;
    }
    // Recorded before the opener is consulted, so the list is the same with and without one.
    openedLinks_.push_back(address);
    if (opener_) {
        opener_->open(address);
    } else {
        Log::info("Opening " + address);
    }
}

void PlatformServices::sampleInput() {
    // Tests the pointer instead of calling ads(), which would create the SDK and read the
    // settings.
    if (!ads_) return;
    // Events come first, so the edges reserved below reflect them in the same frame.
    ads_->deliverEvents();
    world_.setReservedEdges(ads_->bannerEdges());
}

}  // namespace rt
