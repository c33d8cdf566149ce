/*
 * Tells which of the two static level indexes belongs to the running scene and pairs it with its
 * panel's mode.
 */
#include "screens/LevelInPlay.h"

#include "level/BodyTriggerFail.h"
#include "platform/core/World.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"

LevelInPlay levelInPlay(const rt::World& world) {
    if (BodyTriggerFail::instance || world.sceneName() == "GamePlay")
        return {"Env01", LevelSelectionEnv01::LevelIsMonster};
    const std::string& mode = CanvesController::ModeSelection;
    // A free ride still carries the last picked index, so callers must look at the mode before
    // trusting the level.
    return {mode == "FreeMode" ? "" : mode, LevelSelectionNewWorking::LevelIs};
}
