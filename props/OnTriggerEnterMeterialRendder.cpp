/*
 * Describes one field, `mat`, under its own name and registers the component; no event is handled.
 */
#include "props/OnTriggerEnterMeterialRendder.h"

#include "platform/core/Registration.h"
#include "platform/render/Material.h"

void OnTriggerEnterMeterialRendder::describe(rt::ClassBuilder<OnTriggerEnterMeterialRendder>& c) {
    c.field("mat", &OnTriggerEnterMeterialRendder::mat);
}

RT_REGISTER_COMPONENT(OnTriggerEnterMeterialRendder)
