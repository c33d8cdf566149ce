/*
 * Registers the component with an empty description: no fields, no methods.
 */
#include "props/ChangeMeterial.h"

#include "platform/core/Registration.h"

void ChangeMeterial::describe(rt::ClassBuilder<ChangeMeterial>&) {}

RT_REGISTER_COMPONENT(ChangeMeterial)
