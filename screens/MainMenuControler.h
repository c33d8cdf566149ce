#pragma once
// The simple menu of the coin-store family: play, credits, a quit dialog, the music switch
// stored under "sound" and the store links, one public handler per button.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class MainMenuControler : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Exit;       // the quit confirmation
    rt::Ref<rt::SceneObject> onbutton;   // shown while the music is on
    rt::Ref<rt::SceneObject> offbutton;  // shown while the music is off
    rt::Ref<rt::SceneObject> credit;
    rt::Ref<rt::SceneObject> loading;

    void start() override;

    void OnExit();
    void OnYes();
    void OnNo();
    void OnPlay();
    void OnCredit();
    void OnCreditback();
    void OnMoreApps();
    void OnIcon1();
    void OnIcon2();
    void OnIcon3();
    void OnRateUs();
    void SoundOn();
    void SoundOff();

    static void describe(rt::ClassBuilder<MainMenuControler>& c);

private:
    void openLinkAfterClick(const char* link);
};
