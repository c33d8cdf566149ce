#include "platform/render/Camera.h"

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

RT_REGISTER_COMPONENT(Camera)

}  // namespace rt
