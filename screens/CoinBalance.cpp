/*
 * Copies the saved balance to a label, remembering the last number written to avoid needless text
 * changes.
 */
#include "screens/CoinBalance.h"

#include <string>

#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

void CoinBalance::update() {
    if (!Label) return;
    const int coins = world().prefs().getInt(keys::TotalCoins, 0);
    // The empty shown_ lets even a balance of 0 through once.
    if (shown_ && *shown_ == coins) return;
    shown_ = coins;
    Label->text = std::to_string(coins);
}

void CoinBalance::describe(rt::ClassBuilder<CoinBalance>& c) { c.field("Label", &CoinBalance::Label); }

RT_REGISTER_COMPONENT(CoinBalance)
