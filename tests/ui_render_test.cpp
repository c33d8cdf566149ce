// The UI drawn for real over SDL's off-screen driver and checked pixel by pixel: rectangles
// where their layout puts them, fill amounts, text, draw order, what is hidden, the draw calls
// a UI costs and the debug overlay.
#include <gmock/gmock.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <stb/stb_image.h>

#include "TestWorld.h"
#include "UiTestKit.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/DebugOverlay.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiPointerInput.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/GameWindow.h"

namespace {

namespace fs = std::filesystem;
using rt::Rect;
using rt::Vec2;

// The window, the renderer and the world's screen size share these numbers, so one UI unit is one
// pixel of the frame and the literal coordinates in the tests can be read back directly.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets googletest print the colour when an EXPECT_EQ or EXPECT_PRED1 on an Rgb fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// x, y in the UI's pixels: from the bottom left.
Rgb at(const rt::FrameImage& image, int x, int y) {
    // Row 0 of the image is the top one, so y is flipped: on a 320 x 240 frame (0, 0) reads row
    // 239, at byte 239 * 320 * 3 = 229440. There is no bounds check, so x and y must lie inside
    // the image.
    const uint8_t* p = image.rgb.data() + (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 3;
    return {p[0], p[1], p[2]};
}

// The thresholds leave a gap between the colours: a pixel blended halfway at an edge passes none
// of the three tests and is simply not counted.
bool red(const Rgb& c) { return c.r > 200 && c.g < 40 && c.b < 40; }
bool white(const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool green(const Rgb& c) { return c.g > 150 && c.r < 80 && c.b < 80; }

// Pixels in `region` (the whole frame by default) that pass, and those outside it that do.
struct Count {
    int inside = 0, outside = 0;
};

// A pixel belongs to `region` by its centre, so it does not matter how Rect treats its own edges:
// x from 40 to 120 takes the centres 40.5 to 119.5, which is 80 columns. With the default region
// the whole frame is inside, so `outside` stays 0.
Count count(const rt::FrameImage& image, const std::function<bool(const Rgb&)>& test,
            const Rect& region = {{0, 0}, {kWidth, kHeight}}) {
    Count n;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!test(at(image, x, y))) continue;
            (region.contains({x + 0.5f, y + 0.5f}) ? n.inside : n.outside) += 1;
        }
    }
    return n;
}

// One window serves the whole suite, while every test gets its own world and renderer. A test
// places widgets, calls draw() to run a frame and read it back, and then judges the pixels with
// at() and count().
class UiRenderTest : public TestWorld {
protected:
    static void SetUpTestSuite() {
        // SDL reads the driver name when its video part starts, so this has to come before the
        // window is opened. The last argument makes it replace a value already set in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("DISPLAY");
        // A failed open leaves `window` null and the reason in `windowError`; SetUp then skips
        // each test instead of failing it.
        window = rt::GameWindow::open({"ui render test", kWidth, kHeight}, &windowError);
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        TestWorld::SetUp();
        // The skip returns from SetUp at once, so `renderer` stays null. TearDown still runs, and
        // resetting a null pointer there does nothing.
        if (!window) GTEST_SKIP() << "no OpenGL ES 3 context here: " << windowError;
        world->setScreenSize({kWidth, kHeight});
        renderer = std::make_unique<rt::gl::GlRenderer>(*world, kWidth, kHeight);
        // Taken while the test has placed nothing yet, so this is the bare clear colour that later
        // pixels are compared with. It also means one frame has already run before the test body
        // starts.
        background = at(draw(), 0, 0);
    }
    void TearDown() override {
        // The renderer was built on the world and draws from it, so it goes first, before the base
        // class takes its turn.
        renderer.reset();
        TestWorld::TearDown();
    }

    // An object laid out at `rect` of its parent's lower-left corner.
    rt::SceneObject& widget(const char* name, const Rect& rect, rt::SceneObject* parent = nullptr) {
        return placeWidget(*world, name, rect, parent);
    }
    rt::Panel& panel(const char* name, const Rect& rect, rt::Color color, rt::SceneObject* parent = nullptr) {
        rt::Panel& p = widget(name, rect, parent).addComponent<rt::Panel>();
        p.color = color;
        return p;
    }
    rt::Text& label(const char* name, const Rect& rect, const std::string& text, rt::Color color,
                    rt::SceneObject* parent = nullptr) {
        rt::Text& t = widget(name, rect, parent).addComponent<rt::Text>();
        t.text = text;
        t.fontSize = 32;
        t.color = color;
        return t;
    }
    rt::FrameImage draw() {
        // Every draw() moves the game on by one frame before reading the pixels. Changes to
        // widgets and scripted touches made before the call therefore show in the image, and two
        // calls in a row are two different frames.
        world->frame(kFrame);
        return renderer->readFrame();
    }
    bool isBackground(const Rgb& c) const { return c == background; }

    static constexpr rt::Color kRed{1, 0, 0, 1};
    static constexpr rt::Color kGreen{0, 1, 0, 1};
    static inline std::unique_ptr<rt::GameWindow> window;
    static inline std::string windowError;
    std::unique_ptr<rt::gl::GlRenderer> renderer;
    Rgb background{};
};

TEST_F(UiRenderTest, APanelCoversExactlyItsRectangle) {
    panel("Red", {{40, 40}, {120, 100}}, kRed);
    const rt::FrameImage frame = draw();
    const Count n = count(frame, red, {{40, 40}, {120, 100}});
    EXPECT_EQ(n.inside, 80 * 60);
    EXPECT_EQ(n.outside, 0);
    // The panel's last column is 119, so this is the first pixel to its right. It must be pure
    // background, which also rules out a blended edge that the red count would miss.
    EXPECT_EQ(at(frame, 120, 70), background);
}

TEST_F(UiRenderTest, WhatIsNotShownIsNotDrawn) {
    const std::vector<std::pair<const char*, std::function<void(rt::Panel&)>>> cases = {
        {"scaled to 0.0001",
         [](rt::Panel& p) {
             p.transform().setLocalScale({1e-4f, 1e-4f, 1e-4f});
         }},
        {"its parent scaled to 0.0001",
         [](rt::Panel& p) {
             p.object().parent()->transform().setLocalScale({1e-4f, 1e-4f, 1e-4f});
         }},
        {"its parent switched off", [](rt::Panel& p) { p.object().parent()->setActive(false); }},
        {"the panel disabled", [](rt::Panel& p) { p.setEnabled(false); }},
        {"see-through", [](rt::Panel& p) { p.color.a = 0; }},
    };
    for (const auto& [name, hide] : cases) {
        SCOPED_TRACE(name);
        // A new parent for each case, so that a scale or a switched-off state set on it does not
        // carry over into the next one.
        rt::SceneObject& fail = world->createObject("Fail Panel");
        hide(panel("Red", {{40, 40}, {120, 100}}, kRed, &fail));
        EXPECT_EQ(count(draw(), red).inside, 0);
        world->destroy(fail);
    }
    rt::Panel& shown = panel("Shown Again", {{40, 40}, {120, 100}}, kRed);
    shown.transform().setLocalScale({1.0001f, 1.0001f, 1.0001f});  // 0.0001 plus 1, as the game shows it
    // Growing 80 x 60 by 0.0001 moves an edge by less than a hundredth of a pixel. The tolerance
    // of 100 leaves room for one extra row of 80 or column of 60, should an edge cross a pixel
    // centre.
    EXPECT_NEAR(count(draw(), red).inside, 80 * 60, 100);
}

TEST_F(UiRenderTest, FillAmountCutsTheImage) {
    const Rect whole{{100, 60}, {300, 160}};
    // The image is 200 x 100 with its centre at (200, 110): `left` and `bottom` are its halves and
    // `upperRight` is the quarter that the first 90 degrees of a clockwise sweep uncover.
    const Rect left{{100, 60}, {200, 160}}, bottom{{100, 60}, {300, 110}}, upperRight{{200, 110}, {300, 160}};
    struct Case {
        rt::FillMethod method;
        float amount;
        Rect covered;
        int pixels;
    };
    const std::vector<Case> cases = {
        {rt::FillMethod::Horizontal, 0.5f, left, 100 * 100},      {rt::FillMethod::Vertical, 0.5f, bottom, 200 * 50},
        {rt::FillMethod::Radial360, 0.25f, upperRight, 100 * 50},  // clockwise from twelve o'clock
        {rt::FillMethod::Horizontal, 1, whole, 200 * 100},        {rt::FillMethod::Radial360, 0, whole, 0},
    };
    // It has neither sprite nor colour set, so it is drawn plain white, which is what the counts
    // look for. The one image is reused, so each case must set both the method and the amount.
    rt::Image& image = widget("Bar", whole).addComponent<rt::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::kFillMethodNames[static_cast<size_t>(c.method)] + std::string(" ") + std::to_string(c.amount));
        image.fillMethod = c.method;
        image.setFillAmount(c.amount);
        const Count n = count(draw(), white, c.covered);
        // The tolerance is 2 percent in whole numbers: 200 pixels for 10000, 100 for 5000, and 0
        // for the empty case, where not a single white pixel is allowed.
        EXPECT_NEAR(n.inside, c.pixels, c.pixels / 50);  // the radial edge is a diagonal
        EXPECT_EQ(n.outside, 0);
    }
}

TEST_F(UiRenderTest, TextIsDrawnInItsColourInsideItsRectangle) {
    const Rect box{{20, 80}, {300, 160}};
    rt::Text& text = label("Title", box, "Level 3 done", kRed);
    const rt::FrameImage frame = draw();
    // Counting everything that differs from the background, not just red, takes in the blended
    // edges of the letters, so even a faint pixel outside the box fails the test.
    const Count n = count(
        frame, [this](const Rgb& c) { return !isBackground(c); }, box);
    EXPECT_GT(n.inside, 400);
    EXPECT_EQ(n.outside, 0);
    EXPECT_GT(count(frame, red).inside, 200);

    text.transform().setLocalScale({0.5f, 0.5f, 1});  // half the size, so about a quarter of the ink
    const int half = count(draw(), [this](const Rgb& c) { return !isBackground(c); }).inside;
    // The bounds sit on both sides of the expected quarter, because small glyphs do not lose ink
    // exactly in proportion: with 1600 pixels at full size, between 200 and 800 would pass and 400
    // is expected.
    EXPECT_LT(half, n.inside / 2);
    EXPECT_GT(half, n.inside / 8);
}

TEST_F(UiRenderTest, LaterWidgetsAndHigherCanvasesAreDrawnOnTop) {
    rt::Panel& under = panel("Red Root", {{40, 40}, {200, 200}}, kRed);
    panel("Green Child", {{60, 60}, {120, 120}}, kGreen, &under.object());
    EXPECT_PRED1(green, at(draw(), 100, 100));  // a child over its parent

    panel("Green Root", {{150, 150}, {250, 230}}, kGreen);
    EXPECT_PRED1(green, at(draw(), 175, 175));  // a later root over an earlier one
    // The pixel (175, 175) lies in both roots and was green a moment ago. Giving the earlier root
    // a canvas of order 1 lifts it above the later one, which has no canvas of its own.
    under.object().addComponent<rt::Canvas>().sortingOrder = 1;
    const rt::FrameImage frame = draw();
    EXPECT_PRED1(red, at(frame, 175, 175));
    EXPECT_PRED1(green, at(frame, 100, 100));  // the child comes with its canvas
}

// A small menu made for 160 x 120 on this 320 x 240 frame is drawn just as the same menu laid
// out in screen pixels at twice the offsets and font sizes, and its button takes touches at
// exactly the pixels drawn for it.
TEST_F(UiRenderTest, AReferenceResolutionScalesWhatIsDrawnAndWhereItIsTouched) {
    // Builds the same menu in two ways. With reference {0, 0} and units 2 the offsets are doubled
    // by hand; with {160, 120} and units 1 the canvas does the doubling, since 320 / 160 and 240 /
    // 120 are both 2. The font goes from 16 to 32 either way.
    auto menu = [this](Vec2 reference, float units) {
        rt::SceneObject& root = world->createObject("Menu");
        root.addComponent<rt::Canvas>().referenceResolution.size = reference;
        rt::SceneObject& play = widget("Play", {Vec2(20, 20) * units, Vec2(60, 50) * units}, &root);
        play.addComponent<rt::Image>().color = kRed;
        play.addComponent<rt::Button>();
        label("Title", {Vec2(10, 70) * units, Vec2(150, 110) * units}, "Level 3", kGreen, &root).fontSize =
            static_cast<int>(16 * units);
        return &root;
    };
    rt::SceneObject* byHand = menu({0, 0}, 2);
    const rt::FrameImage expected = draw();
    // The first menu must be off before the second is drawn, or its pixels and its button would be
    // mixed into the comparison.
    byHand->setActive(false);
    menu({160, 120}, 1);
    const rt::FrameImage scaled = draw();
    // Two empty frames would also be equal, so this first makes sure there is a title to compare.
    ASSERT_GT(count(expected, green).inside, 200) << "the title is drawn";
    EXPECT_TRUE(scaled.rgb == expected.rgb) << "the scaled menu differs from the one laid out by hand";

    const std::vector<rt::UiElement> ui = rt::collectUiElements(*world);
    int drawnButNotTouched = 0, touchedButNotDrawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool drawn = red(at(scaled, x, y));
            // The touch is tried at the pixel's centre, the same point by which count() places a
            // pixel, so drawing and touching are compared on the same grid.
            const bool touched = rt::buttonAt(ui, {x + 0.5f, y + 0.5f}, 0) != nullptr;
            drawnButNotTouched += drawn && !touched;
            touchedButNotDrawn += touched && !drawn;
        }
    }
    // The button spans 20 to 60 by 20 to 50 in the menu's units, doubled to 40 to 120 by 40 to 100
    // on screen. Without this exact area, the two zero counts below could also hold for a button
    // neither drawn nor touchable.
    EXPECT_EQ(count(scaled, red).inside, 80 * 60);
    EXPECT_EQ(drawnButNotTouched, 0);
    EXPECT_EQ(touchedButNotDrawn, 0);
}

TEST_F(UiRenderTest, PanelsAndTextShareOneDrawCallAndASpriteAddsItsOwn) {
    draw();
    // The empty world costs nothing, so every call counted from here on belongs to the UI.
    EXPECT_EQ(renderer->drawCalls(), 0) << "no camera, no sky, no UI";
    panel("A", {{0, 0}, {100, 100}}, kRed);
    label("B", {{0, 100}, {160, 160}}, "Coins 450", kGreen);
    panel("C", {{200, 0}, {300, 100}}, kGreen);
    label("D", {{160, 100}, {320, 160}}, "Retry", kRed);
    draw();
    // Panels and labels alternate here, so a single call means the two kinds are batched together
    // and not merely grouped by kind.
    EXPECT_EQ(renderer->drawCalls(), 1);

    rt::Image& picture = widget("Picture", {{100, 160}, {200, 240}}).addComponent<rt::Image>();
    picture.sprite = world->assets().get<rt::Texture>("textures/lvl_one");  // a green picture
    // Placed after the sprite on purpose: draw order must be kept, so this panel cannot join the
    // first batch. That gives one call for A to D, one for the sprite and one for this panel.
    panel("After", {{250, 200}, {300, 240}}, kRed);
    const rt::FrameImage frame = draw();
    EXPECT_EQ(renderer->drawCalls(), 3) << "the sprite, then back to the atlas";
    const Rgb sprite = at(frame, 150, 200);
    EXPECT_GT(sprite.g, sprite.r + 40) << sprite;
}

TEST_F(UiRenderTest, AButtonThatIsNotInteractableIsGreyedOut) {
    rt::SceneObject& play = widget("Play", {{40, 40}, {120, 100}});
    play.addComponent<rt::Image>();
    rt::Button& button = play.addComponent<rt::Button>();
    EXPECT_PRED1(white, at(draw(), 80, 70));
    button.interactable = false;
    const Rgb greyed = at(draw(), 80, 70);
    EXPECT_FALSE(white(greyed)) << greyed;
    // Still clearly brighter than the background, so the button is dimmed and not hidden.
    EXPECT_GT(greyed.r, background.r + 40) << greyed;
}

// The shipped skin's button, drawn red over a narrow and a wide rectangle: the same rounded
// corners in both (rows through the corners match pixel for pixel), the middle filled, and the
// sheet shares the atlas's draw call with the text.
TEST_F(UiRenderTest, ANineSliceSpriteKeepsItsCornersWhateverWidthItIsDrawnAt) {
    rt::Assets shipped(rt::defaultAssetsDir());
    std::string error;
    const auto skin = shipped.get<rt::Texture>("textures/ui/Skin/Button", &error);
    ASSERT_NE(skin, nullptr) << error;
    // Both rectangles are 70 high and differ only in width, 100 against 280, so any difference
    // between their corners comes from the stretching.
    const Rect narrow{{20, 130}, {120, 200}}, wide{{20, 20}, {300, 90}};
    for (const Rect& r : {narrow, wide}) {
        rt::Image& image = widget("Button", r).addComponent<rt::Image>();
        image.sprite = skin;
        image.color = kRed;
    }
    label("Caption", {{130, 130}, {320, 200}}, "Play", kGreen);
    const rt::FrameImage frame = draw();
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_EQ(at(frame, 21, 131), background) << "the rounded corner leaves its very corner clear";
    EXPECT_PRED1(red, at(frame, 70, 165));
    EXPECT_PRED1(red, at(frame, 160, 55));
    // Compares a 30 x 30 block at two opposite corners. The right-hand blocks are counted back
    // from the last column, 119 and 299, and from the top rows, 199 and 89. ASSERT stops at the
    // first mismatch, where EXPECT could report hundreds.
    for (int dy = 0; dy < 30; ++dy) {
        for (int dx = 0; dx < 30; ++dx) {
            ASSERT_EQ(at(frame, 20 + dx, 130 + dy), at(frame, 20 + dx, 20 + dy)) << "lower left " << dx << ", " << dy;
            ASSERT_EQ(at(frame, 119 - dx, 199 - dy), at(frame, 299 - dx, 89 - dy))
                << "upper right " << dx << ", " << dy;
        }
    }
}

// A button under a finger, and a touch-controls pad, are drawn darker and a little smaller, with
// their labels, until the finger lifts.
TEST_F(UiRenderTest, AButtonOrPadHeldDownIsDrawnPressedUntilTheFingerLifts) {
    rt::UiPointerInput pointer(*world);
    rt::SceneObject& play = widget("Play", {{40, 40}, {200, 120}});
    play.addComponent<rt::Image>();
    play.addComponent<rt::Button>();
    // The rectangle is relative to the button's lower-left corner, so 160 x 80 covers the button
    // exactly.
    label("Play Label", {{0, 0}, {160, 80}}, "GO", kRed, &play);
    rt::SceneObject& gas = widget("Gas", {{220, 40}, {300, 200}});
    gas.addComponent<rt::Image>();
    gas.addComponent<rt::TouchAxisButton>();
    // The first finger lands on the button and the second on the pad. The 210 below falls in the
    // gap between them, which ends at 200 on one side and starts at 220 on the other.
    for (const Vec2 finger : {Vec2{60, 80}, Vec2{260, 120}}) {
        SCOPED_TRACE(finger.x);
        const Rect drawn = finger.x < 210 ? Rect{{40, 40}, {200, 120}} : Rect{{220, 40}, {300, 200}};
        // `edgeX` is one pixel in from the left side, 41 for the button and 221 for the pad. Drawn
        // smaller, the widget no longer reaches it, while `edgeX` + 10 is still covered.
        const int edgeX = static_cast<int>(drawn.min.x) + 1, midY = static_cast<int>(drawn.centre().y);
        const rt::FrameImage before = draw();
        EXPECT_PRED1(white, at(before, edgeX + 10, midY));
        // Queued before draw(), because the frame that draw() runs is the one that must see the
        // touch.
        world->input().scripted().touch(0, rt::TouchPhase::Began, finger);
        const rt::FrameImage held = draw();
        // red() wants more than 200 in the red channel, so a count of 0 means that the label has
        // been darkened along with its button.
        EXPECT_EQ(count(held, red, drawn).inside, 0) << "the label is pressed with its button";
        const Rgb pressed = at(held, edgeX + 10, midY);
        EXPECT_LT(pressed.r, 200) << pressed;
        EXPECT_GT(pressed.r, 140) << pressed;
        EXPECT_EQ(at(held, edgeX, midY), background) << "sunk into its place";
        EXPECT_EQ(at(draw(), edgeX + 10, midY), pressed) << "for as long as the finger stays down";
        world->input().scripted().touch(0, rt::TouchPhase::Ended, finger);
        // One frame takes in the lifted finger; the colour is checked on the frame after it.
        draw();
        EXPECT_PRED1(white, at(draw(), edgeX + 10, midY));
    }
    EXPECT_GT(count(draw(), red).inside, 20) << "the label in its own colour again";
}

TEST_F(UiRenderTest, DebugOverlayShowsFrameTimePhysicsTimeAndDrawCallsInTheTopLeftCorner) {
    rt::gl::DebugOverlay overlay(*world);
    renderer->showDebugOverlay(&overlay);
    // The top 80 rows, leaving out the last 60 columns; y counts from the bottom, so the top of
    // the frame is kHeight.
    const Rect corner{{0, kHeight - 80}, {kWidth - 60, kHeight}};
    auto ink = [](const Rgb& c) { return white(c); };
    EXPECT_EQ(count(draw(), ink).inside, 0) << "hidden until toggled";

    overlay.toggle();
    // Physics steps of 0.02 s do not fit evenly into frames of 1/60 s: 60 frames hold about 50
    // steps, some frames having one and others none. The mean of 0.83 only shows over many frames.
    for (int i = 0; i < 60; ++i) world->frame(kFrame);
    const rt::FrameImage frame = draw();
    const Count text = count(frame, ink, corner);
    EXPECT_GT(text.inside, 100);
    EXPECT_EQ(text.outside, 0);
    EXPECT_EQ(renderer->drawCalls(), 1) << "the overlay is one more batch of text";
    EXPECT_NEAR(overlay.frameMilliseconds(), 1000.0f / 60, 0.01f);
    EXPECT_NEAR(overlay.stepsPerFrame(), (1.0f / 60) / 0.02f, 0.05f);  // 0.02 s steps in 1/60 s frames
    EXPECT_GT(overlay.physicsMilliseconds(), 0.0f);
    // The number of draw calls is handed in by the caller, so the 7 must come back in the third
    // line. The physics time depends on the machine, so that line is matched by pattern, with 0.83
    // steps shown as 0.8.
    const std::vector<std::string> lines = overlay.lines(7);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame 16.67 ms (60 fps)");
    EXPECT_THAT(lines[1], ::testing::MatchesRegex("physics [0-9.]+ ms \\(0\\.8 steps\\)"));
    EXPECT_EQ(lines[2], "draw calls 7");
    // The renderer lives until TearDown but the overlay is a local of this test, so it is detached
    // before it goes out of scope.
    renderer->showDebugOverlay(nullptr);
}

TEST_F(UiRenderTest, AWholeMenuScreenIsOneDrawCallPlusOneForItsSprite) {
    ASSERT_TRUE(world->loadSceneNow("ui_demo")) << ::testing::PrintToString(logLines());
    // Only the world's screen size changes; the renderer still draws at 320 x 240.
    world->setScreenSize({1280, 720});  // as the scene is laid out; the frame is drawn scaled down
    draw();
    EXPECT_EQ(renderer->drawCalls(), 2) << "panels, images, a slider and nine labels, then the wheel's sprite";
}

TEST_F(UiRenderTest, F3TogglesTheOverlayOncePerPress) {
    rt::gl::DebugOverlay overlay(*world);
    // The clock always answers 0, so no real time passes between steps and the test depends on the
    // key events alone.
    rt::FrameLoop loop(*window, *world, [] { return 0.0; });
    loop.onDebugKey = [&overlay] { overlay.toggle(); };
    auto press = [](SDL_Keycode key, bool repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        // SDL copies the event into its queue, so the local may go away; loop.step() picks it up
        // later.
        SDL_PushEvent(&event);
    };
    press(SDLK_F3, false);
    ASSERT_TRUE(loop.step());
    EXPECT_TRUE(overlay.visible);
    press(SDLK_F3, true);  // held down: the key repeats
    press(SDLK_F2, false);
    ASSERT_TRUE(loop.step());
    EXPECT_TRUE(overlay.visible);
    // No key-up was ever sent, so it is the repeat flag alone that marks this as a new press.
    press(SDLK_F3, false);
    ASSERT_TRUE(loop.step());
    EXPECT_FALSE(overlay.visible);
}

// The real game in a window: a script's screenshot shows the UI of the demo scene.
TEST(UiRenderWindowRunTest, TheGameInAWindowDrawsTheSceneUi) {
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // remove_all clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("stuntgame_ui_window_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "ui.png";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game starts. It lets three frames pass before taking the picture.
    std::ofstream(dir / "script.txt") << "frames 3\nscreenshot " << shot.string() << "\n";
    const std::string command = "env -u DISPLAY SDL_VIDEODRIVER=offscreen " + std::string(STUNTGAME_EXE) +
                                " --assets " STUNTGAME_TEST_ASSETS_DIR " --scene ui_demo --data-dir " + dir.string() +
                                " --script " + (dir / "script.txt").string() + " 2>" + (dir / "err.txt").string();
    // std::system returns a wait status, not the exit code itself; WEXITSTATUS takes the code out
    // of it.
    const int status = WEXITSTATUS(std::system(command.c_str()));
    std::stringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    // Only exit code 1 together with this message counts as a machine that cannot open a window.
    // Any other failure goes on to the assertion below, with the game's error output as its
    // message.
    if (status == 1 && err.str().find("cannot open the game's window") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << err.str();
    }
    ASSERT_EQ(status, 0) << err.str();
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, so pixels are three bytes apart even if
    // `channels` reports 4. Rows come top first, which is why pixel() below needs no flip, unlike
    // at().
    stbi_uc* decoded = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(width, 1280);
    // The top bar: a dark panel across the top, 10 px in from each side.
    auto pixel = [&](int x, int yFromTop) {
        const stbi_uc* p = decoded + (static_cast<size_t>(yFromTop) * width + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // In a width of 1280 the bar ends at 1270, so x = 1260 is on it and x = 1275 is in the margin
    // beside it, both in the same row.
    const Rgb bar = pixel(width - 20, 15), beside = pixel(width - 5, 15);
    EXPECT_LT(bar.r + bar.g + bar.b, 120) << bar;
    EXPECT_NE(bar, beside);
    stbi_image_free(decoded);
    fs::remove_all(dir);
}

}  // namespace
