/*
 * Keeps one record per joint and makes or drops its Bullet constraint as the bodies at its ends
 * come and go. In each round removeOutdated has to run first: it takes constraints out of the
 * world while their bodies exist and erases the records whose component is gone, which build
 * relies on when it reads the component. Then build makes what is missing and passes on changed
 * settings. Records remember the bodies and generations they were built with, which is how a stale
 * constraint is recognised.
 */
#include "platform/physics/bullet/JointTable.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/JointFactory.h"

namespace rt::bullet {
namespace {

BodyBinding* bodyOn(const SceneObject& object) {
    // A RigidBody without a binding is passed over, so the result is the first one that has one,
    // or null.
    for (const auto& c : object.components()) {
        if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && body->binding) return body->binding;
    }
    return nullptr;
}

BodyBinding* ownBodyOf(JointBinding& j, uint64_t bodyEpoch) {
    // The search through the components is repeated only when the epoch changes. A null result is
    // cached as well.
    if (j.ownEpoch != bodyEpoch) {
        j.ownFound = bodyOn(j.component->object());
        j.ownEpoch = bodyEpoch;
    }
    return j.ownFound;
}

// Scale is left out; it reaches the joint frame through the anchor.
btTransform objectPose(const Transform& t) { return toBt(t.position(), t.rotation()); }

// The joint frame in both objects' frames (the connected one's may be the world), from where the
// objects are now.
void fixFrames(JointBinding& j, const RigidBody* connected) {
    const Joint& joint = *j.component;
    const Transform& own = joint.transform();
    j.frameInOwnObject = jointFrame(joint, toBt(own.lossyScale()));
    const btTransform jointInWorld = objectPose(own) * j.frameInOwnObject;
    // Both ends start from the same world frame, and a given connected anchor replaces only the
    // origin. It is a point in the connected object's space, or in the world without one.
    btTransform connectedInWorld = jointInWorld;
    if (!joint.autoConfigureConnectedAnchor) {
        connectedInWorld.setOrigin(
            toBt(connected ? connected->transform().transformPoint(joint.connectedAnchor) : joint.connectedAnchor));
    }
    // With no rotation or scale, an own object at (0,5,0) with anchor (0,1,0) puts the joint at
    // (0,6,0); for a connected object at (0,10,0) that is (0,-4,0).
    j.frameInConnected = connected ? objectPose(connected->transform()).inverse() * connectedInWorld : connectedInWorld;
    j.framesConnectedTo = connected;
    // A remade constraint reuses these frames, so it keeps the original relative pose instead of
    // adopting the one the bodies have drifted to.
    j.framesKnown = true;
}

}  // namespace

JointBinding& JointTable::add(Joint& joint, uint64_t serial) {
    // Held by pointer, so the returned reference stays valid when the vector grows, until the
    // record is erased.
    auto binding = std::make_unique<JointBinding>();
    binding->component = &joint;
    binding->serial = serial;
    binding->kind = kindOf(joint);
    joints_.push_back(std::move(binding));
    return *joints_.back();
}

JointTable::Ends JointTable::endsOf(JointBinding& j, uint64_t bodyEpoch) {
    Ends ends;
    // An inactive joint looks the same as one without a body: no ends, not ready.
    if (!j.component || !j.component->object().activeInHierarchy()) return ends;
    ends.own = ownBodyOf(j, bodyEpoch);
    const RigidBody* connected = j.component->connectedBody.get();
    ends.connected = connected ? connected->binding : nullptr;
    // A null connected end has two meanings: with no connected body it is the world and counts as
    // ready; with a body that has no binding yet the joint must wait.
    ends.ready = ends.own && ends.own->inWorld && (!connected || (ends.connected && ends.connected->inWorld));
    return ends;
}

bool JointTable::current(const JointBinding& j, const Ends& ends) {
    // Comparing pointers is not enough, since a body that left the world and came back keeps its
    // binding but has a new generation. The order of the tests matters: `j.own` is read only once
    // it is known to equal a non-null end.
    return ends.ready && j.own == ends.own && j.connected == ends.connected && j.ownGeneration == j.own->generation &&
           (!j.connected || j.connectedGeneration == j.connected->generation);
}

void JointTable::removeOutdated(Simulation& simulation, uint64_t bodyEpoch) {
    for (const auto& j : joints_) {
        if (j->constraint && !current(*j, endsOf(*j, bodyEpoch))) remove(*j, simulation);
    }
    // Comes after the loop, which has already taken the constraints of these records out of the
    // world; erasing first would destroy constraints the world still points to.
    std::erase_if(joints_, [](const auto& j) { return !j->component; });
}

void JointTable::build(Simulation& simulation, float stepSeconds, uint64_t bodyEpoch) {
    for (const auto& j : joints_) {
        const Ends ends = endsOf(*j, bodyEpoch);
        if (j->constraint && !current(*j, ends)) remove(*j, simulation);
        if (!j->constraint && ends.ready) make(*j, ends, simulation);
        if (j->constraint) applySettings(*j, stepSeconds);
        // Inactive joints also have no own end, so activity is tested again before warning. Each
        // record warns once.
        if (!ends.own && !j->warned && j->component->object().activeInHierarchy()) {
            j->warned = true;
            Log::warning(j->component->className() + " on \"" + j->component->object().name() +
                         "\" does nothing: its object has no RigidBody");
        }
    }
}

void JointTable::make(JointBinding& j, const Ends& ends, Simulation& simulation) {
    const RigidBody* connected = j.component->connectedBody.get();
    if (!j.framesKnown || j.framesConnectedTo != connected) fixFrames(j, connected);
    btRigidBody& a = *ends.own->body;
    btRigidBody& b = ends.connected ? *ends.connected->body : btTypedConstraint::getFixedBody();
    // A body's frame differs from its object's by `principal`, whose inverse carries the joint
    // frame over. The world end needs no such step.
    const btTransform frameA = ends.own->principal.inverse() * j.frameInOwnObject;
    const btTransform frameB =
        ends.connected ? ends.connected->principal.inverse() * j.frameInConnected : j.frameInConnected;
    j.constraint = makeConstraint(j.kind, a, b, frameA, frameB);
    // A new constraint has none of the joint's settings, so forgetting the applied ones makes
    // applySettings write them again.
    j.applied = {};
    j.own = ends.own;
    j.connected = ends.connected;
    j.ownGeneration = ends.own->generation;
    j.connectedGeneration = ends.connected ? ends.connected->generation : 0;
    // The second argument turns off collision between the two linked bodies; it stays false for a
    // joint to the world.
    simulation.world().addConstraint(j.constraint.get(), ends.connected && !j.component->enableCollision);
}

// Setting a constraint's limits, motor or drive to what it has changes nothing, so only changes are set.
void JointTable::applySettings(JointBinding& j, float stepSeconds) {
    JointSettings wanted = settingsOf(*j.component, j.kind, stepSeconds);
    if (wanted == j.applied) return;
    applyJointSettings(wanted, *j.constraint);
    j.applied = std::move(wanted);
}

void JointTable::remove(JointBinding& j, Simulation& simulation) {
    // The world holds a plain pointer, so the constraint has to leave it before being destroyed.
    // The frames in the record are kept for a later remake.
    simulation.world().removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.own = nullptr;
    j.connected = nullptr;
}

void JointTable::clear(Simulation& simulation) {
    // The records stay, so a later build can make the constraints again.
    for (const auto& j : joints_) {
        if (j->constraint) remove(*j, simulation);
    }
}

float JointTable::hingeAngle(const Joint& joint) const {
    // Reads as 0 while the joint has no constraint.
    return joint.binding && joint.binding->constraint ? bullet::hingeAngle(*joint.binding->constraint) : 0.0f;
}

}  // namespace rt::bullet
