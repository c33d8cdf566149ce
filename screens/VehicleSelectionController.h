#pragma once
// The garage of the garage family: browse the catalogue (wrapping at both ends), buy a locked
// vehicle with the game manager's coins, pick one for play through "VehicleNumber"; plus a quit
// dialog, a sound switch and a rate link. Entry i of `Vehicles_List` describes child i of
// `VehicleModels`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "screens/Vehicle.h"

namespace rt {
class AudioClip;
class AudioSource;
class Button;
class Text;
class Texture;
}  // namespace rt

class VehicleSelectionController : public rt::Component {
public:
    static inline int32_t PrefLastIndex = 0;  // copy of `LastIndex`, kept across scenes

    rt::Ref<rt::Text> TotalCoinsText;
    rt::Ref<rt::Text> VehiclePriceText;
    rt::Ref<rt::SceneObject> BuyButton;
    rt::Ref<rt::SceneObject> PlayButton;
    rt::Ref<rt::SceneObject> PriceText;
    rt::Ref<rt::SceneObject> MoneyIcon;
    rt::Ref<rt::SceneObject> BuyDlg;
    rt::Ref<rt::SceneObject> NotEnoughCoins;  // in the purchase dialog: shown when "Yes" is refused
    std::shared_ptr<rt::AudioClip> ButtonSoundMusic;
    rt::Ref<rt::SceneObject> LoadingImg;
    std::vector<Vehicle> Vehicles_List;
    rt::Ref<rt::SceneObject> VehicleModels;
    int32_t LastIndex = 0;
    rt::Ref<rt::SceneObject> rateUs;
    rt::Ref<rt::SceneObject> VehiclesLockImage;
    rt::Ref<rt::SceneObject> Quitpanel;
    std::shared_ptr<rt::Texture> OffSound;
    std::shared_ptr<rt::Texture> OnSound;
    rt::Ref<rt::Button> BtnForSound;
    rt::Ref<rt::SceneObject> loading1;

    void start() override;
    void update() override;

    void Next();
    void Previous();
    void OnBuy();
    void OnBuyYes();
    void OnPlay();
    void OnBack();
    void GetCoin();
    void BtnControll(const std::string& name);

    void UpdateUI();
    void CheckUnlocked();

    static void describe(rt::ClassBuilder<VehicleSelectionController>& c);

private:
    rt::Routine UpdatePrice(int32_t price);
    void LoadMainMenu();
    void showModel(int index, bool shown) const;
    void showQuitPanel();
    void hideQuitPanel();
    void quitGame();
    void rate();
    void toggleSound();
    void showCoins();
    // The catalogue entry of `VehicleID`; null, with a log line, when the catalogue has none.
    Vehicle* shownEntry();

    rt::Ref<rt::AudioSource> _AudioSource;
    rt::Ref<rt::AudioSource> _AudioSourceGP;
    int32_t VehicleCount = 0;
    int32_t VehicleID = 0;
    int32_t TempPrice = 0;
};
