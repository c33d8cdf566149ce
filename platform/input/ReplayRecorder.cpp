/*
 * Taps Input's reports for the recorder's lifetime; the tap captures `this`, so the destructor
 * must clear it.
 */
#include "platform/input/ReplayRecorder.h"

#include "platform/input/Input.h"

namespace rt {

ReplayRecorder::ReplayRecorder(Input& input) : input_(input) {
    input_.reportTap = [this](const InputReport& report) { writer_.addFrame(frames_++, report); };
}

ReplayRecorder::~ReplayRecorder() { input_.reportTap = nullptr; }

}  // namespace rt
