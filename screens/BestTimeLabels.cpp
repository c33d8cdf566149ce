/*
 * Goes through the level buttons once, in start(), and rewrites the caption of each that has a
 * saved time; a time saved afterwards does not change a caption already written.
 */
#include "screens/BestTimeLabels.h"

#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/CompletionSummary.h"

namespace {
constexpr int kTwoLineFontSize = 28;  // the number and the time fit the button together
}

void BestTimeLabels::describe(rt::ClassBuilder<BestTimeLabels>& c) {
    c.field("mode", &BestTimeLabels::mode).field("levels", &BestTimeLabels::levels);
}

void BestTimeLabels::start() {
    const rt::PreferenceStore& prefs = world().prefs();
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string key = keys::bestTime(mode, static_cast<int>(i));
        // No key means no saved time: the button keeps its caption and font size, and the 0.0f
        // default below is not shown as a time.
        if (!levels[i] || !prefs.hasKey(key)) continue;
        rt::Transform* caption = levels[i]->transform().find("Label");
        rt::Text* label = caption ? caption->object().getComponent<rt::Text>() : nullptr;
        if (!label) continue;
        // Keys count levels from 0 and captions from 1: index 4 reads "5" above its time.
        label->text = std::to_string(i + 1) + "\n" + CompletionSummary::timeText(prefs.getFloat(key, 0.0f));
        label->fontSize = kTwoLineFontSize;
    }
}

RT_REGISTER_COMPONENT(BestTimeLabels)
