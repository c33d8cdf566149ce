/*
 * Turns a level button's number into the matching level root, then swaps the selection canvas for
 * the MobileUI controls.
 */
#include "level/LevelHandling.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"

void LevelHandling::describe(rt::ClassBuilder<LevelHandling>& c) {
    c.field("ArrayLevel", &LevelHandling::ArrayLevel)
        .field("levelselectioncanvas", &LevelHandling::levelselectioncanvas)
        .field("MobileUI", &LevelHandling::MobileUI);
    c.method("LevelBTNCtr", &LevelHandling::LevelBTNCtr).method("LoadLevel", &LevelHandling::LoadLevel);
}

void LevelHandling::LevelBTNCtr(int Btn) { LoadLevel(Btn); }

void LevelHandling::LoadLevel(int Check) {
    // Buttons count from 1 and ArrayLevel from 0, so button 3 opens entry 2. The check comes
    // before any switching, so a bad number leaves the picker on screen.
    if (!level::hasEntry(ArrayLevel, Check - 1)) {
        level::logMissingEntry("LevelHandling", "ArrayLevel", Check - 1, ArrayLevel.size());
        return;
    }
    level::setActive(ArrayLevel[Check - 1], true);
    for (const auto& control : MobileUI) level::setActive(control, true);
    level::setActive(levelselectioncanvas, false);
}

RT_REGISTER_COMPONENT(LevelHandling)
