#include "platform/physics/bullet/RayCast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace rt::bullet {
namespace {

bool inMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const RayRequest& request, RayHit& hit) : request_(request), hit_(hit) {
        // Without it, hits on sloped boxes land millimetres off.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo info = describeObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (request_.skipBody && info.body == request_.skipBody) return false;
        if (!info.collider) return info.body != nullptr;
        return (request_.hitTriggers || !info.trigger) && inMask(request_.layerMask, info.collider->built.layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* collider = colliderOf(*result.m_collisionObject, child);
        // A compound child on a masked layer: keep looking past it.
        if (!collider || !inMask(request_.layerMask, collider->built.layer)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit_.collider = collider;
        hit_.fraction = result.m_hitFraction;
        hit_.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit_.normal.safeNormalize();
        hit_.point = request_.from.lerp(request_.to, result.m_hitFraction);
        return result.m_hitFraction;
    }

private:
    const RayRequest& request_;
    RayHit& hit_;
};

} // namespace

bool castRay(const btCollisionWorld& world, const RayRequest& request, RayHit& hit) {
    hit = RayHit{};
    NearestHit callback(request, hit);
    world.rayTest(request.from, request.to, callback);
    return hit.collider != nullptr;
}

} // namespace rt::bullet
