/*
 * Steps through a short list of vehicles and sells them for coins kept in the preferences. The
 * scene's models and badges and the details built in awake() are parallel lists that share the
 * index vehicle_no. Whether a vehicle is bought is read from the preferences each time, so
 * stepping, buying and playing see the same state. update() also watches for a reward flag and
 * turns it into coins.
 */
#include "screens/vehicle_selection_controller.h"

#include <string>

#include "audio/SoundManager.h"
#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace {
using level::setActive;

constexpr int kReward = 200;

void playClick() {
    if (SoundManager* manager = SoundManager::Instance.get()) manager->ButtonSound();
}

void setText(const rt::Ref<rt::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void vehicle_selection_controller::describe(rt::ClassBuilder<vehicle_selection_controller>& c) {
    using V = vehicle_selection_controller;
    c.field("vehicles", &V::vehicles)
        .field("pricelabels", &V::pricelabels)
        .field("car_price", &V::car_price)
        .field("coins", &V::coins)
        .field("unlock_car_dialog", &V::unlock_car_dialog)
        .field("buy_button", &V::buy_button)
        .field("notenoughdlg", &V::notenoughdlg)
        .field("loading_dialog", &V::loading_dialog)
        .field("vehicle_no", &V::vehicle_no);
    c.method("onNextVehicle", &V::onNextVehicle)
        .method("onPreviousVehicle", &V::onPreviousVehicle)
        .method("onPlay", &V::onPlay)
        .method("onBack", &V::onBack)
        .method("onBuyCar", &V::onBuyCar)
        .method("onYes", &V::onYes)
        .method("onNo", &V::onNo)
        .method("onCancel", &V::onCancel)
        .method("GetMoreCoins", &V::GetMoreCoins)
        .method("GiveReward", &V::GiveReward)
        .method("showad", &V::showad)
        .method("bus_bought_actions", &V::bus_bought_actions);
}

// The list has to exist before start(), whose forSale() check looks into it. Its three entries
// also bound the stepping: index 2 is the last one reachable, even if the scene lists more
// vehicles.
void vehicle_selection_controller::awake() {
    carDetailList = {
        CarDetails(0, 0, 0.6f, 0.4f, 0.5f),
        CarDetails(1, 2000, 0.7f, 0.5f, 0.6f),
        CarDetails(2, 4000, 0.8f, 0.6f, 0.7f),
    };
}

void vehicle_selection_controller::start() {
    setModel(vehicle_no, true);
    // The last index that still has a successor: 3 vehicles give 1, so a step from 1 to 2 is
    // allowed and one from 2 is not.
    total_vehicles_range = static_cast<int>(vehicles.size()) - 2;
    setCoinsLabel(world().prefs().getInt(keys::coins, 0));
    bus_bought_actions();
    setActive(buy_button, forSale());
}

void vehicle_selection_controller::update() {
    // Polled each frame, so a reward earned while the screen is open is paid without reopening it.
    // A flag that was never written reads as "notgive".
    if (world().prefs().getString(keys::GiveReward, "notgive") == "give") GiveReward();
}

void vehicle_selection_controller::GiveReward() {
    rt::PreferenceStore& prefs = world().prefs();
    const int balance = prefs.getInt(keys::coins, 0) + kReward;
    setCoinsLabel(balance);
    // Clearing the flag makes the reward count once; otherwise update() would pay again on the
    // next frame. A balance of 500 becomes 700.
    prefs.setString(keys::GiveReward, "notgive");
    prefs.setInt(keys::coins, balance);
}

void vehicle_selection_controller::onNextVehicle() {
    playClick();
    if (vehicle_no > total_vehicles_range || !level::hasEntry(carDetailList, vehicle_no + 1)) return;
    ++vehicle_no;
    // Must be set before showPriceIfUnbought(), which reads the optional without checking it.
    carDetails = carDetailList[vehicle_no];
    setModel(vehicle_no - 1, false);
    setModel(vehicle_no, true);
    setBadge(vehicle_no - 1, false);
    showPriceIfUnbought();
    setActive(buy_button, forSale());
}

void vehicle_selection_controller::onPreviousVehicle() {
    playClick();
    if (vehicle_no < 1 || !level::hasEntry(carDetailList, vehicle_no - 1)) return;
    --vehicle_no;
    carDetails = carDetailList[vehicle_no];
    setModel(vehicle_no + 1, false);
    setModel(vehicle_no, true);
    setBadge(vehicle_no + 1, false);
    // Vehicle 0 needs no purchase: its badge is left as it is.
    setActive(buy_button, forSale());
    // Returns before showPriceIfUnbought(), which has no exception for vehicle 0. As no purchase
    // is ever written for that vehicle here, it would be shown with a badge and a price.
    if (vehicle_no == 0) {
        bus_bought_actions();
        return;
    }
    showPriceIfUnbought();
}

// The range check has to stand before the list is indexed; an index without details counts as not
// for sale.
bool vehicle_selection_controller::forSale() const {
    return vehicle_no != 0 && level::hasEntry(carDetailList, vehicle_no) &&
           carKey(carDetailList[vehicle_no].ID()) == keys::carDefault;
}

// Needs carDetails to be set, so it is called only after a step, never from start(). The local
// forSale hides the method of the same name and tests the stored key alone.
void vehicle_selection_controller::showPriceIfUnbought() {
    const bool forSale = carKey(carDetails->ID()) == keys::carDefault;
    setBadge(vehicle_no, forSale);
    if (forSale) {
        setText(car_price, std::to_string(carDetails->PRICE()));
    } else {
        bus_bought_actions();
    }
}

std::string vehicle_selection_controller::carKey(int vehicleId) const {
    return world().prefs().getString(keys::car(vehicleId), keys::carDefault);
}

void vehicle_selection_controller::onPlay() {
    showad();
    playClick();
    rt::PreferenceStore& prefs = world().prefs();
    // Looks ownership up by index, while onYes() stores it under the entry's ID, so each entry's
    // ID must equal its position in the list.
    if (vehicle_no == 0 || carKey(vehicle_no) == "bought") {
        setActive(loading_dialog, true);
        prefs.setInt(keys::vehicle_id, vehicle_no);
        world().loadScene("Levelselection");
        return;
    }
    setActive(unlock_car_dialog, true);
    prefs.setInt(keys::vehicle_id, vehicle_no);
}

// Adds one to the stored click count, starting from 0 when there is none; it shows nothing itself.
void vehicle_selection_controller::showad() {
    rt::PreferenceStore& prefs = world().prefs();
    prefs.setInt(keys::play_click_count, prefs.getInt(keys::play_click_count, 0) + 1);
}

// Buys the vehicle on display; below its price only the not-enough dialog opens.
void vehicle_selection_controller::onYes() {
    playClick();
    if (!level::hasEntry(carDetailList, vehicle_no)) return;
    const CarDetails& shown = carDetailList[vehicle_no];
    rt::PreferenceStore& prefs = world().prefs();
    // An owned vehicle is never paid for again, whichever way its dialog was opened.
    if (!forSale()) {
        setActive(unlock_car_dialog, false);
        return;
    }
    const int balance = prefs.getInt(keys::coins, 0);
    // Having exactly the price is enough: with 2000 coins a vehicle at 2000 is sold and leaves 0.
    // A refusal swaps the purchase dialog for the other one and writes nothing.
    if (balance < shown.PRICE()) {
        setActive(notenoughdlg, true);
        setActive(unlock_car_dialog, false);
        return;
    }
    prefs.setInt(keys::coins, balance - shown.PRICE());
    // From here on forSale() is false for this vehicle, so a repeated "yes" ends at the check
    // above without taking coins.
    prefs.setString(keys::car(shown.ID()), "bought");
    setCoinsLabel(balance - shown.PRICE());
    setBadge(vehicle_no, false);
    setActive(unlock_car_dialog, false);
    setActive(buy_button, false);
    bus_bought_actions();
}

void vehicle_selection_controller::onBuyCar() {
    playClick();
    if (forSale()) setActive(unlock_car_dialog, true);
}

void vehicle_selection_controller::onNo() {
    playClick();
    setActive(unlock_car_dialog, false);
}

// Only this dialog needs closing, as onYes() has already closed the purchase dialog when it opened
// this one.
void vehicle_selection_controller::onCancel() {
    playClick();
    setActive(notenoughdlg, false);
}

void vehicle_selection_controller::onBack() {
    setActive(loading_dialog, true);
    playClick();
    world().loadScene("MainMenu");
}

// The coins button has no store behind it on this screen.
void vehicle_selection_controller::GetMoreCoins() {}

void vehicle_selection_controller::bus_bought_actions() { setText(car_price, ""); }

void vehicle_selection_controller::setCoinsLabel(int balance) { setText(coins, std::to_string(balance)); }

// An index without a badge is ignored, so the badge list may be shorter than the vehicle list.
void vehicle_selection_controller::setBadge(int index, bool shown) {
    if (level::hasEntry(pricelabels, index)) setActive(pricelabels[index], shown);
}

void vehicle_selection_controller::setModel(int index, bool shown) {
    if (level::hasEntry(vehicles, index)) setActive(vehicles[index], shown);
}

RT_REGISTER_COMPONENT(vehicle_selection_controller)
