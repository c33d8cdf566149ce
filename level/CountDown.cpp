#include "level/CountDown.h"

#include "level/TimerScript.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/Text.h"

void CountDown::describe(rt::ClassBuilder<CountDown>& c) {
    c.field("Car1", &CountDown::Car1)
        .field("Car2", &CountDown::Car2)
        .field("Car3", &CountDown::Car3)
        .field("Car4", &CountDown::Car4)
        .field("Car5", &CountDown::Car5)
        .field("timeLeft", &CountDown::timeLeft)
        .field("text", &CountDown::text);
}

void CountDown::start() { setCarsDrivable(false); }

namespace {
constexpr float kReleaseAt = 1.5f;
// Frame times summed in float land a hair above the 1.5 s mark when they should reach it (3.7 s
// less 132 frames of 1/60 s), so one more counting frame comes, whose label would read "1". That
// frame keeps the label as it was; the cars are released after it, as every recorded ride expects.
constexpr float kLabelTolerance = 1e-4f;
}  // namespace

void CountDown::update() {
    const float dt = world().time().deltaTime;
    if (timeLeft > kReleaseAt) {
        const bool lastCountingFrame = timeLeft <= kReleaseAt + kLabelTolerance;
        timeLeft -= dt;
        if (text && !lastCountingFrame) text->text = TimerScript::label(timeLeft);
        return;
    }
    // Released every frame of this phase; the label keeps its last number.
    setCarsDrivable(true);
    timeLeft -= dt;
    if (timeLeft <= 0.3f) {
        TimerScript::ReturnFromUpdate = true;
        object().setActive(false);
    }
}

void CountDown::setCarsDrivable(bool drivable) {
    for (const auto* car : {&Car1, &Car2, &Car3, &Car4, &Car5}) {
        // Empty slots and cars without a VehicleController are skipped, so a level may fill fewer
        // than five.
        if (!*car) continue;
        if (auto* controller = (*car)->getComponent<rt::VehicleController>()) controller->setEnabled(drivable);
    }
}

RT_REGISTER_COMPONENT(CountDown)
