#pragma once
// A scene's own music on the audio source of its object (playOnAwake off): it starts when the
// scene starts, unless the sound manager that outlives scene loads already plays music, so a
// scene reached from the menu does not lay a second copy of the same tune over it.
#include "platform/core/Component.h"

class SceneMusic : public rt::Component {
public:
    void start() override;

    static void describe(rt::ClassBuilder<SceneMusic>&) {}
};
