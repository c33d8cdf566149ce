#pragma once
// The attempt track (tests/assets/scenes/attempt_Track.json) with probes: small kinematic bodies
// that a test places in the zones by hand, as a bike's tagged colliders would enter them.
#include <string>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

class AttemptTrack : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        loadTrack();
    }

    void loadTrack() {
        ASSERT_TRUE(world->loadSceneNow("attempt_Track"));
        world->time().timeScale = 1.0f;
        frames(1);
    }

    rt::Vec3 positionOf(const std::string& name) const { return named(name)->transform().position(); }

    // A probe tagged `tag` standing in the named zone from the next physics step on.
    rt::SceneObject& probeIn(const std::string& zone, const std::string& tag, const std::string& name = "Probe") {
        rt::SceneObject& probe = world->createObject(name);
        probe.setTag(tag);
        probe.transform().setPosition(positionOf(zone));
        probe.addComponent<rt::RigidBody>().setKinematic(true);
        probe.addComponent<rt::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        return probe;
    }

    void moveTo(rt::SceneObject& probe, const std::string& zone) { probe.transform().setPosition(positionOf(zone)); }
    void moveAway(rt::SceneObject& probe) { probe.transform().setPosition({0, 200, 0}); }

    // Runs frames until `done` holds (at most `limit` frames); false when it never did.
    template <class Done>
    bool framesUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};
