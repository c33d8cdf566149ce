/*
 * Polls the wheel instead of reacting to collisions: start() looks up the wheel collider on its
 * own object and sets up the repeating check, which asks what the wheel stands on and enables that
 * object's animator if the tag matches.
 */
#include "props/OnColisionStartAnimation.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"

namespace {
constexpr float kFirstCheck = 10.0f;
constexpr float kCheckInterval = 1.0f;
constexpr const char* kPlankTag = "StartAni";
}  // namespace

void OnColisionStartAnimation::describe(rt::ClassBuilder<OnColisionStartAnimation>& c) {
    c.method("OkCallNoewPlankAnimation", &OnColisionStartAnimation::OkCallNoewPlankAnimation);
}

void OnColisionStartAnimation::start() {
    WheelColliderFL = object().getComponent<rt::WheelCollider>();
    invokeRepeating(&OnColisionStartAnimation::OkCallNoewPlankAnimation, kFirstCheck, kCheckInterval);
}

void OnColisionStartAnimation::OkCallNoewPlankAnimation() {
    rt::WheelHit hit;
    // The order matters: getGroundHit() fills in `hit`, so hit.collider is tested only after that
    // call succeeds.
    if (!WheelColliderFL || !WheelColliderFL->getGroundHit(hit) || !hit.collider) return;
    rt::SceneObject& plank = hit.collider->object();
    if (!plank.compareTag(kPlankTag)) return;
    if (auto* animator = plank.getComponent<rt::Animator>()) animator->setEnabled(true);
}

RT_REGISTER_COMPONENT(OnColisionStartAnimation)
