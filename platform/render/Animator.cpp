/*
 * Plays keyframes and timed method calls on a scene object, and converts both to and from JSON.
 * The two codecs reject badly ordered data while loading, and playback relies on that order for
 * its binary search and its event cursor. On each update the elapsed time grows by the frame's
 * delta, is folded into a clip time and a pass number, poses the object, and then fires the events
 * that have come due. The pass counter and event cursor persist between frames, so an event fires
 * once per pass even when frames are uneven.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace rt {

template <>
struct FieldCodec<AnimationKeys> {
    static const char* typeName() { return "animation keys"; }

    static void read(const Json& j, AnimationKeys& v, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of keys, got " + j.dump());
        // Keys collect in a local and move into v only at the end, so a throw leaves v as it was.
        AnimationKeys read;
        for (size_t i = 0; i < j.size(); ++i) {
            read.keys.push_back(readKey(j[i], i, ctx));
            // Equal times are rejected too, so two neighbouring keys always have a positive span
            // to divide by in pose().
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
            Json key = {{"time", k.time}};
            if (k.moves) {
                key["position"] = FieldCodec<Vec3>::write(k.position);
                key["rotation"] = FieldCodec<Vec3>::write(k.rotation);
            }
            if (k.fill) key["fill"] = *k.fill;
            out.push_back(std::move(key));
        }
        return out;
    }

private:
    static AnimationKey readKey(const Json& j, size_t index, LoadContext& ctx) {
        const std::string where = "[" + std::to_string(index) + "]";
        // Position and rotation count as movement only when both are present; a key without the
        // pair must carry a fill.
        const bool moves = j.is_object() && j.contains("position") && j.contains("rotation");
        if (!j.is_object() || !j.contains("time") || !(moves || j.contains("fill"))) {
            throw FieldError(where +
                             ": expected {\"time\": t, \"position\": [x, y, z], \"rotation\": [x, y, z]} or "
                             "{\"time\": t, \"fill\": f}, got " +
                             j.dump());
        }
        AnimationKey key;
        key.moves = moves;
        try {
            FieldCodec<float>::read(j["time"], key.time, ctx);
            if (moves) {
                FieldCodec<Vec3>::read(j["position"], key.position, ctx);
                FieldCodec<Vec3>::read(j["rotation"], key.rotation, ctx);
            }
            if (j.contains("fill")) {
                float fill = 0.0f;
                FieldCodec<float>::read(j["fill"], fill, ctx);
                key.fill = fill;
            }
        } catch (const FieldError& e) {
            throw FieldError(where + ": " + e.what());
        }
        return key;
    }
};

template <>
struct FieldCodec<AnimationEvents> {
    static const char* typeName() { return "animation events"; }

    // The animator's components exist before any field is read, so the names are checked here.
    static void read(const Json& j, AnimationEvents& v, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of events, got " + j.dump());
        std::vector<AnimationEvent> read;
        for (size_t i = 0; i < j.size(); ++i) {
            // v.owner is dereferenced here, so it must be set before the events are read.
            read.push_back(readEvent(j[i], "[" + std::to_string(i) + "]", *v.owner, ctx));
            // Unlike keys, events may share a time; they then fire in array order.
            if (i > 0 && read[i].time < read[i - 1].time) {
                throw FieldError("[" + std::to_string(i) + "].time: events must come in time order, got " +
                                 j[i]["time"].dump() + " after " + j[i - 1]["time"].dump());
            }
        }
        v.events = std::move(read);
    }

    static Json write(const AnimationEvents& v) {
        Json out = Json::array();
        // The resolved target and call are not written; reading looks them up again from the
        // method name.
        for (const AnimationEvent& e : v.events) out.push_back({{"time", e.time}, {"method", e.method}});
        return out;
    }

private:
    static AnimationEvent readEvent(const Json& j, const std::string& where, const Component& owner, LoadContext& ctx) {
        // The size check rejects extra members, so a misspelled or additional entry fails the
        // load.
        if (!j.is_object() || j.size() != 2 || !j.contains("time") || !j.contains("method") ||
            !j["method"].is_string()) {
            throw FieldError(where + ": expected {\"time\": t, \"method\": \"Name\"}, got " + j.dump());
        }
        AnimationEvent e;
        try {
            FieldCodec<float>::read(j["time"], e.time, ctx);
        } catch (const FieldError& err) {
            throw FieldError(where + ".time: " + err.what());
        }
        e.method = j["method"].get<std::string>();
        // The first component with a matching method wins, so component order decides when two
        // share a name. Routines and methods that take an argument are passed over, because fire()
        // passes an empty argument.
        for (const auto& c : owner.object().components()) {
            const ClassInfo* info = ClassRegistry::find(std::type_index(typeid(*c)));
            const MethodInfo* m = info ? info->method(e.method) : nullptr;
            if (m && m->arg == ArgKind::None && !m->isRoutine) {
                e.target = Ref<Component>(c.get());
                e.call = m;
                return e;
            }
        }
        throw FieldError(where + ": no component of \"" + owner.object().name() + "\" has a method \"" + e.method +
                         "\" without arguments");
    }
};

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("keys", &Animator::keys)
        .field("events", &Animator::events)
        .field("loop", &Animator::loop)
        .field("startsEnabled", &Animator::startsEnabled);
    c.method("Deactivate", &Animator::Deactivate);
}

void Animator::Deactivate() { object().setActive(false); }

void Animator::awake() {
    if (!startsEnabled) setEnabled(false);
}

void Animator::update() {
    if (keys.keys.empty() && events.events.empty()) return;
    played_ += world().time().deltaTime;
    const auto [time, pass] = clipTime(played_);
    // The pose is applied before events fire, so called methods see the object as it stands this
    // frame.
    if (!keys.keys.empty()) pose(time);
    fireEvents(time, pass);
}

float Animator::clipLength() const {
    // The last event is the latest because loading enforces time order. An event after the last
    // key lengthens the clip, and the last pose holds until then.
    return std::max(keys.length(), events.events.empty() ? 0.0f : events.events.back().time);
}

float Animator::firstKeyTime() const { return keys.keys.empty() ? 0.0f : keys.keys.front().time; }

// Looping repeats only the stretch from the first key to the clip's end; any lead-in before the
// first key plays once. With keys from 1 to 3, played 6 gives 5 since the first key and a span of
// 2, hence time 2 in pass 2. Without looping, or with no positive span, time runs on unwrapped in
// pass 0.
std::pair<float, long> Animator::clipTime(float played) const {
    const float length = clipLength();
    const float first = firstKeyTime();
    if (!loop || !(length > first) || played <= length) return {played, 0};
    const float span = length - first;
    const float sinceFirst = played - first;
    return {first + std::fmod(sinceFirst, span), static_cast<long>(sinceFirst / span)};
}

void Animator::fireEvents(float time, long pass) {
    const std::vector<AnimationEvent>& e = events.events;
    // A pass that ended since the last frame first fires the rest of its events.
    for (; pass_ < pass; ++pass_) {
        for (; nextEvent_ < e.size(); ++nextEvent_) fire(e[nextEvent_]);
        // Later passes start at the first key, so events before it fire only in the first pass. A
        // frame that spans several passes goes round this loop once for each.
        nextEvent_ = 0;
        while (nextEvent_ < e.size() && e[nextEvent_].time < firstKeyTime()) ++nextEvent_;
    }
    for (; nextEvent_ < e.size() && e[nextEvent_].time <= time; ++nextEvent_) fire(e[nextEvent_]);
}

void Animator::fire(const AnimationEvent& event) {
    // An event whose target no longer resolves is skipped, and the cursor still moves past it.
    if (Component* target = event.target.get()) event.call->call(*target, MethodArg{});
}

void Animator::pose(float time) {
    const std::vector<AnimationKey>& k = keys.keys;
    // The first key later than `time`; the pose lies between it and the one before.
    const auto next =
        std::upper_bound(k.begin(), k.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
    // Before the first key or after the last, both ends become the same key, so the span is 0,
    // blend stays 0 and that key's pose holds. Between keys at 1 and 3, time 1.5 gives blend 0.25.
    const AnimationKey& to = next == k.end() ? k.back() : *next;
    const AnimationKey& from = next == k.begin() ? k.front() : *(next - 1);
    const float span = to.time - from.time;
    const float blend = span > 0.0f ? (time - from.time) / span : 0.0f;
    // Movement and fill are applied independently, and only if both surrounding keys carry them;
    // otherwise the current value is left alone.
    if (from.moves && to.moves) {
        transform().setLocalPosition(lerp(from.position, to.position, blend));
        transform().setLocalRotation(slerp(fromEuler(from.rotation), fromEuler(to.rotation), blend));
    }
    if (from.fill && to.fill) {
        if (auto* image = object().getComponent<Image>()) image->setFillAmount(lerp(*from.fill, *to.fill, blend));
    }
}

RT_REGISTER_COMPONENT(Animator)

}  // namespace rt
