// The automation driver's input commands: what they feed shows from the next frame's sample on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"
#include "platform/input/Input.h"

namespace {

using rt::KeyCode;
using rt::ScreenOrientation;
using rt::TouchPhase;

// Feeds the automation driver one script line at a time and compares what it took with the world's
// input state, with its printed answers and with its error text. `line` numbers each text and
// hands it to the driver, which holds input commands back until a `frames 1` line runs a frame
// that samples them. So a check placed before that frame sees the old state and one placed after
// it sees the new. The driver and both streams last for a whole test, so answers and errors pile
// up until a test clears them.
class InputDriverTest : public TestWorld {
protected:
    // Runs one script line; true when the driver took it without an error.
    bool line(const std::string& text) { return driver().runLine(automation::ScriptLine(text, ++lineNumber)); }

    // Built on first use and then kept, so `errorCount` adds up over all the lines of a test and
    // fed input carries over from one line to the next.
    automation::ScriptDriver& driver() {
        if (!driver_) driver_ = std::make_unique<automation::ScriptDriver>(*world, out, err, kFrame);
        return *driver_;
    }
    rt::Input& input() { return world->input(); }

    // Declared before `driver_`, so they are destroyed after the driver that writes to them.
    std::ostringstream out, err;
    int lineNumber = 0;

private:
    std::unique_ptr<automation::ScriptDriver> driver_;
};

TEST_F(InputDriverTest, InputCommandsShowFromTheNextFrame) {
    EXPECT_EQ(input().acceleration(), rt::Vec3(0, 0, -1));
    EXPECT_EQ(input().orientation(), ScreenOrientation::LandscapeLeft);

    for (const char* command : {"axis Vertical 0.75", "key Joystick1Button2 down", "touch 4 began 30 40",
                                "tilt 0.25 -0.5 -0.8", "orientation PortraitUpsideDown"}) {
        EXPECT_TRUE(line(command)) << command << ": " << err.str();
    }
    // No frame has run since the commands, so everything still reads as it did at the start.
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0);
    EXPECT_FALSE(input().getKey(KeyCode::Joystick1Button2));
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_EQ(input().acceleration(), rt::Vec3(0, 0, -1));
    EXPECT_EQ(input().orientation(), ScreenOrientation::LandscapeLeft);

    ASSERT_TRUE(line("frames 1"));
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0.75f);
    EXPECT_TRUE(input().getKeyDown(KeyCode::Joystick1Button2));
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].fingerId, 4);
    EXPECT_EQ(input().touches()[0].position, rt::Vec2(30, 40));
    EXPECT_EQ(input().acceleration(), rt::Vec3(0.25f, -0.5f, -0.8f));
    EXPECT_EQ(input().orientation(), ScreenOrientation::PortraitUpsideDown);

    // The axis is left out on purpose: it must still read 0.75 after this frame, while the key
    // needs its own `up`.
    for (const char* command : {"touch 4 moved 35 40", "key Joystick1Button2 up"}) EXPECT_TRUE(line(command));
    ASSERT_TRUE(line("frames 1"));
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0.75f) << "an axis stays set until changed";
    EXPECT_TRUE(input().getKeyUp(KeyCode::Joystick1Button2));
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);

    for (const char* command : {"touch 4 stationary 35 40", "axis Vertical 0"}) EXPECT_TRUE(line(command));
    ASSERT_TRUE(line("frames 1"));
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0);

    EXPECT_TRUE(line("touch 4 ended 35 40"));
    ASSERT_TRUE(line("frames 1"));
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(err.str(), "");
}

TEST_F(InputDriverTest, ATouchOnTheOverlaysButtonsDrivesTheAxisLikeAFinger) {
    ASSERT_TRUE(line("scene input_controls"));
    // The touch adds the control's -1 to the scripted 0.5, which gives -0.5. Once the finger
    // lifts, only the scripted 0.5 is left.
    for (const char* command : {"touch 0 began 100 100", "axis Horizontal 0.5", "frames 1"}) ASSERT_TRUE(line(command));
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), -0.5f);
    for (const char* command : {"touch 0 ended 100 100", "frames 1"}) ASSERT_TRUE(line(command));
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), 0.5f);
}

// A finger put where `get rect` says a control is presses that control (the browser test taps
// real fingers there); `get tilt` is the accelerometer as the game read it in the last frame.
TEST_F(InputDriverTest, GetRectIsWhereAFingerPressesAControlAndGetTiltWhatTheGameRead) {
    ASSERT_TRUE(line("scene input_controls"));
    ASSERT_TRUE(line("frames 1"));
    ASSERT_TRUE(line("get rect Left"));
    // Parses the whole stream as one value, which works because `scene` and `frames` print nothing
    // and `get rect` is the only answer so far.
    const auto rect = nlohmann::json::parse(out.str())["value"];
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_GT(rect[2].get<float>(), 0);
    // The rect is x, y, width, height, so adding half the size gives the centre, in the same
    // coordinates that `touch` takes.
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2,
                y = rect[1].get<float>() + rect[3].get<float>() / 2;
    ASSERT_TRUE(line("touch 0 began " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(line("frames 1"));
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), -1.0f);

    // Drops the rect answer, so that the three `get` lines below give exactly three values.
    out.str("");
    for (const char* command : {"get rect Nobody", "tilt 0.5 0 -0.866", "get tilt", "frames 1", "get tilt"})
        ASSERT_TRUE(line(command)) << command;
    std::istringstream answers(out.str());
    std::vector<nlohmann::json> values;
    for (std::string l; std::getline(answers, l);) values.push_back(nlohmann::json::parse(l)["value"]);
    ASSERT_EQ(values.size(), 3u);
    // An unknown name is answered with null and is not an error: the line is still taken and `err`
    // stays empty.
    EXPECT_TRUE(values[0].is_null());
    EXPECT_EQ(values[1], nlohmann::json::array({0.0, 0.0, -1.0})) << "not before the next frame";
    // The tilt is held as floats, and -0.866 has no exact float, hence the tolerance.
    EXPECT_NEAR(values[2][0].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(values[2][2].get<double>(), -0.866, 1e-6);
    EXPECT_EQ(err.str(), "");
}

TEST_F(InputDriverTest, BadInputLinesAreReportedWithTheirLineAndFeedNothing) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The axis rows show that the last word is the value and what comes before it the name: `axis
    // Horizontal` has an empty name, and `axis Mouse X 3` is refused as "Mouse X". Several rows
    // give only the start of the message, as it is searched for, not compared whole.
    const std::vector<Case> cases = {
        {"axis Sideways 1", "axis needs Horizontal or Vertical, got \"Sideways\""},
        {"axis Mouse X 3", "axis needs Horizontal or Vertical, got \"Mouse X\""},
        {"axis Horizontal", "axis needs Horizontal or Vertical, got \"\""},
        {"axis Horizontal fast", "axis Horizontal needs a number"},
        {"key space down", "key needs a key name, got \"space\""},
        {"key None down", "key needs a key name"},
        {"key A sideways", "key A takes down or up"},
        {"key A", "key A takes down or up"},
        {"touch x began 1 2", "touch needs ID began|moved|stationary|ended|canceled X Y"},
        {"touch -1 began 1 2", "touch needs ID"},
        {"touch 1 poke 1 2", "touch needs ID"},
        {"touch 1 began 1", "touch needs ID"},
        {"touch 1 began 1 2 3", "touch needs ID"},
        {"tilt 1 2", "tilt needs X Y Z in g"},
        {"tilt 1 2 z", "tilt needs X Y Z in g"},
        {"orientation Diagonal", "orientation needs Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight"},
        {"orientation", "orientation needs Portrait"},
    };
    for (const Case& c : cases) {
        err.str("");
        lineNumber = 6;
        EXPECT_FALSE(line(c.line)) << c.line;
        const std::string report = err.str();
        EXPECT_EQ(report.rfind("script line 7: ", 0), 0u) << report;
        EXPECT_NE(report.find(c.message), std::string::npos) << c.line << " -> " << report;
        // One newline means one report for each bad line, with no second complaint after the
        // first.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    }
    EXPECT_EQ(driver().errorCount(), static_cast<int>(cases.size()));
    // Input shows only after a frame, so without this one the checks below would pass even if a
    // refused line had been queued.
    ASSERT_TRUE(line("frames 1"));
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), 0);
    EXPECT_FALSE(input().getKey(KeyCode::A));
    EXPECT_EQ(input().acceleration(), rt::Vec3(0, 0, -1));
    EXPECT_EQ(input().orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
