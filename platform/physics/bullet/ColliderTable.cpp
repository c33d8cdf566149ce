#include "platform/physics/bullet/ColliderTable.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/Shapes.h"

namespace rt::bullet {
namespace {

bool sameAncestry(const Transform& t, const std::vector<const Transform*>& chain) {
    size_t i = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++i) {
        if (i >= chain.size() || chain[i] != p) return false;
    }
    return i == chain.size();
}

std::vector<const Transform*> ancestryOf(const Transform& t) {
    std::vector<const Transform*> chain;
    for (const Transform* p = t.parent(); p; p = p->parent()) chain.push_back(p);
    return chain;
}

BodyBinding* ownerOf(ColliderBinding& b, uint64_t bodyEpoch) {
    const Transform& t = b.component->transform();
    if (b.ownerEpoch != bodyEpoch || !sameAncestry(t, b.ancestry)) {
        RigidBody* body = b.component->attachedRigidbody();
        b.cachedOwner = body ? body->binding : nullptr;
        b.ancestry = ancestryOf(t);
        b.ownerEpoch = bodyEpoch;
    }
    return b.cachedOwner;
}

// The collider's pose in the frame of its body's object (unscaled), from the local transforms
// alone, so that it stays bit-identical while the body moves.
void poseOnBody(const Transform& colliderTransform, const Transform& bodyTransform, ColliderState& s) {
    Vec3 p = s.params.center;
    Quat r = identityRotation();
    for (const Transform* t = &colliderTransform; t && t != &bodyTransform; t = t->parent()) {
        p = t->localPosition() + t->localRotation() * (t->localScale() * p);
        r = t->localRotation() * r;
    }
    s.position = bodyTransform.lossyScale() * p;
    s.rotation = r;
}

void warnOnce(ColliderBinding& b, const std::string& why) {
    if (b.warned) return;
    b.warned = true;
    Log::warning(b.component->className() + " on \"" + b.component->object().name() + "\" takes no part: " + why);
}

} // namespace

ColliderBinding& ColliderTable::add(Collider& collider, uint64_t serial) {
    auto binding = std::make_unique<ColliderBinding>();
    binding->component = &collider;
    binding->serial = serial;
    binding->filter = &filter_;
    colliders_.push_back(std::move(binding));
    return *colliders_.back();
}

ColliderState ColliderTable::wantedState(ColliderBinding& b, uint64_t bodyEpoch) const {
    const Collider& c = *b.component;
    const Transform& t = c.transform();
    ColliderState s;
    s.params = c.shape();
    s.owner = ownerOf(b, bodyEpoch);
    s.trigger = c.isTrigger;
    s.layer = c.object().layer();
    s.scale = t.lossyScale();
    s.active = c.enabled() && c.object().activeInHierarchy() && s.params.kind != ShapeParams::Kind::None;
    if (s.active && s.owner && s.params.kind == ShapeParams::Kind::Mesh) {
        warnOnce(b, "mesh colliders are for static geometry, and this one is on a rigid body");
        s.active = false;
    }
    if (!s.active) return s;
    if (s.standalone()) {
        s.position = t.transformPoint(s.params.center);
        s.rotation = t.rotation();
    } else {
        poseOnBody(t, s.owner->component->transform(), s);
    }
    return s;
}

void ColliderTable::readStates(uint64_t bodyEpoch) {
    for (const auto& b : colliders_) {
        if (!b->component) {
            if (b->built.compoundChild()) b->built.owner->stale = true;
            continue;
        }
        b->wanted = wantedState(*b, bodyEpoch);
        b->reshape = !b->wanted.sameShape(b->built) || b->wanted.layer != b->built.layer ||
                     (b->wanted.compoundChild() && !b->wanted.samePose(b->built));
        if (!b->reshape) continue;
        if (b->built.compoundChild()) b->built.owner->stale = true;
        if (b->wanted.compoundChild()) b->wanted.owner->stale = true;
    }
}

void ColliderTable::apply(Simulation& simulation) {
    for (const auto& b : colliders_) {
        if (!b->component) {
            removeStandalone(*b, simulation);
        } else if (b->reshape) {
            rebuild(*b, simulation);
        } else if (b->object && !b->wanted.samePose(b->built)) {
            b->built.position = b->wanted.position;
            b->built.rotation = b->wanted.rotation;
            b->object->setWorldTransform(toBt(b->built.position, b->built.rotation));
            simulation.updateAabb(*b->object);
        }
    }
    std::erase_if(colliders_, [](const auto& b) { return !b->component; });
}

void ColliderTable::rebuild(ColliderBinding& b, Simulation& simulation) const {
    removeStandalone(b, simulation);
    b.shape.reset();
    b.triangles.reset();
    b.built = b.wanted;
    b.reshape = false;
    if (!b.built.active) return;
    BuiltShape made = makeShape(b.built.params, b.built.scale);
    if (!made.shape) {
        warnOnce(b, made.problem);
        return;
    }
    made.shape->setUserPointer(&b);
    b.shape = std::move(made.shape);
    b.triangles = std::move(made.triangles);
    b.volume = made.volume;
    if (b.built.standalone()) addStandalone(b, simulation);
}

void ColliderTable::addStandalone(ColliderBinding& b, Simulation& simulation) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(b.shape.get());
    object->setWorldTransform(toBt(b.built.position, b.built.rotation));
    object->setUserIndex(kColliderObject);
    object->setUserPointer(&b);
    object->setFriction(kFriction);
    if (b.built.trigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A trigger carried by a body moves every step; everything else stays put unless moved from code.
    object->setActivationState(b.built.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    simulation.world().addCollisionObject(object.get());
    b.object = std::move(object);
}

void ColliderTable::removeStandalone(ColliderBinding& b, Simulation& simulation) {
    if (!b.object) return;
    simulation.world().removeCollisionObject(b.object.get());
    b.object.reset();
}

void ColliderTable::collectChildren() const {
    for (const auto& b : colliders_) {
        if (b->built.compoundChild() && b->shape && b->built.owner->stale) b->built.owner->children.push_back(b.get());
    }
}

void ColliderTable::refreshAttached(const BodyBinding& body, Simulation& simulation) const {
    for (const auto& b : colliders_) {
        if (b->object && b->built.owner == &body) simulation.refreshProxy(*b->object);
    }
}

void ColliderTable::clear(Simulation& simulation) {
    for (const auto& b : colliders_) removeStandalone(*b, simulation);
}

} // namespace rt::bullet
