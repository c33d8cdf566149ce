#pragma once
// A fingerprint of where a run left its bodies: the bits of every rigid body's world position
// and rotation, in the world's object order, hashed. Two builds that simulated a replay alike to
// the last bit print the same digest; one differing bit anywhere gives another.
#include <string>

namespace rt {
class World;
}

namespace replay {

struct PoseDigest {
    int bodies = 0;
    std::string digest;  // 16 hexadecimal digits (64-bit FNV-1a)
};

PoseDigest poseDigest(const rt::World& world);

}  // namespace replay
