#pragma once
// Turns touches into button clicks, as a phone's UI does: a button is clicked when a finger that
// came down on it lifts on it again (UiHitTest.h says which button a point presses). The mouse
// is a finger too (SdlInput). It runs in the input step, right after the world's input is
// sampled, so click handlers run before the frame's fixed steps and updates; add it after the
// world's own systems (any system made after the world is). A finger coming down where no button
// is presses the collider under it (ColliderClicks.h).
#include <map>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/TouchTracker.h"
#include "platform/ui/UiElements.h"

namespace rt {

class Button;
class World;

class UiPointerInput : public WorldSystem {
public:
    explicit UiPointerInput(World& world);
    ~UiPointerInput() override;
    UiPointerInput(const UiPointerInput&) = delete;
    UiPointerInput& operator=(const UiPointerInput&) = delete;

    // Pixels; see minimumTouchPixels().
    float minimumTouchSize = 48.0f;

    void sampleInput() override;

private:
    void follow(const Touch& touch, std::vector<UiElement>& ui, bool& fresh);

    World& world_;
    std::map<int, Ref<Button>> pressed_;  // by finger: the button it came down on
};

}  // namespace rt
