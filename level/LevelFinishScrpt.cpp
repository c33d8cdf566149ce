#include "level/LevelFinishScrpt.h"

#include "audio/SetOffAllAudio.h"
#include "common/LevelArrays.h"
#include "level/BodyTrigger.h"
#include "level/CoinAder.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Animator.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {
constexpr float kFinishTimeScale = 0.25f;
constexpr float kCompletionDelay = 0.52f;  // game time: 2.08 s of real time at the finish scale
}  // namespace

void LevelFinishScrpt::describe(rt::ClassBuilder<LevelFinishScrpt>& c) {
    using L = LevelFinishScrpt;
    c.field("TouchControlsOff", &L::TouchControlsOff)
        .field("Bike", &L::Bike)
        .field("GameCom", &L::GameCom)
        .field("GamplayPenal", &L::GamplayPenal)
        .field("maxPar", &L::maxPar)
        .field("AudioClapping", &L::AudioClapping);
    c.method("OffCelebPref", &L::OffCelebPref)
        .method("CallCompl", &L::CallCompl)
        .method("AfterGameCom", &L::AfterGameCom);
    c.crossScene("ChangeAngle", &LevelFinishScrpt::ChangeAngle);
}

void LevelFinishScrpt::start() {
    ChangeAngle = false;
    rt::World& w = world();
    Bike = w.find("body");
    GamplayPenal = w.find("GamePlayPanel");
    TouchControlsOff = w.find("TouchControlsCanvas");
    level::setActive(AudioClapping, false);
    // The scene gives at least two effects; fewer must not leave the finish without its two.
    if (maxPar.size() < 2) maxPar.resize(2);
    maxPar[0] = w.find("CelbOne");
    maxPar[1] = w.find("CelbTwo");
    invoke(&LevelFinishScrpt::OffCelebPref, 2.0f);
}

// The effects start active so that they can be found by name; they stay hidden until the finish.
void LevelFinishScrpt::OffCelebPref() {
    level::setActive(maxPar[0], false);
    level::setActive(maxPar[1], false);
}

void LevelFinishScrpt::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag("Player") || Motorcycle_Controller::crash) return;
    level::setActive(AudioClapping, true);
    LevelSelectionNewWorking::LevelIs += 1;
    rt::PreferenceStore& prefs = world().prefs();
    if (prefs.getInt(keys::unlockstatus, 0) < LevelSelectionNewWorking::LevelIs) {
        prefs.setInt(keys::unlockstatus, LevelSelectionNewWorking::LevelIs);
    }
    world().time().timeScale = kFinishTimeScale;
    setCelebrationActive(true);
    ChangeAngle = true;
    playFinishAnimation();
    invoke(&LevelFinishScrpt::CallCompl, kCompletionDelay);
    prefs.setInt(keys::TotalCoins, prefs.getInt(keys::TotalCoins, 0) + CoinAder::CoinAdding);
    // The finish is decided here: a crash later in the celebration (the rider's body reaching
    // the ramp after the wheels crossed the line) plays its effects but opens no fail panel.
    BodyTrigger::finish = true;
}

// The time scale stays at the finish value; the completion panel's buttons load the next scene.
void LevelFinishScrpt::CallCompl() {
    level::setActive(TouchControlsOff, false);
    level::setActive(GameCom, true);
    level::setActive(GamplayPenal, false);
    setCelebrationActive(false);
    SetOffAllAudio::AudioBool = true;
}

void LevelFinishScrpt::onTriggerExit(rt::Collider& other) {
    if (!other.object().compareTag("CoinCollecter") || Motorcycle_Controller::crash || !Bike) return;
    if (auto* body = Bike->getComponent<rt::RigidBody>()) body->setKinematic(true);
}

void LevelFinishScrpt::AfterGameCom() { ChangeAngle = true; }

// The finish's own animation is held until the finish: its event (AfterGameCom, with the
// completion panel) must not swing the camera while the level is still being ridden.
void LevelFinishScrpt::playFinishAnimation() {
    if (auto* animation = object().getComponent<rt::Animator>()) animation->setEnabled(true);
}

void LevelFinishScrpt::setCelebrationActive(bool active) {
    for (const auto& effect : maxPar) level::setActive(effect, active);
}

RT_REGISTER_COMPONENT(LevelFinishScrpt)
