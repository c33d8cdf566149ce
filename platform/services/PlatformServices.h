#pragma once
// The platform services the game reaches through interfaces: the ads SDK and the leaderboard,
// made on first use (the offline SDK and the leaderboard kept in the saved game) from the
// settings in services.json, which are read on first use too. Tests put in other ones.
#include <memory>
#include <optional>

#include "platform/ads/AdsSdk.h"
#include "platform/core/WorldSystem.h"
#include "platform/leaderboard/Leaderboard.h"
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
    // Replacements go in before anything uses the services: the ads an SDK made need that SDK.
    void setAds(std::unique_ptr<AdsSdk> ads) { ads_ = std::move(ads); }
    void setLeaderboard(std::unique_ptr<Leaderboard> leaderboard) { leaderboard_ = std::move(leaderboard); }

    // The ads SDK's events arrive with the input, once a frame.
    void sampleInput() override;

private:
    World& world_;
    std::optional<ServiceSettings> settings_;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<Leaderboard> leaderboard_;
};

}  // namespace rt
