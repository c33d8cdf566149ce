#pragma once
// What the completion panel tells of the attempt: the coins won and the time the level took.
// The time is the game time the level was in play: on a bike level from its start until the
// finish (through crashes and checkpoint restarts, as the HUD's clock), on a car level while its
// countdown ran, until the finish.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Text;
}

class CompletionSummary : public rt::Component {
public:
    rt::Ref<rt::Text> coins;
    rt::Ref<rt::Text> time;
    rt::Ref<rt::SceneObject> panel;  // the completion panel: when it opens, a best time is kept

    void start() override;
    void update() override;
    float seconds() const { return seconds_; }
    // "42.5 s".
    static std::string timeText(float seconds);

    static void describe(rt::ClassBuilder<CompletionSummary>& c);

private:
    bool inPlay() const;
    void keepBestTime();

    float seconds_ = 0.0f;
    std::string mode_;  // the level panel the level belongs to; empty for free rides
    int level_ = 0;
    bool kept_ = false;
};
