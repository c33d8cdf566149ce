#pragma once
// Tests that play shipped screens as a finger does: a tap lands on the centre of the named
// object and clicks whatever button the hit test gives there, so a cover, a lock or a greyed-out
// button stops it just as it stops a player.
#include <string>

#include "TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"

class FingerTaps : public TestWorld {
protected:
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The button a finger on the centre of the named object presses, clicked; nullptr when
    // something else takes the touch.
    rt::Button* tap(const std::string& name) {
        rt::SceneObject* target = world->find(name);
        EXPECT_NE(target, nullptr) << name << " is not on the screen";
        if (!target) return nullptr;
        const rt::Vec2 point = rt::placementOf(*target).rect.centre();
        rt::Button* pressed = rt::buttonAt(rt::collectUiElements(*world), point, 48.0f);
        if (pressed) pressed->click();
        return pressed;
    }
    // A tap that must reach the named button itself, and the frame after it.
    void press(const std::string& name) {
        rt::Button* pressed = tap(name);
        ASSERT_NE(pressed, nullptr) << "a tap on " << name << " pressed nothing";
        EXPECT_EQ(pressed->object().name(), name) << "a tap on " << name << " pressed another button";
        frames(1);
    }
    bool shown(const std::string& name) const {
        const rt::SceneObject* o = named(name);
        return o && o->activeInHierarchy();
    }
};
