#pragma once
// A rigid body: its object (with the colliders on it and on its children) moves under forces,
// gravity and contacts. After each physics step a dynamic body writes its pose to the object's
// transform; a kinematic body follows its transform and pushes what it meets. Moving the
// transform of a dynamic body from code teleports the body at the next step; its velocities stay.
// The centre of mass and the inertia come from the solid colliders (mass spread by volume); a
// body without any has the inertia of a solid sphere of radius 0.5.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

namespace bullet {
struct BodyBinding;
}

enum class ForceMode {
    Force,           // newtons, over the next step
    Impulse,         // newton-seconds, at once
    Acceleration,    // m/s², over the next step, whatever the mass
    VelocityChange,  // m/s, at once, whatever the mass
};

class RigidBody : public Component {
public:
    // Bits of `constraints`; position and rotation freezes are along the world axes.
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;

    // Editor fields; a change made to them at run time takes effect at the next step (the
    // setters below take effect at once).
    float mass = 1.0f;
    float drag = 0.0f;          // linear: v *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = 0;
    float maxAngularVelocity = 7.0f;  // rad/s, clamped every internal tick

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world axes
    void setAngularVelocity(const Vec3& w);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    void setKinematic(bool kinematic);
    void setConstraints(int bits);
    bool freezeRotation() const { return (constraints & FreezeRotation) == FreezeRotation; }
    void setFreezeRotation(bool freeze);
    void setMaxAngularVelocity(float radiansPerSecond);

    // The body's pose (its object's world pose as the simulation has it).
    Vec3 position() const;
    Quat rotation() const;
    // Moves the object there; the next step takes it (a kinematic body sweeps there, pushing).
    void movePosition(const Vec3& worldPosition);

    void awake() override;
    void onDestroy() override;
    static void describe(ClassBuilder<RigidBody>& c);

    bullet::BodyBinding* binding = nullptr;  // runtime-internal: the physics backend's record

private:
    void settingsChanged();
};

} // namespace rt
