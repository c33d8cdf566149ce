/*
 * Chooses one of two cut-scene objects from the static mode string when the component starts, and
 * for level index 0 in level mode also runs a timed routine. The routine waits a second, checks
 * that the level has a camera, then calls one helper twice with opposite flags, so that showing
 * and restoring work on the same objects. Other mode strings leave the scene untouched.
 */
#include "cameras/OffMainCamForSometime.h"

#include "common/LevelArrays.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionNewWorking.h"

void OffMainCamForSometime::describe(rt::ClassBuilder<OffMainCamForSometime>& c) {
    c.field("MainCam", &OffMainCamForSometime::MainCam)
        .field("MainCam02", &OffMainCamForSometime::MainCam02)
        .field("OffGuiGameplay", &OffMainCamForSometime::OffGuiGameplay)
        .field("OffGuiTouchControls", &OffMainCamForSometime::OffGuiTouchControls)
        .field("CutSceneCam", &OffMainCamForSometime::CutSceneCam)
        .field("CutSceneFreeMode", &OffMainCamForSometime::CutSceneFreeMode)
        .field("CutSceneCarrerMode", &OffMainCamForSometime::CutSceneCarrerMode);
    // start() launches the routine by this name, so the two strings must stay equal.
    c.routine("OffCam", &OffMainCamForSometime::OffCam);
}

void OffMainCamForSometime::start() {
    const std::string& mode = CanvesController::ModeSelection;
    if (mode == "FreeMode") {
        level::setActive(CutSceneFreeMode, true);
        level::setActive(CutSceneCarrerMode, false);
        rt::Log::info(" FreeMode");
    } else if (mode == "LevelMode") {
        level::setActive(CutSceneFreeMode, false);
        level::setActive(CutSceneCarrerMode, true);
        rt::Log::info("CarrerMode");
        if (LevelSelectionNewWorking::LevelIs == 0) startRoutine("OffCam");
    }
}

rt::Routine OffMainCamForSometime::OffCam() {
    i = LevelSelectionNewWorking::LevelIs;
    rt::Log::info(" CarrerMode i: " + std::to_string(i));
    co_await rt::WaitSeconds{1.0f};
    // Without a fly-over camera for the level, hiding the main camera and the controls would
    // leave the player with neither for 10 s.
    if (!level::hasEntry(CutSceneCam, i)) {
        level::logMissingEntry("OffMainCamForSometime", "CutSceneCam", i, CutSceneCam.size());
        co_return;
    }
    // Held across the wait, so the object switched on is also the one switched off, even if `i` or
    // the array changes meanwhile.
    const rt::Ref<rt::SceneObject> flyOver = CutSceneCam[i];
    showFlyOver(flyOver, true);
    co_await rt::WaitSeconds{10.0f};
    showFlyOver(flyOver, false);
}

void OffMainCamForSometime::showFlyOver(const rt::Ref<rt::SceneObject>& flyOver, bool shown) {
    level::setActive(MainCam, !shown);
    level::setActive(OffGuiGameplay, !shown);
    level::setActive(OffGuiTouchControls, !shown);
    // Off both times: the end of the fly-over brings back MainCam alone.
    level::setActive(MainCam02, false);
    level::setActive(flyOver, shown);
}

RT_REGISTER_COMPONENT(OffMainCamForSometime)
