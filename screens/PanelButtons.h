#pragma once
// What the gameplay panels' dispatchers share: a table of button names and the step each one runs,
// looked up in order so that the first entry of a name wins, and the progress kept on "HomeCom".
#include <span>
#include <string_view>

namespace rt {
class PreferenceStore;
}

template <class Panel>
struct ButtonStep {
    std::string_view name;
    void (Panel::*step)();
};

// Runs the step of the first entry named `pressed`; a name with no entry does nothing.
template <class Panel>
void runFirstMatch(Panel& panel, std::span<const ButtonStep<Panel>> steps, std::string_view pressed) {
    for (const ButtonStep<Panel>& entry : steps) {
        if (entry.name != pressed) continue;
        (panel.*entry.step)();
        return;
    }
}

// Stores `level` as "unlockstatus" when it is higher than the stored one; never lowers it.
void raiseUnlockStatus(rt::PreferenceStore& prefs, int level);
