#pragma once
// What the level screen and loading overlay tests share: lookups that see switched-off objects,
// running by game seconds, and the scene loads a screen asked for.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

class LevelScreenTest : public TestWorld {
protected:
    // The first object of that name, active or not; a test without it stops there.
    rt::SceneObject& named(const std::string& name) const {
        if (rt::SceneObject* object = TestWorld::named(name)) return *object;
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error("no object named " + name);
    }

    void runSeconds(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    static std::vector<std::string> loadsAsked() { return scenesAsked(logLines()); }

    int audioEvents(rt::AudioEvent::Kind kind) const {
        int n = 0;
        for (const auto& e : world->audio().events()) n += e.kind == kind;
        return n;
    }
    int clicks() const { return audioEvents(rt::AudioEvent::Kind::OneShot); }
};
