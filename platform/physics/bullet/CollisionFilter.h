#pragma once
// Which colliders may touch: the 32x32 layer matrix, the ignored collider pairs, and the rules of
// motion (two solid colliders need a dynamic body between them, a pair with a trigger needs a
// body of either kind; a body's own colliders never touch each other).
//
// Bullet asks three times: the broadphase asks per pair of collision objects (exact for standalone
// colliders; a body's compound passes there whatever its children's layers and pairs, since
// Bullet builds its simulation islands, and so the solver's order, from these pairs), the
// narrowphase skips each step the pairs none of whose colliders may touch, and the compound
// algorithms ask per pair of child shapes. Bullet keeps a pair it once accepted, so
// whoever changes the answer for a pair must refresh the objects' broadphase proxies, which also
// drops the contacts they had.
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/physics/bullet/Bindings.h"

namespace rt::bullet {

class CollisionFilter {
public:
    bool layersIgnored(int a, int b) const;
    void setLayersIgnored(int a, int b, bool ignore);
    // The layers that `layer` ignores, as a mask.
    uint32_t ignoredLayersOf(int layer) const { return layer >= 0 && layer < 32 ? ignoredLayers_[layer] : 0u; }
    // The fast lookup, valid once forgetDead has run since the last destruction.
    bool pairIgnored(const Collider* a, const Collider* b) const;
    // The same, safe at any time.
    bool pairListed(const Collider& a, const Collider& b) const;
    void setPairIgnored(Collider& a, Collider& b, bool ignore);
    // Drops the pairs with a destroyed collider, before a new one can take its address.
    void forgetDead();

    bool collidersMayTouch(const ColliderBinding& a, const ColliderBinding& b) const;
    bool objectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    using Key = std::pair<const Collider*, const Collider*>;
    static Key key(const Collider* a, const Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }

    std::array<uint32_t, 32> ignoredLayers_{};
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignoredPairs_;  // for their lifetimes
    std::set<Key> ignoredKeys_;
};

// The broadphase's question, answered by a CollisionFilter.
class BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const CollisionFilter& filter) : filter_(filter) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const CollisionFilter& filter_;
};

// Has the dispatcher test only the pairs with colliders that may touch.
void skipPairsThatCannotTouch(btCollisionDispatcher& dispatcher);

// Installs the compound algorithms' child-pair question (a process-wide Bullet hook; each shape
// leads to its own world's filter).
void installChildPairFilter();

}  // namespace rt::bullet
