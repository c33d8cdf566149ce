#pragma once
// The base of every component. A behaviour overrides the callbacks it needs; the runtime calls
// them in the frame order written down in World::frame():
//   awake      when the object is first active (scene load, instantiation, activation)
//   start      before the component's first fixed step or update, once it is enabled and active
//   fixedUpdate, then the physics step and the contact callbacks
//   update, then due delayed calls and resumed routines, then lateUpdate
// Contact callbacks also reach disabled components, so a contact can switch a behaviour on.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace rt {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
struct MethodInfo;

enum Callback : uint32_t {
    kUpdate = 1u << 0,
    kLateUpdate = 1u << 1,
    kFixedUpdate = 1u << 2,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onMouseDown() {}
    virtual void onDestroy() {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const LifeToken& lifetime() const { return life_; }
    // The registered class name ("LevelManager"); empty for classes that are not registered.
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        refreshRunnable();
        onSwitched();
    }
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }
    bool started() const { return started_; }

    // Delayed calls of a registered method of this component; they lapse with the component.
    template <class T>
    void invoke(void (T::*method)(), float delaySeconds);
    template <class T>
    void invokeRepeating(void (T::*method)(), float delaySeconds, float intervalSeconds);
    void invoke(const std::string& methodName, float delaySeconds);
    void invokeRepeating(const std::string& methodName, float delaySeconds, float intervalSeconds);
    template <class T>
    void cancelInvoke(void (T::*method)());
    void cancelInvoke(const std::string& methodName);
    void cancelInvoke();  // every delayed call of this component
    bool isInvoking(const std::string& methodName) const;

    // Waiting routines, run at once up to their first wait.
    void startRoutine(Routine routine, const std::string& name = {});
    // Starts a registered routine method by name; false when it has none of that name.
    bool startRoutine(const std::string& name);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

protected:
    // After setEnabled, for a component whose readers keep what they read until told.
    virtual void onSwitched() {}

private:
    // The runtime's own bookkeeping: only the world, the objects and the class registry change it.
    friend class World;
    friend class SceneObject;
    friend class ClassRegistry;
    void attach(SceneObject& owner) { object_ = &owner; }
    void setCallbackMask(uint32_t mask) { callbacks_ = mask; }
    uint32_t callbackMask() const { return callbacks_; }
    void markDestroying() {
        destroying_ = true;
        refreshRunnable();
    }
    void markStarted() {
        started_ = true;
        refreshRunnable();
    }
    void markWoke() { woke_ = true; }
    bool woke() const { return woke_; }
    void die() { life_->alive = false; }
    // True when the per-frame callbacks should run now: enabled, started, not being destroyed,
    // on an object active in the hierarchy. Kept up to date by every change of those, so that
    // the frame loop reads one flag next to the component's vtable pointer.
    bool runsCallbacks() const { return runnable_; }
    void refreshRunnable();

    void scheduleCall(const MethodInfo& method, float delay, float interval);

    SceneObject* object_ = nullptr;
    LifeToken life_ = std::make_shared<Lifetime>();
    uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    bool woke_ = false;
    bool destroying_ = false;
    bool runnable_ = false;
};

// Which per-frame callbacks T overrides, found at compile time, so that the frame loop only
// visits components that do something in that phase.
template <class T>
constexpr uint32_t callbackMask() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
    return mask;
}

}  // namespace rt

#include "platform/core/ClassRegistry.h"

namespace rt {

template <class T>
void Component::invoke(void (T::*method)(), float delaySeconds) {
    invokeRepeating(method, delaySeconds, -1.0f);
}

template <class T>
void Component::invokeRepeating(void (T::*method)(), float delaySeconds, float intervalSeconds) {
    if (const MethodInfo* registered = ClassRegistry::methodOf(method)) {
        scheduleCall(*registered, delaySeconds, intervalSeconds);
    }
}

template <class T>
void Component::cancelInvoke(void (T::*method)()) {
    if (const MethodInfo* registered = ClassRegistry::methodOf(method)) cancelInvoke(registered->name);
}

}  // namespace rt
