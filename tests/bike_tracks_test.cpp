// The shape of the shipped bike tracks where it decides whether a level can be played: a bike set
// down at a checkpoint starts from a stand, so the track ahead of every checkpoint is a flat
// run-up, with no kicker, slope or gap in its first 30 m.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kRunUp = 30.0;

bool named(const Json& o, const std::string& kind) {
    return o.value("name", "").find(" " + kind + " ") != std::string::npos;
}

double length(const Json& o) {
    for (const auto& c : o.value("components", Json::array())) {
        if (c["class"] == "BoxCollider") return c["fields"]["size"][0].get<double>();
    }
    return 0.0;
}

// What keeps the stretch [from, from + kRunUp) of the level from being a flat run-up, or "".
std::string notFlatAhead(const Json& level, double from) {
    for (const auto& o : level.value("children", Json::array())) {
        if (!named(o, "Piece") && !named(o, "Pit")) continue;
        const double centre = o["position"][0].get<double>();
        const double angle = o.contains("rotation") ? o["rotation"][2].get<double>() : 0.0;
        const double half = length(o) / 2.0 * std::cos(angle * M_PI / 180.0);
        const bool ahead = centre + half > from + 0.5 && centre - half < from + kRunUp;
        if (ahead && (named(o, "Pit") || angle != 0.0)) return o["name"].get<std::string>();
    }
    return "";
}

TEST(BikeTracks, EveryCheckpointStandsAtTheStartOfAFlatRunUp) {
    for (const char* file : {"templates/track/BikeLevels.json", "templates/track/BikeHurdles.json"}) {
        std::ifstream in(fs::path(rt::defaultAssetsDir()) / file);
        const Json levels = Json::parse(in)["object"]["children"];
        int checkpoints = 0;
        for (const auto& level : levels) {
            for (const auto& o : level.value("children", Json::array())) {
                if (o.value("template", "") != "templates/track/Checkpoint") continue;
                ++checkpoints;
                EXPECT_EQ(notFlatAhead(level, o["position"][0].get<double>()), "")
                    << o["name"] << " has no flat run-up of " << kRunUp << " m";
            }
        }
        EXPECT_GT(checkpoints, 0) << file;
    }
}

}  // namespace
