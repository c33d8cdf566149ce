/*
 * Restores the fixed step read in start together with a time scale of 1; start must run before
 * DoOne, since the stored step is 0 until then.
 */
#include "level/TimeManagerScript.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void TimeManagerScript::describe(rt::ClassBuilder<TimeManagerScript>& c) {
    c.method("DoOne", &TimeManagerScript::DoOne).method("DoSlowMotiong", &TimeManagerScript::DoSlowMotiong);
}

void TimeManagerScript::start() { FixedTimeBefore = world().time().fixedDeltaTime; }

void TimeManagerScript::DoOne() {
    rt::Time& time = world().time();
    time.fixedDeltaTime = FixedTimeBefore;
    time.timeScale = 1.0f;
}

RT_REGISTER_COMPONENT(TimeManagerScript)
