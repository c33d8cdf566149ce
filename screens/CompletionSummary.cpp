#include "screens/CompletionSummary.h"

#include <cstdio>

#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/TimerScript.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/LevelInPlay.h"

void CompletionSummary::describe(rt::ClassBuilder<CompletionSummary>& c) {
    c.field("coins", &CompletionSummary::coins)
        .field("time", &CompletionSummary::time)
        .field("panel", &CompletionSummary::panel);
}

// The level as the scene starts it (the finish advances the index before the panel opens).
void CompletionSummary::start() {
    const LevelInPlay played = levelInPlay(world());
    mode_ = played.mode;
    level_ = played.level;
}

void CompletionSummary::keepBestTime() {
    kept_ = true;
    if (mode_.empty()) return;
    rt::PreferenceStore& prefs = world().prefs();
    const std::string key = keys::bestTime(mode_, level_);
    if (!prefs.hasKey(key) || seconds_ < prefs.getFloat(key, 0.0f)) prefs.setFloat(key, seconds_);
}

std::string CompletionSummary::timeText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

// A car level runs while its countdown does; a bike level until its finish.
bool CompletionSummary::inPlay() const {
    if (BodyTriggerFail::instance) return TimerScript::ReturnFromUpdate && !BodyTriggerFail::finish;
    return !BodyTrigger::finish;
}

// The labels are written only while the panel shows them, so a frame of play builds no strings.
void CompletionSummary::update() {
    if (inPlay()) seconds_ += world().time().deltaTime;
    if (!panel || !panel->activeInHierarchy()) return;
    if (!kept_) keepBestTime();
    if (coins) coins->text = std::to_string(CoinAder::CoinAdding);
    if (time) time->text = timeText(seconds_);
}

RT_REGISTER_COMPONENT(CompletionSummary)
