#include "level/LevelComCall.h"

#include <string>

#include "audio/SetOffAllAudio.h"
#include "common/LevelArrays.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/TimerScript.h"
#include "level/levelManagerGamePlay.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/leaderboard/Leaderboard.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "screens/LevelSelectionEnv01.h"
#include "services/um_AdsController.h"

void LevelComCall::describe(rt::ClassBuilder<LevelComCall>& c) {
    c.field("LevelCom", &LevelComCall::LevelCom).field("Loading_comp", &LevelComCall::Loading_comp);
    c.method("CheckComPanl", &LevelComCall::CheckComPanl)
        .method("CallPnlNow", &LevelComCall::CallPnlNow)
        .method("Loading", &LevelComCall::Loading)
        .method("Caling", &LevelComCall::Caling)
        .method("postScore", &LevelComCall::postScore);
}

void LevelComCall::start() {
    ForCom = false;
    invokeRepeating(&LevelComCall::CheckComPanl, 10.0f, 1.0f);
}

void LevelComCall::CheckComPanl() {
    if (!BodyTriggerFail::finish) return;
    // A vehicle that has already lost the level can still roll over the line: that wins nothing,
    // and the flag must not carry the win into the next level either.
    if (const BodyTriggerFail* car = BodyTriggerFail::instance.get(); car && car->levelLost()) {
        BodyTriggerFail::finish = false;
        return;
    }
    rt::PreferenceStore& prefs = world().prefs();
    prefs.setInt(keys::Points, prefs.getInt(keys::Points, 0) + CoinAder::CoinAdding);
    TimerScript::ReturnFromUpdate = false;
    ForCom = true;
    rt::Log::info("Ok OF OY");
    CallPnlNow();
    LevelSelectionEnv01::LevelIsMonster = nextLevelIndex();
    if (prefs.getInt(keys::unlockstatus, 0) < LevelSelectionEnv01::LevelIsMonster) {
        prefs.setInt(keys::unlockstatus, LevelSelectionEnv01::LevelIsMonster);
    }
    BodyTriggerFail::finish = false;
}

// The set-up of the scene has one level root per index. After the last one the index stays on
// it, so "Next" replays that level rather than asking the set-up for one that does not exist,
// and "unlockstatus" never points past the levels.
int LevelComCall::nextLevelIndex() const {
    const int next = LevelSelectionEnv01::LevelIsMonster + 1;
    const levelManager* setUp = world().findObjectOfType<levelManager>(true);
    if (!setUp || setUp->Levels.empty()) return next;
    const int last = static_cast<int>(setUp->Levels.size()) - 1;
    if (next <= last) return next;
    rt::Log::info("LevelComCall: level index " + std::to_string(last) + " is the last level; the index stays there");
    return last;
}

void LevelComCall::CallPnlNow() {
    postScore(world().prefs().getInt(keys::Points, 0));
    if (ForCom) {
        rt::Log::info("Ok");
        invoke(&LevelComCall::Loading, 2.0f);
        ForCom = false;
    }
}

void LevelComCall::Loading() {
    if (um_AdsController* ads = um_AdsController::Instance.get()) ads->LoadingAds();
    level::setActive(Loading_comp, true);
    invoke(&LevelComCall::Caling, 4.0f);
}

void LevelComCall::Caling() {
    level::setActive(Loading_comp, false);
    rt::Log::info("Ok OF");
    SetOffAllAudio::AudioBool = true;
    level::setActive(LevelCom, true);
    if (um_AdsController* ads = um_AdsController::Instance.get()) ads->LevelComplete();
}

// The leaderboard's answer only reaches the log; completion goes on either way.
void LevelComCall::postScore(int score) {
    rt::PlatformServices& services = world().services();
    rt::Leaderboard& leaderboard = services.leaderboard();
    if (!leaderboard.isSignedIn()) return;
    leaderboard.reportScore(score, services.settings().leaderboard.id,
                            [](bool success) { rt::Log::info(success ? "Score post Success" : "Score post Failed"); });
}

RT_REGISTER_COMPONENT(LevelComCall)
