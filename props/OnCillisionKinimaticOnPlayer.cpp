/*
 * Passes collisions that props::touchedByPlayer accepts on to props::freezeTouchingBody, keeping
 * no state of its own between hits.
 */
#include "props/OnCillisionKinimaticOnPlayer.h"

#include "platform/core/Registration.h"
#include "props/PropContact.h"

void OnCillisionKinimaticOnPlayer::describe(rt::ClassBuilder<OnCillisionKinimaticOnPlayer>&) {}

void OnCillisionKinimaticOnPlayer::onCollisionEnter(const rt::Collision& collision) {
    if (props::touchedByPlayer(collision)) props::freezeTouchingBody(collision);
}

RT_REGISTER_COMPONENT(OnCillisionKinimaticOnPlayer)
