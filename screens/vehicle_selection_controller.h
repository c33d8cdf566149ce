#pragma once
// The vehicle screen of the coin-store family: steps through the vehicles (no wrap), shows the
// price of those not yet bought, buys one with "coins" and starts play with an owned one.
// A "give" under "GiveReward" adds 200 coins while the screen is open.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "vehicles/CarDetails.h"

namespace rt {
class Text;
}

class vehicle_selection_controller : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> vehicles;
    std::vector<rt::Ref<rt::SceneObject>> pricelabels;
    rt::Ref<rt::Text> car_price;
    rt::Ref<rt::Text> coins;
    rt::Ref<rt::SceneObject> unlock_car_dialog;
    rt::Ref<rt::SceneObject> buy_button;  // shown only while the vehicle on display is for sale
    rt::Ref<rt::SceneObject> notenoughdlg;
    rt::Ref<rt::SceneObject> loading_dialog;
    int vehicle_no = 0;
    int total_vehicles_range = 0;  // the highest index `onNextVehicle` may still step from
    std::vector<CarDetails> carDetailList;
    std::optional<CarDetails> carDetails;  // set when stepping

    void awake() override;
    void start() override;
    void update() override;

    void onNextVehicle();
    void onPreviousVehicle();
    void onPlay();
    void onBack();
    void onBuyCar();
    void onYes();
    void onNo();
    void onCancel();
    void GetMoreCoins();
    void GiveReward();
    void showad();
    void bus_bought_actions();

    static void describe(rt::ClassBuilder<vehicle_selection_controller>& c);

private:
    // Shows the badge and price of the vehicle on display when it is not bought yet.
    void showPriceIfUnbought();
    // "unbought" when never written.
    std::string carKey(int vehicleId) const;
    // The vehicle on display can be bought: not vehicle 0, and not bought yet.
    bool forSale() const;
    void setCoinsLabel(int balance);
    void setBadge(int index, bool shown);
    void setModel(int index, bool shown);
};
