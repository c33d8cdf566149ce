// The graphics setting picked at the first start from what the device reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/GraphicsQuality.h"

namespace {

// Runs a table of renderer names and screen sizes through qualityForDevice, then feeds steady
// frame times to FirstSecondsCheck, which may overrule a High start. An empty renderer name at
// 1280x720 still gives High.
TEST(GraphicsQuality, SoftwareRenderersAndSmallScreensStartOnLow) {
    struct Case {
        const char* renderer;
        rt::Vec2 screen;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Mali-G78 MP14", {2400, 1080}, "High"},
        {"Adreno (TM) 640", {1080, 2340}, "High"},  // portrait: the shorter side counts
        {"llvmpipe (LLVM 15.0.6, 256 bits)", {1280, 720}, "Low"},
        {"Google SwiftShader", {1920, 1080}, "Low"},
        {"Mali-400 MP", {800, 480}, "Low"},
        {"", {1280, 720}, "High"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(rt::qualityForDevice({c.renderer, c.screen})), c.expected) << c.renderer;
    }
}

TEST(GraphicsQuality, TheFirstSecondsOnHighDropToLowOnlyWhenTheyAreSlow) {
    for (const float frame : {1.0f / 60.0f, 1.0f / 20.0f}) {
        rt::FirstSecondsCheck check;
        int verdicts = 0;
        // At 1/60 s the 600 frames cover 10 s, at 1/20 s they cover 30 s. Summing the answers also
        // catches a slow verdict given more than once.
        for (int i = 0; i < 600; ++i) verdicts += check.tooSlow(frame) ? 1 : 0;
        EXPECT_EQ(verdicts, frame > rt::FirstSecondsCheck::kSlowestFrame ? 1 : 0) << frame;
        EXPECT_FALSE(check.watching());
    }
}

}  // namespace
