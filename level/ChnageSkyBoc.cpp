/*
 * Picks the skybox once, at start, from the mode chosen in CanvesController. With any mode other
 * than the two tested, the scene keeps the skybox it has.
 */
#include "level/ChnageSkyBoc.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "screens/CanvesController.h"

void ChnageSkyBoc::describe(rt::ClassBuilder<ChnageSkyBoc>& c) {
    c.field("One", &ChnageSkyBoc::One).field("Two", &ChnageSkyBoc::Two);
}

void ChnageSkyBoc::start() {
    if (CanvesController::ModeSelection == "Env01") {
        world().renderSettings().skybox = One;
    } else if (CanvesController::ModeSelection == "Env02") {
        world().renderSettings().skybox = Two;
    }
}

RT_REGISTER_COMPONENT(ChnageSkyBoc)
