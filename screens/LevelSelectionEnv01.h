#pragma once
// The level panel of the vehicle levels: opens the buttons up to the stored progress and starts
// "GamePlay" 3 s after a level press, with a banner and the click.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Button;
}

class LevelSelectionEnv01 : public rt::Component {
public:
    // Cross-scene state of this class: it keeps its value across scene loads for the whole run.
    static inline int LevelIsMonster = 0;  // level index (from 0) played in "GamePlay"

    std::vector<rt::Ref<rt::Button>> LevelLock;  // one per level, in level order
    rt::Ref<rt::SceneObject> Loading;

    void start() override;

    void BtnController(int Btn);
    void CallGamePlay();
    void CallNewFun();

    static void describe(rt::ClassBuilder<LevelSelectionEnv01>& c);

private:
    void openLevel(int index);
};
