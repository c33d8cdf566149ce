#pragma once
// The buttons of the coin-store level's panels: the next level, the same level again, back to
// the level screen. Time up leaves the time scale at 0, so each puts it back to 1 first.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class GameplayPanels : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Loading;

    void OnNext();
    void OnRetry();
    void OnMenu();

    static void describe(rt::ClassBuilder<GameplayPanels>& c);

private:
    void leaveFor(const char* scene);
};
