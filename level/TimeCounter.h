#pragma once
// A minutes-and-seconds countdown, ticking once a second of game time after StartTime. When it
// runs out it pays the "setcoin" reward into "coins", silences the level and stops time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Text;
}

class TimeCounter : public rt::Component {
public:
    rt::Ref<rt::Text> TimerText;
    rt::Ref<rt::Text> totalcoins;
    float Minutes = 0.0f;
    float Seconds = 0.0f;
    rt::Ref<rt::SceneObject> timeup;
    rt::Ref<rt::SceneObject> tempgameobject;
    bool check = false;

    void start() override;
    void update() override;

    void StartTime();
    void CountDown();
    void MinusMinute();
    void MinusSeconds();
    void StopTimer();

    bool ranOut() const { return ranOut_; }

    // "2:05", "2:45": each number in its shortest decimal form.
    static std::string label(float minutes, float seconds);

    static void describe(rt::ClassBuilder<TimeCounter>& c);

private:
    rt::Routine waitASecondThenCountDown();
    bool hasTimeLeft() const;
    void timeRunsOut();

    bool ranOut_ = false;
};
