/*
 * Decides from trigger contacts whether the ride ended at the finish or in a crash, and runs what
 * follows. Start-up fills the references by tag and name, hides the texts and builds the crash
 * sounds. A contact at the finish takes control away and locks the rear wheel; a crash throws the
 * wheels off, plays the sounds and schedules the fail panel through delayed calls.
 * Motorcycle_Controller::crash and `finish` determine which of these steps are still open.
 */
#include "level/BodyTrigger.h"

#include "audio/SetOffAllAudio.h"
#include "common/LevelArrays.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"
#include "persistence/SavedKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/CanvesHandling.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

constexpr float kFailPanelDelay = 1.4f;         // from the crash to the fail panel
constexpr float kCheckpointButtonDelay = 1.4f;  // from the fail panel to the checkpoint button
constexpr float kWheelPush = 1.0f;

}  // namespace

namespace level {

// A rigid body already on the wheel is reused, otherwise one is added. The impulse is the push
// times the frame time: a push of 1 in a 0.02 s frame gives 0.02 along the wheel's forward axis.
void throwOffWheel(rt::SceneObject& wheel, float push, bool addCollider) {
    if (addCollider) wheel.addComponent<rt::SphereCollider>();
    rt::RigidBody* body = wheel.getComponent<rt::RigidBody>();
    if (!body) body = &wheel.addComponent<rt::RigidBody>();
    body->addForce(wheel.transform().forward() * push * wheel.world().time().deltaTime, rt::ForceMode::Impulse);
    wheel.transform().setParent(nullptr);
    // A wheel held to its fork by a joint would stay on however it is parented.
    for (rt::Joint* axle : wheel.getComponents<rt::Joint>()) wheel.world().destroy(*axle);
}

}  // namespace level

void BodyTrigger::describe(rt::ClassBuilder<BodyTrigger>& c) {
    using B = BodyTrigger;
    c.field("WheelsRbActive", &B::WheelsRbActive)
        .field("BlastAudio", &B::BlastAudio)
        .field("FireOn", &B::FireOn)
        .field("TouchControlsOff", &B::TouchControlsOff)
        .field("GameFail", &B::GameFail)
        .field("ButonForCKPT", &B::ButonForCKPT)
        .field("GamePlay", &B::GamePlay)
        .field("GetIt", &B::GetIt)
        .field("bonesCrackSound", &B::bonesCrackSound)
        .field("hitSound", &B::hitSound)
        .field("oohCrowdSound", &B::oohCrowdSound)
        .field("bonesCrackSC", &B::bonesCrackSC)
        .field("hitSC", &B::hitSC)
        .field("oohCrowdSC", &B::oohCrowdSC)
        .field("winText", &B::winText)
        .field("crashText", &B::crashText)
        .field("winTextColor", &B::winTextColor)
        .field("crashTextColor", &B::crashTextColor);
    c.method("Failpnl", &B::Failpnl).method("FailpnlTwoSec", &B::FailpnlTwoSec).method("CechkButn", &B::CechkButn);
    c.crossScene("finish", &BodyTrigger::finish);
}

void BodyTrigger::awake() { level::setActive(FireOn, false); }

void BodyTrigger::start() {
    findSceneObjects();
    // The flag is cross-scene state; left true from an earlier level, it would keep crashBike()
    // from scheduling the fail panel.
    finish = false;
    hideAndColourTexts();
    keepClearOfParent();
    addCrashSounds();
}

void BodyTrigger::findSceneObjects() {
    rt::World& w = world();
    WheelsRbActive.clear();
    for (rt::SceneObject* wheel : w.findAllWithTag("Wheels")) WheelsRbActive.emplace_back(wheel);
    // A name that is not found leaves its reference empty, which the later uses allow for by a
    // test or through level::setActive.
    TouchControlsOff = w.find("TouchControlsCanvas");
    GetIt = w.find("Rinkord Ragdoll");
    GamePlay = w.find("GamePlayPanel");
    GameFail = w.find("LevelFail");
    ButonForCKPT = w.find("CheckPointBtn");
}

void BodyTrigger::hideAndColourTexts() {
    auto textOf = [this](const char* name) -> rt::Text* {
        rt::SceneObject* o = world().find(name);
        return o ? o->getComponent<rt::Text>() : nullptr;
    };
    winText = textOf("win text");
    crashText = textOf("crash text");
    for (auto [text, color] : {std::pair{&winText, winTextColor}, std::pair{&crashText, crashTextColor}}) {
        if (!*text) continue;
        (*text)->setEnabled(false);
        (*text)->color = color;
    }
}

void BodyTrigger::keepClearOfParent() {
    rt::Collider* own = object().getComponent<rt::Collider>();
    rt::SceneObject* parent = object().parent();
    rt::Collider* parents = parent ? parent->getComponent<rt::Collider>() : nullptr;
    // onTriggerEnter() takes an untagged contact for a crash, so touching the parent's own
    // collider must not count.
    if (own && parents) world().physics().ignoreCollision(*own, *parents);
}

void BodyTrigger::addCrashSounds() {
    for (auto [source, clip] : {std::pair{&bonesCrackSC, bonesCrackSound}, std::pair{&hitSC, hitSound},
                                std::pair{&oohCrowdSC, oohCrowdSound}}) {
        auto& added = object().addComponent<rt::AudioSource>();
        added.playOnAwake = false;
        added.linearRolloff = true;
        added.clip = clip;
        *source = &added;
    }
}

// The order matters: the finish counts only while the bike is whole, and checkpoints and coins
// never crash it. Touching the finish after a crash falls through to the crash test and does
// nothing.
void BodyTrigger::onTriggerEnter(rt::Collider& other) {
    const rt::SceneObject& touched = other.object();
    if (touched.compareTag("Finish") && !Motorcycle_Controller::crash) {
        stopAtFinish();
        return;
    }
    if (touched.compareTag("Checkpoint") || touched.compareTag("Coin")) return;
    if (Motorcycle_Controller::crash) return;
    crashBike();
}

void BodyTrigger::stopAtFinish() {
    finish = true;
    Motorcycle_Controller::isControllable = false;
    const auto* bike = transform().root().object().getComponent<Motorcycle_Controller>();
    if (bike && bike->rearWheel) bike->rearWheel->setFreezeRotation(true);
}

void BodyTrigger::crashBike() {
    // Set first, so that further contacts are ignored by onTriggerEnter() and the wheels are
    // thrown off once.
    Motorcycle_Controller::crash = true;
    for (const auto& wheel : WheelsRbActive) {
        if (wheel) level::throwOffWheel(*wheel, kWheelPush, true);
        level::setActive(BlastAudio, true);
    }
    for (const auto* sound : {&bonesCrackSC, &hitSC, &oohCrowdSC}) {
        if (*sound) (*sound)->play();
    }
    if (GetIt) {
        if (auto* rider = GetIt->getComponentInChildren<rt::RigidBody>()) rider->setKinematic(true);
    }
    level::setActive(FireOn, true);
    // A crash after the finish still has its wheels, sounds and fire, but brings no fail panel and
    // banks no coins.
    if (finish) return;
    // With a checkpoint reached, the button is hidden now and decided on by CechkButn() 1.4 + 1.4
    // = 2.8 s after the crash; without one, FailpnlTwoSec() hides it along with the play panel.
    if (Checkpoint::lastPoint) {
        level::setActive(ButonForCKPT, false);
        invoke(&BodyTrigger::Failpnl, kFailPanelDelay);
    } else {
        invoke(&BodyTrigger::FailpnlTwoSec, kFailPanelDelay);
    }
}

void BodyTrigger::Failpnl() {
    showFailPanel();
    level::setActive(GamePlay, false);
    bankCoinsAndMute();
    invoke(&BodyTrigger::CechkButn, kCheckpointButtonDelay);
}

void BodyTrigger::FailpnlTwoSec() {
    showFailPanel();
    bankCoinsAndMute();
    level::setActive(ButonForCKPT, false);
    level::setActive(GamePlay, false);
}

// The panel is never switched off; it is hidden by a tiny scale, so growing it shows it.
void BodyTrigger::showFailPanel() {
    level::setActive(TouchControlsOff, false);
    // Adds 1 to each axis, so a scale of 0.001 becomes 1.001. A second call without shrinking it
    // between would give 2.001.
    if (GameFail) GameFail->transform().setLocalScale(GameFail->transform().localScale() + rt::Vec3(1.0f));
}

void BodyTrigger::bankCoinsAndMute() {
    rt::PreferenceStore& prefs = world().prefs();
    // Adds to the saved total instead of replacing it: 120 saved and 30 collected make 150.
    prefs.setInt(keys::TotalCoins, prefs.getInt(keys::TotalCoins) + CoinAder::CoinAdding);
    SetOffAllAudio::AudioBool = true;
}

// Counts of 0 and 1 show the button; from 2 on it stays hidden.
void BodyTrigger::CechkButn() { level::setActive(ButonForCKPT, CanvesHandling::CountCheckPointClick <= 1); }

RT_REGISTER_COMPONENT(BodyTrigger)
