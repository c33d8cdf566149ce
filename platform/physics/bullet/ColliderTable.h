#pragma once
// The collider records: each refresh reads what the colliders that may have changed ask for
// (readStates), and once the bodies whose compounds change have left the world, makes the
// Bullet side match for those that did (apply). A collider may have changed when it was told of
// a change since the last refresh (ColliderBinding::markChanged), when a body came or went, and,
// for a mesh collider, at every refresh (whoever holds its mesh may edit it).
#include <memory>
#include <vector>

#include "platform/physics/bullet/Bindings.h"
#include "platform/physics/bullet/Simulation.h"

namespace rt::bullet {

class ColliderTable {
public:
    explicit ColliderTable(const CollisionFilter& filter) : filter_(filter) {}

    ColliderBinding& add(Collider& collider, uint64_t serial);
    // The component is being destroyed: its record goes at the next refresh.
    void forget(ColliderBinding& binding);
    const std::vector<std::unique_ptr<ColliderBinding>>& all() const { return colliders_; }

    // Reads the colliders that may have changed; marks stale the bodies whose compound has to change.
    void readStates(uint64_t bodyEpoch);
    // Rebuilds changed shapes, moves standalone colliders and drops forgotten records; the
    // stale bodies must be out of the world by then.
    void apply(Simulation& simulation);
    // Hands each stale body its solid colliders, in creation order.
    void collectChildren() const;
    // After a body changed between kinematic and dynamic: the triggers it carries ask the filter again.
    void refreshAttached(const BodyBinding& body, Simulation& simulation) const;
    void clear(Simulation& simulation);

private:
    static bool mayHaveChanged(const ColliderBinding& binding, uint64_t bodyEpoch);
    void read(ColliderBinding& binding, uint64_t bodyEpoch);
    ColliderState wantedState(ColliderBinding& binding, uint64_t bodyEpoch) const;
    void rebuild(ColliderBinding& binding, Simulation& simulation) const;
    static void move(ColliderBinding& binding, Simulation& simulation);
    static void addStandalone(ColliderBinding& binding, Simulation& simulation);
    static void removeStandalone(ColliderBinding& binding, Simulation& simulation);

    const CollisionFilter& filter_;
    std::vector<std::unique_ptr<ColliderBinding>> colliders_;  // creation order
    std::vector<ColliderBinding*> listed_;                     // told of a change, in any order
    std::vector<ColliderBinding*> meshColliders_;
    uint64_t readEpoch_ = ~0ull;  // the body epoch of the last readStates
    // Found by readStates for apply: to remove, rebuild or move.
    std::vector<ColliderBinding*> changed_;
};

}  // namespace rt::bullet
