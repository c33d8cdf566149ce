/*
 * Counts minutes and seconds down to zero and then ends the attempt. StartTime launches a routine
 * that waits a second and calls CountDown, which takes one second off and launches the next wait,
 * so the chain lasts only while each tick renews it. The text is rebuilt from the two fields on
 * every update, so changes made from outside show without a further call.
 */
#include "level/TimeCounter.h"

#include "audio/SoundManager.h"
#include "persistence/SavedKeys.h"
#include "platform/core/NumberText.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

void TimeCounter::describe(rt::ClassBuilder<TimeCounter>& c) {
    c.field("TimerText", &TimeCounter::TimerText)
        .field("totalcoins", &TimeCounter::totalcoins)
        .field("Minutes", &TimeCounter::Minutes)
        .field("Seconds", &TimeCounter::Seconds)
        .field("timeup", &TimeCounter::timeup);
    c.method("StartTime", &TimeCounter::StartTime)
        .method("CountDown", &TimeCounter::CountDown)
        .method("MinusMinute", &TimeCounter::MinusMinute)
        .method("MinusSeconds", &TimeCounter::MinusSeconds)
        .method("StopTimer", &TimeCounter::StopTimer);
}

std::string TimeCounter::label(float minutes, float seconds) {
    // A fractional value between 9 and 10 takes ":" like 10 and above.
    const char* separator = seconds > 9.0f ? ":" : ":0";
    return rt::shortestText(minutes) + separator + rt::shortestText(seconds);
}

void TimeCounter::start() { check = true; }

void TimeCounter::update() {
    if (TimerText) TimerText->text = label(Minutes, Seconds);
}

// Call it once per countdown: a second call would run a second chain beside the first, and two
// seconds would go at each step.
void TimeCounter::StartTime() { startRoutine(waitASecondThenCountDown()); }

rt::Routine TimeCounter::waitASecondThenCountDown() {
    co_await rt::WaitSeconds{1.0f};
    CountDown();
}

void TimeCounter::CountDown() {
    // Returning here ends the chain; setting check again does not revive it without a new
    // StartTime.
    if (!check) return;
    // A counter with nothing left (set as 0:00, zeroed by StopTimer while a tick was waiting, or
    // pushed below zero) stops without the time-up reward instead of rolling into negative minutes.
    if (!hasTimeLeft()) {
        StopTimer();
        return;
    }
    // Borrows a minute: 2:00 becomes 1 and 60, and the step below makes it 1:59 in the same tick,
    // so 60 is not left for the label.
    if (Seconds <= 0.0f) {
        Minutes -= 1.0f;
        Seconds = 60.0f;
    }
    if (Minutes >= 0.0f) Seconds -= 1.0f;
    // From 0:01 the step reaches 0:00, both tests fail and the time runs out in this tick.
    if (Minutes > 0.0f || Seconds > 0.0f) {
        startRoutine(waitASecondThenCountDown());
        return;
    }
    timeRunsOut();
}

bool TimeCounter::hasTimeLeft() const { return Minutes >= 0.0f && (Minutes > 0.0f || Seconds > 0.0f); }

void TimeCounter::timeRunsOut() {
    ranOut_ = true;
    // GameplayFinish reads this object's active state to refuse a finish after the time is up.
    if (timeup) timeup->setActive(true);
    rt::PreferenceStore& prefs = world().prefs();
    prefs.setInt(keys::coins, prefs.getInt(keys::coins) + prefs.getInt(keys::setcoin));
    if (totalcoins) totalcoins->text = std::to_string(prefs.getInt(keys::coins));
    tempgameobject = world().find("All Audio Sources");
    if (tempgameobject) tempgameobject->setActive(false);
    Minutes = 0.0f;
    Seconds = 0.0f;
    // Freezes game time; nothing in this class sets the scale back.
    world().time().timeScale = 0.0f;
    if (SoundManager* music = SoundManager::Instance.get()) music->StopGamePlaySound();
}

void TimeCounter::MinusMinute() { Minutes -= 1.0f; }
void TimeCounter::MinusSeconds() { Seconds -= 1.0f; }
// Only clears the fields; a waiting tick then finds no time left and ends the chain.
void TimeCounter::StopTimer() {
    Minutes = 0.0f;
    Seconds = 0.0f;
}

RT_REGISTER_COMPONENT(TimeCounter)
