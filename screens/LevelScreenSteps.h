#pragma once
// What the level screens share: opening the stored levels of a level panel on start, opening every
// level once all are done, the pick of a "CarStuntGame" level and the menu click.
#include <cstddef>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class World;
}

namespace levelscreen {

// The panels are laid out for this many levels, indexed from 0.
inline constexpr size_t kPanelLevels = 15;

using OpenLevel = std::function<void(int)>;

// Opens every index from 0 up to the stored "unlockstatus" that has a button, reading the key
// again before each pass; after each pass, when "allUnlock" reads "OK", runs `openAll`.
void openStoredLevels(rt::World& world, size_t buttons, const OpenLevel& open, const std::function<void()>& openAll);
// Logs "Now Working" and opens the levels 0 to count-1.
void openFirstLevels(size_t count, const OpenLevel& open);

// Stores the pick for "CarStuntGame", logs it and covers the screen until the load.
void pickStuntLevel(int index, const rt::Ref<rt::SceneObject>& loading);
// Logs `prefix` directly followed by the stored pick, then loads "CarStuntGame".
void loadStuntLevel(rt::World& world, const char* prefix);

// The shared menu click; nothing without a sound manager.
void playClick();

}  // namespace levelscreen
