/*
 * Folds seven floats for each object holding a rigid body into one running hash, then returns it
 * as text along with the number of bodies hashed.
 */
#include "app/replay/PoseDigest.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace replay {
namespace {

class Fnv1a {
public:
    void add(float value) {
        uint32_t bits = std::bit_cast<uint32_t>(value);
        // Bytes go in lowest first by shifting, so the machine's byte order does not matter: 1.0f
        // (0x3f800000) enters as 00, 00, 80, 3f.
        for (int i = 0; i < 4; ++i, bits >>= 8) hash_ = (hash_ ^ (bits & 0xffu)) * 0x100000001b3ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

PoseDigest poseDigest(const rt::World& world) {
    Fnv1a hash;
    PoseDigest result;
    for (const auto& object : world.objects()) {
        if (!object->getComponent<rt::RigidBody>()) continue;
        const rt::Vec3 p = object->transform().position();
        const rt::Quat r = object->transform().rotation();
        for (float v : {p.x, p.y, p.z, r.x, r.y, r.z, r.w}) hash.add(v);
        ++result.bodies;
    }
    // Sixteen digits and the terminating null; %016llx pads with zeros, so the width is constant.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
    result.digest = text;
    return result;
}

}  // namespace replay
