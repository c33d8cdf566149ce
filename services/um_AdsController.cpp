/*
 * Publishes the controller's operations and its shared reference by name, and lets one controller
 * live on from scene to scene, so that level scripts keep the same receiver.
 */
#include "services/um_AdsController.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void um_AdsController::describe(rt::ClassBuilder<um_AdsController>& c) {
    c.method("GameStart", &um_AdsController::GameStart)
        .method("LevelComplete", &um_AdsController::LevelComplete)
        .method("LevelFailed", &um_AdsController::LevelFailed)
        .method("ExitGame", &um_AdsController::ExitGame)
        .method("ShowBanner", &um_AdsController::ShowBanner)
        .method("HideBanner", &um_AdsController::HideBanner)
        .method("LoadingAds", &um_AdsController::LoadingAds)
        .method("CompleteNextButton", &um_AdsController::CompleteNextButton)
        .method("HomeAds", &um_AdsController::HomeAds)
        .method("LevelSelectionBack", &um_AdsController::LevelSelectionBack);
    // Being registered, the reference can be read through StaticFields and is emptied by its
    // resetAll.
    c.crossScene("Instance", &um_AdsController::Instance);
}

// The first controller of the run stays; one that comes with a later scene removes itself.
void um_AdsController::awake() {
    if (!Instance) {
        Instance = this;
        object().keepAcrossLoads();
    } else {
        // Only the newcomer's own object goes; `Instance` is left untouched, so callers keep the
        // first controller.
        world().destroy(object());
    }
}

RT_REGISTER_COMPONENT(um_AdsController)
