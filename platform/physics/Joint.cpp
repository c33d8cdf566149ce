/*
 * Hands the joint to the physics backend on waking and has the backend forget it on destruction.
 */
#include "platform/physics/Joint.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/Backend.h"

namespace rt {

void Joint::awake() { world().physics().backend().add(*this); }
void Joint::onDestroy() { world().physics().backend().forget(*this); }

} // namespace rt
