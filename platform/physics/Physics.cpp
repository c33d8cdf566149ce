/*
 * Passes the world's physics calls on to the Bullet backend, which holds the simulation, the
 * filter and the contacts. The settings stay here as public fields, which the backend reads
 * through the reference it gets at construction. Changing an ignore rule takes two calls in a
 * fixed order, first to the filter and then pairRulesChanged, because the refreshed proxies ask
 * the filter at once.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Backend.h"

namespace rt {
namespace {
bool validLayer(int layer) { return layer >= 0 && layer < 32; }
} // namespace

Physics::Physics(World& world) : backend_(std::make_unique<bullet::Backend>(world, *this)) {}

// Defined here because the header only forward-declares Backend, and unique_ptr needs the full
// type to delete it.
Physics::~Physics() = default;

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask) {
    return backend_->raycast(origin, direction, maxDistance, hit, layerMask);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    backend_->filter().setPairIgnored(a, b, ignore);
    backend_->pairRulesChanged(&a, &b);
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) const {
    return backend_->filter().pairListed(a, b);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!validLayer(layerA) || !validLayer(layerB)) {
        Log::error("ignoreLayerCollision: layers are 0 to 31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + " (look names up with project().layer)");
        return;
    }
    if (backend_->filter().layersIgnored(layerA, layerB) == ignore) return;
    backend_->filter().setLayersIgnored(layerA, layerB, ignore);
    // Two nulls stand for no particular pair: a matrix entry can concern any collider, so all
    // proxies are refreshed.
    backend_->pairRulesChanged(nullptr, nullptr);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) const {
    return backend_->filter().layersIgnored(layerA, layerB);
}

void Physics::stepPhysics(float seconds) { backend_->step(seconds); }

void Physics::dispatchContacts() { backend_->dispatchContacts(); }

} // namespace rt
