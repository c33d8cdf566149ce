#pragma once
// A bridge that falls apart plank by plank once the front wheel reaches its trigger: each piece in
// turn gains a rigid body and leaves its parent, 0.8 s apart.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class ActiveRigid : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> ArrayForRB;

    void onTriggerEnter(rt::Collider& other) override;
    rt::Routine AddRB();

    static void describe(rt::ClassBuilder<ActiveRigid>& c);
};
