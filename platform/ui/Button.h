#pragma once
// A clickable button: the calls bound in the scene file, then the listeners added in code. A
// button can also call while it is held: `onDown` when a finger comes down on it, `onUp` when that
// finger lifts, wherever it lifts (a tilt button held for as long as the finger stays down).
// While a finger that came down on it stays down, the button is `held` and drawn pressed.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/MethodBinding.h"

namespace rt {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    std::vector<MethodBinding> onDown;
    std::vector<MethodBinding> onUp;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    // Runs the bindings in order, then the listeners in order; false, running nothing, when the
    // button cannot be clicked now.
    bool click();
    // Run `onDown` (when the button can be clicked now) and `onUp` (always: a press that began
    // must end, even if the button was switched off meanwhile).
    void press();
    void release();
    // A finger came down on it while it could be clicked and has not lifted yet.
    bool held() const { return holds_ > 0; }
    // "inactive", "disabled" or "not interactable"; empty when a click would run.
    std::string whyNotClickable() const;

    static void describe(ClassBuilder<Button>& c);

private:
    std::vector<std::function<void()>> listeners_;
    int holds_ = 0;  // fingers down on it
};

}  // namespace rt
