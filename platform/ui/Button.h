#pragma once
// A clickable button: the calls bound in the scene file, then the listeners added in code. A
// button can also call on its press and on the release of the finger that pressed it (a button
// held to act, like a tilt).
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
    std::vector<MethodBinding> onPress;
    std::vector<MethodBinding> onRelease;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    // Runs the bindings in order, then the listeners in order; false, running nothing, when the
    // button cannot be clicked now.
    bool click();
    // A finger came down on it: runs `onPress` when it could be clicked; true when it ran.
    bool press();
    // That finger left the screen, wherever it was: runs `onRelease` of a press that ran, even if
    // the button has since gone inactive, so that nothing stays held.
    void release();
    // "inactive", "disabled" or "not interactable"; empty when a click would run.
    std::string whyNotClickable() const;

    static void describe(ClassBuilder<Button>& c);

private:
    std::vector<std::function<void()>> listeners_;
    int held_ = 0;  // presses that ran and are not released yet
};

}  // namespace rt
