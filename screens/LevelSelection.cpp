/*
 * Runs the numbered level screen, reaching its buttons through the children of `Levels`. Level
 * numbers count from 1 and child indexes from 0, so a number is lowered by one before it goes to
 * the helpers. Those return null for a missing child, and their callers skip it. A press goes
 * through `OnLevelSelect`, which keeps the number in `lastno`, to `OnPlay`, which saves it and
 * loads the scene.
 */
#include "screens/LevelSelection.h"

#include <string>

#include "audio/SoundManager.h"
#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenSteps.h"

namespace {
constexpr rt::Color kUnselected{1.0f, 1.0f, 1.0f, 1.0f};
constexpr rt::Color kSelected{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void LevelSelection::describe(rt::ClassBuilder<LevelSelection>& c) {
    using L = LevelSelection;
    c.field("Levels", &L::Levels)
        .field("Loading", &L::Loading)
        .field("totalcoins", &L::totalcoins)
        .field("lastno", &L::lastno);
    c.method("OnLevelSelect", &L::OnLevelSelect)
        .method("OnPlay", &L::OnPlay)
        .method("OnBack", &L::OnBack)
        .method("OnMoreApps", &L::OnMoreApps);
}

// The first level has no lock; "UnlockLevels" = n opens the levels 1 to n. More than there are
// buttons opens them all.
void LevelSelection::start() {
    // `lastno` is also a described field, so it is cleared here to begin with nothing selected.
    lastno = 0;
    rt::PreferenceStore& prefs = world().prefs();
    const int open = prefs.getInt(keys::UnlockLevels, 0);
    if (open == 0) {
        prefs.setInt(keys::UnlockLevels, 1);
    } else {
        // Index i is level i + 1: a stored 3 switches off the locks at indexes 1 and 2, which are
        // levels 2 and 3.
        for (int i = 1; i < open; ++i) {
            if (rt::SceneObject* lock = lockIcon(i)) lock->setActive(false);
        }
    }
    if (totalcoins) totalcoins->text = std::to_string(prefs.getInt(keys::coins, 0));
}

rt::SceneObject* LevelSelection::levelButton(int index) const {
    // A negative index must stop here, as the cast below would turn it into a huge one.
    if (!Levels || index < 0) return nullptr;
    rt::Transform* child = Levels->transform().child(static_cast<size_t>(index));
    return child ? &child->object() : nullptr;
}

rt::SceneObject* LevelSelection::lockIcon(int index) const {
    rt::SceneObject* button = levelButton(index);
    rt::Transform* lock = button ? button->transform().child(0) : nullptr;
    return lock ? &lock->object() : nullptr;
}

void LevelSelection::colourLevel(int index, const rt::Color& colour) const {
    rt::SceneObject* button = levelButton(index);
    if (rt::Image* image = button ? button->getComponent<rt::Image>() : nullptr) image->color = colour;
}

// A number with no button is no level to start.
void LevelSelection::OnLevelSelect(int no) {
    if (!levelButton(no - 1)) return;
    // A button without a lock counts as open.
    if (rt::SceneObject* lock = lockIcon(no - 1); lock && lock->activeSelf()) return;
    // Turns the previous number into its button's index. Going from level 3 to 5 repaints index 2
    // as unselected, colours index 4 and leaves `lastno` at 5. With no earlier pick, index 0 is
    // repainted, before the new colour is set.
    if (lastno != 0) --lastno;
    colourLevel(lastno, kUnselected);
    colourLevel(no - 1, kSelected);
    lastno = no;
    OnPlay();
}

void LevelSelection::OnPlay() {
    // This is also a registered handler of its own, so it can be called before any level is
    // picked.
    if (lastno == 0) return;
    levelscreen::playClick();
    level::setActive(Loading, true);
    world().prefs().setInt(keys::LeveNo, lastno);
    world().loadScene("Gameplay");
    if (SoundManager* manager = SoundManager::Instance.get()) manager->StopGamePlaySound();
}

void LevelSelection::OnBack() {
    levelscreen::playClick();
    level::setActive(Loading, true);
    world().loadScene("VehicleSelection");
}

void LevelSelection::OnMoreApps() {
    levelscreen::playClick();
    world().services().openLink("storeSearch");
}

RT_REGISTER_COMPONENT(LevelSelection)
