#include "platform/render/GraphicsQuality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace rt {
namespace {

// Renderers that draw on the CPU; every one of them is far from a phone GPU's fill rate.
constexpr std::array<const char*, 4> kSoftware{"llvmpipe", "softpipe", "swiftshader", "software"};
constexpr float kSmallestHighScreen = 540.0f;  // the shorter side, in pixels

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

const char* qualityForDevice(const DeviceReport& device) {
    const std::string renderer = lower(device.renderer);
    for (const char* name : kSoftware) {
        if (renderer.find(name) != std::string::npos) return kLowQuality;
    }
    if (std::min(device.screen.x, device.screen.y) < kSmallestHighScreen) return kLowQuality;
    return kHighQuality;
}

bool FirstSecondsCheck::tooSlow(float frameSeconds) {
    if (!watching_) return false;
    seconds_ += frameSeconds;
    ++frames_;
    if (seconds_ < kSeconds) return false;
    watching_ = false;
    return seconds_ / static_cast<float>(frames_) > kSlowestFrame;
}

}  // namespace rt
