#pragma once
// The joint records: a joint's constraint exists while its object is active and both its bodies
// are in the world; it is remade whenever one of them left the world (a new generation).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/bullet/Bindings.h"
#include "platform/physics/bullet/Simulation.h"

namespace rt::bullet {

class JointTable {
public:
    JointBinding& add(Joint& joint, uint64_t serial);
    // Removes the constraints that are no longer wanted or whose bodies changed; must run while
    // the bodies they tie still exist.
    void removeOutdated(Simulation& simulation, uint64_t bodyEpoch);
    // Makes the wanted constraints that are missing and applies the joints' changed settings.
    void build(Simulation& simulation, float stepSeconds, uint64_t bodyEpoch);
    void clear(Simulation& simulation);
    float hingeAngle(const Joint& joint) const;

private:
    struct Ends {
        BodyBinding* own = nullptr;
        BodyBinding* connected = nullptr;
        bool ready = false;  // both bodies in the world (or the world itself)
    };
    // `bodyEpoch` changes whenever a body comes or goes.
    static Ends endsOf(JointBinding& j, uint64_t bodyEpoch);
    static bool current(const JointBinding& j, const Ends& ends);
    void make(JointBinding& j, const Ends& ends, Simulation& simulation);
    static void applySettings(JointBinding& j, float stepSeconds);
    static void remove(JointBinding& j, Simulation& simulation);

    std::vector<std::unique_ptr<JointBinding>> joints_;  // creation order
};

}  // namespace rt::bullet
