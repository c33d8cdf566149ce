#pragma once
// The start countdown of the car levels: holds the cars still while the seconds count down,
// releases them, then starts the level countdown and switches its own object off.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Text;
}

class CountDown : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Car1, Car2, Car3, Car4, Car5;
    float timeLeft = 3.7f;
    rt::Ref<rt::Text> text;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<CountDown>& c);

private:
    void setCarsDrivable(bool drivable);
};
