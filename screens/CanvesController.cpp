/*
 * Turns each button's name into a few panel switches, a static choice that outlives the scene, or
 * a saved preference. ButtonController finds the name in a table and runs its steps, and steps
 * that must wait go through invoke or the WaitingFun routine with the Loading panel up. Purchases
 * and the garage's marks meet only in the preferences: ButtonTwoClicked writes them, and update
 * reads them back on each frame, so neither calls the other.
 */
#include "screens/CanvesController.h"

#include <array>
#include <string_view>

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Time the Loading panel stays up before the free-mode scene is loaded.
constexpr float kFreeModeLoadDelay = 2.0f;
constexpr float kMessagePanelSeconds = 2.0f;
constexpr float kBackWaitSeconds = 3.0f;
// Bounds BikeNo: "ButtonNext" wraps at this count, so the value stays usable as an index 0 to 2.
constexpr int kBikeCount = 3;

// One purchase. The key and value written here must be the pair showOwnedBikes compares, or a paid
// bike would keep its lock and buy button.
struct BikeOffer {
    std::string_view button;
    int price;
    const char* ownedKey;
    const char* ownedValue;
};
// Prices are taken from the saved "TotalCoins" balance. A new offer also needs an entry in
// ButtonController's table and a block in showOwnedBikes.
constexpr std::array<BikeOffer, 2> kOffers{{
    {"BuyButtonTwo", 100, keys::BikeNoTwo, keys::bikeTwoOwned},
    {"BuyButtonThree", 250, keys::BikeNoThree, keys::bikeThreeOwned},
}};

using level::setActive;
}  // namespace

void CanvesController::describe(rt::ClassBuilder<CanvesController>& c) {
    using C = CanvesController;
    c.field("MainMenu", &C::MainMenu)
        .field("ModeSelectionPanel", &C::ModeSelectionPanel)
        .field("LevelSelection", &C::LevelSelection)
        .field("EnvOneLevelSel", &C::EnvOneLevelSel)
        .field("EnvTwoLevelSel", &C::EnvTwoLevelSel)
        .field("Quitpanel", &C::Quitpanel)
        .field("GaragePenal", &C::GaragePenal)
        .field("GarageThreeD", &C::GarageThreeD)
        .field("Loading", &C::Loading)
        .field("CongoPenal", &C::CongoPenal)
        .field("NotEnoughCash", &C::NotEnoughCash)
        .field("LockTwo", &C::LockTwo)
        .field("LockThree", &C::LockThree)
        .field("BuyTwo", &C::BuyTwo)
        .field("BuyThree", &C::BuyThree)
        .field("PurchasedTwo", &C::PurchasedTwo)
        .field("PurchasedThree", &C::PurchasedThree)
        .field("TotalCoin", &C::TotalCoin)
        .field("BtnForSound", &C::BtnForSound)
        .field("OnSound", &C::OnSound)
        .field("OffSound", &C::OffSound);
    c.method("ButtonController", &C::ButtonController)
        .method("ButtonTwoClicked", &C::ButtonTwoClicked)
        .method("RandomFun", &C::RandomFun)
        .method("DelayLoadScene", &C::DelayLoadScene)
        .method("OffPen", &C::OffPen);
    c.crossScene("ModeSelection", &CanvesController::ModeSelection)
        .crossScene("RandomFreeMode", &CanvesController::RandomFreeMode)
        .crossScene("BikeNo", &CanvesController::BikeNo);
}

// BikeNo is static and would otherwise keep its value from the last visit. The display thus starts
// at the first bike, whatever bike is saved as chosen.
void CanvesController::start() { BikeNo = 0; }

void CanvesController::update() {
    // A balance that was never saved reads as 0.
    if (TotalCoin) TotalCoin->text = " " + std::to_string(world().prefs().getInt(keys::TotalCoins, 0));
    showOwnedBikes();
}

// Bike three's marks are written last, so with both owned only its owned mark shows.
void CanvesController::showOwnedBikes() {
    // These blocks only ever take locks and buy buttons away. For a bike not yet owned nothing is
    // switched, so its marks stay as the scene set them up.
    rt::PreferenceStore& prefs = world().prefs();
    if (prefs.getString(keys::BikeNoTwo, "") == keys::bikeTwoOwned) {
        setActive(BuyTwo, false);
        setActive(LockTwo, false);
        setActive(PurchasedTwo, true);
        setActive(PurchasedThree, false);
    }
    if (prefs.getString(keys::BikeNoThree, "") == keys::bikeThreeOwned) {
        setActive(LockThree, false);
        setActive(BuyThree, false);
        setActive(PurchasedThree, true);
        setActive(PurchasedTwo, false);
    }
}

// The steps are lambdas without captures, so they convert to plain function pointers and the table
// can be a compile-time constant. For that reason they get the controller as a parameter instead
// of capturing it, and being written inside a member function they may still call private methods.
void CanvesController::ButtonController(const std::string& Btn) {
    using Step = void (*)(CanvesController&);
    struct Entry {
        std::string_view button;
        Step steps;
    };
    // Compared in this order; the first name that matches runs, any other name does nothing.
    static constexpr Entry kButtons[] = {
        {"Play",
         [](CanvesController& m) {
             setActive(m.MainMenu, false);
             setActive(m.ModeSelectionPanel, true);
         }},
        {"Garage",
         [](CanvesController& m) {
             // The garage is made of two objects, the panel and GarageThreeD. They are switched as
             // a pair here, in "BackGarage" and in chooseBike.
             setActive(m.GaragePenal, true);
             setActive(m.GarageThreeD, true);
             setActive(m.MainMenu, false);
         }},
        {"Quit",
         [](CanvesController& m) {
             setActive(m.Quitpanel, true);
             setActive(m.MainMenu, false);
         }},
        {"Yes", [](CanvesController& m) { m.world().quit(); }},
        {"No",
         [](CanvesController& m) {
             setActive(m.Quitpanel, false);
             setActive(m.MainMenu, true);
         }},
        {"FreeMode",
         [](CanvesController& m) {
             // The mode is static, so it is still set when the next scene has replaced this one.
             ModeSelection = "FreeMode";
             setActive(m.MainMenu, false);
             setActive(m.ModeSelectionPanel, false);
             setActive(m.Loading, true);
             // The load is delayed so that the Loading panel switched on above can be seen.
             // DelayLoadScene runs 2 s later.
             m.invoke(&CanvesController::DelayLoadScene, kFreeModeLoadDelay);
         }},
        {"LevelMode",
         [](CanvesController& m) {
             ModeSelection = "LevelMode";
             m.closeLevelPanels();  // a tab of another level panel leads here too
             setActive(m.LevelSelection, true);
             setActive(m.MainMenu, false);
             setActive(m.ModeSelectionPanel, false);
         }},
        {"Env01", [](CanvesController& m) { m.openEnvironment("Env01", m.EnvOneLevelSel, m.EnvTwoLevelSel); }},
        {"Env02", [](CanvesController& m) { m.openEnvironment("Env02", m.EnvTwoLevelSel, m.EnvOneLevelSel); }},
        {"BackLevelSelec",
         [](CanvesController& m) {
             // Only this panel closes at once. An environment panel that is open instead stays on
             // until WaitingFun closes all three.
             setActive(m.LevelSelection, false);
             m.startBack("BackLevelSelec");
         }},
        {"BackLevelMode", [](CanvesController& m) { m.world().loadScene("Vehical SelectionExport"); }},
        {"BackGarage",
         [](CanvesController& m) {
             setActive(m.GaragePenal, false);
             setActive(m.GarageThreeD, false);
             m.startBack("BackGarage");
         }},
        {"ButtonNext",
         [](CanvesController&) {
             // Wraps forward: 0, 1, 2, then (2 + 1) % 3 = 0. "ButtonBack" does not wrap and stays
             // at 0, so the last bike is reached from the first by going forward twice.
             BikeNo = (BikeNo + 1) % kBikeCount;
             rt::Log::info("BikeNoIs:" + std::to_string(BikeNo));
         }},
        {"ButtonBack", [](CanvesController&) { BikeNo = BikeNo > 0 ? BikeNo - 1 : 0; }},
        {"BuyButtonTwo", [](CanvesController& m) { m.ButtonTwoClicked("BuyButtonTwo"); }},
        {"BuyButtonThree", [](CanvesController& m) { m.ButtonTwoClicked("BuyButtonThree"); }},
        {"OKOne", [](CanvesController& m) { m.chooseBike(0); }},
        {"OKTwo", [](CanvesController& m) { m.chooseBike(1); }},
        {"OKThree", [](CanvesController& m) { m.chooseBike(2); }},
        {"MoreApps", [](CanvesController& m) { m.world().services().openLink("developerPage"); }},
        {"Rate", [](CanvesController& m) { m.world().services().openLink("rateMenuPanels"); }},
        {"Sound", [](CanvesController& m) { m.toggleSound(); }},
        {"FaceBook", [](CanvesController& m) { m.world().services().openLink("socialPage"); }},
        {"Random", [](CanvesController& m) { m.RandomFun(); }},
    };
    for (const Entry& entry : kButtons) {
        if (entry.button == Btn) {
            entry.steps(*this);
            return;
        }
    }
}

// The two environments share these steps with the panels swapped: "Env01" shows EnvOneLevelSel and
// hides EnvTwoLevelSel, "Env02" the reverse. Hiding the other one lets a tab lead straight from
// one environment to the other.
void CanvesController::openEnvironment(const char* mode, const rt::Ref<rt::SceneObject>& shown,
                                       const rt::Ref<rt::SceneObject>& hidden) {
    ModeSelection = mode;
    setActive(LevelSelection, false);  // reached by its tab from the stunt levels too
    setActive(shown, true);
    setActive(hidden, false);
    setActive(MainMenu, false);
}

void CanvesController::closeLevelPanels() {
    // The list holds pointers, so the panel references are not copied.
    for (const auto* panel : {&LevelSelection, &EnvOneLevelSel, &EnvTwoLevelSel}) setActive(*panel, false);
}

// The caller has already hidden what it can. The name passed on decides which panel WaitingFun
// opens at the end, so it must be one of the names that routine accepts, or the Loading panel
// would stay up.
void CanvesController::startBack(const char* button) {
    setActive(Loading, true);
    startRoutine(WaitingFun(button), "WaitingFun");
}

// Saves the bike to ride, which is separate from BikeNo, the one merely on display. The numbers
// start at 0, so "OKTwo" saves 1. Unlike "BackGarage" this returns to the main panel at once,
// without the 3 s wait.
void CanvesController::chooseBike(int bike) {
    world().prefs().setInt(keys::BikeIs, bike);
    setActive(GaragePenal, false);
    setActive(GarageThreeD, false);
    setActive(MainMenu, true);
}

// Only this scene's camera source is switched; the stored music switch is not touched.
void CanvesController::toggleSound() {
    // The button's picture is the only record of the state. It is compared by pointer, so it must
    // be the very OnSound or OffSound object; with any other picture a press changes nothing.
    rt::Image* face = BtnForSound ? BtnForSound->object().getComponent<rt::Image>() : nullptr;
    if (!face) return;
    rt::Camera* camera = rt::Camera::main(world());
    // A missing camera or audio source is tolerated: the picture still changes, and only the
    // source's switch is skipped.
    rt::AudioSource* source = camera ? camera->object().getComponent<rt::AudioSource>() : nullptr;
    if (face->sprite == OnSound) {
        face->sprite = OffSound;
        if (source) source->setEnabled(false);
    } else if (face->sprite == OffSound) {
        face->sprite = OnSound;
        if (source) source->setEnabled(true);
    }
}

// Ownership is not checked here: the buy button is gone by the next frame once the bike is owned.
void CanvesController::ButtonTwoClicked(const std::string& BtnForShow) {
    for (const BikeOffer& offer : kOffers) {
        if (offer.button != BtnForShow) continue;
        rt::PreferenceStore& prefs = world().prefs();
        const int coins = prefs.getInt(keys::TotalCoins, 0);
        // A balance equal to the price is enough: 100 coins buy the first offer and leave 0, while
        // 99 only open the NotEnoughCash panel and leave the preferences as they were.
        if (coins < offer.price) {
            setActive(NotEnoughCash, true);
        } else {
            setActive(CongoPenal, true);
            // Ownership and the reduced balance are written in the same call, so the next update
            // shows both together.
            prefs.setString(offer.ownedKey, offer.ownedValue);
            prefs.setInt(keys::TotalCoins, coins - offer.price);
        }
        // One timer serves both outcomes, because OffPen closes both message panels without asking
        // which was opened.
        invoke(&CanvesController::OffPen, kMessagePanelSeconds);
        return;
    }
}

void CanvesController::OffPen() {
    setActive(CongoPenal, false);
    setActive(NotEnoughCash, false);
}

// The name is taken by value because the routine outlives the call that started it: its own copy
// is still valid after the wait, where a reference to the caller's temporary string would not be.
rt::Routine CanvesController::WaitingFun(std::string Btun) {
    if (Btun != "BackLevelSelec" && Btun != "BackLevelMode" && Btun != "BackGarage") co_return;
    co_await rt::WaitSeconds{kBackWaitSeconds};
    setActive(Loading, false);
    // The way back closes what was opened on the way in, so the next visit starts afresh.
    closeLevelPanels();
    // From the level panels the way leads back to the mode choice, which therefore stays open. The
    // other two names lead to the main panel, so the mode choice is closed for them.
    if (Btun != "BackLevelSelec") setActive(ModeSelectionPanel, false);
    setActive(Btun == "BackLevelSelec" ? ModeSelectionPanel : MainMenu, true);
}

// The upper bound is not drawn, which gives 0, 1 or 2. This only stores the layout; no scene is
// loaded.
void CanvesController::RandomFun() { RandomFreeMode = world().random().range(0, 3); }

void CanvesController::DelayLoadScene() { world().loadScene("CarStuntGame"); }

RT_REGISTER_COMPONENT(CanvesController)
