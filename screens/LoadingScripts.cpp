#include "screens/LoadingScripts.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

void LoadingScripts::describe(rt::ClassBuilder<LoadingScripts>& c) {
    c.field("fadeInTime", &LoadingScripts::fadeInTime);
    c.method("OffLoadingInStart", &LoadingScripts::OffLoadingInStart);
}

// The time scale goes back to 1 first: a scene loaded from a paused one would otherwise keep the
// overlay up for good.
void LoadingScripts::start() {
    world().audio().listenerVolume = 0.0f;
    world().time().timeScale = 1.0f;
    invoke(&LoadingScripts::OffLoadingInStart, fadeInTime);
}

void LoadingScripts::OffLoadingInStart() {
    object().setActive(false);
    world().audio().listenerVolume = 1.0f;
}

RT_REGISTER_COMPONENT(LoadingScripts)
