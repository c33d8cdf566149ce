/*
 * Picks the main camera by tag and turns screen points into world rays using the camera's field of
 * view and transform.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace rt {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
}

Camera* Camera::main(World& world) {
    for (SceneObject* object : world.findAllWithTag("MainCamera")) {
        for (Camera* camera : object->getComponents<Camera>()) {
            if (camera->enabled()) return camera;
        }
    }
    return nullptr;
}

Ray Camera::screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) / 2.0f);
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    // Pixel (200, 150) of 800 by 600 becomes (-0.5, -0.5). The lower bound of 1 prevents division
    // by a zero size.
    const Vec2 centred = screenPoint / glm::max(screenSize, Vec2(1.0f)) * 2.0f - 1.0f;  // -1 to 1 across
    const Vec3 view = glm::normalize(Vec3(centred.x * tanHalf * aspect, centred.y * tanHalf, 1.0f));
    const Vec3 direction = transform().rotation() * view;
    // A slanted ray travels further to reach the near plane: with nearClip 0.3 and view.z 0.5 it
    // starts 0.6 along.
    return {transform().position() + direction * (nearClip / view.z), direction};
}

RT_REGISTER_COMPONENT(Camera)

}  // namespace rt
