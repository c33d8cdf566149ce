#pragma once
// The settings screen of the main menu: the graphics setting, "High" or "Low", kept in the saved
// game (platform/render/GraphicsQuality.h); the renderer follows it from the next frame. The
// chosen one's button shows pressed (greyed), the label names it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class GraphicsSettings : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Panel;       // the settings screen
    rt::Ref<rt::SceneObject> HighButton;  // not interactable while "High" is chosen
    rt::Ref<rt::SceneObject> LowButton;
    rt::Ref<rt::SceneObject> Current;  // its label names the choice

    void OnSettings();
    void OnSettingsBack();
    void SetHigh();
    void SetLow();

    static void describe(rt::ClassBuilder<GraphicsSettings>& c);

private:
    void choose(const char* quality);
    void show();
};
