/*
 * Registers Renderer as a component and describes its material field.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Registration.h"

namespace rt {

void Renderer::describe(ClassBuilder<Renderer>& c) { c.field("material", &Renderer::material); }

RT_REGISTER_COMPONENT(Renderer)

}  // namespace rt
