#pragma once
// A two-shot cut: `dumy` comes on at start, `cam` a second later.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class CutScene : public rt::Component {
public:
    rt::Ref<rt::SceneObject> dumy;
    rt::Ref<rt::SceneObject> cam;

    void start() override;
    rt::Routine On();

    static void describe(rt::ClassBuilder<CutScene>& c);
};
