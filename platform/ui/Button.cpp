/*
 * Decides whether a button can be clicked now and runs the calls bound to it. Both click and press
 * go ahead only when whyNotClickable gives an empty answer, while release asks nothing. press and
 * release also keep the finger count behind held().
 */
#include "platform/ui/Button.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace rt {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onDown", &Button::onDown)
        .field("onUp", &Button::onUp);
}

std::string Button::whyNotClickable() const {
    if (!object().activeInHierarchy()) return "inactive";
    if (!enabled()) return "disabled";
    if (!interactable) return "not interactable";
    return {};
}

bool Button::click() {
    if (!whyNotClickable().empty()) return false;
    // Copies: a call may rebind the button or drop its listeners (even the one running).
    const std::vector<MethodBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const MethodBinding& binding : bindings) binding.invoke();
    for (const auto& listener : listeners) listener();
    return true;
}

void Button::press() {
    if (!whyNotClickable().empty()) return;
    // Counts fingers: with two down, the first release leaves holds_ at 1 and the button still
    // held.
    ++holds_;
    const std::vector<MethodBinding> bindings = onDown;
    for (const MethodBinding& binding : bindings) binding.invoke();
}

void Button::release() {
    // A refused press never raised the count, so its release must not take it below zero.
    if (holds_ > 0) --holds_;
    const std::vector<MethodBinding> bindings = onUp;
    for (const MethodBinding& binding : bindings) binding.invoke();
}

RT_REGISTER_COMPONENT(Button)

}  // namespace rt
