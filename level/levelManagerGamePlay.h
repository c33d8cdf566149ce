#pragma once
// Set-up of "GamePlay" on start: environment set, obstacle set, level root and countdown time.
// (The file name differs from the class name only so that it cannot clash with LevelManager.h
// on case-insensitive file systems.)
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class levelManager : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Env02;
    rt::Ref<rt::SceneObject> EnvOneHurdel;
    rt::Ref<rt::SceneObject> EnvTwoHurdel;
    std::vector<rt::Ref<rt::SceneObject>> Levels;
    int i = 0;

    void start() override;
    // Countdown seconds for a level index; negative when the level keeps the previous time.
    static float countdownFor(int levelIndex);

    static void describe(rt::ClassBuilder<levelManager>& c);
};
