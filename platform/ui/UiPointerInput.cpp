/*
 * Adds itself to the world for its own lifetime and, at each input sampling, turns the beginnings
 * and ends of touches into presses, releases and clicks. The button under a finger's beginning is
 * kept by finger id until that finger ends. The touches of one sampling share a layout, collected
 * again only after a handler may have changed the UI.
 */
#include "platform/ui/UiPointerInput.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ColliderClicks.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"

namespace rt {
namespace {

bool startsOrEnds(const Touch& t) { return t.phase == TouchPhase::Began || isEnd(t.phase); }

}  // namespace

UiPointerInput::UiPointerInput(World& world) : world_(world) { world_.addSystem(*this); }

UiPointerInput::~UiPointerInput() { world_.removeSystem(*this); }

void UiPointerInput::sampleInput() {
    const std::vector<Touch>& touches = world_.input().touches();
    if (std::none_of(touches.begin(), touches.end(), startsOrEnds)) return;
    std::vector<UiElement> ui;
    bool fresh = false;  // laid out since the last click (a click may open or move things)
    for (const Touch& touch : touches) follow(touch, ui, fresh);
}

void UiPointerInput::follow(const Touch& touch, std::vector<UiElement>& ui, bool& fresh) {
    if (!startsOrEnds(touch)) return;
    if (!fresh) {
        ui = collectUiElements(world_);
        fresh = true;
    }
    Button* under = buttonAt(ui, touch.position, minimumTouchSize);
    if (touch.phase == TouchPhase::Began) {
        // Stored even when null, so a finger that came down beside the buttons clicks none when it
        // lifts.
        pressed_[touch.fingerId] = under;
        if (under) {
            under->press();
            if (!under->onDown.empty()) fresh = false;
        }
        // A press no button takes goes to the scene (a handler may open or move things).
        if (!under && pressColliderAt(world_, touch.position)) fresh = false;
        return;
    }
    const auto it = pressed_.find(touch.fingerId);
    if (it == pressed_.end()) return;
    const Ref<Button> pressed = it->second;
    // Forgotten before the handlers run. An end in a phase other than Ended releases the button
    // without a click.
    pressed_.erase(it);
    if (pressed) pressed->release();
    if (touch.phase == TouchPhase::Ended && pressed && pressed.get() == under) {
        pressed->click();
        fresh = false;
    }
}

}  // namespace rt
