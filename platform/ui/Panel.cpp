/*
 * Registers the inherited colour as the panel's one scene-file field.
 */
#include "platform/ui/Panel.h"

#include "platform/core/Registration.h"

namespace rt {

void Panel::describe(ClassBuilder<Panel>& c) { c.field("color", &Graphic::color); }

RT_REGISTER_COMPONENT(Panel)

}  // namespace rt
