/*
 * Reads before it writes: with 5 stored, a level of 3 changes nothing and 6 replaces it.
 */
#include "screens/PanelButtons.h"

#include "persistence/SavedKeys.h"
#include "platform/prefs/PreferenceStore.h"

void raiseUnlockStatus(rt::PreferenceStore& prefs, int level) {
    if (prefs.getInt(keys::unlockstatus) < level) prefs.setInt(keys::unlockstatus, level);
}
