/*
 * Registers a component whose describe publishes no fields or methods.
 */
#include "services/Levelfail_ads.h"

#include "platform/core/Registration.h"

RT_REGISTER_COMPONENT(Levelfail_ads)
