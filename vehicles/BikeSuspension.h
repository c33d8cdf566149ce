#pragma once
// The bike's suspension, drawn. Its wheels hang on fixed joints, so nothing in the physics gives
// way; each end here is a spring and damper driven by what an accelerometer at its axle would
// read along the bike's up (the axle's change of velocity over a physics step, less gravity):
// about 1 g riding, nothing in the air (the end hangs out), a spike on a landing (it compresses,
// then rebounds). It reads the wheels' bodies and moves only what is drawn: the fork's sliders
// and the front wheel's look slide up the fork, the swingarm's look turns about its pivot with
// the rear wheel's look, and the shock (a RiderLimb from the frame to the swingarm) follows.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/RigidBody.h"

// One end's spring and damper, in metres of compression (negative: hanging out).
struct DrawnSpring {
    float compression = 0.0f;
    float speed = 0.0f;  // m/s, compressing

    // One step of `seconds` under `load` (m/s² along the bike's up; `rest` is what holds it at 0).
    void step(float load, float rest, float seconds, float hertz, float damping, float gain, float travel, float droop);
};

class BikeSuspension : public rt::Component {
public:
    rt::Ref<rt::RigidBody> frontWheel, rearWheel;  // read, never pushed
    rt::Ref<rt::SceneObject> frontFork;
    rt::Vec3 forkAxis{0.0f, 1.0f, 0.0f};  // the legs' line, axle to clamp, in the fork body's space
    rt::Ref<rt::SceneObject> forkSliders, frontWheelLook;
    rt::Ref<rt::SceneObject> swingarmPivot, rearWheelLook;  // the pivot turns about its z, on the rear fork
    float hertz = 2.0f;                                     // the spring's own frequency
    float damping = 0.3f;                                   // of critical: one small rebound after a landing
    float gain = 0.25f;           // metres per second of compression per m/s of the axle stopped
    float travel = 0.06f;         // the most it compresses, metres at the axle
    float droop = 0.03f;          // the most it hangs out
    float swingarmReach = 0.77f;  // pivot to rear axle, metres

    float frontCompression() const { return front_.compression; }
    float rearCompression() const { return rear_.compression; }

    void fixedUpdate() override;
    void lateUpdate() override;
    static void describe(rt::ClassBuilder<BikeSuspension>& c);

private:
    struct End {
        std::array<rt::Vec3, 3> velocities{};  // the axle's, the last steps'
        size_t steps = 0;
    };
    void feel(const rt::RigidBody& wheel, const rt::Vec3& up, End& end, DrawnSpring& spring, float seconds);
    rt::Vec3 forkLine() const;  // in the world; needs frontFork
    void placeFront();
    void placeRear();

    DrawnSpring front_, rear_;
    End frontEnd_, rearEnd_;
};
