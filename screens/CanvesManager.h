#pragma once
// Keeps "allUnlock" once every panel level is done, and from then on hides the completion
// panel's "Next" button, as there is no level after the last.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class CanvesManager : public rt::Component {
public:
    rt::Ref<rt::SceneObject> NextButonOff;  // the "Next" button of the completion panel

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<CanvesManager>& c);

private:
    bool allLevelsDone() const;
};
