/*
 * Moves a price between the entry and a key built from its ID, so entries with equal IDs would
 * share one stored price.
 */
#include "screens/Vehicle.h"

#include "persistence/SavedKeys.h"
#include "platform/prefs/PreferenceStore.h"

void Vehicle::LoadPrice(const rt::PreferenceStore& prefs) {
    // The current price is passed as the default, so an entry with nothing stored keeps it.
    _VehiclePrice = prefs.getInt(keys::vehicleType(ID), _VehiclePrice);
}

void Vehicle::SavePrice(rt::PreferenceStore& prefs) const {
    prefs.setInt(keys::vehicleType(ID), _VehiclePrice);
    prefs.flush();
}
