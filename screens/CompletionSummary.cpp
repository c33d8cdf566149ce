#include "screens/CompletionSummary.h"

#include <cstdio>

#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/TimerScript.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

void CompletionSummary::describe(rt::ClassBuilder<CompletionSummary>& c) {
    c.field("coins", &CompletionSummary::coins).field("time", &CompletionSummary::time);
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

void CompletionSummary::update() {
    if (inPlay()) seconds_ += world().time().deltaTime;
    if (coins) coins->text = std::to_string(CoinAder::CoinAdding);
    if (time) time->text = timeText(seconds_);
}

RT_REGISTER_COMPONENT(CompletionSummary)
