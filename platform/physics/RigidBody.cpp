/*
 * Gives game code access to a body's simulated state. Velocities, forces and poses go through
 * liveBody, which returns null while the body is not in the simulation; getters then fall back to
 * zero or to the transform, and velocity and force calls do nothing. Settings live in the
 * component's fields, and the setters push them to the backend through settingsChanged.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/Backend.h"
#include "platform/physics/bullet/Convert.h"

namespace rt {
namespace {

using bullet::toBt;
using bullet::toVec3;

btRigidBody* liveBody(const RigidBody& r) { return r.world().physics().backend().liveBody(r); }

// Bullet takes forces and impulses; the other modes are those scaled by the mass (linear) or the
// inertia (angular), so that they act whatever the mass.
btVector3 massScaled(const btRigidBody& body, const btVector3& v) {
    // Dividing by the inverse mass multiplies by the mass: at 2 kg, an acceleration of 3 m/s²
    // becomes 3 / 0.5 = 6 N. An inverse mass of 0 would divide by zero, so it gives no force.
    return body.getInvMass() > 0.0f ? v / body.getInvMass() : btVector3(0, 0, 0);
}

// Bullet keeps the inverse inertia as a diagonal in the body's own axes, so the vector is turned
// into those axes, scaled, and turned back. An inverse of 0.25 makes a wanted 2 rad/s into 2 * 4 =
// 8; an inverse of 0 gives 0 on that axis.
btVector3 inertiaScaled(const btRigidBody& body, const btVector3& v) {
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 inv = body.getInvInertiaDiagLocal();
    const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    return basis * (inertia * (basis.transpose() * v));
}

bool isImmediate(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool ignoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

} // namespace

Vec3 RigidBody::velocity() const {
    const btRigidBody* body = liveBody(*this);
    return body ? toVec3(body->getLinearVelocity()) : Vec3(0, 0, 0);
}

void RigidBody::setVelocity(const Vec3& v) {
    // The linear factor drops the part of the velocity along axes where the factor is 0, which
    // Bullet would otherwise take as given.
    if (btRigidBody* body = liveBody(*this)) body->setLinearVelocity(toBt(v) * body->getLinearFactor());
}

Vec3 RigidBody::angularVelocity() const {
    const btRigidBody* body = liveBody(*this);
    return body ? toVec3(body->getAngularVelocity()) : Vec3(0, 0, 0);
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (btRigidBody* body = liveBody(*this)) body->setAngularVelocity(toBt(w) * body->getAngularFactor());
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = liveBody(*this);
    if (!body || body->isKinematicObject()) return;
    const btVector3 f = ignoresMass(mode) ? massScaled(*body, toBt(force)) : toBt(force);
    if (isImmediate(mode)) {
        body->applyCentralImpulse(f);
    } else {
        body->applyCentralForce(f);
    }
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = liveBody(*this);
    if (!body || body->isKinematicObject()) return;
    const btVector3 t = ignoresMass(mode) ? inertiaScaled(*body, toBt(torque)) : toBt(torque);
    if (isImmediate(mode)) {
        body->applyTorqueImpulse(t);
    } else {
        body->applyTorque(t);
    }
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = liveBody(*this);
    if (!body || body->isKinematicObject()) return;
    const btVector3 f = ignoresMass(mode) ? massScaled(*body, toBt(force)) : toBt(force);
    // Bullet takes the point relative to the centre of mass, in world axes; with a zero arm the
    // call acts like addForce.
    const btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    if (isImmediate(mode)) {
        body->applyImpulse(f, arm);
    } else {
        body->applyForce(f, arm);
    }
}

// The setters take effect at once; unchanged values cost nothing (a field edited directly is taken
// at the next step anyway).
void RigidBody::setKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    settingsChanged();
}

void RigidBody::setConstraints(int bits) {
    if (constraints == bits) return;
    constraints = bits;
    settingsChanged();
}

void RigidBody::setFreezeRotation(bool freeze) {
    // FreezeRotation is 16 + 32 + 64 = 112, so constraints 2 becomes 114 and then 2 again.
    // Unfreezing clears all three bits, even one that was set singly before.
    setConstraints(freeze ? constraints | FreezeRotation : constraints & ~FreezeRotation);
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
    if (maxAngularVelocity == radiansPerSecond) return;
    maxAngularVelocity = radiansPerSecond;
    settingsChanged();
}

void RigidBody::settingsChanged() {
    // This calls refresh() and not refreshIfChanged(), because an edited field does not set the
    // backend's flag. Without a binding there is no record to bring up to date.
    if (binding) world().physics().backend().refresh();
}

Vec3 RigidBody::position() const {
    const btRigidBody* body = liveBody(*this);
    if (!body) return transform().position();
    // The Bullet body sits at object pose * principal, and the inverse undoes that: with a
    // principal shift of (0, 1, 0) and no rotation, a body at (0, 3, 0) gives (0, 2, 0). A live
    // body implies a binding.
    return toVec3((body->getWorldTransform() * binding->principal.inverse()).getOrigin());
}

Quat RigidBody::rotation() const {
    const btRigidBody* body = liveBody(*this);
    if (!body) return transform().rotation();
    return bullet::toQuat((body->getWorldTransform() * binding->principal.inverse()).getRotation());
}

// Only the transform is written; position() reads the simulated body and can return the old place
// until the backend takes the move.
void RigidBody::movePosition(const Vec3& worldPosition) { transform().setPosition(worldPosition); }

void RigidBody::awake() { world().physics().backend().add(*this); }
void RigidBody::onDestroy() { world().physics().backend().forget(*this); }

void RigidBody::describe(ClassBuilder<RigidBody>& c) {
    c.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity);
}

RT_REGISTER_COMPONENT(RigidBody)

} // namespace rt
