/*
 * Decides which pairs of colliders Bullet may test, and hooks that decision into its broadphase,
 * dispatcher and compound algorithms. The dispatcher and compound hooks are plain functions with
 * no filter of their own, so they reach one through the collider records. Ignored pairs are kept
 * twice: as references that show when a collider is gone, and as a set of addresses for quick
 * lookup. setPairIgnored and forgetDead change both together.
 */
#include "platform/physics/bullet/CollisionFilter.h"

#include <algorithm>
#include <span>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace rt::bullet {
namespace {

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

// The colliders an object stands for: its one collider, or the children of a body's compound.
std::span<ColliderBinding* const> collidersOf(const ObjectInfo& info) {
    // The span points into `info` itself, so the ObjectInfo has to outlive it; the caller keeps
    // both in named locals.
    if (info.collider) return {&info.collider, 1};
    if (info.body) return info.body->children;
    return {};
}

// Whether a pair that passed the broadphase has colliders that may touch: the bike's parts pass
// it on one another, and a compound pair none of whose children may touch makes no contact, so
// it is spared the test. Each collider leads to its own world's filter.
bool anyCollidersMayTouch(const btCollisionObject& objectA, const btCollisionObject& objectB) {
    const ObjectInfo a = describeObject(objectA);
    const ObjectInfo b = describeObject(objectB);
    if (a.collider && b.collider) return true;  // the broadphase answered for these
    // One yes is enough. A body without children gives an empty span, so its pair is skipped.
    for (const ColliderBinding* x : collidersOf(a)) {
        for (const ColliderBinding* y : collidersOf(b)) {
            if (x->filter->collidersMayTouch(*x, *y)) return true;
        }
    }
    return false;
}

void testPairsThatMayTouch(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (anyCollidersMayTouch(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                             *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject))) {
        // A pair that does not get this call has no narrowphase test in this step.
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
}

bool childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderBinding*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderBinding*>(b->getUserPointer());
    // A shape with no record behind it, or a record with no filter, is not filtered, and the pair
    // is tested as Bullet would by default.
    if (!ca || !cb || !ca->filter) return true;
    return ca->filter->collidersMayTouch(*ca, *cb);
}

}  // namespace

bool CollisionFilter::layersIgnored(int a, int b) const {
    // A layer outside 0 to 31 has no row or bit in the matrix, so it ignores nothing.
    if (!validLayer(a) || !validLayer(b)) return false;
    return (ignoredLayers_[a] >> b) & 1u;
}

void CollisionFilter::setLayersIgnored(int a, int b, bool ignore) {
    // Both layers must be in 0 to 31. Both rows are written to keep the matrix symmetric: ignoring
    // 3 and 5 sets bit 5 in row 3 and bit 3 in row 5, so the order of the arguments does not
    // matter to layersIgnored.
    const uint32_t bitB = 1u << b, bitA = 1u << a;
    ignoredLayers_[a] = ignore ? ignoredLayers_[a] | bitB : ignoredLayers_[a] & ~bitB;
    ignoredLayers_[b] = ignore ? ignoredLayers_[b] | bitA : ignoredLayers_[b] & ~bitA;
}

bool CollisionFilter::pairIgnored(const Collider* a, const Collider* b) const {
    // The first test spares the set lookup while no pair is ignored at all.
    return !ignoredKeys_.empty() && ignoredKeys_.count(key(a, b)) > 0;
}

bool CollisionFilter::pairListed(const Collider& a, const Collider& b) const {
    const Key k = key(&a, &b);
    // Only pairs with both colliders alive are compared, so a leftover address that a new collider
    // now has cannot match.
    return std::any_of(ignoredPairs_.begin(), ignoredPairs_.end(),
                       [&](const auto& p) { return p.first && p.second && key(p.first.get(), p.second.get()) == k; });
}

void CollisionFilter::setPairIgnored(Collider& a, Collider& b, bool ignore) {
    // A key left by a destroyed collider could match a new one at the same address, and the test
    // below would then take the pair as already ignored.
    forgetDead();
    const Key k = key(&a, &b);
    // Asking twice for the same thing changes nothing, so a pair has at most one entry in the list
    // and one in the set.
    if (ignore == (ignoredKeys_.count(k) > 0)) return;
    if (ignore) {
        ignoredKeys_.insert(k);
        ignoredPairs_.emplace_back(&a, &b);
        return;
    }
    ignoredKeys_.erase(k);
    std::erase_if(ignoredPairs_, [&](const auto& p) { return key(p.first.get(), p.second.get()) == k; });
}

void CollisionFilter::forgetDead() {
    const auto dead = [](const auto& p) { return !p.first || !p.second; };
    if (std::none_of(ignoredPairs_.begin(), ignoredPairs_.end(), dead)) return;
    std::erase_if(ignoredPairs_, dead);
    // The keys are remade from the pairs that are left, so no address of a destroyed collider
    // stays in the set.
    ignoredKeys_.clear();
    for (const auto& [a, b] : ignoredPairs_) ignoredKeys_.insert(key(a.get(), b.get()));
}

bool CollisionFilter::collidersMayTouch(const ColliderBinding& a, const ColliderBinding& b) const {
    // This reads the layer as last built, not the object's present one, so the answer agrees with
    // what is in the world until the next rebuild.
    return !layersIgnored(a.built.layer, b.built.layer) && !pairIgnored(a.component, b.component);
}

bool CollisionFilter::objectsMayTouch(const btCollisionObject& objectA, const btCollisionObject& objectB) const {
    const ObjectInfo a = describeObject(objectA);
    const ObjectInfo b = describeObject(objectB);
    if (a.body && a.body == b.body) return false;
    // A trigger needs only one side that is not static, while solid colliders need a dynamic one.
    // A kinematic body against static geometry thus passes if either is a trigger and fails if
    // both are solid.
    if (a.trigger || b.trigger) {
        if (a.mobility == Mobility::Static && b.mobility == Mobility::Static) return false;
    } else if (a.mobility != Mobility::Dynamic && b.mobility != Mobility::Dynamic) {
        return false;
    }
    return !(a.collider && b.collider) || collidersMayTouch(*a.collider, *b.collider);
}

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return filter_.objectsMayTouch(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                   *static_cast<const btCollisionObject*>(b->m_clientObject));
}

void skipPairsThatCannotTouch(btCollisionDispatcher& dispatcher) { dispatcher.setNearCallback(testPairsThatMayTouch); }

void installChildPairFilter() {
    // Bullet has one algorithm for a compound against a single shape and another for two
    // compounds, each with its own hook.
    gCompoundChildShapePairCallback = childShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = childShapesMayTouch;
}

}  // namespace rt::bullet
