// The input layer: touches, keys, virtual axes, the pointer, screen rectangles and the on-screen
// touch controls, fed through the scripted source and read after each frame's sample.
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/ScreenRect.h"

namespace {

using rt::KeyCode;
using rt::TouchPhase;
using rt::Vec2;

// Checks what game code reads from the input layer when events are fed through a scripted source.
// Fed events wait until a frame runs; that frame's sample turns them into touches, keys, axes and
// pointer values, so the tests feed first, run a frame and then read. Held fingers and keys carry
// over from frame to frame, which is why the order of steps inside a test matters.
// TouchControlsTest adds a loaded scene with on-screen buttons, whose rectangles decide what a
// finger holds.
class InputTest : public TestWorld {
protected:
    // Both accessors go through the current world at each call, because a test may replace it; a
    // kept reference would point into the old one.
    rt::Input& input() { return world->input(); }
    rt::ScriptedInput& feed() { return world->input().scripted(); }

    // Throws instead of using an ASSERT, so a refused scene ends the whole test even when load()
    // is called from SetUp or a loop. The log lines in the message give the reason.
    void load(const std::string& scene) {
        if (!world->loadSceneNow(scene))
            throw std::runtime_error(scene + " refused: " + ::testing::PrintToString(logLines()));
    }

    // The touches reported this frame, as (finger, phase).
    std::vector<std::pair<int, TouchPhase>> phases() {
        // The order of the touches is kept, and the comparisons depend on it: they list the
        // fingers in the order they came down.
        std::vector<std::pair<int, TouchPhase>> out;
        for (const rt::Touch& t : input().touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    }
};

using Phases = std::vector<std::pair<int, TouchPhase>>;

// --- touches ---

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneAFrameAfterItEnds) {
    feed().touch(3, TouchPhase::Began, {100, 100});
    EXPECT_EQ(input().touchCount(), 0) << "fed input shows only from the next sample";
    frames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().touches()[0].position, Vec2(100, 100));
    EXPECT_EQ(input().touches()[0].deltaPosition, Vec2(0, 0));

    // No event is fed for this frame. A finger that is down stays reported, as Stationary, until
    // news of it arrives.
    frames(1);
    EXPECT_EQ(phases(), (Phases{{3, TouchPhase::Stationary}}));

    // The finger goes from (100, 100) to (110, 95) in two events, and the frame reports one Moved
    // with the sum of both.
    feed().touch(3, TouchPhase::Moved, {105, 100});
    feed().touch(3, TouchPhase::Moved, {110, 95});
    frames(1);
    EXPECT_EQ(phases(), (Phases{{3, TouchPhase::Moved}}));
    EXPECT_EQ(input().touches()[0].deltaPosition, Vec2(10, -5)) << "moves within a frame add up";

    feed().touch(3, TouchPhase::Moved, {110, 95});  // news without movement
    frames(1);
    EXPECT_EQ(phases(), (Phases{{3, TouchPhase::Stationary}}));
    EXPECT_EQ(input().touches()[0].deltaPosition, Vec2(0, 0));

    // The lift carries its own position, 112 instead of 110, and the touch stays in the list for
    // this one frame so that the end can be seen.
    feed().touch(3, TouchPhase::Ended, {112, 95});
    frames(1);
    EXPECT_EQ(phases(), (Phases{{3, TouchPhase::Ended}}));
    EXPECT_EQ(input().touches()[0].position, Vec2(112, 95));

    frames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

// An event that would give a finger a second phase in the same frame is held over to the next one.
// Without that, a quick tap would begin and end between two samples and game code would miss it.
TEST_F(InputTest, NoTapGoesUnseenAndAFingerChangesPhaseOnceAFrame) {
    feed().touch(0, TouchPhase::Began, {10, 10});
    feed().touch(0, TouchPhase::Ended, {12, 10});
    feed().touch(1, TouchPhase::Began, {50, 50});
    frames(1);
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    feed().touch(1, TouchPhase::Canceled, {50, 50});
    feed().touch(1, TouchPhase::Began, {60, 60});  // the same finger id, down again at once
    frames(1);
    // Finger 0 now shows the lift held over from the first frame, at the position it was fed with.
    // Finger 1 shows its cancel, and its new press has to wait in turn.
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Ended}, {1, TouchPhase::Canceled}}));
    EXPECT_EQ(input().touches()[0].position, Vec2(12, 10));
    frames(1);
    EXPECT_EQ(phases(), (Phases{{1, TouchPhase::Began}}));
    EXPECT_EQ(input().touches()[0].position, Vec2(60, 60));
}

// Neither finger ever began. Two frames are run so that an event wrongly held over for the next
// frame would show up as well.
TEST_F(InputTest, NewsOfAFingerThatIsNotDownIsDropped) {
    feed().touch(9, TouchPhase::Moved, {1, 1});
    feed().touch(8, TouchPhase::Ended, {1, 1});
    frames(2);
    EXPECT_EQ(input().touchCount(), 0);
}

// With multi-touch off, a finger that lands while another is reported is ignored for as long as it
// stays down. A later finger can take over, but not in the frame in which the first one lifts.
TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    input().multiTouchEnabled = false;
    feed().touch(0, TouchPhase::Began, {10, 10});
    feed().touch(1, TouchPhase::Began, {20, 20});
    frames(1);
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Began}}));

    // Three things reach one frame: the reported finger lifts, the ignored one moves and a new one
    // lands. The lift is reported now and the new finger a frame later.
    feed().touch(0, TouchPhase::Ended, {10, 10});
    feed().touch(1, TouchPhase::Moved, {25, 20});
    feed().touch(2, TouchPhase::Began, {30, 30});
    frames(1);
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Ended}})) << "one finger at a time, even while the first lifts";
    frames(1);
    EXPECT_EQ(phases(), (Phases{{2, TouchPhase::Began}})) << "the ignored finger stays ignored";

    input().multiTouchEnabled = true;
    feed().touch(4, TouchPhase::Began, {40, 40});
    frames(1);
    // Finger 1 is missing here too: turning multi-touch on lets new fingers in but does not bring
    // back one that was ignored when it landed.
    EXPECT_EQ(phases(), (Phases{{2, TouchPhase::Stationary}, {4, TouchPhase::Began}}));
}

// --- keys and the pointer ---

TEST_F(InputTest, KeysReportHeldAndTheFrameTheyWentDownAndUp) {
    // One step is one frame. The steps share a world, so what is held at the end of one is the
    // start of the next, and inserting a step changes what follows.
    struct Step {
        std::vector<rt::KeyEvent> events;
        bool held, down, up;
    };
    // In the tap between two frames the key counts as held and down in its frame although it is
    // already released; the release is reported in the following, empty step. A repeat while held
    // gives no second down.
    const std::vector<Step> steps = {
        {{{KeyCode::A, true}}, true, true, false},
        {{}, true, false, false},
        {{{KeyCode::A, true}}, true, false, false},  // a repeat while held
        {{{KeyCode::A, false}}, false, false, true},
        {{}, false, false, false},
        {{{KeyCode::A, true}, {KeyCode::A, false}}, true, true, false},  // a tap between two frames
        {{}, false, false, true},
        {{{KeyCode::A, false}}, false, false, false},  // a release of a key not held
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const rt::KeyEvent& e : steps[i].events) feed().key(e.key, e.down);
        frames(1);
        EXPECT_EQ(input().getKey(KeyCode::A), steps[i].held) << "step " << i;
        EXPECT_EQ(input().getKeyDown(KeyCode::A), steps[i].down) << "step " << i;
        EXPECT_EQ(input().getKeyUp(KeyCode::A), steps[i].up) << "step " << i;
        // B gets no events at all, so this catches state of one key showing up under another.
        EXPECT_FALSE(input().getKey(KeyCode::B) || input().getKeyDown(KeyCode::B) || input().getKeyUp(KeyCode::B));
    }
}

// The first move and its frame only set a starting point of (100, 50). From there (130, 40) gives
// 30 and -10, and the two scrolls of 2 and 1 add up to 3.
TEST_F(InputTest, PointerMovementAndScrollAreSinceTheLastFrame) {
    feed().moveMouse({100, 50});
    frames(1);
    feed().moveMouse({130, 40});
    feed().scroll(2);
    feed().scroll(1);
    feed().setMouseButton(1, true);
    frames(1);
    EXPECT_EQ(input().mousePosition(), Vec2(130, 40));
    EXPECT_FLOAT_EQ(input().getAxisRaw("Mouse X"), 30);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Mouse Y"), -10);
    EXPECT_FLOAT_EQ(input().mouseScrollDelta(), 3);
    EXPECT_TRUE(input().getMouseButton(1));
    EXPECT_FALSE(input().getMouseButton(0));

    feed().setMouseButton(1, false);
    frames(1);
    // Without news the movement and the scroll fall back to zero, while the pointer's position
    // stays where it was.
    EXPECT_FLOAT_EQ(input().getAxisRaw("Mouse X"), 0);
    EXPECT_FLOAT_EQ(input().mouseScrollDelta(), 0);
    EXPECT_FALSE(input().getMouseButton(1));
    EXPECT_EQ(input().mousePosition(), Vec2(130, 40));
}

TEST(KeyCodeNames, NameEveryKeyAndReadBackExactNamesOnly) {
    const std::vector<std::pair<KeyCode, std::string>> named = {
        {KeyCode::A, "A"},
        {KeyCode::Z, "Z"},
        {KeyCode::Alpha0, "Alpha0"},
        {KeyCode::Alpha9, "Alpha9"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::DownArrow, "DownArrow"},
        {KeyCode::RightArrow, "RightArrow"},
        {KeyCode::LeftArrow, "LeftArrow"},
        {KeyCode::Space, "Space"},
        {KeyCode::Return, "Return"},
        {KeyCode::Escape, "Escape"},
        {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::RightShift, "RightShift"},
        {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightControl, "RightControl"},
        {KeyCode::F1, "F1"},
        {KeyCode::F12, "F12"},
        {KeyCode::Joystick1Button0, "Joystick1Button0"},
        {KeyCode::Joystick1Button2, "Joystick1Button2"},
        {KeyCode::Joystick1Button19, "Joystick1Button19"},
    };
    for (const auto& [code, name] : named) {
        EXPECT_EQ(rt::keyCodeName(code), name);
        EXPECT_EQ(rt::keyCodeFromName(name), code) << name;
    }
    // This walks the codes by number, so they must run from 0 without gaps. Two keys with the same
    // name would fail, since a name can lead back to one code only.
    for (size_t i = 0; i < rt::kKeyCodeCount; ++i) {
        const auto code = static_cast<KeyCode>(i);
        EXPECT_EQ(rt::keyCodeFromName(rt::keyCodeName(code)), code) << i;
    }
    // Near misses must not be accepted: wrong case, an added space, an empty name and numbers one
    // past the last joystick button and function key.
    for (const char* unknown : {"a", "Left Arrow", "", "Joystick1Button20", "F13"}) {
        EXPECT_EQ(rt::keyCodeFromName(unknown), std::nullopt) << unknown;
    }
}

// --- screen rectangles ---

TEST_F(InputTest, ScreenRectsFollowTheirAnchorsAtAnyAspectRatioThroughNesting) {
    load("input_layout");
    struct Case {
        Vec2 screen;
        const char* object;
        rt::Rect expected;
    };
    // At 1280 x 720 the Pedal is centred on (945, 85), and the 32-pixel Icon reaches 16 to each
    // side: 929 to 961 and 69 to 101. The Bar's top follows the height, 180 being a quarter of 720
    // and 320 a quarter of 1280.
    const std::vector<Case> cases = {
        {{1280, 720}, "Bar", {{10, 10}, {1270, 180}}},   {{1280, 720}, "Pedal", {{640, 10}, {1250, 160}}},
        {{1280, 720}, "Icon", {{929, 69}, {961, 101}}},  // centred in Pedal: Holder has no rectangle
        {{720, 1280}, "Bar", {{10, 10}, {710, 320}}},    {{720, 1280}, "Pedal", {{360, 10}, {690, 300}}},
        {{720, 1280}, "Icon", {{509, 139}, {541, 171}}},
    };
    for (const Case& c : cases) {
        // No frame runs between the new size and the question, so a rectangle has to be worked out
        // from the size in force when it is asked for.
        world->setScreenSize(c.screen);
        const rt::Rect rect = world->find(c.object)->getComponent<rt::ScreenRect>()->screenRect();
        EXPECT_EQ(rect.min, c.expected.min) << c.object << " at " << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(rect.max, c.expected.max) << c.object << " at " << c.screen.x << "x" << c.screen.y;
    }
}

// Left and Right share the border at x 220. Counting it for Right alone means that a finger there
// holds exactly one of them, with no gap and no overlap.
TEST_F(InputTest, AScreenRectHoldsItsLowerEdgesButNotItsUpperOnes) {
    load("input_controls");
    const rt::ScreenRect& left = *world->find("Left")->getComponent<rt::ScreenRect>();
    const rt::ScreenRect& right = *world->find("Right")->getComponent<rt::ScreenRect>();
    struct Case {
        Vec2 point;
        bool inLeft, inRight;
    };
    const std::vector<Case> cases = {
        {{20, 20}, true, false},    {{219.9f, 219.9f}, true, false}, {{220, 100}, false, true},
        {{100, 220}, false, false}, {{19.9f, 100}, false, false},    {{419.9f, 20}, false, true},
        {{420, 20}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(left.containsScreenPoint(c.point), c.inLeft) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(right.containsScreenPoint(c.point), c.inRight) << c.point.x << ", " << c.point.y;
    }
}

// --- virtual axes and the touch controls ---

// Left [20, 220) and Right [220, 420) along the bottom left, Gas bottom right, Pause top right.
class TouchControlsTest : public InputTest {
protected:
    // kLeft2 is a second point on the Left button, kEdge lies on the border shared with Right, and
    // kNowhere is off the scene's buttons.
    static constexpr Vec2 kLeft{100, 100}, kLeft2{150, 60}, kRight{300, 100}, kEdge{220, 100}, kNowhere{640, 360};
    // These two hold for a 1280 x 720 screen only, because Gas and Pause are tied to corners that
    // move with the size.
    static constexpr Vec2 kGas720{1150, 100}, kPause720{1200, 650};

    // The base SetUp has to run first, as it provides the world into which the scene is loaded.
    void SetUp() override {
        InputTest::SetUp();
        load("input_controls");
    }
    // The place in the list becomes the finger id, starting at 0, so a later Moved or Ended must
    // use that number.
    void fingersDown(const std::vector<Vec2>& points) {
        for (size_t i = 0; i < points.size(); ++i) feed().touch(static_cast<int>(i), TouchPhase::Began, points[i]);
    }
    float horizontal() { return input().getAxisRaw("Horizontal"); }
    float vertical() { return input().getAxisRaw("Vertical"); }
};

// The sources of an axis are added up first and the sum is then limited to the range -1 to 1.
// Limiting them one by one would give other results when sources work against each other.
TEST_F(TouchControlsTest, AxesAddKeysControlsAndScriptedValuesThenClamp) {
    struct Case {
        std::vector<KeyCode> keys;
        float scripted;  // Horizontal
        std::vector<Vec2> fingers;
        float horizontal, vertical;
    };
    // Right arrow with a scripted 0.5 makes 1.5 and is cut to 1. Two fingers on Left count once,
    // so -1 and the scripted 0.5 give -0.5; counted twice they would give -1.
    const std::vector<Case> cases = {
        {{KeyCode::A}, 0, {}, -1, 0},
        {{KeyCode::A, KeyCode::LeftArrow}, 1, {}, 0, 0},  // either key holds a side once
        {{KeyCode::A, KeyCode::D}, 0, {}, 0, 0},
        {{KeyCode::RightArrow}, 0.5f, {}, 1, 0},
        {{KeyCode::W}, 0, {}, 0, 1},
        {{KeyCode::DownArrow, KeyCode::S}, 0, {}, 0, -1},
        {{KeyCode::UpArrow}, 0, {kGas720}, 0, 1},
        {{}, -0.25f, {}, -0.25f, 0},
        {{}, 0, {kLeft}, -1, 0},
        {{KeyCode::D}, 0, {kLeft}, 0, 0},
        {{}, -0.5f, {kLeft}, -1, 0},
        {{}, 0.5f, {kLeft, kLeft2}, -0.5f, 0},  // two fingers on one button hold it once
        {{}, 0, {kLeft, kRight, kGas720}, 0, 1},
        {{}, 0, {kEdge}, 1, 0},
        {{}, 0, {kNowhere}, 0, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new world for each case drops the keys, the scripted axis and the fingers of the case
        // before. The scene that SetUp loaded goes with the old world and must be loaded again.
        world = makeWorld();
        load("input_controls");
        const Case& c = cases[i];
        for (KeyCode key : c.keys) feed().key(key, true);
        feed().setAxis("Horizontal", c.scripted);
        fingersDown(c.fingers);
        frames(1);
        EXPECT_FLOAT_EQ(horizontal(), c.horizontal) << "case " << i;
        EXPECT_FLOAT_EQ(vertical(), c.vertical) << "case " << i;
    }
}

// One finger stays down through nearly the whole test while the overlay and its parts are switched
// off and on. What is held follows from the finger's place in the current frame, so no new press
// is needed after a switch.
TEST_F(TouchControlsTest, AButtonHoldsOnlyWhileAFingerIsOnItAndTheOverlayIsActive) {
    rt::SceneObject& overlay = *world->find("TouchControlsCanvas");
    fingersDown({kLeft});
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), -1);

    overlay.setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), 0) << "a hidden overlay holds nothing";
    overlay.setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), -1) << "the finger never left";

    overlay.getComponent<rt::TouchControls>()->setEnabled(false);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), 0);
    overlay.getComponent<rt::TouchControls>()->setEnabled(true);

    // The overlay's component is on again and no frame has run since, so a zero in the next frame
    // can come only from the disabled button.
    world->find("Left")->getComponent<rt::TouchAxisButton>()->setEnabled(false);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), 0);
    world->find("Left")->getComponent<rt::TouchAxisButton>()->setEnabled(true);

    feed().touch(0, TouchPhase::Moved, kRight);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), 1) << "a finger sliding over holds the button it is on";

    // The touch is still listed in this frame, on the Right button, so its phase has to be looked
    // at and not just its position.
    feed().touch(0, TouchPhase::Ended, kRight);
    frames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_FLOAT_EQ(horizontal(), 0) << "a lifted finger holds nothing in its Ended frame";
}

TEST_F(TouchControlsTest, AnOverlayFeedsInputFromWhenItIsFirstShownUntilItIsDestroyed) {
    // Built hidden, so its TouchControls has not woken when the finger comes down.
    rt::SceneObject& overlay = world->createObject("Late Overlay");
    // Hidden before the component is added; in the other order TouchControls could wake at once,
    // and the late start would go untested.
    overlay.setActive(false);
    overlay.addComponent<rt::TouchControls>();
    rt::SceneObject& button = world->createObject("Up Left", &overlay);
    // The lower edge at half the height is y 360 on a 720-pixel screen. kNowhere lies exactly on
    // it and counts as inside, because lower edges belong to the rectangle.
    button.addComponent<rt::ScreenRect>().anchorMin = {0, 0.5f};
    // A value of -0.5 tells this button apart from the scene's Left, which gives -1.
    button.addComponent<rt::TouchAxisButton>().value = -0.5f;
    fingersDown({kNowhere});  // the upper half of the screen: only the late overlay's button
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), 0);
    overlay.setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), -0.5f);

    world->destroy(overlay);
    load("input_controls");  // the scene's overlay is replaced by a fresh one
    // The finger is still down after the scene was loaded again, so a move is enough to put it on
    // the new overlay's Left button.
    feed().touch(0, TouchPhase::Moved, kLeft);
    frames(1);
    EXPECT_FLOAT_EQ(horizontal(), -1) << "only live overlays count";
}

// A button bound to a key behaves like the key itself: the press is reported as down in its first
// frame alone, then as held, and the lift as up.
TEST_F(TouchControlsTest, AKeyButtonHoldsItsKeyWithEdgesAndFollowsTheScreenCorner) {
    fingersDown({kPause720});
    frames(1);
    EXPECT_TRUE(input().getKey(KeyCode::Escape));
    EXPECT_TRUE(input().getKeyDown(KeyCode::Escape));
    frames(1);
    EXPECT_TRUE(input().getKey(KeyCode::Escape));
    EXPECT_FALSE(input().getKeyDown(KeyCode::Escape));
    feed().touch(0, TouchPhase::Ended, kPause720);
    frames(1);
    EXPECT_FALSE(input().getKey(KeyCode::Escape));
    EXPECT_TRUE(input().getKeyUp(KeyCode::Escape));

    world->setScreenSize({2400, 1080});
    // On the 2400 x 1080 screen finger 1 touches the old place of Pause and finger 2 the new place
    // of Gas. The empty point is (0, 0), below the buttons' first pixel at 20.
    fingersDown({{}, kPause720, {2300, 100}});  // finger 0 at the origin, off every button
    frames(1);
    EXPECT_FALSE(input().getKey(KeyCode::Escape)) << "the top-right corner moved away";
    EXPECT_FLOAT_EQ(vertical(), 1) << "Gas sits at the bottom-right corner of the wider screen";
}

// The two mistakes are treated differently: an unknown key name refuses the scene, while an
// unknown axis name lets it load and leaves a line in the log. So the first load goes around
// load(), which would throw.
TEST_F(InputTest, SceneFilesCatchMisspeltControlNames) {
    EXPECT_FALSE(world->loadSceneNow("input_bad_key"));
    EXPECT_THAT(logLines(), ::testing::Contains(::testing::HasSubstr("expected a key name, got \"space\"")));

    load("input_bad_axis");
    EXPECT_THAT(logLines(), ::testing::Contains(::testing::HasSubstr("no virtual axis \"horizontal\"")));
}

}  // namespace
