/*
 * Every collision calls props::addBodyOnce on this object, with no check on what touched it.
 */
#include "props/OnCollisionAddRB.h"

#include "platform/core/Registration.h"
#include "props/PropContact.h"

void OnCollisionAddRB::describe(rt::ClassBuilder<OnCollisionAddRB>&) {}

void OnCollisionAddRB::onCollisionEnter(const rt::Collision&) { props::addBodyOnce(object()); }

RT_REGISTER_COMPONENT(OnCollisionAddRB)
