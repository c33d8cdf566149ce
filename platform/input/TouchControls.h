#pragma once
// The on-screen controls overlay, on the object the game shows and hides ("TouchControlsCanvas").
// While the overlay is active, every active button under it (TouchButtons.h) that a finger is on
// holds its key or axis value; Input reads them at its sample, so they show from that frame on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/AxisValues.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchTracker.h"

namespace rt {

// What the on-screen controls hold this frame.
struct TouchControlOutput {
    KeySet keys;
    AxisValues axes;  // summed over the buttons held
};

class TouchControls : public Component {
public:
    void awake() override;
    void onDestroy() override;

    // Adds what the buttons under this overlay that a finger is on hold.
    void collect(const std::vector<Touch>& touches, TouchControlOutput& out) const;

    static void describe(ClassBuilder<TouchControls>&) {}
};

}  // namespace rt
