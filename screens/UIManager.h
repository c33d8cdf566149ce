#pragma once
// The panels of "GamePlay": one dispatcher for every button of the pause, fail and completion
// panels (each bound with its own name), the attempt's coin label, and the level the scene started
// with, which "Restart" plays again although the completion has already advanced it.
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "screens/PanelButtons.h"

namespace rt {
class Text;
}

class UIManager : public rt::Component {
public:
    rt::Ref<rt::Text> cointext;
    rt::Ref<rt::SceneObject> StartAnimation;
    rt::Ref<rt::SceneObject> FailPnl;
    rt::Ref<rt::SceneObject> Compnl;
    rt::Ref<rt::SceneObject> pausePnl;
    rt::Ref<rt::SceneObject> GamePlay01;
    rt::Ref<rt::SceneObject> GamePlay02;
    rt::Ref<rt::SceneObject> Loading;
    bool thisgameplayfalse = true;
    int SaveUnLockStatusForRestart = 0;

    void start() override;
    void update() override;

    void ButtonController(const std::string& Btn);
    void FunctionLoadScene();
    void OffGamePlay();
    void loading_new();

    static void describe(rt::ClassBuilder<UIManager>& c);

private:
    static std::span<const ButtonStep<UIManager>> buttons();
    void restart();
    void next();
    void pause();
    void resume();
    void change() {}
    void home();
    void homeAfterComplete();
};
