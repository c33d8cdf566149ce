/*
 * Connects a component to its object, its world's scheduler and the class registry. Calls by name
 * look up the object's runtime class, check that the method is of the right kind, and hand it to
 * the scheduler or run it. An object must be attached before anything here that reaches the world
 * or transform.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rt {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

const std::string& Component::className() const {
    static const std::string unregistered;
    // `typeid(*this)` gives the most derived class, so an unregistered subclass of a registered
    // class has an empty name.
    const ClassInfo* info = ClassRegistry::find(std::type_index(typeid(*this)));
    return info ? info->name : unregistered;
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

// Recomputes the cached flag from all its inputs, so it must run after a change to any of them.
// The null test covers setEnabled on a component that has no object yet.
void Component::refreshRunnable() {
    runnable_ = enabled_ && started_ && !destroying_ && object_ && object_->activeInHierarchy();
}

// The scheduler takes an absolute due time: a delay of 1.5 asked for at time 12 is due at 13.5.
void Component::scheduleCall(const MethodInfo& method, float delay, float interval) {
    World& w = world();
    w.scheduler().schedule(*this, method, w.time().time + delay, interval);
}

void Component::invoke(const std::string& methodName, float delaySeconds) {
    // The negative interval marks a call that does not repeat.
    invokeRepeating(methodName, delaySeconds, -1.0f);
}

void Component::invokeRepeating(const std::string& methodName, float delaySeconds, float intervalSeconds) {
    const ClassInfo* info = ClassRegistry::find(std::type_index(typeid(*this)));
    const MethodInfo* method = info ? info->method(methodName) : nullptr;
    // A routine is registered with ArgKind::None too, so the argument kind alone would let it
    // through.
    if (!method || method->arg != ArgKind::None || method->isRoutine) {
        Log::error("invoke: " + className() + " has no method \"" + methodName + "\" without arguments");
        return;
    }
    scheduleCall(*method, delaySeconds, intervalSeconds);
}

// A null name cancels every delayed call of this component.
void Component::cancelInvoke(const std::string& methodName) { world().scheduler().cancel(*this, &methodName); }
void Component::cancelInvoke() { world().scheduler().cancel(*this, nullptr); }

bool Component::isInvoking(const std::string& methodName) const {
    return world().scheduler().isScheduled(*this, methodName);
}

void Component::startRoutine(Routine routine, const std::string& name) {
    if (!object_->activeInHierarchy()) {
        Log::warning("routine \"" + name + "\" not started: \"" + object_->name() + "\" is inactive");
        return;
    }
    World& w = world();
    w.scheduler().startRoutine(*this, std::move(routine), name, w.time().time, w.time().frameCount);
}

bool Component::startRoutine(const std::string& name) {
    const ClassInfo* info = ClassRegistry::find(std::type_index(typeid(*this)));
    const MethodInfo* method = info ? info->method(name) : nullptr;
    if (!method || !method->isRoutine) {
        Log::error("startRoutine: " + className() + " has no routine \"" + name + "\"");
        return false;
    }
    // Runs the wrapper made by ClassBuilder::routine, which creates the routine and passes it to
    // the overload above. True means the name was found: on an inactive object that overload still
    // declines with a warning.
    method->call(*this, MethodArg{std::string(name)});
    return true;
}

void Component::stopRoutine(const std::string& name) { world().scheduler().stopRoutines(*this, &name); }
void Component::stopAllRoutines() { world().scheduler().stopRoutines(*this, nullptr); }

}  // namespace rt
