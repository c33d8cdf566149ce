/*
 * Registers the SceneView component, whose description lists no fields, not even colour.
 */
#include "platform/ui/SceneView.h"

#include "platform/core/Registration.h"

namespace rt {

void SceneView::describe(ClassBuilder<SceneView>&) {}

RT_REGISTER_COMPONENT(SceneView)

}  // namespace rt
