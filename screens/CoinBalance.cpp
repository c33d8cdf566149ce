#include "screens/CoinBalance.h"

#include <string>

#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

void CoinBalance::update() {
    if (Label) Label->text = std::to_string(world().prefs().getInt(keys::TotalCoins, 0));
}

void CoinBalance::describe(rt::ClassBuilder<CoinBalance>& c) { c.field("Label", &CoinBalance::Label); }

RT_REGISTER_COMPONENT(CoinBalance)
