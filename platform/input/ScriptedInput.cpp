/*
 * Gathers fed input in a pending report that each poll hands over and empties, while the mouse
 * button mask outlasts polls.
 */
#include "platform/input/ScriptedInput.h"

namespace rt {

void ScriptedInput::setMouseButton(int button, bool held) {
    if (button < 0 || button >= 32) return;
    const unsigned bit = 1u << button;
    mouseButtons_ = held ? (mouseButtons_ | bit) : (mouseButtons_ & ~bit);
    pending_.mouseButtons = mouseButtons_;
}

void ScriptedInput::poll(InputReport& report) {
    report.append(pending_);
    pending_ = {};
}

}  // namespace rt
