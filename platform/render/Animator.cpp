#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace rt {

template <>
struct FieldCodec<AnimationKeys> {
    static const char* typeName() { return "animation keys"; }

    static void read(const Json& j, AnimationKeys& v, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of keys, got " + j.dump());
        AnimationKeys read;
        for (size_t i = 0; i < j.size(); ++i) {
            read.keys.push_back(readKey(j[i], i, ctx));
            if (i > 0 && !(read.keys[i].time > read.keys[i - 1].time)) {
                throw FieldError("[" + std::to_string(i) + "].time: keys must come in increasing time, got " +
                                 j[i]["time"].dump() + " after " + j[i - 1]["time"].dump());
            }
        }
        v = std::move(read);
    }

    static Json write(const AnimationKeys& v) {
        Json out = Json::array();
        for (const AnimationKey& k : v.keys) {
            out.push_back({{"time", k.time},
                           {"position", FieldCodec<Vec3>::write(k.position)},
                           {"rotation", FieldCodec<Vec3>::write(k.rotation)}});
        }
        return out;
    }

private:
    static AnimationKey readKey(const Json& j, size_t index, LoadContext& ctx) {
        const std::string where = "[" + std::to_string(index) + "]";
        if (!j.is_object() || !j.contains("time") || !j.contains("position") || !j.contains("rotation")) {
            throw FieldError(
                where + ": expected {\"time\": t, \"position\": [x, y, z], \"rotation\": [x, y, z]}, got " + j.dump());
        }
        AnimationKey key;
        try {
            FieldCodec<float>::read(j["time"], key.time, ctx);
            FieldCodec<Vec3>::read(j["position"], key.position, ctx);
            FieldCodec<Vec3>::read(j["rotation"], key.rotation, ctx);
        } catch (const FieldError& e) {
            throw FieldError(where + ": " + e.what());
        }
        return key;
    }
};

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("keys", &Animator::keys).field("loop", &Animator::loop).field("startsEnabled", &Animator::startsEnabled);
}

void Animator::awake() {
    if (!startsEnabled) setEnabled(false);
}

void Animator::update() {
    if (keys.keys.empty()) return;
    played_ += world().time().deltaTime;
    const float length = keys.length();
    const float first = keys.keys.front().time;
    const bool wraps = loop && length > first;
    pose(wraps && played_ > length ? first + std::fmod(played_ - first, length - first) : played_);
}

void Animator::pose(float time) {
    const std::vector<AnimationKey>& k = keys.keys;
    // The first key later than `time`; the pose lies between it and the one before.
    const auto next =
        std::upper_bound(k.begin(), k.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& to = next == k.end() ? k.back() : *next;
    const AnimationKey& from = next == k.begin() ? k.front() : *(next - 1);
    const float span = to.time - from.time;
    const float blend = span > 0.0f ? (time - from.time) / span : 0.0f;
    transform().setLocalPosition(lerp(from.position, to.position, blend));
    transform().setLocalRotation(slerp(fromEuler(from.rotation), fromEuler(to.rotation), blend));
}

RT_REGISTER_COMPONENT(Animator)

}  // namespace rt
