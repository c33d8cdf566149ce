#pragma once
// The global mute of the gameplay scenes: while `AudioBool` is up the listener is silent. The
// volume is written every frame, so it overrides any other listener volume within one frame.
// Cross-scene state of this class: `AudioBool` keeps its value across scene loads for the run.
#include "platform/core/Component.h"

class SetOffAllAudio : public rt::Component {
public:
    static inline bool AudioBool = false;  // global mute: the listener volume is 0 while it is true

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<SetOffAllAudio>& c) { c.crossScene("AudioBool", &SetOffAllAudio::AudioBool); }
};
