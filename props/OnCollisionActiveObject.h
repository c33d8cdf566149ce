#pragma once
// Sets `Fire` going at the first touch of anything.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class OnCollisionActiveObject : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Fire;

    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ClassBuilder<OnCollisionActiveObject>& c);
};
