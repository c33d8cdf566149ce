#pragma once
// Two parts that keep pointing at each other (a piston and its cylinder), turned after every
// frame's updates so that they see where the others moved them.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class KinematicH : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Stan_1;
    rt::Ref<rt::SceneObject> Stan_2;

    void lateUpdate() override;
    static void describe(rt::ClassBuilder<KinematicH>& c);
};
