/*
 * Hands each source's event to the output, if one is set, and then to the journal, if it is kept.
 * It also finds the listener through the main camera.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace rt {

void AudioSystem::record(const AudioSource& source, AudioEvent event, const AudioClip* clip) {
    // The output gets the event before the names are filled in, so it must use `source` and `clip`
    // instead.
    if (output_) output_->event(source, event, clip);
    if (!keepJournal_) return;
    event.object = source.object().name();
    event.clip = clip ? clip->path() : "";
    events_.push_back(std::move(event));
}

std::optional<Vec3> AudioSystem::listenerPosition() const {
    const Camera* camera = Camera::main(world_);
    if (!camera) return std::nullopt;
    return camera->transform().position();
}

}  // namespace rt
