/*
 * Drives the garage screen around one index, VehicleID, which selects both the model on display
 * and its catalogue entry. Browsing and buying end in UpdateUI(), which rebuilds the buttons and
 * labels from the entry's stored price: above 0 the vehicle is offered for sale, otherwise it can
 * be played. The price label is animated by a routine that restarts itself each frame under a
 * shared name, so that a new vehicle can stop it. CheckUnlocked() copies the prices to a second
 * set of keys at the start and after a purchase attempt.
 */
#include "screens/VehicleSelectionController.h"

#include <array>

#include "audio/SetOffAllAudio.h"
#include "audio/SoundManager.h"
#include "common/LevelArrays.h"
#include "persistence/GameManager.h"
#include "persistence/SavedKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PanelButtons.h"

namespace rt {

// A catalogue entry in a scene file: {"ID": 3, "_VehiclePrice": 1500}; a missing price keeps 1000.
template <>
struct FieldCodec<Vehicle> {
    static const char* typeName() { return "vehicle"; }
    // Keys that are absent leave the entry's defaults in place, while an unknown key throws, so a
    // misspelt name in a scene file is reported instead of being silently replaced by a default.
    static void read(const Json& j, Vehicle& v, LoadContext& ctx) {
        if (!j.is_object()) throw FieldError("expected {\"ID\": int, \"_VehiclePrice\": int}, got " + j.dump());
        for (const auto& [key, value] : j.items()) {
            if (key == "ID") {
                FieldCodec<int>::read(value, v.ID, ctx);
            } else if (key == "_VehiclePrice") {
                FieldCodec<int>::read(value, v._VehiclePrice, ctx);
            } else {
                throw FieldError("unknown vehicle field \"" + key + "\" (expected ID or _VehiclePrice)");
            }
        }
    }
    static Json write(const Vehicle& v) { return Json{{"ID", v.ID}, {"_VehiclePrice", v._VehiclePrice}}; }
};

}  // namespace rt

namespace {
using level::setActive;

// Starting and stopping must use this same name, or UpdateUI() could not stop a running count-up.
constexpr const char* kCountUp = "UpdatePrice";  // the price count-up's routines

void playClick() {
    if (SoundManager* manager = SoundManager::Instance.get()) manager->ButtonSound();
}

void showText(const rt::Ref<rt::Text>& label, int32_t value) {
    if (label) label->text = std::to_string(value);
}

// Overload for labels: it switches the scene object that carries the text, not the text component
// alone.
void setActive(const rt::Ref<rt::Text>& label, bool active) {
    if (label) label->object().setActive(active);
}

// Null when there is no main camera or its object has no audio source, so callers must check.
rt::AudioSource* mainCameraSource(rt::World& world) {
    rt::Camera* camera = rt::Camera::main(world);
    return camera ? camera->object().getComponent<rt::AudioSource>() : nullptr;
}

}  // namespace

void VehicleSelectionController::describe(rt::ClassBuilder<VehicleSelectionController>& c) {
    using V = VehicleSelectionController;
    c.field("TotalCoinsText", &V::TotalCoinsText)
        .field("VehiclePriceText", &V::VehiclePriceText)
        .field("BuyButton", &V::BuyButton)
        .field("PlayButton", &V::PlayButton)
        .field("PriceText", &V::PriceText)
        .field("MoneyIcon", &V::MoneyIcon)
        .field("BuyDlg", &V::BuyDlg)
        .field("NotEnoughCoins", &V::NotEnoughCoins)
        .field("ButtonSoundMusic", &V::ButtonSoundMusic)
        .field("LoadingImg", &V::LoadingImg)
        .field("Vehicles_List", &V::Vehicles_List)
        .field("VehicleModels", &V::VehicleModels)
        .field("LastIndex", &V::LastIndex)
        .field("rateUs", &V::rateUs)
        .field("VehiclesLockImage", &V::VehiclesLockImage)
        .field("Quitpanel", &V::Quitpanel)
        .field("OffSound", &V::OffSound)
        .field("OnSound", &V::OnSound)
        .field("BtnForSound", &V::BtnForSound)
        .field("loading1", &V::loading1);
    c.method("Next", &V::Next)
        .method("Previous", &V::Previous)
        .method("OnBuy", &V::OnBuy)
        .method("OnBuyYes", &V::OnBuyYes)
        .method("OnPlay", &V::OnPlay)
        .method("OnBack", &V::OnBack)
        .method("GetCoin", &V::GetCoin)
        .method("BtnControll", &V::BtnControll)
        .method("UpdateUI", &V::UpdateUI)
        .method("CheckUnlocked", &V::CheckUnlocked)
        .method("LoadMainMenu", &V::LoadMainMenu);
    // A static shared by all instances, so it is registered apart from the per-object fields.
    c.crossScene("PrefLastIndex", &VehicleSelectionController::PrefLastIndex);
}

void VehicleSelectionController::start() {
    SetOffAllAudio::AudioBool = false;
    world().audio().listenerPaused = false;
    _AudioSource = mainCameraSource(world());
    // Holds the last valid index, not a number of vehicles: 4 models give 3, and no models give
    // -1. Next() and Previous() wrap on it.
    VehicleCount = VehicleModels ? static_cast<int32_t>(VehicleModels->transform().children().size()) - 1 : -1;
    UpdateUI();
    // The second pass, two seconds later, rebuilds the screen for whichever vehicle is shown by
    // then and starts its price count-up again from 0.
    invoke(&VehicleSelectionController::UpdateUI, 2.0f);
    _AudioSourceGP = object().getComponent<rt::AudioSource>();
    GameManager* manager = GameManager::Instance();
    if (_AudioSourceGP && manager) _AudioSourceGP->volume = manager->Volume();
    PrefLastIndex = LastIndex;
    CheckUnlocked();
    if (manager) manager->LoadPoints_Coins();
}

void VehicleSelectionController::update() { showCoins(); }

// Called every frame by update(), so the label follows the balance without the code that changes
// coins having to refresh it. Without a game manager the label keeps its text.
void VehicleSelectionController::showCoins() {
    if (GameManager* manager = GameManager::Instance()) showText(TotalCoinsText, manager->Coins());
}

// The pointer leads into Vehicles_List itself, so price changes made through it stay in the
// catalogue. It must not be kept across a change of the list's size.
Vehicle* VehicleSelectionController::shownEntry() {
    if (level::hasEntry(Vehicles_List, VehicleID)) return &Vehicles_List[VehicleID];
    level::logMissingEntry("VehicleSelectionController", "Vehicles_List", VehicleID, Vehicles_List.size());
    return nullptr;
}

// Sets the screen up as for an owned vehicle first and switches to the sale layout only when a
// price above 0 is found. An early return therefore leaves the play button on and the purchase
// controls off.
void VehicleSelectionController::UpdateUI() {
    showCoins();
    setActive(VehiclesLockImage, false);
    setActive(VehiclePriceText, false);
    setActive(BuyButton, false);
    setActive(BuyDlg, false);
    setActive(PriceText, false);
    setActive(MoneyIcon, false);
    setActive(PlayButton, true);
    // A count-up of the vehicle shown before stops here: browsing fast would otherwise leave its
    // price on the label, as every count-up steps the one shared `TempPrice`.
    stopRoutine(kCountUp);
    TempPrice = 0;
    Vehicle* entry = shownEntry();
    if (!entry) return;
    // Reads the stored price anew and overwrites the entry's own, which is how a purchase saved
    // earlier shows up as 0 here.
    const int32_t price = entry->VehiclePrice(world().prefs());
    if (price <= 0) return;
    setActive(VehiclePriceText, true);
    startRoutine(UpdatePrice(price), kCountUp);
    setActive(BuyButton, true);
    setActive(VehiclesLockImage, true);
    setActive(PlayButton, false);
    setActive(PriceText, true);
    setActive(MoneyIcon, true);
}

// One step a frame; each step starts the next.
rt::Routine VehicleSelectionController::UpdatePrice(int32_t price) {
    co_await rt::EndOfFrame{};
    if (TempPrice < price) {
        TempPrice += 100;
        showText(VehiclePriceText, TempPrice);
        startRoutine(UpdatePrice(price), kCountUp);
        co_return;
    }
    TempPrice = 0;
}

// Indices without a model are ignored, so callers need not check the range.
void VehicleSelectionController::showModel(int index, bool shown) const {
    if (!VehicleModels) return;
    const auto& models = VehicleModels->transform().children();
    if (index >= 0 && index < static_cast<int>(models.size())) models[index]->object().setActive(shown);
}

// The old model must be hidden before VehicleID changes and UpdateUI() must come after, since both
// read the index. With VehicleCount 3 the step goes 2, 3, 0.
void VehicleSelectionController::Next() {
    showModel(VehicleID, false);
    VehicleID = VehicleID < VehicleCount ? VehicleID + 1 : 0;
    showModel(VehicleID, true);
    playClick();
    UpdateUI();
}

void VehicleSelectionController::Previous() {
    showModel(VehicleID, false);
    // Stepping back from 0 lands on the last index, for example 3 with four models.
    VehicleID = VehicleID != 0 ? VehicleID - 1 : VehicleCount;
    showModel(VehicleID, true);
    playClick();
    UpdateUI();
}

void VehicleSelectionController::OnBuy() {
    playClick();
    // Clears the message that a refused purchase may have left in the dialog.
    setActive(NotEnoughCoins, false);
    setActive(BuyDlg, true);
}

// A balance equal to the price is not enough: the balance must stay above it.
void VehicleSelectionController::OnBuyYes() {
    GameManager* manager = GameManager::Instance();
    Vehicle* entry = shownEntry();
    if (manager && entry) {
        const int32_t balance = manager->Coins();
        const int32_t price = entry->VehiclePrice(world().prefs());
        // With a price of 1500, a balance of 1500 is refused and 1501 leaves 1 coin.
        if (balance > price) {
            manager->setCoins(balance - price);
            // Price 0 is the mark of ownership. It has to be stored before UpdateUI(), which reads
            // it back, closes the dialog and swaps the buy button for the play button.
            entry->setVehiclePrice(world().prefs(), 0);
            UpdateUI();
            if (_AudioSource) _AudioSource->playOneShot(ButtonSoundMusic);
        } else {
            setActive(NotEnoughCoins, true);  // the dialog stays open, saying why
        }
    }
    CheckUnlocked();
    playClick();
}

// Does not look at the price: it relies on UpdateUI() hiding the play button while a vehicle is
// for sale. The stored index is what VehicalManager reads to pick the vehicle to activate.
void VehicleSelectionController::OnPlay() {
    setActive(rateUs, false);
    world().prefs().setInt(keys::VehicleNumber, VehicleID);
    playClick();
    setActive(loading1, true);
    invoke(&VehicleSelectionController::LoadMainMenu, 5.0f);
}

void VehicleSelectionController::OnBack() {
    playClick();
    setActive(LoadingImg, true);
    invoke(&VehicleSelectionController::LoadMainMenu, 5.0f);
}

void VehicleSelectionController::LoadMainMenu() { world().loadScene("MainMenu"); }

void VehicleSelectionController::GetCoin() { playClick(); }

// "FaceBook" and "MoreApps" have buttons on this screen but open nothing here.
void VehicleSelectionController::BtnControll(const std::string& name) {
    using V = VehicleSelectionController;
    static constexpr std::array<ButtonStep<V>, 5> steps{{
        {"Quit", &V::showQuitPanel},
        {"Yes", &V::quitGame},
        {"No", &V::hideQuitPanel},
        {"Sound", &V::toggleSound},
        {"Rate", &V::rate},
    }};
    runFirstMatch<V>(*this, steps, name);
}

void VehicleSelectionController::showQuitPanel() { setActive(Quitpanel, true); }
void VehicleSelectionController::hideQuitPanel() { setActive(Quitpanel, false); }
void VehicleSelectionController::quitGame() { world().quit(); }
void VehicleSelectionController::rate() { world().services().openLink("rateGarage"); }

// Only the switch's face says which way it goes; nothing is stored for the next visit.
void VehicleSelectionController::toggleSound() {
    // The sprite on the button is the only record of the current state. Without an image, or with
    // a sprite that is neither of the two, a press changes nothing.
    rt::Image* face = BtnForSound ? BtnForSound->object().getComponent<rt::Image>() : nullptr;
    if (!face) return;
    rt::AudioSource* music = mainCameraSource(world());
    if (face->sprite == OnSound) {
        face->sprite = OffSound;
        if (music) music->setEnabled(false);
    } else if (face->sprite == OffSound) {
        face->sprite = OnSound;
        if (music) music->setEnabled(true);
    }
}

// Writes under the list index, not the vehicle's ID, and covers only the first LastIndex entries,
// cut off at the end of the list: LastIndex 10 with 4 entries writes 4 keys. An owned vehicle is
// written as 0.
void VehicleSelectionController::CheckUnlocked() {
    rt::PreferenceStore& prefs = world().prefs();
    for (int32_t i = 0; i < LastIndex && i < static_cast<int32_t>(Vehicles_List.size()); ++i) {
        prefs.setInt(keys::vehicle(i), Vehicles_List[i].VehiclePrice(prefs));
    }
}

RT_REGISTER_COMPONENT(VehicleSelectionController)
