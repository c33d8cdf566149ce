#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Convert.h"

namespace rt::bullet {
namespace {

bool mayBeTold(const SceneObject& object) {
    return object.lifetime()->alive && !object.isDestroying() && object.activeInHierarchy();
}

// Every component of the object (disabled ones too), skipping what is being destroyed; a handler
// may destroy the object or add components, so both are checked again before each call.
template <class Call>
void tellObject(SceneObject& object, Call&& call) {
    // The count is taken once, so components that a handler adds are not called in this round.
    const size_t count = object.components().size();
    for (size_t i = 0; i < count && mayBeTold(object); ++i) {
        Component& component = *object.components()[i];
        if (component.lifetime()->alive && !component.isDestroying()) call(component);
    }
}

// One side of a pair: the collider's object, then its body's object when that is another.
template <class Call>
void tellSide(const Ref<Collider>& collider, const Ref<SceneObject>& bodyObject, const Ref<Collider>& other,
              Call&& call) {
    Collider* self = collider.get();
    if (!self || !other) return;
    SceneObject& own = self->object();
    tellObject(own, call);
    // The body's object is fetched only after the first round of calls, since those handlers may
    // have destroyed it or either collider.
    SceneObject* body = bodyObject.get();
    if (body && body != &own && collider && other) tellObject(*body, call);
}

Vec3 velocityOf(const ColliderBinding& collider) {
    // The velocity from before the step is used because the solver has already changed the current
    // one when contacts are read. A collider without a body counts as at rest.
    return collider.built.owner ? collider.built.owner->velocityBeforeStep : Vec3(0, 0, 0);
}

}  // namespace

// Room for a busy scene's contacts from the start, so that a step rarely grows a list.
ContactTracker::ContactTracker() {
    constexpr size_t kRoom = 64;
    for (auto* list : {&touching_, &found_, &ended_, &started_, &forgetting_}) list->reserve(kRoom);
}

ContactTracker::Side ContactTracker::sideOf(const ColliderBinding& collider) {
    Side side;
    side.serial = collider.serial;
    side.collider = collider.component;
    BodyBinding* owner = collider.built.owner;
    // The side's body object stays empty when the collider sits on the body's own object, which is
    // then told once.
    if (owner && owner->component && &owner->component->object() != &collider.component->object()) {
        side.bodyObject = &owner->component->object();
    }
    return side;
}

void ContactTracker::addPoint(const ColliderBinding& a, const ColliderBinding& b, const btManifoldPoint& point) {
    const bool aFirst = a.serial < b.serial;
    const ColliderBinding& first = aFirst ? a : b;
    const ColliderBinding& second = aFirst ? b : a;
    Contact contact;
    contact.a = sideOf(first);
    contact.b = sideOf(second);
    contact.trigger = a.built.trigger || b.built.trigger;
    contact.depth = point.getDistance();
    contact.point = toVec3(0.5f * (point.getPositionWorldOnA() + point.getPositionWorldOnB()));
    contact.relativeVelocity = velocityOf(first) - velocityOf(second);
    contact.found = static_cast<uint32_t>(found_.size());
    found_.push_back(std::move(contact));
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    found_.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() >= 0.0f) continue;
            const ColliderBinding* a = colliderOf(*manifold.getBody0(), point.m_index0);
            const ColliderBinding* b = colliderOf(*manifold.getBody1(), point.m_index1);
            if (a && b && a != b && a->component && b->component) addPoint(*a, *b, point);
        }
    }
    // One contact per pair: the deepest point, the first found of equally deep ones. The order is
    // total, so an unstable sort gives what a stable one would, without its scratch buffer.
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
        if (!x.sameKey(y)) return x < y;
        return x.depth != y.depth ? x.depth < y.depth : x.found < y.found;
    });
    found_.erase(
        std::unique(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.sameKey(y); }),
        found_.end());
}

void ContactTracker::dispatch() {
    std::set_difference(touching_.begin(), touching_.end(), found_.begin(), found_.end(), std::back_inserter(ended_));
    std::set_difference(found_.begin(), found_.end(), touching_.begin(), touching_.end(), std::back_inserter(started_));
    touching_ = found_;  // before any handler runs: handlers may destroy colliders
    for (const Contact& c : ended_) {
        if (c.trigger) tellEnd(c);
    }
    for (const Contact& c : started_) tellStart(c);
    ended_.clear();  // keeps the storage, lets go of the references
    started_.clear();
}

void ContactTracker::tellEnd(const Contact& c) {
    tellSide(c.a.collider, c.a.bodyObject, c.b.collider, [&](Component& x) { x.onTriggerExit(*c.b.collider); });
    tellSide(c.b.collider, c.b.bodyObject, c.a.collider, [&](Component& x) { x.onTriggerExit(*c.a.collider); });
}

void ContactTracker::tellStart(const Contact& c) {
    if (c.trigger) {
        tellSide(c.a.collider, c.a.bodyObject, c.b.collider, [&](Component& x) { x.onTriggerEnter(*c.b.collider); });
        tellSide(c.b.collider, c.b.bodyObject, c.a.collider, [&](Component& x) { x.onTriggerEnter(*c.a.collider); });
        return;
    }
    const auto collision = [&](const Side& other, const Vec3& relativeVelocity) {
        Collision hit;
        hit.collider = other.collider;
        hit.object = other.collider ? &other.collider->object() : nullptr;
        hit.point = c.point;
        hit.relativeVelocity = relativeVelocity;
        return hit;
    };
    const Collision forA = collision(c.b, c.relativeVelocity);
    tellSide(c.a.collider, c.a.bodyObject, c.b.collider, [&](Component& x) { x.onCollisionEnter(forA); });
    // This is made after the first side's handlers have run, so a's collider may be gone; tellSide
    // then returns without a call. The velocity changes sign to give each side its own motion
    // minus the other's: 5 for one is -5 for the other.
    const Collision forB = collision(c.a, -c.relativeVelocity);
    tellSide(c.b.collider, c.b.bodyObject, c.a.collider, [&](Component& x) { x.onCollisionEnter(forB); });
}

void ContactTracker::forget(const ColliderBinding& collider) {
    const auto involves = [&](const Contact& c) {
        return c.a.serial == collider.serial || c.b.serial == collider.serial;
    };
    // Listed behind what an outer forget still tells (a handler may switch off another collider)
    // and told by index, since a nested forget may move the list; taken off again at the end.
    const size_t start = forgetting_.size();
    std::copy_if(touching_.begin(), touching_.end(), std::back_inserter(forgetting_), involves);
    std::erase_if(touching_, involves);
    std::erase_if(found_, involves);
    const size_t end = forgetting_.size();
    for (size_t i = start; i < end; ++i) {
        if (forgetting_[i].trigger) tellEnd(Contact(forgetting_[i]));
    }
    forgetting_.resize(start);
}

}  // namespace rt::bullet
