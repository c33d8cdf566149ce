#include "level/TimerScript.h"

#include "level/BodyTriggerFail.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

void TimerScript::describe(rt::ClassBuilder<TimerScript>& c) {
    c.field("text", &TimerScript::text);
    c.crossScene("timeLeft", &TimerScript::timeLeft).crossScene("ReturnFromUpdate", &TimerScript::ReturnFromUpdate);
}

std::string TimerScript::label(float seconds) { return std::to_string(rt::roundToInt(seconds)); }

void TimerScript::start() {
    rt::SceneObject* warning = world().findWithTag("TensecAudio");
    TenSec = warning ? warning->getComponent<rt::AudioSource>() : nullptr;
    ReturnFromUpdate = false;
    tensec = false;
}

void TimerScript::update() {
    if (!ReturnFromUpdate) return;
    const float dt = world().time().deltaTime;
    if (timeLeft <= 1.0f) {
        // The fail check of the level sees the time run out; the label keeps its last number.
        timeLeft -= dt;
        ReturnFromUpdate = false;
        return;
    }
    timeLeft -= dt;
    if (text) text->text = label(timeLeft);
    warnOnceAtTenSeconds();
    // Only a frame longer than a second gets here before the check above stops the countdown.
    if (timeLeft <= 0.0f) {
        if (BodyTriggerFail* fail = BodyTriggerFail::instance.get()) fail->invoke("CallFail", 0.01f);
    }
}

void TimerScript::warnOnceAtTenSeconds() {
    if (timeLeft > 10.7f || tensec) return;
    tensec = true;
    rt::Log::info("TenSec: True");
    if (TenSec) TenSec->play();
}

RT_REGISTER_COMPONENT(TimerScript)
