/*
 * Reacts to the moment of contact by handing the vehicle's body to the shared freeze helper; other
 * objects are ignored.
 */
#include "props/StopPlayer.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "props/PropContact.h"

void StopPlayer::describe(rt::ClassBuilder<StopPlayer>&) {}

void StopPlayer::onCollisionEnter(const rt::Collision& collision) {
    // Passing this test also guarantees a non-null object for the log line.
    if (!props::touchedByPlayer(collision)) return;
    rt::Log::info("Kainimatic : " + collision.object->name());
    props::freezeTouchingBody(collision);
}

RT_REGISTER_COMPONENT(StopPlayer)
