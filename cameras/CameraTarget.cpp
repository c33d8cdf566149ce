/*
 * Aims in the late update; while no target is set, the rotation stays as it is.
 */
#include "cameras/CameraTarget.h"

#include "platform/core/Registration.h"

void CameraTarget::describe(rt::ClassBuilder<CameraTarget>& c) {
    c.field("m_TargetOffset", &CameraTarget::m_TargetOffset);
}

void CameraTarget::lateUpdate() {
    if (m_TargetOffset) transform().lookAt(m_TargetOffset->transform().position(), rt::axis::up);
}

RT_REGISTER_COMPONENT(CameraTarget)
