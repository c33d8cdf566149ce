#include "platform/physics/bullet/BodyTable.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Convert.h"

namespace rt::bullet {
namespace {

BodySettings settingsOf(const RigidBody& r) {
    BodySettings s;
    s.mass = std::max(r.mass, 1e-6f);
    s.drag = std::max(r.drag, 0.0f);
    s.angularDrag = std::max(r.angularDrag, 0.0f);
    s.useGravity = r.useGravity;
    s.kinematic = r.isKinematic;
    s.constraints = r.constraints;
    s.maxAngularVelocity = std::max(r.maxAngularVelocity, 0.0f);
    return s;
}

btVector3 freeAxes(int constraints, int xBit, int yBit, int zBit) {
    return {constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f, constraints & zBit ? 0.0f : 1.0f};
}

void configure(BodyBinding& b, const BodySettings& s, const btVector3& gravity) {
    btRigidBody& body = *b.body;
    const int flags = body.getCollisionFlags();
    if (s.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(s.mass, b.inertiaPerKg * s.mass);
    }
    body.updateInertiaTensor();
    if (s.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const btVector3 linear =
        freeAxes(s.constraints, RigidBody::FreezePositionX, RigidBody::FreezePositionY, RigidBody::FreezePositionZ);
    const btVector3 angular =
        freeAxes(s.constraints, RigidBody::FreezeRotationX, RigidBody::FreezeRotationY, RigidBody::FreezeRotationZ);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    // Bodies never sleep: a sleeping body would miss forces and trigger contacts.
    body.setActivationState(DISABLE_DEACTIVATION);
}

void stop(btRigidBody& body) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
}

// A car's body: its frame keeps the object's axes, the inertia taken along them (the products of
// inertia, small for a car's body, are dropped), and its centre of mass moves by the car's offset
// (the inertia stays as it was about the colliders' centre).
void keepObjectAxes(BodyBinding& b) {
    const btMatrix3x3 axes = b.principal.getBasis();
    const btMatrix3x3 tensor = axes.scaled(b.inertiaPerKg) * axes.transpose();
    b.inertiaPerKg = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    b.principal.setBasis(btMatrix3x3::getIdentity());
    b.principal.setOrigin(b.principal.getOrigin() + toBt(b.centerOfMassOffset));
}

// The compound of the body's solid colliders, with the body's frame at their centre of mass and
// along their principal axes; the mass is spread by volume (`masses` is the caller's list, kept
// for its storage).
std::unique_ptr<btCollisionShape> compoundOf(BodyBinding& b, std::vector<btScalar>& masses) {
    b.principal.setIdentity();
    b.inertiaPerKg = btVector3(0.1f, 0.1f, 0.1f);  // a solid sphere of radius 0.5
    if (b.children.empty()) return std::make_unique<btEmptyShape>();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    float totalVolume = 0.0f;
    for (const ColliderBinding* c : b.children) totalVolume += c->volume;
    masses.clear();
    for (const ColliderBinding* c : b.children) {
        compound->addChildShape(toBt(c->built.position, c->built.rotation), c->shape.get());
        masses.push_back(totalVolume > 0.0f ? c->volume / totalVolume : 1.0f / static_cast<float>(b.children.size()));
    }
    compound->calculatePrincipalAxisTransform(masses.data(), b.principal, b.inertiaPerKg);
    if (b.keepsObjectAxes) keepObjectAxes(b);
    const btTransform toPrincipal = b.principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    return compound;
}

}  // namespace

BodyBinding& BodyTable::add(RigidBody& body, uint64_t serial) {
    auto binding = std::make_unique<BodyBinding>();
    // Room for a usual body's colliders, so that a body first built in play (its object switched
    // on later) allocates nothing for them.
    constexpr size_t kUsualColliders = 8;
    binding->children.reserve(kUsualColliders);
    binding->component = &body;
    binding->serial = serial;
    bodies_.push_back(std::move(binding));
    return *bodies_.back();
}

bool BodyTable::wanted(const BodyBinding& b) { return b.component && b.component->object().activeInHierarchy(); }

void BodyTable::markLeaving() {
    leaving_.clear();
    leaving_.reserve(bodies_.size());
    for (const auto& b : bodies_) {
        if (!wanted(*b)) b->stale = true;  // rebuilt when it comes back
        if (b->inWorld && b->stale) {
            ++b->generation;
            leaving_.push_back(b.get());
        }
    }
}

void BodyTable::dismantle(Simulation& simulation) {
    for (BodyBinding* b : leaving_) {
        simulation.remove(*b->body);
        b->inWorld = false;
        if (!wanted(*b)) stop(*b->body);
        writeOrderStale_ = true;
    }
    leaving_.clear();
    for (const auto& b : bodies_) {
        if (b->stale) b->children.clear();
    }
    std::erase_if(bodies_, [](const auto& b) { return !b->component; });
}

bool BodyTable::anyToBuild() const {
    return std::any_of(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->stale && wanted(*b); });
}

void BodyTable::build(Simulation& simulation) {
    const btVector3 gravity = simulation.world().getGravity();
    for (const auto& b : bodies_) {
        if (!b->stale || !wanted(*b)) continue;
        b->stale = false;
        auto shape = compoundOf(*b, masses_);
        if (!b->body) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), btVector3(1, 1, 1));
            info.m_friction = kFriction;
            b->body = std::make_unique<btRigidBody>(info);
            b->body->setUserIndex(kBodyObject);
            b->body->setUserPointer(b.get());
        }
        b->body->setCollisionShape(shape.get());
        b->shape = std::move(shape);
        b->applied = settingsOf(*b->component);
        configure(*b, b->applied, gravity);
        const Transform& t = b->component->transform();
        b->poseWrittenPosition = t.position();
        b->poseWrittenRotation = t.rotation();
        b->poseWrittenFrom.take(t);
        const btTransform pose = toBt(b->poseWrittenPosition, b->poseWrittenRotation) * b->principal;
        b->body->setWorldTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
        simulation.add(*b->body);
        b->inWorld = true;
        writeOrderStale_ = true;
    }
}

void BodyTable::orderWrites() {
    const auto depth = [](const BodyBinding* b) {
        int d = 0;
        for (const Transform* t = b->component->transform().parent(); t; t = t->parent()) ++d;
        return d;
    };
    // By depth, then creation order: the order a stable sort by depth gives, without the scratch
    // buffer it allocates.
    byDepth_.clear();
    for (const auto& b : bodies_) {
        if (b->inWorld) byDepth_.push_back({depth(b.get()), byDepth_.size(), b.get()});
    }
    std::sort(byDepth_.begin(), byDepth_.end());
    writeOrder_.clear();
    for (const DepthEntry& entry : byDepth_) writeOrder_.push_back(entry.body);
    writeOrderStale_ = false;
}

bool BodyTable::applySettings(BodyBinding& b, Simulation& simulation) {
    const BodySettings s = settingsOf(*b.component);
    if (s == b.applied) return false;
    const bool mobilityChanged = s.kinematic != b.applied.kinematic;
    b.applied = s;
    // Switching kinematic to dynamic in place leaves the body frozen: it must be added again.
    if (mobilityChanged) simulation.remove(*b.body);
    configure(b, s, simulation.world().getGravity());
    if (mobilityChanged) {
        stop(*b.body);
        simulation.add(*b.body);
    }
    return mobilityChanged;
}

// A dynamic body whose transform was moved from code is teleported there (velocities kept); a
// kinematic body is moved there, so the step gives it the velocity of the move.
void BodyTable::followTransform(BodyBinding& b, Simulation& simulation) {
    const Transform& t = b.component->transform();
    if (b.poseWrittenFrom.unchanged(t)) return;
    if (!b.poseWrittenFrom.sameChain(t)) writeOrderStale_ = true;  // re-parented: its depth may differ
    b.poseWrittenFrom.take(t);
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (p == b.poseWrittenPosition && q == b.poseWrittenRotation) return;
    const btTransform pose = toBt(p, q) * b.principal;
    b.body->setWorldTransform(pose);
    if (!b.applied.kinematic) b.body->setInterpolationWorldTransform(pose);
    simulation.updateAabb(*b.body);
    b.poseWrittenPosition = p;
    b.poseWrittenRotation = q;
}

void BodyTable::clear(Simulation& simulation) {
    for (const auto& b : bodies_) {
        if (b->inWorld) simulation.remove(*b->body);
        b->inWorld = false;
    }
}

void BodyTable::rememberVelocities() {
    for (const auto& b : bodies_) {
        if (b->inWorld) b->velocityBeforeStep = toVec3(b->body->getLinearVelocity());
    }
}

// Parents first, so that each pose is recorded as it reads once its parents are written. A
// kinematic body is not recorded: when a parent's write moved it, it follows at the next step.
// The write moves the body's colliders with it and leaves them where they are on it, so what
// they asked for stays read.
void BodyTable::writePoses() {
    for (BodyBinding* b : writeOrder_) {
        if (b->applied.kinematic) continue;
        Transform& t = b->component->transform();
        const btTransform pose = b->body->getWorldTransform() * b->principal.inverse();
        const uint64_t before = t.changes();
        t.setPositionAndRotation(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
        for (ColliderBinding* child : b->children) child->wantedFrom.pass(t, before, t.changes());
        b->poseWrittenPosition = t.position();
        b->poseWrittenRotation = t.rotation();
        b->poseWrittenFrom.take(t);
    }
}

void BodyTable::applyDrag(float seconds) {
    for (const auto& b : bodies_) {
        if (!b->inWorld || b->applied.kinematic) continue;
        btRigidBody& body = *b->body;
        if (b->applied.drag > 0.0f)
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + b->applied.drag * seconds));
        if (b->applied.angularDrag > 0.0f) {
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + b->applied.angularDrag * seconds));
        }
    }
}

void BodyTable::clampAngularVelocities() {
    for (const auto& b : bodies_) {
        if (!b->inWorld || b->applied.kinematic) continue;
        btRigidBody& body = *b->body;
        const float most = b->applied.maxAngularVelocity;
        const btVector3 w = body.getAngularVelocity();
        if (w.length2() > most * most) body.setAngularVelocity(w * (most / w.length()));
    }
}

}  // namespace rt::bullet
