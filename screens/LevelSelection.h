#pragma once
// The level screen of "Levelselection": opens the levels counted in "UnlockLevels", shows the
// "coins" balance and starts "Gameplay" as soon as an open level is pressed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

class LevelSelection : public rt::Component {
public:
    // Its children are the level buttons in level order; a button's first child is its lock.
    rt::Ref<rt::SceneObject> Levels;
    rt::Ref<rt::SceneObject> Loading;
    rt::Ref<rt::Text> totalcoins;
    int lastno = 0;  // the selected level, counted from 1; 0 when none is

    void start() override;

    void OnLevelSelect(int no);
    void OnPlay();
    void OnBack();
    void OnMoreApps();

    static void describe(rt::ClassBuilder<LevelSelection>& c);

private:
    rt::SceneObject* levelButton(int index) const;
    rt::SceneObject* lockIcon(int index) const;
    void colourLevel(int index, const rt::Color& colour) const;
};
