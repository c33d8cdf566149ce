#pragma once
// The graphics setting, kept in the saved game under "GraphicsQuality": "High" (the sun's
// shadows, multisampling, fog) or "Low" (none of them, for weak phones). At the first start the
// renderer picks it from what the device reports: a software rasteriser or a small screen gets
// "Low", and so does a device whose first seconds on "High" are slower than 25 frames a second.
// The menu's settings screen switches it; the renderer follows the saved value.
#include <string>

#include "platform/math/Math.h"

namespace rt {

inline constexpr const char* kGraphicsQualityKey = "GraphicsQuality";
inline constexpr const char* kHighQuality = "High";
inline constexpr const char* kLowQuality = "Low";

struct DeviceReport {
    std::string renderer;  // the GPU's renderer string
    Vec2 screen{0, 0};     // pixels
};

// "High" or "Low".
const char* qualityForDevice(const DeviceReport& device);

// Watches the frame times of the first seconds after the first start's pick of "High".
class FirstSecondsCheck {
public:
    static constexpr float kSeconds = 3.0f;
    static constexpr float kSlowestFrame = 1.0f / 25.0f;  // mean frame time on "High" at most

    // Returns true once, at the end of the watched seconds, when the frames were too slow.
    bool tooSlow(float frameSeconds);
    bool watching() const { return watching_; }

private:
    bool watching_ = true;
    float seconds_ = 0;
    int frames_ = 0;
};

}  // namespace rt
