#pragma once
// A level panel of the motorbike levels: opens the buttons up to the stored progress and starts
// "CarStuntGame" 3 s after a level press.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Button;
}

class LevelSelectionNewWorking : public rt::Component {
public:
    // Cross-scene state of this class: it keeps its value across scene loads for the whole run.
    static inline int LevelIs = 0;  // level index (from 0) played in "CarStuntGame"

    rt::Ref<rt::SceneObject> Loading;
    std::vector<rt::Ref<rt::Button>> LevelLock;  // one per level, in level order

    void start() override;

    void BtnControllerSelection(int Btn);
    void delay();
    void CallNewFun();

    static void describe(rt::ClassBuilder<LevelSelectionNewWorking>& c);

private:
    void openLevel(int index);
};
