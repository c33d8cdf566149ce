/*
 * Passes a press on the object straight to the shared restart helper and keeps no state.
 */
#include "props/TriggerParticlesTouch.h"

#include "platform/core/Registration.h"
#include "props/ParticleRestart.h"

void TriggerParticlesTouch::describe(rt::ClassBuilder<TriggerParticlesTouch>&) {}

void TriggerParticlesTouch::onMouseDown() { restartParticlesAndSound(object()); }

RT_REGISTER_COMPONENT(TriggerParticlesTouch)
