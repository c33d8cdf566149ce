#include "platform/physics/bullet/RayCast.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace rt::bullet {
namespace {

bool inMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// Bullet rounds a box's edges by its collision margin, so a ray that grazes the edge where two
// boxes meet (a track of platforms) comes back with a normal tilted towards the side (a car's
// suspension took it for a spring pushing the car along the track). A box hit takes the normal of
// the face that meets the ray most squarely among the faces on the tilted normal's side.
btMatrix3x3 worldBasisOf(const ColliderBinding& collider) {
    if (collider.object) return collider.object->getWorldTransform().getBasis();
    const BodyBinding& body = *collider.built.owner;
    const auto found = std::find(body.children.begin(), body.children.end(), &collider);
    const auto& compound = static_cast<const btCompoundShape&>(*body.shape);
    const int child = static_cast<int>(found - body.children.begin());
    return body.body->getWorldTransform().getBasis() * compound.getChildTransform(child).getBasis();
}

btVector3 faceNormal(const RayHit& hit, const btVector3& back) {
    if (hit.collider->built.params.kind != ShapeParams::Kind::Box) return hit.normal;
    const btMatrix3x3 basis = worldBasisOf(*hit.collider);
    btVector3 best = hit.normal;
    float squarest = -1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const btVector3 face = basis.getColumn(axis) * sign;
            if (face.dot(hit.normal) <= 0.0f || face.dot(back) <= squarest) continue;
            squarest = face.dot(back);
            best = face;
        }
    }
    return best;
}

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
        hit_.normal = normalInWorldSpace
                          ? result.m_hitNormalLocal
                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit_.normal.safeNormalize();
        hit_.point = request_.from.lerp(request_.to, result.m_hitFraction);
        return result.m_hitFraction;
    }

private:
    const RayRequest& request_;
    RayHit& hit_;
};

}  // namespace

bool castRay(const btCollisionWorld& world, const RayRequest& request, RayHit& hit) {
    hit = RayHit{};
    NearestHit callback(request, hit);
    world.rayTest(request.from, request.to, callback);
    if (!hit.collider) return false;
    hit.normal = faceNormal(hit, (request.from - request.to).normalized());
    return true;
}

}  // namespace rt::bullet
