#pragma once
// The rigid body records: building a body's compound from its colliders, applying its settings,
// following or teleporting to its transform before a step and writing its pose after one.
#include <memory>
#include <vector>

#include "platform/physics/bullet/Bindings.h"
#include "platform/physics/bullet/Simulation.h"

namespace rt::bullet {

class BodyTable {
public:
    BodyBinding& add(RigidBody& body, uint64_t serial);
    const std::vector<std::unique_ptr<BodyBinding>>& all() const { return bodies_; }

    // Marks (by a new generation) the bodies that must leave the world in this refresh: forgotten,
    // deactivated, or with colliders that changed. Joints on them must go before `dismantle`.
    void markLeaving();
    // Takes the marked bodies out of the world and drops the forgotten records.
    void dismantle(Simulation& simulation);
    // Whether a body waits to be built, which needs its colliders collected.
    bool anyToBuild() const;
    // Builds the stale bodies that are wanted (children collected) and adds them to the world.
    void build(Simulation& simulation);
    // Applies edited settings and moved transforms to the bodies in the world; calls
    // `mobilityChanged` for each body that switched between kinematic and dynamic. Orders the
    // writes again when bodies came, went or were re-parented.
    template <class Callback>
    void update(Simulation& simulation, Callback mobilityChanged);
    void clear(Simulation& simulation);

    void rememberVelocities();
    void writePoses();
    void applyDrag(float seconds);
    void clampAngularVelocities();

private:
    static bool wanted(const BodyBinding& b);
    bool applySettings(BodyBinding& b, Simulation& simulation);
    void followTransform(BodyBinding& b, Simulation& simulation);
    void orderWrites();

    std::vector<std::unique_ptr<BodyBinding>> bodies_;  // creation order
    std::vector<BodyBinding*> leaving_;
    // The bodies in the world, parents before children (a parent's write moves its children).
    std::vector<BodyBinding*> writeOrder_;
    struct DepthEntry {
        int depth;
        size_t created;  // its place among the bodies in the world
        BodyBinding* body;
        bool operator<(const DepthEntry& o) const { return depth != o.depth ? depth < o.depth : created < o.created; }
    };
    std::vector<DepthEntry> byDepth_;  // orderWrites' own, kept for its storage
    std::vector<btScalar> masses_;     // build's own, kept for its storage
    bool writeOrderStale_ = false;
};

template <class Callback>
void BodyTable::update(Simulation& simulation, Callback mobilityChanged) {
    for (const auto& b : bodies_) {
        if (!b->inWorld) continue;
        if (applySettings(*b, simulation)) mobilityChanged(*b);
        followTransform(*b, simulation);
    }
    if (writeOrderStale_) orderWrites();
}

}  // namespace rt::bullet
