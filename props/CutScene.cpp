/*
 * Runs the cut as a routine begun in start(): the wait suspends On() between the two switches
 * while frames go on, and `dumy` stays on when `cam` joins it.
 */
#include "props/CutScene.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"

namespace {
constexpr float kSecondShotDelay = 1.0f;
}

void CutScene::describe(rt::ClassBuilder<CutScene>& c) {
    c.field("dumy", &CutScene::dumy).field("cam", &CutScene::cam);
    c.routine("On", &CutScene::On);
}

void CutScene::start() { startRoutine(On(), "On"); }

rt::Routine CutScene::On() {
    level::setActive(dumy, true);
    co_await rt::WaitSeconds{kSecondShotDelay};
    level::setActive(cam, true);
}

RT_REGISTER_COMPONENT(CutScene)
