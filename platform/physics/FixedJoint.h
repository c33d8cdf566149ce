#pragma once
// A fixed joint: the bodies keep the pose they had relative to each other when it was made.
#include "platform/physics/Joint.h"

namespace rt {

class FixedJoint : public Joint {
public:
    static void describe(ClassBuilder<FixedJoint>& c);
};

} // namespace rt
