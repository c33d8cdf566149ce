// Replays: the file format, recording and playing back through a world, the ride on the shipped
// bike played back bit for bit, and the command line's --record and --replay.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"
#include "app/replay/ReplayRunner.h"
#include "app/replay/ReplaySession.h"
#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/TimeCounter.h"
#include "level/TimerScript.h"
#include "platform/input/Input.h"
#include "platform/input/ReplayFormat.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/input/ReplayRecorder.h"
#include "platform/physics/RigidBody.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

using rt::KeyCode;
using rt::TouchPhase;
namespace fs = std::filesystem;

// Floats as hex, so that equal text means equal bits.
std::string hex(float f) {
    // Hexfloat writes the exact value and keeps the sign of zero: -0.0f gives "-0x0p+0" and 0.0f
    // gives "0x0p+0", two values that == would call equal.
    std::ostringstream s;
    s << std::hexfloat << f;
    return s.str();
}
std::string hex(rt::Vec2 v) { return hex(v.x) + "," + hex(v.y); }
std::string hex(rt::Vec3 v) { return hex(v.x) + "," + hex(v.y) + "," + hex(v.z); }
std::string hex(rt::Quat q) { return hex(q.w) + "," + hex(q.x) + "," + hex(q.y) + "," + hex(q.z); }

// A replay's frames with news, all decoded.
std::vector<rt::ReplayFrame> framesOf(const rt::Replay& replay) {
    // One `frame` is reused for each step and copied into the result; the loop stops when next()
    // returns false. Frames without news are not in the list, so look at `index` for the real
    // frame number, not at the position here.
    std::vector<rt::ReplayFrame> frames;
    rt::ReplayFrames reading(replay);
    for (rt::ReplayFrame frame{}; reading.next(frame);) frames.push_back(frame);
    return frames;
}

// A report as text. Optional parts are printed only when they are set, so "buttons 0" (the buttons
// were reported up) differs from no mention at all. The scroll is printed even when it is 0, which
// is why the expected strings below end in "scroll 0x0p+0".
std::string text(const rt::InputReport& r) {
    std::ostringstream s;
    for (const auto& [name, value] : r.axes) s << name << "=" << hex(value) << " ";
    for (const auto& k : r.keys) s << "key " << rt::keyCodeName(k.key) << (k.down ? " down " : " up ");
    for (const auto& t : r.touches) s << "touch " << t.fingerId << "/" << int(t.phase) << "@" << hex(t.position) << " ";
    if (r.acceleration) s << "tilt " << hex(*r.acceleration) << " ";
    if (r.orientation) s << "orientation " << int(*r.orientation) << " ";
    if (r.mousePosition) s << "mouse " << hex(*r.mousePosition) << " ";
    if (r.mouseButtons) s << "buttons " << *r.mouseButtons << " ";
    s << "scroll " << hex(r.mouseScroll);
    return s.str();
}

// Everything a component can read from Input, bit for bit.
std::string text(const rt::Input& input) {
    std::ostringstream s;
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) s << hex(input.getAxisRaw(axis)) << " ";
    // Goes through every key code, but prints a key only if it is held or has an edge this frame.
    // The three digits are held, down, up: "110" is a key that went down and is still held, and a
    // released key still shows through its up edge.
    for (size_t k = 0; k < rt::kKeyCodeCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (input.getKey(key) || input.getKeyDown(key) || input.getKeyUp(key)) {
            s << rt::keyCodeName(key) << input.getKey(key) << input.getKeyDown(key) << input.getKeyUp(key) << " ";
        }
    }
    for (const auto& t : input.touches()) {
        // The delta is printed too, so a played world with the right positions but another history
        // of the finger still compares unequal.
        s << "touch " << t.fingerId << "/" << int(t.phase) << "@" << hex(t.position) << "d" << hex(t.deltaPosition)
          << " ";
    }
    s << hex(input.acceleration()) << " " << int(input.orientation()) << " " << hex(input.mousePosition()) << " "
      << input.getMouseButton(0) << input.getMouseButton(1) << " " << hex(input.mouseScrollDelta());
    return s.str();
}

// Lets a report with only some fields set be built inside an initializer list; whatever `fill`
// leaves alone keeps its default, which for the optional fields means "not reported".
rt::InputReport report(const std::function<void(rt::InputReport&)>& fill) {
    rt::InputReport r;
    fill(r);
    return r;
}

// Writes frames that use each kind of input, reads them back and compares them as hex text. The
// indices 0, 1, 7 and 300 leave gaps of different sizes, and the last frame's only news is a
// button mask going from 5 to 0, which must count as a change.
TEST(ReplayFormat, EveryInputKindRoundTripsBitForBit) {
    const std::vector<rt::ReplayFrame> frames = {
        {0, report([](rt::InputReport& r) {
             r.axes = {{"Horizontal", 0.25f}, {"Vertical", -0.0f}};
             // A goes down and up within one frame with another key between, so the order of key
             // events has to survive, not just the final state of each key.
             r.keys = {{KeyCode::A, true}, {KeyCode::Joystick1Button19, true}, {KeyCode::A, false}};
             // One finger sits on whole pixels, the other on a negative and a tiny fractional
             // coordinate, neither of which a whole-pixel form could hold.
             r.touches = {{0, TouchPhase::Began, {100, 200}}, {7, TouchPhase::Began, {-3.5f, 1e-7f}}};
             r.acceleration = rt::Vec3(0.1f, -0.2f, -0.97f);
             r.orientation = rt::ScreenOrientation::PortraitUpsideDown;
             r.mousePosition = rt::Vec2(640, 360);
             r.mouseButtons = 5u;
             r.mouseScroll = -1.5f;
         })},
        {1, report([](rt::InputReport& r) {
             // Two events of the same finger in one frame: both must come back, in this order,
             // even though the second repeats the position.
             r.touches = {{0, TouchPhase::Moved, {100.75f, 16777216.0f}},
                          {0, TouchPhase::Stationary, {100.75f, 16777216.0f}},
                          {7, TouchPhase::Ended, {-3.5f, 1e-7f}}};
             r.mousePosition = rt::Vec2(0.5f, -2);
         })},
        {7, report([](rt::InputReport& r) {
             r.touches = {{0, TouchPhase::Canceled, {-0.0f, 3}}};
             r.orientation = rt::ScreenOrientation::LandscapeRight;
             r.axes = {{"Horizontal", 1.0f}};
         })},
        {300, report([](rt::InputReport& r) { r.mouseButtons = 0u; })},
    };
    rt::ReplayWriter writer;
    // Frames go in by rising index, since the file stores the gap from one stored frame to the
    // next and refuses a gap of 0.
    for (const auto& f : frames) writer.addFrame(f.index, f.input);
    // The seed has its highest and lowest bits set, so it would not survive a trip through a
    // double, which holds 53 bits. The state mixes a string with a number because both kinds must
    // keep their type.
    const rt::ReplayHeader header{
        "CarStuntGame",
        0x8000000000000005ull,
        0.02f,
        {{"CanvesController.ModeSelection", "Env02"}, {"LevelSelectionNewWorking.LevelIs", 3}}};
    std::string error;
    // 1000 frames is far beyond the last stored index, 300. The idle tail has no records of its
    // own, yet the count must come back in full or a playback would stop early.
    const auto back = rt::readReplay(writer.finish(header, 1000), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->header.scene, header.scene);
    EXPECT_EQ(back->header.seed, header.seed);
    EXPECT_EQ(hex(back->header.frameSeconds), hex(header.frameSeconds));
    EXPECT_EQ(back->header.crossSceneState, header.crossSceneState);
    EXPECT_EQ(back->frameCount, 1000u);
    const auto read = framesOf(*back);
    // Stops here on a wrong count, as the loop below indexes both lists with the same i.
    ASSERT_EQ(read.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(read[i].index, frames[i].index);
        EXPECT_EQ(text(read[i].input), text(frames[i].input)) << "frame " << frames[i].index;
    }
}

// The writer compares each report with the ones before it: states (axes, tilt, orientation, mouse)
// are stored when they change, events (keys) each time they come.
TEST(ReplayFormat, OnlyChangesAreStored) {
    const auto steady = report([](rt::InputReport& r) {
        r.axes = {{"Vertical", 1.0f}, {"Sideways", 0.5f}};  // an axis Input does not read is not kept
        r.acceleration = rt::Vec3(0, 0, -1);
        r.orientation = rt::ScreenOrientation::LandscapeLeft;
        r.mousePosition = rt::Vec2(10, 10);
        r.mouseButtons = 1u;
    });
    // Size of a file in which the same report comes for the given number of frames.
    auto bytesAfter = [&](int frames) {
        rt::ReplayWriter writer;
        for (int i = 0; i < frames; ++i) writer.addFrame(i, steady);
        return writer.finish({"CarStuntGame"}, frames);
    };
    const auto replay = rt::readReplay(bytesAfter(3600), nullptr);
    ASSERT_TRUE(replay);
    ASSERT_EQ(framesOf(*replay).size(), 1u);
    EXPECT_EQ(framesOf(*replay)[0].input.axes.count("Sideways"), 0u);
    // After the one stored frame, the closing gap is 1 for one frame and 3600 for the long run. In
    // groups of seven bits that is one byte against two, so the growth stays within the 2 bytes
    // allowed.
    EXPECT_LE(bytesAfter(3600).size(), bytesAfter(1).size() + 2) << "only the end's frame count grows";

    rt::ReplayWriter writer;
    writer.addFrame(0, steady);
    auto changed = steady;
    changed.axes["Vertical"] = -0.0f;  // told apart from 0 and from 1
    changed.keys = {{KeyCode::W, true}};
    writer.addFrame(1, changed);
    changed.keys = {{KeyCode::W, true}};  // events are news each time they come
    writer.addFrame(2, changed);
    const auto twice = rt::readReplay(writer.finish({"CarStuntGame"}, 3), nullptr);
    ASSERT_TRUE(twice);
    const auto read = framesOf(*twice);
    ASSERT_EQ(read.size(), 3u);
    // Only the axis that changed and the key appear; tilt, orientation, mouse position and buttons
    // equal frame 0 and are left out.
    EXPECT_EQ(text(read[1].input), "Vertical=-0x0p+0 key W down scroll 0x0p+0");
    // The axis is still -0.0f and so is no longer news, while the key event is stored again.
    EXPECT_EQ(text(read[2].input), "key W down scroll 0x0p+0");
}

// --- recording and playing back through a world ---

class ReplayWorlds : public TestWorld {};

// Records one world fed by script, then plays the file into a second world and compares everything
// Input shows after each frame. The feeds hold the awkward cases: taps shorter than a frame,
// repeated values, a key that is never released and frames with no feed at all.
TEST_F(ReplayWorlds, ThePlayedWorldReadsTheSameInputFrameByFrame) {
    using Feed = std::function<void(rt::ScriptedInput&)>;
    const std::map<int, Feed> feeds = {
        {0,
         [](rt::ScriptedInput& in) {
             in.setAxis("Horizontal", 0.25f);
             in.key(KeyCode::A, true);
             in.touch(3, TouchPhase::Began, {100, 200});
             in.setAcceleration({0.1f, -0.2f, -0.9f});
             in.setOrientation(rt::ScreenOrientation::Portrait);
             in.moveMouse({10.5f, 20});
             in.setMouseButton(1, true);
             in.scroll(2);
         }},
        {1,
         [](rt::ScriptedInput& in) {
             in.touch(3, TouchPhase::Moved, {101.75f, 200.5f});
             in.key(KeyCode::A, false);
             in.key(KeyCode::Space, true);  // a tap between two frames
             in.key(KeyCode::Space, false);
             in.touch(4, TouchPhase::Began, {5, 5});  // a finger's tap: its end waits a frame
             in.touch(4, TouchPhase::Ended, {5, 5});
             in.setAxis("Vertical", -1);
         }},
        {2,
         [](rt::ScriptedInput& in) {
             in.touch(3, TouchPhase::Stationary, {101.75f, 200.5f});
             in.moveMouse({10.5f, 20});
             in.setAcceleration({0.1f, -0.2f, -0.9f});
             in.setAxis("Horizontal", 0.25f);
         }},
        {3,
         [](rt::ScriptedInput& in) {
             in.touch(3, TouchPhase::Ended, {101.75f, 200.5f});
             in.key(KeyCode::Joystick1Button19, true);
         }},
        {5,
         [](rt::ScriptedInput& in) {
             in.setOrientation(rt::ScreenOrientation::LandscapeRight);
             in.moveMouse({640, 360});
             in.setMouseButton(1, false);
             in.touch(3, TouchPhase::Canceled, {0, 0});  // news of a finger that is not down
         }},
    };
    constexpr int kFrames = 9;
    std::vector<std::string> seen;
    std::string bytes;
    {
        // The recorder is bound to this world's input and lives only in this block, so it is gone
        // before the second world is played.
        rt::ReplayRecorder recorder(world->input());
        for (int frame = 0; frame < kFrames; ++frame) {
            // Feed first, then run the frame, then take the snapshot: `seen[frame]` is what
            // components could read during that frame.
            if (feeds.count(frame)) feeds.at(frame)(world->input().scripted());
            frames(1);
            seen.push_back(text(world->input()));
        }
        bytes = recorder.finish({"lvl_blank"});
    }
    std::string error;
    const auto replay = rt::readReplay(bytes, &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frameCount, static_cast<uint64_t>(kFrames));
    std::vector<uint64_t> stored;
    const auto read = framesOf(*replay);
    for (const auto& f : read) stored.push_back(f.index);
    // Frames 4, 6, 7 and 8 got no feed and have no record. Finger 4's delayed end adds none
    // either: the file keeps what was reported, and Input delays the end again when it is played.
    EXPECT_EQ(stored, (std::vector<uint64_t>{0, 1, 2, 3, 5}));
    // 0x1.97p+6 is 101.75 and 0x1.91p+7 is 200.5. The mouse, tilt and axis fed in frame 2 repeat
    // their earlier values and are dropped, but a touch is an event and stays. Finger 4's end is
    // missing because it was reported, and so stored, in frame 1.
    EXPECT_EQ(text(read[2].input), "touch 3/2@0x1.97p+6,0x1.91p+7 scroll 0x0p+0") << "repeats left out";

    // The second world gets no script; the player is the only source this test gives it.
    auto played = makeWorld();
    rt::ReplayPlayer player(*replay);
    played->input().addSource(player);
    for (int frame = 0; frame < kFrames; ++frame) {
        // The player must last for exactly the recorded count. The last news is in frame 5, so
        // frames 6 to 8 check that the idle tail is played as well.
        EXPECT_FALSE(player.ranOut());
        played->frame(kFrame);
        EXPECT_EQ(text(played->input()), seen[frame]) << "frame " << frame;
    }
    EXPECT_TRUE(player.ranOut());
    // `player` was declared after `played` and is destroyed first, so it has to be taken out
    // before the world's input is left with a source that no longer exists.
    played->input().removeSource(player);
}

// Raises one ending at a time and asks a fresh OutcomeWatch for its verdict. When a finish and a
// crash are both set, the finish wins.
TEST_F(ReplayWorlds, AnAttemptEndsOnTheFirstFlagItRaises) {
    rt::SceneObject& car = world->createObject("Car");
    auto& fail = car.addComponent<BodyTriggerFail>();
    auto& clock = world->createObject("Coin-store clock").addComponent<TimeCounter>();
    frames(1);
    // The fail component must have registered itself as the instance during the first frame;
    // without it the cases that change `fail` would prove nothing.
    ASSERT_EQ(BodyTriggerFail::instance.get(), &fail);
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::optional<replay::AttemptResult> result;
    };
    const std::vector<Case> cases = {
        {"nothing yet", [] {}, std::nullopt},
        {"the bike's finish", [] { BodyTrigger::finish = true; }, replay::AttemptResult::Finished},
        {"the car's finish", [] { BodyTriggerFail::finish = true; }, replay::AttemptResult::Finished},
        {"the next level", [] { LevelSelectionNewWorking::LevelIs = 3; }, replay::AttemptResult::Finished},
        {"a crash after the finish", [] { BodyTrigger::finish = Motorcycle_Controller::crash = true; },
         replay::AttemptResult::Finished},
        {"a crash", [] { Motorcycle_Controller::crash = true; }, replay::AttemptResult::Crashed},
        {"the car's fail panel", [&] { fail.isLevelFailed = true; }, replay::AttemptResult::Failed},
        {"the car's health gone", [&] { fail.health = -0.2f; }, replay::AttemptResult::Failed},
        {"the coin-store clock",
         [&] {
             clock.check = true;
             clock.Seconds = 1;
             clock.CountDown();
         },
         replay::AttemptResult::Failed},
        {"the countdown", [] { TimerScript::timeLeft = 0.9f; }, replay::AttemptResult::Failed},
    };
    for (const Case& c : cases) {
        // The flags are statics or belong to components shared by all cases, so what one case
        // raised must be put back before the next.
        BodyTrigger::finish = BodyTriggerFail::finish = Motorcycle_Controller::crash = fail.isLevelFailed = false;
        fail.health = 1;
        TimerScript::timeLeft = 90;
        LevelSelectionNewWorking::LevelIs = 2;
        // Made after the reset and before the raise, so that it sees level 2 first and the step to
        // 3 counts as the next level.
        const replay::OutcomeWatch watch(*world);
        c.raise();
        EXPECT_EQ(watch.check(), c.result) << c.what;
    }
}

// --- the ride on the shipped bike ---

// Busy riding as an automation script: every 0.1 to 0.5 s the throttle or brake changes, a lean
// starts or ends, an arrow key goes down or up, or a finger lands on or leaves a button.
std::vector<std::string> busyRide(int seconds) {
    // A fixed seed gives the same ride on each run. The values are reduced with % because the
    // standard fixes the sequence of mt19937 but not the results of its distribution classes.
    std::mt19937 pick(20240611);
    // An option listed twice is twice as likely: full throttle, "1", comes up in two of five picks
    // below.
    auto oneOf = [&](std::vector<std::string> options) { return options[pick() % options.size()]; };
    std::vector<std::string> lines = {"frames 30"};
    std::string heldKey, finger, lean = "0";
    // Starts at 30 to count the opening "frames 30". The last gap may overshoot the end by up to
    // 29 frames, so 60 seconds give 3600 to 3629 frames.
    for (int frame = 30; frame < seconds * 60;) {
        // 6 to 30 frames, which at 60 frames a second is the 0.1 to 0.5 s promised above.
        const int gap = 6 + static_cast<int>(pick() % 25);
        switch (pick() % 6) {
        case 0:
        case 1: lines.push_back("axis Vertical " + oneOf({"1", "1", "0.5", "0", "-1"})); break;
        case 2:
        case 3:  // lean in bursts
            // Alternates between leaning and upright, so each of these lines really changes the
            // axis. The throttle above may repeat its old value.
            lean = lean == "0" ? oneOf({"-1", "1", "-0.5", "0.5"}) : "0";
            lines.push_back("axis Horizontal " + lean);
            break;
        case 4:  // a finger on or off where the on-screen buttons sit
            // `finger` holds where the finger landed, or nothing when it is up. It leaves at the
            // same spot, and only one finger is ever down.
            if (!finger.empty()) {
                lines.push_back("touch 1 ended " + finger);
                finger.clear();
            } else {
                finger = oneOf({"150 150", "350 150", "560 150", "760 150"});
                lines.push_back("touch 1 began " + finger);
            }
            break;
        default:
            // The same scheme for keys: one at a time, with the name remembered so that the right
            // key is released. A key or finger can still be down when the script ends.
            if (!heldKey.empty()) {
                lines.push_back("key " + heldKey + " up");
                heldKey.clear();
            } else {
                heldKey = oneOf({"UpArrow", "LeftArrow", "RightArrow"});
                lines.push_back("key " + heldKey + " down");
            }
        }
        lines.push_back("frames " + std::to_string(gap));
        frame += gap;
    }
    return lines;
}

// How a ride ended, as text where floats are involved, so that comparing strings compares bits.
struct RideEnd {
    std::string body;     // the bike body's pose and motion, in hex
    std::string objects;  // every object's world pose, in hex
    bool crash;
    int score, coins;
};

// Without a bike or its body `body` stays empty, so a test that compares two ends should first
// make sure it is not. Crash, score and coins are statics and come from the last world that ran,
// not from the argument as such.
RideEnd rideEnd(rt::World& world) {
    const auto* bike = world.findObjectOfType<Motorcycle_Controller>(true);
    RideEnd end{"", "", Motorcycle_Controller::crash, Motorcycle_Controller::score, CoinAder::CoinAdding};
    if (bike && bike->body) {
        end.body = hex(bike->body->position()) + " " + hex(bike->body->rotation()) + " " + hex(bike->body->velocity()) +
                   " " + hex(bike->body->angularVelocity());
    }
    // Names go in with the poses and in the world's own order, so a missing, extra or reordered
    // object shows up as well as a moved one.
    for (const auto& o : world.objects()) {
        end.objects += o->name() + " " + hex(o->transform().position()) + " " + hex(o->transform().rotation()) + "\n";
    }
    return end;
}

class ShippedRide : public TestWorld {
protected:
    // Records the script as `stuntgame --record` does, and keeps how the ride ended.
    std::string record(const std::vector<std::string>& script) {
        useShippedAssets();
        EXPECT_TRUE(world->loadSceneNow("CarStuntGame"));
        std::ostringstream out, err;
        // Created after the scene is loaded and before the first line runs, so that frame 0 of the
        // file is the first frame of the script.
        rt::ReplayRecorder recorder(world->input());
        automation::ScriptDriver driver(*world, out, err, kFrame);
        int number = 0;
        for (const std::string& line : script) driver.runLine(automation::ScriptLine(line, ++number));
        // The script must run without a complaint, or the recording would be of another ride than
        // the one meant.
        EXPECT_EQ(err.str(), "");
        // The end is read while the world stands right after the last recorded frame.
        recorded = rideEnd(*world);
        recordedFrames = recorder.frameCount();
        return recorder.finish({"CarStuntGame", 1, kFrame, replay::headerState()});
    }

    // Plays the replay for as many frames as were recorded.
    RideEnd play(const rt::Replay& replay) {
        // The recorded world goes first, so the two never run side by side on the same static
        // fields. The fixture's `world` is empty afterwards, and the end is read from the
        // session's own world.
        world.reset();
        std::string error;
        const auto session = replay::ReplaySession::open(replay, rt::defaultAssetsDir(), &error);
        EXPECT_TRUE(session) << error;
        // ASSERT cannot be used in a function that returns a value, so a failed open leaves by
        // hand with an empty end; the EXPECT above has already failed the test.
        if (!session) return {};
        for (uint64_t i = 0; i < replay.frameCount; ++i) session->step();
        return rideEnd(session->world());
    }

    RideEnd recorded;
    uint64_t recordedFrames = 0;
};

TEST_F(ShippedRide, AMinuteOfBusyRidingTakesWellUnderFiveKilobytes) {
    const std::vector<std::string> script = busyRide(60);
    const std::string bytes = record(script);
    const double minutes = static_cast<double>(recordedFrames) * kFrame / 60.0;
    ASSERT_NEAR(minutes, 1.0, 0.01);
    const double bytesPerMinute = static_cast<double>(bytes.size()) / minutes;
    // The script has one opening line and then two lines for each change, so half its size,
    // rounded down, is the number of changes.
    std::cout << "[ measure  ] " << script.size() / 2 << " input changes in " << recordedFrames
              << " frames: " << bytes.size() << " bytes, " << bytesPerMinute << " bytes a minute" << std::endl;
    RecordProperty("bytes_per_minute", static_cast<int>(bytesPerMinute));
    EXPECT_LE(bytesPerMinute, 5.0 * 1024);
}

TEST_F(ShippedRide, PlaysBackBitForBitAndADifferentInputRidesDifferently) {
    const std::string bytes = record(busyRide(60));
    // An empty body would mean that no bike was found, and the comparisons below could then pass
    // without comparing a ride.
    ASSERT_FALSE(recorded.body.empty());
    std::string error;
    const auto replay = rt::readReplay(bytes, &error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->frameCount, recordedFrames);

    const RideEnd played = play(*replay);
    EXPECT_EQ(played.body, recorded.body);
    // Compared with == inside EXPECT_TRUE so that a failure prints the short message and not two
    // lists of all the objects.
    EXPECT_TRUE(played.objects == recorded.objects) << "some object ended elsewhere";
    EXPECT_EQ(played.crash, recorded.crash);
    EXPECT_EQ(played.score, recorded.score);
    EXPECT_EQ(played.coins, recorded.coins);

    // The same file without its first throttle or lean (the bike reads an axis as on or off),
    // written out again.
    std::vector<rt::ReplayFrame> frames = framesOf(*replay);
    // Clears only the first non-zero axis value in the file. Later values of that axis stay, so
    // the two rides differ in input only until its next change.
    bool dropped = false;
    for (rt::ReplayFrame& f : frames) {
        for (auto& [axis, value] : f.input.axes) {
            if (!dropped && value != 0.0f) {
                value = 0.0f;
                dropped = true;
            }
        }
    }
    // Frames are added with their old indices and the old frame count is kept, so the timing of
    // all other input and the length of the ride are the same.
    rt::ReplayWriter writer;
    for (const rt::ReplayFrame& f : frames) writer.addFrame(f.index, f.input);
    // Without a value to clear, the two rides would be identical and the last check would fail for
    // the wrong reason.
    ASSERT_TRUE(dropped);
    const auto other = rt::readReplay(writer.finish(replay->header, replay->frameCount), &error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(play(*other).body, recorded.body);
}

// --- the command line ---

struct GameRun {
    std::string out, err;
    int exitCode;
};

// Replay files in a folder of their own, and the game run headless on them.
class ReplayFiles : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The folder is made before a test writes its first file, and TearDown removes it with
        // everything in it before the base class cleans up.
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        TestWorld::TearDown();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Binary mode keeps the bytes as they are. The stream is a temporary that closes at the end of
    // the statement, so the file is complete before anyone reads it.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    // Runs the game through the shell. Standard input comes from a file, output through the pipe
    // and errors into another file, so that the two outputs can be checked apart.
    GameRun runGame(const std::string& arguments, const std::string& input = "") const {
        write("stdin.txt", input);
        const std::string command = std::string(STUNTGAME_EXE) + " --headless " + arguments + " < " +
                                    path("stdin.txt") + " 2> " + path("stderr.txt");
        FILE* pipe = popen(command.c_str(), "r");
        GameRun run;
        std::array<char, 512> buffer;
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
        // pclose waits for the game to end, so the errors read next are complete. Its result is a
        // wait status, from which the exit code has to be extracted.
        run.exitCode = WEXITSTATUS(pclose(pipe));
        std::ifstream err(path("stderr.txt"));
        run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return run;
    }

    // The process id is in the name so that test programs running at the same time do not share or
    // delete each other's files.
    const fs::path dir = fs::temp_directory_path() / ("stuntgame-replays-" + std::to_string(getpid()));
};

// A refused line is reported and costs the run its clean exit code, but the script goes on and the
// recording is still written. That file must then replay to the score and coins the script read at
// its end.
TEST_F(ReplayFiles, ARecordedScriptReplaysToTheSameEndAndLinesAReplayCannotRepeatAreRefused) {
    struct Case {
        const char* ride;
        std::string outcome;
    };
    const Case cases[] = {
        {"axis Vertical 0\nframes 60\naxis Vertical 0\nframes 30\n", "unfinished"},   // standing at the start
        {"axis Vertical 1\nframes 10\naxis Horizontal -1\nframes 300\n", "crashed"},  // a wheelie too far
    };
    // A flat test track, so that the wheelie's crash does not hang on the shipped scene's layout.
    const std::string assets = std::string(" --assets ") + STUNTGAME_TEST_ASSETS_DIR;
    const std::string dataDir = " --data-dir " + path("data");
    for (const Case& c : cases) {
        const std::string script = std::string("set static LevelSelectionNewWorking.LevelIs 0\nframes 60\n") +
                                   "press Play\n" + c.ride + "get static Motorcycle_Controller.score\n" +
                                   "get static CoinAder.CoinAdding\n";
        const GameRun recorded =
            runGame("--scene attempt_Track --seed 5 --record " + path("ride.replay") + assets + dataDir + " --script -",
                    script);
        EXPECT_EQ(recorded.exitCode, 2);
        // rfind from position 0 that returns 0 means "starts with"; the rest of the message is
        // left open.
        EXPECT_EQ(recorded.err.rfind("script line 3: a recorded run does not take \"press\"", 0), 0u) << recorded.err;
        std::istringstream answers(recorded.out);
        std::string score, coins;
        std::getline(answers, score);
        std::getline(answers, coins);

        const GameRun played = runGame("--replay " + path("ride.replay") + assets);
        EXPECT_EQ(played.exitCode, 0) << played.err;
        // A replay prints a single line of JSON, and nothing else may get into standard output.
        EXPECT_EQ(std::count(played.out.begin(), played.out.end(), '\n'), 1) << played.out;
        const auto outcome = nlohmann::json::parse(played.out, nullptr, false);
        EXPECT_EQ(outcome["replay"], path("ride.replay"));
        EXPECT_EQ(outcome["outcome"], c.outcome) << played.out;
        EXPECT_EQ(outcome["score"], nlohmann::json::parse(score)["value"]) << played.out;
        EXPECT_EQ(outcome["coins"], nlohmann::json::parse(coins)["value"]) << played.out;
        // The script idles for 60 frames before the ride, so the attempt must have lasted longer
        // than that.
        EXPECT_GT(outcome["time"], 60 * kFrame) << played.out;
    }

    // One wrong letter in the mark. The exit code is 1, unlike the 2 of a script with a refused
    // line, and the whole error text is compared.
    write("flipped.replay", "XGRP");
    const GameRun refused = runGame("--replay " + path("flipped.replay"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "error: replay \"" + path("flipped.replay") + "\": not a replay at byte 0: no \"SGRP\" mark\n");
}

// A finger held on an on-screen button that is no touch pad (a car's "TILT <") presses it in the
// recorded run and when the replay is played, as in the plain scripted run: held from the start,
// the tilt turns the car over and its level fails; unpressed, the car drives on to the finish.
TEST_F(ReplayFiles, ATouchOnAnOnScreenButtonPressesItWhenRecordedAndWhenPlayed) {
    const std::string script =
        "set static CanvesController.ModeSelection Env01\nset static LevelSelectionEnv01.LevelIsMonster 0\n"
        "frames 1\naxis Vertical 1\nframes 300\ntouch 0 began 120 275\nframes 400\ntouch 0 ended 120 275\n"
        "frames 300\nget outcome\n";
    const std::string dataDir = " --data-dir " + path("data");
    // Goes to the last "get" in the output and back to the brace that opens its object, then
    // parses from there to the end. This works because "get outcome" is the script's last line.
    const auto lastResult = [](const std::string& out) {
        const std::string line = out.substr(out.rfind('{', out.rfind("\"get\"")));
        return nlohmann::json::parse(line, nullptr, false)["value"]["result"];
    };
    // The plain run comes first as the yardstick: if the tilt does not fail the level here, the
    // recorded and played runs have nothing to be compared with.
    const GameRun scripted = runGame("--scene GamePlay --script -" + dataDir, script);
    ASSERT_EQ(scripted.exitCode, 0) << scripted.err;
    EXPECT_EQ(lastResult(scripted.out), "failed") << "the tilt held from the start no longer turns the car over";
    const GameRun recorded = runGame("--scene GamePlay --record " + path("tilt.replay") + dataDir + " --script -", script);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_EQ(lastResult(recorded.out), "failed");
    // The played run gets neither a scene nor a script; all it needs has to come out of the file.
    const GameRun played = runGame("--replay " + path("tilt.replay"));
    EXPECT_EQ(nlohmann::json::parse(played.out, nullptr, false)["outcome"], "failed") << played.out;
}

// Builds one good file, damages it in many ways and expects the same of each: exit code 1, no
// output and a single error that says what is wrong and, for damage to the bytes, where.
TEST_F(ReplayFiles, ADamagedOrForeignFileGetsOneErrorAndNothingRuns) {
    rt::ReplayWriter writer;
    writer.addFrame(0, report([](rt::InputReport& r) { r.axes = {{"Vertical", 1.0f}}; }));
    writer.addFrame(40, report([](rt::InputReport& r) { r.touches = {{0, TouchPhase::Began, {100, 100}}}; }));
    const rt::ReplayHeader header{"CarStuntGame", 1, kFrame, replay::headerState()};
    const std::string good = writer.finish(header, 100);
    // Where the seed starts: 4 bytes of mark, 1 of version, 1 for the length of the scene name and
    // then the name. For "CarStuntGame", with 12 letters, that is 18.
    const size_t seedAt = 4 + 1 + 1 + header.scene.size();
    // A header with no frames, to which a test appends records of its own (and no checksum).
    const std::string empty = rt::ReplayWriter().finish(header, 0);
    // Cuts off the closing record of 2 bytes (gap and an empty set of flags) and the checksum of
    // 4. Gaps count from just before frame 0, so a first record for frame 0 has gap 1, and an
    // empty file of 2^31 frames closes with gap 2^31 + 1.
    const std::string headerOnly = empty.substr(0, empty.size() - 6);
    // These files are written properly, checksum included, so only the header's fields can be the
    // reason for refusing them.
    auto withState = [&](nlohmann::json state) {
        return rt::ReplayWriter().finish({"CarStuntGame", 1, kFrame, std::move(state)}, 10);
    };
    // Changes a single bit of a copy; `good` itself stays whole for the next case.
    auto flipped = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    // One frame of touches by `fingers` fingers, each at (0, 0) in whole pixels.
    auto touchedBy = [&](int fingers, size_t* lastAt) {
        // Gap 1, the flag for touches, then the number of fingers. The number is written as one
        // byte, which holds for values below 128.
        std::string bytes = headerOnly + "\x01\x08" + static_cast<char>(fingers);
        for (int finger = 0; finger < fingers; ++finger) {
            *lastAt = bytes.size();
            // The low three bits are the phase, here 0, bit 3 says whole pixels, and the finger
            // starts at bit 6. It goes out seven bits at a time, lowest first, with the high bit
            // meaning "more". Finger 1 gives 72, one byte; finger 64 gives 4104, the bytes 0x88
            // 0x20.
            for (uint64_t head = (static_cast<uint64_t>(finger) << 6) | 8;; head >>= 7) {
                bytes.push_back(static_cast<char>(head < 0x80 ? head : (head & 0x7F) | 0x80));
                if (head < 0x80) break;
            }
            // Both coordinates are 0, one byte each.
            bytes += std::string(2, '\0');
        }
        return bytes;
    };
    size_t lastFingerAt = 0;
    // Fingers 0 to 64, one more than allowed. The error must point at the last of them, whose
    // offset the helper leaves in `lastFingerAt`.
    const std::string tooManyFingers = touchedBy(65, &lastFingerAt);
    // The real state plus one field that is not among those a replay may set; the next one keeps
    // the right fields but puts a string where a number belongs.
    nlohmann::json foreignField = replay::headerState();
    foreignField["Motorcycle_Controller.score"] = 500;
    nlohmann::json wrongKind = replay::headerState();
    wrongKind["LevelSelectionNewWorking.LevelIs"] = "three";

    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The cases built on `headerOnly` have no checksum, so their errors must be found while the
    // records are read, before the checksum is looked at. The flipped axis bit is the opposite:
    // 1.0 turns into about 1.0005, a valid number that only the checksum can catch. Strings with a
    // zero byte are given a length, as a plain literal would end at it.
    const std::vector<Case> cases = {
        {"empty", "", "not a replay at byte 0: no \"SGRP\" mark"},
        {"flipped mark", flipped(0), "not a replay at byte 0: no \"SGRP\" mark"},
        {"future version", "SGRP\x02" + good.substr(5), "newer version at byte 4: version 2, this build reads 1"},
        {"truncated", good.substr(0, good.size() - 9),
         "truncated at byte " + std::to_string(good.size() - 9) + ": the file ends inside the position of finger 0"},
        {"bad varint", good.substr(0, seedAt) + std::string(11, '\xFF'),
         "bad varint at byte " + std::to_string(seedAt) + ": more than 64 bits in the seed"},
        {"frame gap 0", headerOnly + std::string("\x00", 1),
         "bad value at byte " + std::to_string(headerOnly.size()) + ": frame gap 0"},
        {"orientation 9", headerOnly + "\x01\x20\x09",
         "bad value at byte " + std::to_string(headerOnly.size() + 2) + ": orientation 9 (at most 3)"},
        {"touch phase 6", headerOnly + "\x01\x08\x01\x06",
         "bad value at byte " + std::to_string(headerOnly.size() + 3) + ": touch phase 6"},
        {"NaN axis", headerOnly + std::string("\x01\x02\x00\x00\xC0\x7F", 6),
         "bad value at byte " + std::to_string(headerOnly.size() + 2) + ": an axis value is not a finite number"},
        {"flipped axis bit", flipped(good.size() - 17),
         "bad checksum at byte " + std::to_string(good.size() - 4) + ": the file is damaged"},
        {"stray bytes", good + "zz",
         "stray bytes at byte " + std::to_string(good.size()) + ": 2 bytes after the checksum"},
        {"unknown scene", rt::ReplayWriter().finish({"Nowhere", 1, kFrame, replay::headerState()}, 10),
         "unknown scene \"Nowhere\" in the header"},
        // Names the file system refuses as too long once ".json" is added.
        {"scene name of 251 bytes",
         rt::ReplayWriter().finish({std::string(251, 's'), 1, kFrame, replay::headerState()}, 10),
         "unknown scene \"" + std::string(251, 's') + "\" in the header"},
        {"scene name of 256 bytes",
         rt::ReplayWriter().finish({std::string(256, 's'), 1, kFrame, replay::headerState()}, 10),
         "unknown scene \"" + std::string(256, 's') + "\" in the header"},
        // A few bytes may claim any number of idle frames; playing them would not end.
        {"2^31 frames", rt::ReplayWriter().finish(header, uint64_t{1} << 31),
         "bad value at byte " + std::to_string(headerOnly.size()) + ": frame gap 2147483649 (at most 4194304)"},
        {"65 fingers", tooManyFingers,
         "bad value at byte " + std::to_string(lastFingerAt) + ": finger 64: more than 64 fingers"},
        {"foreign field", withState(foreignField),
         "header field \"Motorcycle_Controller.score\" is not one a replay carries"},
        {"wrong kind", withState(wrongKind), "header field \"LevelSelectionNewWorking.LevelIs\" holds \"three\""},
        {"missing field", withState(nlohmann::json::object()),
         "the header has no \"LevelSelectionNewWorking.LevelIs\""},
    };
    // The undamaged file must be readable, or the cases below could fail for a reason other than
    // their damage.
    ASSERT_TRUE(rt::readReplay(good, nullptr));
    for (const Case& c : cases) {
        write("bad.replay", c.bytes);
        std::ostringstream out;
        // Throws away lines logged earlier, so that the next call returns just what this replay
        // logged.
        logLines();
        EXPECT_EQ(replay::runReplay(path("bad.replay"), rt::defaultAssetsDir(), out), 1) << c.what;
        EXPECT_EQ(out.str(), "") << c.what;
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        const std::string prefix = "replay \"" + path("bad.replay") + "\": ";
        // Only the start of the line is compared, so a message in the table may leave off its
        // tail.
        EXPECT_EQ(lines[0].rfind(prefix + c.message, 0), 0u) << c.what << ": " << lines[0];
    }
    // A file that does not exist takes the same path out: code 1 and one line in the log, here
    // compared in full.
    EXPECT_EQ(replay::runReplay(path("missing.replay"), rt::defaultAssetsDir(), std::cout), 1);
    EXPECT_EQ(logLines(), std::vector<std::string>{"replay \"" + path("missing.replay") + "\": cannot read the file"});
}

}  // namespace
