/*
 * Turns the player's input into forces on a motorbike and lets go of its rider in a crash. Each
 * frame update() gathers keys, touches and tilt into the shared flags accelerate, brake, left and
 * right, and sets the engine's pitch. Each physics step fixedUpdate() turns those flags into
 * torques and then probes the ground, so the lean and the dirt use what the step before found.
 * Once crash is set, the next update() frees the rider and ends control, which start() alone gives
 * back here.
 */
#include "vehicles/Motorcycle_Controller.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ScreenRect.h"
#include "vehicles/VehicleFollower.h"

namespace {

// Every change of pitch in update() is clamped to these, so off the throttle the sound settles at
// 0.5.
constexpr float kMinPitch = 0.5f;
constexpr float kMaxPitch = 1.8f;

rt::Collider* colliderOf(const rt::Ref<rt::RigidBody>& body) {
    return body ? body->object().getComponent<rt::Collider>() : nullptr;
}

// A button the scene lacks counts as not touched.
bool hitBy(const rt::Ref<rt::ScreenRect>& image, const rt::Vec2& point) {
    return image && image->containsScreenPoint(point);
}

}  // namespace

void Motorcycle_Controller::describe(rt::ClassBuilder<Motorcycle_Controller>& c) {
    using M = Motorcycle_Controller;
    c.field("BackSideUp", &M::BackSideUp)
        .field("FrontSideUp", &M::FrontSideUp)
        .field("forMobile", &M::forMobile)
        .field("is2D", &M::is2D)
        .field("usingAccelerometer", &M::usingAccelerometer)
        .field("body", &M::body)
        .field("frontFork", &M::frontFork)
        .field("rearFork", &M::rearFork)
        .field("frontWheel", &M::frontWheel)
        .field("rearWheel", &M::rearWheel)
        .field("speed", &M::speed)
        .field("OppositeSpeed", &M::OppositeSpeed)
        .field("groundedWeightFactor", &M::groundedWeightFactor)
        .field("inAirRotationSpeed", &M::inAirRotationSpeed)
        .field("wheelieStrength", &M::wheelieStrength)
        .field("leftHand", &M::leftHand)
        .field("rightHand", &M::rightHand)
        .field("leftFoot", &M::leftFoot)
        .field("rightFoot", &M::rightFoot)
        .field("hips", &M::hips)
        .field("leanBackwardTargetPosition", &M::leanBackwardTargetPosition)
        .field("leanForwardTargetPosition", &M::leanForwardTargetPosition)
        .field("leanSpeed", &M::leanSpeed)
        .field("dirt", &M::dirt);
    c.crossScene("crash", &Motorcycle_Controller::crash)
        .crossScene("crashed", &Motorcycle_Controller::crashed)
        .crossScene("isControllable", &Motorcycle_Controller::isControllable)
        .crossScene("score", &Motorcycle_Controller::score)
        .crossScene("flip", &Motorcycle_Controller::flip);
}

void Motorcycle_Controller::start() {
    rt::World& w = world();
    w.input().multiTouchEnabled = true;
    crash = false;
    crashed = false;
    isControllable = true;
    findMobileButtons();
    if (!is2D) followBody();
    rt::Collider* bodyCollider = colliderOf(body);
    // The wheels pass through the body pair by pair, whatever layers their colliders are on.
    for (const auto* wheel : {&frontWheel, &rearWheel}) {
        rt::Collider* wheelCollider = colliderOf(*wheel);
        if (wheelCollider && bodyCollider) w.physics().ignoreCollision(*wheelCollider, *bodyCollider);
    }
    const int motorcycle = w.project().layer("Motorcycle");
    const int ragdoll = w.project().layer("Ragdoll");
    // While riding, the rider passes through the bike. reactToCrash() turns this pair's collisions
    // on again, so each start has to switch them off.
    w.physics().ignoreLayerCollision(motorcycle, ragdoll, true);
    w.physics().ignoreLayerCollision(motorcycle, motorcycle, true);
    if (body) audioSource = body->object().getComponent<rt::AudioSource>();
    // The same number caps the wheels' spin and scales the throttle's torque in
    // accelerateAndThrowDirt(), so changing it alters both.
    if (rearWheel) rearWheel->setMaxAngularVelocity(speed);
    if (frontWheel) frontWheel->setMaxAngularVelocity(speed);
    // Tilt steers where the device can feel it; a desktop's Q/E tilt only lifts the wheelie.
    usingAccelerometer = w.input().hasAccelerometer();
}

void Motorcycle_Controller::findMobileButtons() {
    // Without this object the four button images are not looked up, and an unset one is never hit.
    mobileButtons = world().find("mobile buttons");
    if (!mobileButtons) return;
    auto image = [&](const char* name) -> rt::ScreenRect* {
        rt::Transform* child = mobileButtons->transform().find(name);
        return child ? child->object().getComponent<rt::ScreenRect>() : nullptr;
    };
    throttleTexture = image("throttle");
    brakeTexture = image("brake");
    leftTexture = image("left");
    rightTexture = image("right");
}

void Motorcycle_Controller::followBody() {
    rt::Camera* camera = rt::Camera::main(world());
    VehicleFollower* follower = camera ? camera->object().getComponent<VehicleFollower>() : nullptr;
    if (follower && body) follower->follow(body->object());
}

void Motorcycle_Controller::update() {
    const float dt = world().time().deltaTime;
    if (isControllable) {
        // The axes always drive: on a phone they rest at 0, and a desktop player or a phone with a
        // pad rides with the keys while the on-screen buttons still work.
        readAxisInput();
        // Must follow readAxisInput(), which assigns every flag and so clears the last frame's;
        // the touches only switch flags on and would be wiped in the other order.
        if (forMobile) readTouchInput();
        countFlips();
        if (leftORright) leanHips(dt);
        if (accelerate) {
            const rt::Vec3 spin = rearWheel ? rearWheel->angularVelocity() : rt::Vec3(0);
            // The dot product is the spin squared, so its direction does not matter. With a speed
            // of 100, a spin of 20 and a frame of 0.02 s this gives 400 / 100 * 2 * 0.02 + 1 =
            // 1.16.
            pitch = rt::clamp(glm::dot(spin, spin) / speed * 2.0f * dt + 1.0f, kMinPitch, kMaxPitch);
        } else {
            pitch = rt::clamp(pitch - 2.0f * dt, kMinPitch, kMaxPitch);
        }
    }
    // reactToCrash() sets crashed, so it runs once however long crash stays set.
    if (crash && !crashed) reactToCrash();
    // This fall applies in every state, on top of the one above: riding off the throttle the pitch
    // drops by 4 a second, after a crash by 2.
    pitch = rt::clamp(pitch - 2.0f * dt, kMinPitch, kMaxPitch);
    if (audioSource) audioSource->pitch = pitch;
}

// Adds what the fingers and the tilt ask for to what the axes asked for.
void Motorcycle_Controller::readTouchInput() {
    const rt::Input& input = world().input();
    const auto orientation = input.orientation();
    if (usingAccelerometer &&
        (orientation == rt::ScreenOrientation::LandscapeLeft || orientation == rt::ScreenOrientation::LandscapeRight)) {
        const float tilt = input.acceleration().x;
        // Tilts up to 0.07 either way set neither flag.
        if (tilt > 0.07f) {
            left = true;
        } else if (tilt < -0.07f) {
            right = true;
        }
    }
    for (const rt::Touch& touch : input.touches()) {
        // A finger just lifted may still be in the list; it must no longer hold its button.
        if (touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Canceled) continue;
        const rt::Vec2 point = touch.position;
        if (hitBy(throttleTexture, point)) accelerate = true;
        if (hitBy(brakeTexture, point)) brake = true;
        if (hitBy(leftTexture, point)) left = true;
        if (hitBy(rightTexture, point)) right = true;
    }
    // Worked out again because tilt or touch may have added a side after the axes were read;
    // update() leans the hips only when this is set.
    leftORright = left || right;
}

void Motorcycle_Controller::readAxisInput() {
    const rt::Input& input = world().input();
    const float horizontal = input.getAxisRaw("Horizontal");
    const float vertical = input.getAxisRaw("Vertical");
    leftORright = horizontal != 0.0f;
    right = horizontal > 0.0f;
    left = horizontal < 0.0f;
    accelerate = vertical > 0.0f || input.getKey(rt::KeyCode::Joystick1Button2);
    brake = vertical < 0.0f || input.getKey(rt::KeyCode::Joystick1Button1);
}

void Motorcycle_Controller::countFlips() {
    if (!body) return;
    const float z = body->transform().eulerAngles().z;
    // Passing 210 to 220 degrees arms the flip, and the side on which the bike comes upright
    // scores it: from 215 up past 320 gives 100, from 215 down below 30 gives 150. Clearing the
    // flag makes each flip pay once.
    if (z > 210.0f && z < 220.0f) flip = true;
    if (z > 320.0f && flip) {
        flip = false;
        score += 100;
    }
    if (z < 30.0f && flip) {
        flip = false;
        score += 150;
    }
}

void Motorcycle_Controller::leanHips(float dt) {
    if (!hips) return;
    // Each frame covers a share of the distance left, so the hips ease in: a leanSpeed of 5 at
    // 0.02 s moves them a tenth of the way. With neither side held the target stays where it was.
    if (left) hips->targetPosition = rt::lerp(hips->targetPosition, leanBackwardTargetPosition, leanSpeed * dt);
    if (right) hips->targetPosition = rt::lerp(hips->targetPosition, leanForwardTargetPosition, leanSpeed * dt);
}

void Motorcycle_Controller::reactToCrash() {
    if (!is2D) followBody();
    // Hands, feet and hips are all that is released here; the joints are destroyed, so control
    // cannot simply be switched on again afterwards.
    for (auto* joint : {&leftHand, &rightHand, &leftFoot, &rightFoot}) {
        if (*joint) world().destroy(**joint);
    }
    if (hips) world().destroy(*hips);
    const int motorcycle = world().project().layer("Motorcycle");
    world().physics().ignoreLayerCollision(motorcycle, world().project().layer("Ragdoll"), false);
    if (!is2D) {
        // Clearing the constraints lets the parts move and turn on every axis; a 2D bike keeps its
        // own.
        for (auto* part : {&body, &frontFork, &frontWheel, &rearFork, &rearWheel}) {
            if (*part) (*part)->setConstraints(0);
        }
    }
    isControllable = false;
    crashed = true;
}

void Motorcycle_Controller::fixedUpdate() {
    if (!isControllable) {
        if (dirt) dirt->stop();
        return;
    }
    const float dt = world().time().deltaTime;  // the physics step
    accelerateAndThrowDirt(dt);
    if (rearWheel) {
        if (brake) {
            // Braking turns the wheel about +z, against the throttle's -z. Scaling the impulse by
            // the step makes the push per second the same at any step length.
            rearWheel->addTorque({0, 0, OppositeSpeed * dt}, rt::ForceMode::Impulse);
        } else {
            rearWheel->setFreezeRotation(false);
        }
    }
    leanBody(dt);
    probeGround();
}

void Motorcycle_Controller::accelerateAndThrowDirt(float dt) {
    if (!accelerate || !rearWheel) {
        if (dirt) dirt->stop();
        return;
    }
    rearWheel->setFreezeRotation(false);
    rearWheel->addTorque({0, 0, -speed * dt}, rt::ForceMode::Impulse);
    if (!dirt) return;
    if (onGround) {
        // Started only when stopped, so that a running spray is not started anew each step.
        if (!dirt->isPlaying()) dirt->play();
        dirt->transform().setPosition(rearWheel->transform().position());
    } else {
        dirt->stop();
    }
}

void Motorcycle_Controller::leanBody(float dt) {
    if (!body) return;
    // With both sides held, left wins.
    if (left) {
        const float factor = inAir ? inAirRotationSpeed : groundedWeightFactor;
        body->addTorque({0, 0, FrontSideUp * factor * 100.0f * dt});
        if (!inAir && frontWheel) {
            const rt::Vec3 velocity = body->velocity();
            const float tilt = std::fabs(world().input().acceleration().x);
            // The lift grows with the tilt and the square of the speed: at 10 m/s it is tilt *
            // wheelieStrength, at 20 four times that. A level device gives none.
            const rt::Vec3 lift =
                body->transform().up() * tilt * wheelieStrength * glm::dot(velocity, velocity) / 100.0f;
            const rt::Vec3 front = frontWheel->transform().position();
            // The point takes the body's own z, so the push has no sideways offset from the body's
            // position.
            body->addForceAtPosition(lift, {front.x, front.y - 0.5f, body->transform().position().z});
        }
    } else if (right) {
        const float factor = inAir ? inAirRotationSpeed : groundedWeightFactor;
        body->addTorque({0, 0, -BackSideUp * factor * 100.0f * dt});
    }
}

void Motorcycle_Controller::probeGround() {
    if (!rearWheel || !body) return;
    const rt::Vec3 down = -body->transform().up();
    // The ray follows the body's down, not the world's, so a bike on its back probes away from the
    // ground and counts as in the air.
    if (world().physics().raycast(rearWheel->transform().position(), down, 0.55f, hit)) {
        // Any hit ends inAir, but dirt needs the "Ground" tag: on an untagged crate the bike leans
        // as if grounded and throws none.
        onGround = hit.collider && hit.collider->object().compareTag("Ground");
        inAir = false;
    } else {
        onGround = false;
        inAir = true;
    }
}

RT_REGISTER_COMPONENT(Motorcycle_Controller)
