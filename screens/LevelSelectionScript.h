#pragma once
// A level panel of the motorbike levels that shows a locked level by a lock overlay: switches the
// overlays off up to the stored progress and starts "CarStuntGame" 3 s after a level press.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class LevelSelectionScript : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Loading;
    std::vector<rt::Ref<rt::SceneObject>> LevelLock;  // one lock overlay per level, in level order

    void start() override;

    void BtnControllerSelection(int Btn);
    void delay();
    void CallNewFun();

    static void describe(rt::ClassBuilder<LevelSelectionScript>& c);

private:
    void openLevel(int index);
};
