/*
 * Casts a ray from the main camera through a screen point and passes the press to the components
 * of the object it hits.
 */
#include "platform/render/ColliderClicks.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace rt {

bool pressColliderAt(World& world, Vec2 screenPoint) {
    const Camera* camera = Camera::main(world);
    if (!camera) return false;
    const Ray ray = camera->screenPointToRay(screenPoint, world.screenSize());
    RaycastHit hit;
    // The ray already starts on the near plane, so that distance comes off its length.
    if (!world.physics().raycast(ray.origin, ray.direction, camera->farClip - camera->nearClip, hit)) return false;
    if (!hit.collider) return false;
    for (Component* c : hit.collider->object().getComponents<Component>()) {
        // Tested just before each call, so a handler can silence components after it by disabling
        // them.
        if (c->isActiveAndEnabled() && !c->isDestroying()) c->onMouseDown();
    }
    return true;
}

}  // namespace rt
