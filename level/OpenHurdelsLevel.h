#pragma once
// Level mode: activates the current level's root when the scene calls FunctionForLevelMode by
// name (a scene event); nothing else calls it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class OpenHurdelsLevel : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> levels;
    int i = 0;

    static void describe(rt::ClassBuilder<OpenHurdelsLevel>& c);

private:
    void FunctionForLevelMode();
};
