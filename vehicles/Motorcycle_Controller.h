#pragma once
// The motorbike: torques on the rear wheel (throttle, brake) and on the body (lean), the rider's
// hips sliding with the lean, the ground probe, dirt, engine pitch and flip bonuses; once the
// crash flag is up it drops the rider and ends control. The bike moves in the x-y plane.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace rt {
class RigidBody;
class HingeJoint;
class ConfigurableJoint;
class ParticleSystem;
class AudioSource;
class ScreenRect;
}  // namespace rt

class Motorcycle_Controller : public rt::Component {
public:
    // Cross-scene state: it keeps its value across scene loads for the whole run.
    static inline bool crash = false;          // the rider has crashed
    static inline bool crashed = false;        // the crash has been carried out on the bike
    static inline bool isControllable = true;  // player input drives the bike
    static inline int score = 0;               // stunt score
    static inline bool flip = false;           // a flip has been performed

    float BackSideUp = 2.75f;
    float FrontSideUp = 2.2f;
    bool forMobile = false;
    bool is2D = false;
    bool usingAccelerometer = false;
    rt::Ref<rt::RigidBody> body, frontFork, rearFork, frontWheel, rearWheel;
    float speed = 60.0f;
    float OppositeSpeed = 10.0f;
    float groundedWeightFactor = 20.0f;
    float inAirRotationSpeed = 10.0f;
    float wheelieStrength = 15.0f;
    rt::Ref<rt::HingeJoint> leftHand, rightHand, leftFoot, rightFoot;
    rt::Ref<rt::ConfigurableJoint> hips;
    rt::Vec3 leanBackwardTargetPosition{0, 0, 0};
    rt::Vec3 leanForwardTargetPosition{0, 0, 0};
    float leanSpeed = 2.0f;
    rt::Ref<rt::ParticleSystem> dirt;

    // Set by the component itself.
    rt::Ref<rt::SceneObject> mobileButtons;
    rt::Ref<rt::ScreenRect> throttleTexture, brakeTexture, leftTexture, rightTexture;
    rt::RaycastHit hit;
    bool onGround = false;
    bool inAir = false;
    rt::Ref<rt::AudioSource> audioSource;
    float pitch = 0.0f;
    bool accelerate = false, brake = false, left = false, right = false, leftORright = false;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    static void describe(rt::ClassBuilder<Motorcycle_Controller>& c);

private:
    void findMobileButtons();
    void followBody();
    void readTouchInput();
    void readAxisInput();
    void countFlips();
    void leanHips(float dt);
    void reactToCrash();
    void accelerateAndThrowDirt(float dt);
    void leanBody(float dt);
    void probeGround();
};
