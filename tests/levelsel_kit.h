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
    // The first object of that name, active or not.
    rt::SceneObject& named(const std::string& name) const {
        for (const auto& o : world->objects()) {
            if (!o->isDestroying() && o->name() == name) return *o;
        }
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error("no object named " + name);
    }

    void runSeconds(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The scenes asked for in these log lines: the test assets hold none of them, so each asked
    // load leaves one error line naming its scene.
    static std::vector<std::string> scenesAsked(const std::vector<std::string>& lines) {
        std::vector<std::string> scenes;
        const std::string head = "scene \"", tail = "\" not loaded";
        for (const auto& line : lines) {
            const size_t end = line.find(tail);
            if (line.rfind(head, 0) == 0 && end != std::string::npos)
                scenes.push_back(line.substr(head.size(), end - head.size()));
        }
        return scenes;
    }
    static std::vector<std::string> loadsAsked() { return scenesAsked(logLines()); }

    int audioEvents(rt::AudioEvent::Kind kind) const {
        int n = 0;
        for (const auto& e : world->audio().events()) n += e.kind == kind;
        return n;
    }
    int clicks() const { return audioEvents(rt::AudioEvent::Kind::OneShot); }
};
