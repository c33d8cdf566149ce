#include "cameras/IncreaseFieldView.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void IncreaseFieldView::describe(rt::ClassBuilder<IncreaseFieldView>& c) {
    c.field("Target", &IncreaseFieldView::Target).field("MinZoom", &IncreaseFieldView::MinZoom);
}

void IncreaseFieldView::start() { Cam = object().getComponent<rt::Camera>(); }

void IncreaseFieldView::lateUpdate() {
    if (!Cam || Target.size() < 2 || !Target[0] || !Target[1]) return;
    const float wanted = Target[0]->transform().position().y - Target[1]->transform().position().y + MinZoom;
    // The fraction is the fixed-step clock, so from the first second on the view is set outright.
    const float fraction = static_cast<float>(world().time().fixedTime);
    Cam->fieldOfView = rt::lerp(Cam->fieldOfView, wanted, fraction);
}

RT_REGISTER_COMPONENT(IncreaseFieldView)
