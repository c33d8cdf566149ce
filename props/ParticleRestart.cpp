/*
 * Looks up the particle system and the audio source separately, so an object with only one of them
 * still has that one played.
 */
#include "props/ParticleRestart.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

void restartParticlesAndSound(rt::SceneObject& object) {
    if (auto* particles = object.getComponent<rt::ParticleSystem>()) {
        particles->stop();
        particles->play();
    }
    if (auto* sound = object.getComponent<rt::AudioSource>()) sound->play();
}
