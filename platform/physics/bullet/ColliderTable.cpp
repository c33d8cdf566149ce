#include "platform/physics/bullet/ColliderTable.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/Shapes.h"

namespace rt::bullet {
namespace {

// The owner is looked for again when a body came or went or the parent chain is another.
BodyBinding* ownerOf(ColliderBinding& b, uint64_t bodyEpoch) {
    // `wantedFrom` still holds the stamp of the previous reading here, since read takes a new one
    // only after wantedState has returned. A collider that was given another parent therefore
    // fails sameChain and has its owner looked up again.
    if (b.ownerEpoch != bodyEpoch || !b.wantedFrom.sameChain(b.component->transform())) {
        RigidBody* body = b.component->attachedRigidbody();
        b.cachedOwner = body ? body->binding : nullptr;
        b.ownerEpoch = bodyEpoch;
    }
    return b.cachedOwner;
}

bool switchedOn(const Collider& c) { return c.enabled() && c.object().activeInHierarchy(); }

// Bit for bit, for the many colliders checked each step: a fraction of the comparisons. Equal
// bits are an unchanged shape (where == would call a NaN changed at every step), and a zero that
// changed sign only costs a read. The fields up to the mesh have no padding between them; after a
// 32-bit pointer (the browser build) the stamp has four bytes of it before, so it is compared apart.
constexpr size_t kShapeBytes = offsetof(ShapeParams, mesh) + sizeof(const Mesh*);
static_assert(kShapeBytes ==
                  sizeof(ShapeParams::Kind) + 2 * sizeof(Vec3) + 2 * sizeof(float) + sizeof(int) + sizeof(const Mesh*),
              "ShapeParams has padding: compare it field by field");
bool sameBits(const ShapeParams& a, const ShapeParams& b) {
    return std::memcmp(&a, &b, kShapeBytes) == 0 && a.meshStamp == b.meshStamp;
}

// The collider's pose in the frame of its body's object (unscaled), from the local transforms
// alone, so that it stays bit-identical while the body moves.
void poseOnBody(const Transform& colliderTransform, const Transform& bodyTransform, ColliderState& s) {
    // Each level applies its scale, then its rotation, then its offset, and the walk stops below
    // the body. With a centre of (1, 0, 0), an unrotated child at (0, 3, 0) with scale 2 gives (2,
    // 3, 0); a body of lossy scale 2 makes that (4, 6, 0).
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
    // The flag belongs to the record, not to the reason, so a collider that was warned about once
    // stays quiet about a second, different problem.
    if (b.warned) return;
    b.warned = true;
    Log::warning(b.component->className() + " on \"" + b.component->object().name() + "\" takes no part: " + why);
}

}  // namespace

ColliderBinding& ColliderTable::add(Collider& collider, uint64_t serial) {
    auto binding = std::make_unique<ColliderBinding>();
    binding->component = &collider;
    binding->holder = &collider.object();
    binding->serial = serial;
    binding->filter = &filter_;
    binding->changedList = &listed_;
    binding->markChanged();
    collider.transform().watch(*binding);
    if (dynamic_cast<const MeshCollider*>(&collider)) meshColliders_.push_back(binding.get());
    colliders_.push_back(std::move(binding));
    return *colliders_.back();
}

void ColliderTable::forget(ColliderBinding& b) {
    b.component->transform().unwatch(b);
    std::erase(meshColliders_, &b);
    b.markChanged();
    b.component = nullptr;
}

ColliderState ColliderTable::wantedState(ColliderBinding& b, uint64_t bodyEpoch) const {
    const Collider& c = *b.component;
    const Transform& t = c.transform();
    ColliderState s;
    s.params = c.shape();
    s.owner = ownerOf(b, bodyEpoch);
    s.trigger = c.isTrigger();
    s.layer = c.object().layer();
    s.scale = t.lossyScale();
    s.active = switchedOn(c) && s.params.kind != ShapeParams::Kind::None;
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

// The listed colliders in creation order (the order of the Bullet side's updates).
void ColliderTable::readStates(uint64_t bodyEpoch) {
    changed_.clear();
    if (bodyEpoch != readEpoch_) {
        for (const auto& b : colliders_) b->markChanged();  // each looks for its body again
        readEpoch_ = bodyEpoch;
    }
    for (ColliderBinding* b : meshColliders_) b->markChanged();
    std::sort(listed_.begin(), listed_.end(),
              [](const ColliderBinding* x, const ColliderBinding* y) { return x->serial < y->serial; });
    for (ColliderBinding* b : listed_) {
        b->listed = false;
        if (!b->component) {
            if (b->built.compoundChild()) b->built.owner->stale = true;
            changed_.push_back(b);
        } else if (mayHaveChanged(*b, bodyEpoch)) {
            read(*b, bodyEpoch);
        }
    }
    listed_.clear();
}

// Everything `wanted` was read from, cheapest first.
bool ColliderTable::mayHaveChanged(const ColliderBinding& b, uint64_t bodyEpoch) {
    const Collider& c = *b.component;
    const SceneObject& o = *b.holder;
    return b.ownerEpoch != bodyEpoch || c.isTrigger() != b.wanted.trigger || o.layer() != b.wanted.layer ||
           switchedOn(c) != b.switchedOn || !b.wantedFrom.unchanged(o.transform()) ||
           !sameBits(c.shape(), b.wanted.params);
}

void ColliderTable::read(ColliderBinding& b, uint64_t bodyEpoch) {
    b.wanted = wantedState(b, bodyEpoch);
    b.wantedFrom.take(b.component->transform());
    b.switchedOn = switchedOn(*b.component);
    // A new layer forces a rebuild because Bullet keeps the pairs it has accepted, and adding the
    // object again makes it ask anew. A new pose does so only for a compound child, whose place is
    // fixed inside the compound; a standalone object is simply moved.
    b.reshape = !b.wanted.sameShape(b.built) || b.wanted.layer != b.built.layer ||
                (b.wanted.compoundChild() && !b.wanted.samePose(b.built));
    if (b.reshape) {
        // `built` names the old owner and `wanted` the new one. A collider that went from one body
        // to another changes both compounds.
        if (b.built.compoundChild()) b.built.owner->stale = true;
        if (b.wanted.compoundChild()) b.wanted.owner->stale = true;
    }
    if (b.reshape || (b.object && !b.wanted.samePose(b.built))) changed_.push_back(&b);
}

void ColliderTable::apply(Simulation& simulation) {
    bool forgotten = false;
    for (ColliderBinding* b : changed_) {
        if (!b->component) {
            removeStandalone(*b, simulation);
            forgotten = true;
        } else if (b->reshape) {
            rebuild(*b, simulation);
        } else {
            move(*b, simulation);
        }
    }
    // The queue is emptied before the records are erased, so it is never left pointing at a freed
    // one.
    changed_.clear();
    if (forgotten) std::erase_if(colliders_, [](const auto& b) { return !b->component; });
}

void ColliderTable::move(ColliderBinding& b, Simulation& simulation) {
    // Only the pose is copied, since a change of shape or layer goes through rebuild.
    b.built.position = b.wanted.position;
    b.built.rotation = b.wanted.rotation;
    b.object->setWorldTransform(toBt(b.built.position, b.built.rotation));
    simulation.updateAabb(*b.object);
}

void ColliderTable::rebuild(ColliderBinding& b, Simulation& simulation) const {
    // The collision object goes first, because it points at the shape that is freed next.
    removeStandalone(b, simulation);
    b.shape.reset();
    b.triangles.reset();
    // `built` takes the wanted state even if no shape comes of it, so a shape that cannot be made
    // is not tried again at every refresh.
    b.built = b.wanted;
    b.reshape = false;
    if (!b.built.active) return;
    BuiltShape made = makeShape(b.built.params, b.built.scale);
    if (!made.shape) {
        warnOnce(b, made.problem);
        return;
    }
    // The compound algorithms see only shapes, and childShapesMayTouch gets from a shape to its
    // collider through this pointer.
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
    if (b.built.trigger)
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A trigger carried by a body moves every step; everything else stays put unless moved from code.
    object->setActivationState(b.built.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    simulation.add(*object);
    b.object = std::move(object);
}

void ColliderTable::removeStandalone(ColliderBinding& b, Simulation& simulation) {
    if (!b.object) return;
    simulation.remove(*b.object);
    b.object.reset();
}

void ColliderTable::collectChildren() const {
    for (const auto& b : colliders_) {
        // A child whose shape could not be made is left out. This only appends; the body's list is
        // not emptied here.
        if (b->built.compoundChild() && b->shape && b->built.owner->stale) b->built.owner->children.push_back(b.get());
    }
}

void ColliderTable::refreshAttached(const BodyBinding& body, Simulation& simulation) const {
    for (const auto& b : colliders_) {
        if (b->object && b->built.owner == &body) simulation.refreshProxy(*b->object);
    }
}

void ColliderTable::clear(Simulation& simulation) {
    // The world holds plain pointers to these objects, so they are taken out while it still
    // exists. The records and shapes stay.
    for (const auto& b : colliders_) removeStandalone(*b, simulation);
}

}  // namespace rt::bullet
