/*
 * Shows a one-time hint when a scene starts on a level this component has a line for. `start`
 * decides once, saves the seen mark and fills the label. From then on `update` keeps the box in
 * step with the on-screen controls and adds up its visible time until `hide` ends it. `showing_`
 * gates all of this, so an instance that declined in `start` never touches the shared box.
 */
#include "screens/FirstRideHint.h"

#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/LevelInPlay.h"

void FirstRideHint::describe(rt::ClassBuilder<FirstRideHint>& c) {
    c.field("mode", &FirstRideHint::mode)
        .field("lines", &FirstRideHint::lines)
        .field("box", &FirstRideHint::box)
        .field("label", &FirstRideHint::label)
        .field("controls", &FirstRideHint::controls)
        .field("seconds", &FirstRideHint::seconds);
}

// Marked as seen when shown: a player who quits at once has still been told.
void FirstRideHint::start() {
    const LevelInPlay played = levelInPlay(world());
    // The level indexes `lines` directly, so it must lie inside it: with three lines, level 2 is
    // the last that gets a hint and level 3 returns here.
    if (played.mode != mode || played.level < 0 || played.level >= static_cast<int>(lines.size())) return;
    rt::PreferenceStore& prefs = world().prefs();
    const std::string key = keys::hintSeen(mode, played.level);
    if (prefs.getInt(key, 0) != 0) return;
    prefs.setInt(key, 1);
    if (label) label->text = lines[static_cast<size_t>(played.level)];
    showing_ = true;
}

bool FirstRideHint::controlsShown() const { return !controls || controls->activeInHierarchy(); }

bool FirstRideHint::playerActs() const {
    const rt::Input& input = world().input();
    return input.touchCount() > 0 || input.getAxisRaw("Vertical") != 0.0f || input.getAxisRaw("Horizontal") != 0.0f;
}

void FirstRideHint::update() {
    if (!showing_) return;
    const bool shown = controlsShown();
    if (box) box->setActive(shown);
    if (!shown) return;
    // Reached only while the box is visible, so a fly-over uses up none of the reading time.
    shown_ += world().time().deltaTime;
    if (shown_ >= seconds || (shown_ >= kReadSeconds && playerActs())) hide();
}

void FirstRideHint::hide() {
    showing_ = false;
    if (box) box->setActive(false);
}

RT_REGISTER_COMPONENT(FirstRideHint)
