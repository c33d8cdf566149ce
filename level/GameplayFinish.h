#pragma once
// The finish line of a coin-store level: the first touch of the vehicle (tagged "Player") before
// the time is up completes the level. The countdown stops, the car brakes and the touch controls
// go; the completion panel shows the coins of the attempt, which are added to "coins", and
// "UnlockLevels" rises to open the next level. "Next" shows only while there is a next level.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class GameplayLevelSetup;
class TimeCounter;

namespace rt {
class Text;
}

class GameplayFinish : public rt::Component {
public:
    rt::Ref<GameplayLevelSetup> Setup;
    rt::Ref<TimeCounter> Timer;
    rt::Ref<rt::SceneObject> CompletePanel;
    rt::Ref<rt::SceneObject> NextButton;
    rt::Ref<rt::SceneObject> Controls;  // the touch controls overlay
    rt::Ref<rt::Text> CoinsText;

    void onTriggerEnter(rt::Collider& other) override;

    void Complete();
    bool completed() const { return completed_; }

    static void describe(rt::ClassBuilder<GameplayFinish>& c);

private:
    bool timeIsUp() const;
    void stopVehicle() const;
    void creditProgress(int level) const;

    bool completed_ = false;
};
