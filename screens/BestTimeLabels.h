#pragma once
// Shows the player's best time on the buttons of the levels already finished, under the level's
// number (the saved key keys::bestTime of the panel's mode), when the level panel first opens.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class BestTimeLabels : public rt::Component {
public:
    std::string mode;                              // "Env01", "Env02" or "LevelMode"
    std::vector<rt::Ref<rt::SceneObject>> levels;  // the level buttons, level index 0 first

    void start() override;

    static void describe(rt::ClassBuilder<BestTimeLabels>& c);
};
