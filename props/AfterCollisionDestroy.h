#pragma once
// Removes itself 3 s after the vehicle first hits its object; the object stays. Later hits in
// those 3 s add delayed steps that lapse with the component.
#include "platform/core/Component.h"

class AfterCollisionDestroy : public rt::Component {
public:
    void onCollisionEnter(const rt::Collision& collision) override;
    void DestroyGame();

    static void describe(rt::ClassBuilder<AfterCollisionDestroy>& c);
};
