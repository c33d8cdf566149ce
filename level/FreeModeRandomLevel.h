#pragma once
// Free roam: switches on one of the layouts, the menu's choice or, after a restart, a fresh draw.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class FreeModeRandomLevel : public rt::Component {
public:
    int Num = 0;
    std::vector<rt::Ref<rt::SceneObject>> OnLevelFree;

    void start() override;
    static void describe(rt::ClassBuilder<FreeModeRandomLevel>& c);
};
