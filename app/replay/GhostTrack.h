#pragma once
// A ghost: how the drawn parts of the player's vehicle moved through one finished attempt,
// sampled at a fixed period, so that a later attempt on the same level can show it riding
// beside the player. The poses are kept rather than the input, because a second world cannot
// re-ride the input beside the first: the cross-scene state the rules keep is one per process.
//
//   "SGGH" | version | header JSON (attempt, seconds, period, parts) | samples | CRC-32
//
// Reading checks the whole file; a damaged or foreign one is refused with the reason.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshFilter.h"

namespace replay {

struct GhostPart {
    std::string path;  // below the vehicle's root, names joined by '/'; "" is the root
    rt::MeshShape shape = rt::MeshShape::Box;
    rt::Vec3 size{1, 1, 1};
    rt::Vec3 scale{1, 1, 1};  // the part's world scale
};

struct GhostPose {
    rt::Vec3 position;
    rt::Quat rotation;
};

struct GhostTrack {
    static constexpr float kPeriod = 0.05f;  // seconds of game time between samples

    std::string attempt;  // which level it rode (attemptKey)
    double seconds = 0;   // from the scene's start to the finish
    std::vector<GhostPart> parts;
    std::vector<std::vector<GhostPose>> samples;  // one pose per part, every kPeriod from 0

    // The part's pose `t` seconds into the attempt, between the two samples around it; the last
    // one after the end.
    GhostPose poseAt(size_t part, double t) const;

    std::string encode() const;
    static std::optional<GhostTrack> decode(const std::string& bytes, std::string* error);
};

}  // namespace replay
