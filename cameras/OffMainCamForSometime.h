#pragma once
// Picks the cut-scene set of the mode and, on the first level of level mode, swaps the main
// camera and the in-play controls for the level's fly-over camera for 10 s.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class OffMainCamForSometime : public rt::Component {
public:
    rt::Ref<rt::SceneObject> MainCam;
    rt::Ref<rt::SceneObject> MainCam02;
    rt::Ref<rt::SceneObject> OffGuiGameplay;
    rt::Ref<rt::SceneObject> OffGuiTouchControls;
    std::vector<rt::Ref<rt::SceneObject>> CutSceneCam;  // indexed by level index
    rt::Ref<rt::SceneObject> CutSceneFreeMode;
    rt::Ref<rt::SceneObject> CutSceneCarrerMode;
    int i = 0;  // level index of the fly-over

    void start() override;
    rt::Routine OffCam();

    static void describe(rt::ClassBuilder<OffMainCamForSometime>& c);

private:
    void showFlyOver(const rt::Ref<rt::SceneObject>& flyOver, bool shown);
};
