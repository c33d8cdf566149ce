/*
 * Registers the marker's class so that scenes can name it.
 */
#include "vehicles/DirtParticals.h"

#include "platform/core/Registration.h"

RT_REGISTER_COMPONENT(DirtParticals)
