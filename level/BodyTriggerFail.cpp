/*
 * Damaging contacts only lower `health`; two repeating checks turn spent health or a run-out
 * countdown into a failure, so a fail sequence begins up to about 0.5 s after its cause. Both
 * checks and the finish branch of the trigger go through failsBy, which fixes the first outcome
 * for the life of the component. A time failure runs the FailPnl routine, a health failure goes
 * through loading and then levelFailPnl, and both end by setting `SetOffAllAudio::AudioBool` and
 * showing `LevelFailCall`.
 */
#include "level/BodyTriggerFail.h"

#include "audio/SetOffAllAudio.h"
#include "common/LevelArrays.h"
#include "level/BodyTrigger.h"
#include "level/TimerScript.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "services/um_AdsController.h"

namespace {

constexpr float kCheckDelay = 0.5f;  // first run and interval of both checks
constexpr float kWheelPush = 0.12f;
constexpr float kLastSecond = 1.0f;
constexpr float kPanelAfterTimeUp = 1.0f;
constexpr float kLoadingAfterCrash = 2.0f;
constexpr float kPanelAfterLoading = 2.0f;

}  // namespace

void BodyTriggerFail::describe(rt::ClassBuilder<BodyTriggerFail>& c) {
    using B = BodyTriggerFail;
    c.field("Health", &B::Health)
        .field("Demage", &B::Demage)
        .field("health", &B::health)
        .field("LevelFailCall", &B::LevelFailCall)
        .field("WheelsRbActive", &B::WheelsRbActive)
        .field("BlastAudio", &B::BlastAudio)
        .field("FireOn", &B::FireOn)
        .field("Loading_fail", &B::Loading_fail)
        .field("isLevelFailed", &B::isLevelFailed);
    c.method("FailPnlForTime", &B::FailPnlForTime)
        .method("CallFail", &B::CallFail)
        .method("loading", &B::loading)
        .method("levelFailPnl", &B::levelFailPnl)
        .routine("FailPnl", &B::FailPnl);
    c.crossScene("finish", &BodyTriggerFail::finish).crossScene("instance", &BodyTriggerFail::instance);
}

void BodyTriggerFail::start() {
    instance = this;
    // The list is rebuilt from the objects tagged "Wheels", so entries set through the field are
    // dropped.
    WheelsRbActive.clear();
    for (rt::SceneObject* wheel : world().findAllWithTag("Wheels")) WheelsRbActive.emplace_back(wheel);
    invokeRepeating(&BodyTriggerFail::FailPnlForTime, kCheckDelay, kCheckDelay);
    invokeRepeating(&BodyTriggerFail::CallFail, kCheckDelay, kCheckDelay);
}

// A level fails one way: when the time has run out, the wheels thrown off may still hit the body
// and take the health below 0, and the health's fail sequence would then lay its loading overlay
// over the fail panel (and ask for a second ad) while the player reaches for Retry.
bool BodyTriggerFail::failsBy(FailCause cause) {
    if (failCause_ == FailCause::None) failCause_ = cause;
    return failCause_ == cause;
}

// Tests the conditions themselves, because a check may not have recorded the cause yet. `Finished`
// comes first, so a countdown that runs down after the finish is no loss.
bool BodyTriggerFail::levelLost() const {
    if (failCause_ == FailCause::Finished) return false;
    return isLevelFailed || health < 0.0f || TimerScript::timeLeft <= kLastSecond;
}

void BodyTriggerFail::onTriggerEnter(rt::Collider& other) {
    const rt::SceneObject& touched = other.object();
    if (touched.compareTag("Finish")) {
        // A level already lost stays lost: no completion over its fail panel.
        if (levelLost() || !failsBy(FailCause::Finished)) return;
        rt::Log::info("Tag Of Object: " + touched.tag());
        finish = true;
        return;
    }
    if (touched.compareTag("ParticalCol") || touched.compareTag("Coin")) return;
    // With the default values health goes 1.0, 0.7, 0.4, 0.1, -0.2, so the fourth contact is the
    // one that fails the level; below 0, further contacts take nothing more.
    if (health > 0.0f) {
        health -= Demage;
        if (Health) Health->setFillAmount(health);
    }
    rt::Log::info("Name Of Object: ", touched.name());
}

void BodyTriggerFail::wreck() {
    if (levelLost() || failCause_ == FailCause::Finished) return;
    // CallFail needs health strictly below 0, so a value of 0 would not start the fail sequence.
    health = -1.0f;
    if (Health) Health->setFillAmount(0.0f);
}

void BodyTriggerFail::scatterWheels() {
    for (const auto& wheel : WheelsRbActive) {
        if (wheel) level::throwOffWheel(*wheel, kWheelPush, !wheelsHaveCrashColliders_);
        level::setActive(BlastAudio, true);
        level::setActive(FireOn, true);
    }
    wheelsHaveCrashColliders_ = true;
}

void BodyTriggerFail::FailPnlForTime() {
    if (TimerScript::timeLeft > kLastSecond || failCause_ == FailCause::Finished) return;
    // Scattering comes before the cause is settled: a countdown that runs out after a health
    // failure still pushes the wheels, but starts no second panel.
    scatterWheels();
    if (!failsBy(FailCause::Time)) return;
    startRoutine(FailPnl(), "FailPnl");
}

rt::Routine BodyTriggerFail::FailPnl() {
    co_await rt::WaitSeconds{kPanelAfterTimeUp};
    SetOffAllAudio::AudioBool = true;
    level::setActive(LevelFailCall, true);
}

void BodyTriggerFail::CallFail() {
    if (health >= 0.0f || failCause_ == FailCause::Finished) return;
    scatterWheels();
    if (!failsBy(FailCause::Health)) return;
    // Queued again at each check while health stays below 0, so several calls are waiting when the
    // first one runs; `isLevelFailed` turns the later ones away.
    invoke(&BodyTriggerFail::loading, kLoadingAfterCrash);
}

void BodyTriggerFail::loading() {
    if (isLevelFailed) return;
    if (um_AdsController* ads = um_AdsController::Instance.get()) {
        ads->HideBanner();
        ads->LoadingAds();
    }
    level::setActive(Loading_fail, true);
    invoke(&BodyTriggerFail::levelFailPnl, kPanelAfterLoading);
    isLevelFailed = true;
}

void BodyTriggerFail::levelFailPnl() {
    rt::Log::info("In this Sec");
    SetOffAllAudio::AudioBool = true;
    level::setActive(Loading_fail, false);
    level::setActive(LevelFailCall, true);
    if (um_AdsController* ads = um_AdsController::Instance.get()) {
        ads->HideBanner();
        ads->LevelFailed();
    }
}

RT_REGISTER_COMPONENT(BodyTriggerFail)
