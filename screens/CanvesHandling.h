#pragma once
// The panels of "CarStuntGame": one dispatcher for every button of the pause, fail and completion
// panels (each bound with its own name), the timer and coin labels, the restart from the last
// checkpoint, the switch between the two gameplay cameras, and the level the scene started with,
// which "Restart" plays again although the finish has already advanced it.
// The fail panel (`CanvesHandl` element 0) is never switched off: a tiny scale hides it.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "screens/PanelButtons.h"

namespace rt {
class Text;
}

class CanvesHandling : public rt::Component {
public:
    // Cross-scene state of this class: it keeps its value across scene loads for the whole run.
    static inline bool ForFree = false;          // the next free-mode layout is to be drawn at random
    static inline int CountCheckPointClick = 0;  // checkpoint restarts used in the current "CarStuntGame" visit

    std::vector<rt::Ref<rt::SceneObject>> Cameras;  // element 0 is on while CameraBool is false
    bool CameraBool = false;
    rt::Ref<rt::SceneObject> TouchControlsOff;  // found on start: "TouchControlsCanvas"
    rt::Ref<rt::SceneObject> loading;
    std::vector<rt::Ref<rt::SceneObject>> CanvesHandl;  // fail panel, pause panel, in-play panel
    rt::Ref<rt::Text> TimerText;
    rt::Ref<rt::Text> Coin;
    rt::Ref<rt::Text> CoinCompleteGame;
    rt::Ref<rt::Text> TotalCoinCompleteGame;
    float TimeIs = 0.0f;
    std::vector<rt::Ref<rt::SceneObject>> MobileUI;
    rt::Ref<rt::SceneObject> message;  // found on start: "vediomessage"
    int SaveUnLockStatusForRestart = 0;

    void start() override;
    void update() override;

    void GameComplete(const std::string& Btn);
    void resumeGame();
    void NextClickFunForNew();
    void RandomFun();
    void CallCam();
    void FunctionLoadScene();
    // Waits until the real clock (unscaled time) reaches `due`, then FunctionLoadScene.
    rt::Routine LoadNextAfterRealSeconds(double due);
    void MessageOff();
    // Nothing subscribes it to the ads events.
    void AdManager_rewardedVideoEventHandler(const std::string& eventName, const std::string& msg);
    void CheckPointBtn() {}
    void watchvedio() {}

    static void describe(rt::ClassBuilder<CanvesHandling>& c);

private:
    enum Panel { kFailPanel, kPausePanel, kPlayPanel };

    static std::span<const ButtonStep<CanvesHandling>> buttons();
    void home();
    void restart();
    void homeAfterComplete();
    void pause();
    void resume();
    void switchCamera();
    void showPanel(Panel panel, bool on);
    void showMobileUI(bool on);
};
