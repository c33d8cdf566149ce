#pragma once
// The one-scene menu of the panel family: main panel, mode choice, the level panels, the bike
// garage with its purchases, the quit dialog, a sound toggle and the store and social links.
// Every panel button calls ButtonController with its own name.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

class CanvesController : public rt::Component {
public:
    // Cross-scene state: these keep their values across scene loads for the whole run.
    static inline std::string ModeSelection =
        "";                                // chosen mode or environment: "FreeMode", "LevelMode", "Env01" or "Env02"
    static inline int RandomFreeMode = 0;  // free-mode layout 0 to 2
    static inline int BikeNo = 0;          // bike on display in the bike garage, 0 to 2

    rt::Ref<rt::SceneObject> MainMenu;
    rt::Ref<rt::SceneObject> ModeSelectionPanel;
    rt::Ref<rt::SceneObject> LevelSelection;
    rt::Ref<rt::SceneObject> EnvOneLevelSel;
    rt::Ref<rt::SceneObject> EnvTwoLevelSel;
    rt::Ref<rt::SceneObject> Quitpanel;
    rt::Ref<rt::SceneObject> GaragePenal;
    rt::Ref<rt::SceneObject> GarageThreeD;
    rt::Ref<rt::SceneObject> Loading;
    rt::Ref<rt::SceneObject> CongoPenal;
    rt::Ref<rt::SceneObject> NotEnoughCash;
    rt::Ref<rt::SceneObject> LockTwo;
    rt::Ref<rt::SceneObject> LockThree;
    rt::Ref<rt::SceneObject> BuyTwo;
    rt::Ref<rt::SceneObject> BuyThree;
    rt::Ref<rt::SceneObject> PurchasedTwo;
    rt::Ref<rt::SceneObject> PurchasedThree;
    rt::Ref<rt::Text> TotalCoin;
    rt::Ref<rt::Button> BtnForSound;
    std::shared_ptr<rt::Sprite> OnSound;
    std::shared_ptr<rt::Sprite> OffSound;

    void start() override;
    void update() override;

    void ButtonController(const std::string& Btn);
    // The purchase behind "BuyButtonTwo" and "BuyButtonThree".
    void ButtonTwoClicked(const std::string& BtnForShow);
    // The back buttons' wait: 3 s for "BackLevelSelec", "BackLevelMode" or "BackGarage".
    rt::Routine WaitingFun(std::string Btun);
    void RandomFun();
    void DelayLoadScene();
    void OffPen();

    static void describe(rt::ClassBuilder<CanvesController>& c);

private:
    void showOwnedBikes();
    void openEnvironment(const char* mode, const rt::Ref<rt::SceneObject>& shown,
                         const rt::Ref<rt::SceneObject>& hidden);
    void startBack(const char* button);
    // The three level panels off (the stunt levels' and both environments').
    void closeLevelPanels();
    void chooseBike(int bike);
    void toggleSound();
};
