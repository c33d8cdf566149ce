#pragma once
// One entry of the garage's catalogue, edited in the scene. Ownership is a stored price of 0
// under "_VehicleType" + ID; until a purchase writes it, the catalogue's price applies.
#include <cstdint>

namespace rt {
class PreferenceStore;
}

struct Vehicle {
    int32_t ID = 0;
    int32_t _VehiclePrice = 1000;  // 0 or less: owned

    void LoadPrice(const rt::PreferenceStore& prefs);
    // Writes the price and flushes the saved game at once: a purchase must not be lost.
    void SavePrice(rt::PreferenceStore& prefs) const;

    int32_t VehiclePrice(const rt::PreferenceStore& prefs) {
        LoadPrice(prefs);
        return _VehiclePrice;
    }
    void setVehiclePrice(rt::PreferenceStore& prefs, int32_t price) {
        _VehiclePrice = price;
        SavePrice(prefs);
    }
};
