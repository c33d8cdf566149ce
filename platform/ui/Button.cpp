#include "platform/ui/Button.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace rt {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease);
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

bool Button::press() {
    if (!whyNotClickable().empty()) return false;
    ++held_;
    const std::vector<MethodBinding> bindings = onPress;
    for (const MethodBinding& binding : bindings) binding.invoke();
    return true;
}

void Button::release() {
    if (held_ == 0) return;
    --held_;
    const std::vector<MethodBinding> bindings = onRelease;
    for (const MethodBinding& binding : bindings) binding.invoke();
}

RT_REGISTER_COMPONENT(Button)

}  // namespace rt
