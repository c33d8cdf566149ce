/*
 * Lets the player pick one of two graphics qualities and shows which is chosen. The preference
 * store is the only place the choice is held: `choose` writes it and `show` reads it back for the
 * buttons and the label. Opening the panel also runs `show`, so a change made elsewhere is picked
 * up then.
 */
#include "screens/GraphicsSettings.h"

#include <string>

#include "audio/SoundManager.h"
#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

void playClick() {
    if (SoundManager* manager = SoundManager::Instance.get()) manager->ButtonSound();
}

// An unset reference or an object without a button is skipped, so a scene may leave either out.
void setInteractable(const rt::Ref<rt::SceneObject>& object, bool interactable) {
    if (!object) return;
    if (auto* button = object->getComponent<rt::Button>()) button->interactable = interactable;
}

}  // namespace

void GraphicsSettings::describe(rt::ClassBuilder<GraphicsSettings>& c) {
    using G = GraphicsSettings;
    c.field("Panel", &G::Panel)
        .field("HighButton", &G::HighButton)
        .field("LowButton", &G::LowButton)
        .field("Current", &G::Current)
        .method("OnSettings", &G::OnSettings)
        .method("OnSettingsBack", &G::OnSettingsBack)
        .method("SetHigh", &G::SetHigh)
        .method("SetLow", &G::SetLow);
}

void GraphicsSettings::OnSettings() {
    playClick();
    level::setActive(Panel, true);
    show();
}

void GraphicsSettings::OnSettingsBack() {
    playClick();
    level::setActive(Panel, false);
}

void GraphicsSettings::SetHigh() { choose(rt::kHighQuality); }

void GraphicsSettings::SetLow() { choose(rt::kLowQuality); }

// The choice is stored before `show` runs, because `show` looks only at the stored value.
void GraphicsSettings::choose(const char* quality) {
    playClick();
    world().prefs().setString(rt::kGraphicsQualityKey, quality);
    show();
}

// Before the renderer's first pick there is no saved choice; the screen then shows "High".
void GraphicsSettings::show() {
    // Only an exact match counts as low; any other stored text is shown as high too.
    const bool low = world().prefs().getString(rt::kGraphicsQualityKey) == rt::kLowQuality;
    // The button that would change something stays pressable: with low stored, the high one is
    // enabled and the low one is not.
    setInteractable(HighButton, low);
    setInteractable(LowButton, !low);
    if (Current) {
        if (auto* text = Current->getComponent<rt::Text>())
            text->text = std::string("Graphics: ") + (low ? rt::kLowQuality : rt::kHighQuality);
    }
}

RT_REGISTER_COMPONENT(GraphicsSettings)
