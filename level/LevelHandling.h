#pragma once
// In-scene level picker: a button per level, numbered from 1.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LevelHandling : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> ArrayLevel;
    rt::Ref<rt::SceneObject> levelselectioncanvas;
    std::vector<rt::Ref<rt::SceneObject>> MobileUI;

    void LevelBTNCtr(int Btn);
    void LoadLevel(int Check);

    static void describe(rt::ClassBuilder<LevelHandling>& c);
};
