#pragma once
// The level countdown in seconds. Cross-scene state of this class: the static fields keep their
// values across scene loads for the whole run.
#include <string>

#include "platform/core/Component.h"

namespace rt {
class AudioSource;
class Text;
}  // namespace rt

class TimerScript : public rt::Component {
public:
    static inline float timeLeft = 90.0f;         // seconds left on the level countdown
    static inline bool ReturnFromUpdate = false;  // the level countdown is running

    rt::Ref<rt::AudioSource> TenSec;
    bool tensec = false;
    rt::Ref<rt::Text> text;

    void start() override;
    void update() override;

    // Seconds as the countdown labels show them: rounded half to even, no decimals ("4").
    static std::string label(float seconds);

    static void describe(rt::ClassBuilder<TimerScript>& c);

private:
    void warnOnceAtTenSeconds();
};
