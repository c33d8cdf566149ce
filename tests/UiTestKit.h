#pragma once
// A UI object for tests: a ScreenRect pinned to its parent's lower-left corner, spanning `rect`.
#include "platform/core/World.h"
#include "platform/ui/ScreenRect.h"

inline rt::SceneObject& placeWidget(rt::World& world, const char* name, const rt::Rect& rect,
                                    rt::SceneObject* parent = nullptr) {
    rt::SceneObject& o = world.createObject(name, parent);
    auto& layout = o.addComponent<rt::ScreenRect>();
    layout.anchorMin = layout.anchorMax = rt::Vec2(0);
    layout.offsetMin = rect.min;
    layout.offsetMax = rect.max;
    return o;
}
