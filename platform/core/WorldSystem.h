#pragma once
// A backend that plugs into the frame: input, physics, rendering, audio. Each hook runs at its
// place in World::frame(); the defaults do nothing, so the headless build runs without them.
namespace rt {

class SceneObject;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void sampleInput() {}
    // One physics step of `seconds`, then the contact callbacks of that step.
    virtual void stepPhysics(float /*seconds*/) {}
    virtual void dispatchContacts() {}
    virtual void render() {}
    // An object is about to be destroyed (its components' onDestroy have run).
    virtual void objectDestroyed(SceneObject&) {}
};

}  // namespace rt
