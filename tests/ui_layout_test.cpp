// UI layout, hit-testing and touch clicks, headless: anchors at the screen shapes the game
// meets, pivots and local scale, which button a point presses, and the text layout of labels.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "TestWorld.h"
#include "UiTestKit.h"
#include "platform/assets/SceneDescription.h"
#include "platform/assets/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/render/gl/Font.h"
#include "platform/render/gl/UiTextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiPointerInput.h"

namespace {

using rt::Rect;
using rt::Vec2;

std::string describe(const Rect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] - [" + std::to_string(r.max.x) + ", " +
           std::to_string(r.max.y) + "]";
}

// Both corners must be within 0.001 on both axes. That absorbs float rounding yet is still fine
// enough for the hidden dialog below, which is only 0.04 px wide.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTolerance = 1e-3f;
    const bool near = glm::all(glm::lessThan(glm::abs(actual.min - expected.min), Vec2(kTolerance))) &&
                      glm::all(glm::lessThan(glm::abs(actual.max - expected.max), Vec2(kTolerance)));
    EXPECT_TRUE(near) << what << ": " << describe(actual) << ", expected " << describe(expected);
}

class UiLayoutTest : public TestWorld {
protected:
    // Some tests call this again for each case to get a fresh scene, so it must work repeatedly
    // within one test.
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("ui_layout")) << ::testing::PrintToString(logLines());
    }
    rt::SceneObject& object(const char* name) {
        rt::SceneObject* found = world->find(name);
        if (!found) throw std::runtime_error(std::string("no object ") + name);
        return *found;
    }
    // Goes through the placement rather than the ScreenRect component, so it also answers for
    // objects without one, such as Title.
    Rect rectOf(const char* name) { return rt::placementOf(object(name)).rect; }
};

// A top bar across the top, a dialog in the middle and its button in the dialog's corner, on a
// 16:9 desktop window, a 19.5:9 phone, a 4:3 tablet and a portrait phone.
TEST_F(UiLayoutTest, AnchoredLayoutFitsEveryScreenShape) {
    struct Case {
        Vec2 screen;
        Rect topBar, dialog, ok;
    };
    // The bar keeps 10 px from the sides and the top and is 60 px high. The dialog is 400 x 300
    // about the screen's centre: 640 - 200 = 440 and 360 - 150 = 210. Ok is 110 x 60, set 20 px in
    // from the dialog's lower right corner, so its right edge is 840 - 20 = 820.
    const std::vector<Case> cases = {
        {{1280, 720}, {{10, 650}, {1270, 710}}, {{440, 210}, {840, 510}}, {{710, 230}, {820, 290}}},
        {{2340, 1080}, {{10, 1010}, {2330, 1070}}, {{970, 390}, {1370, 690}}, {{1240, 410}, {1350, 470}}},
        {{1024, 768}, {{10, 698}, {1014, 758}}, {{312, 234}, {712, 534}}, {{582, 254}, {692, 314}}},
        {{720, 1280}, {{10, 1210}, {710, 1270}}, {{160, 490}, {560, 790}}, {{430, 510}, {540, 570}}},
    };
    for (const Case& c : cases) {
        // No frame is run after the change: the rectangles are worked out from the current screen
        // size when asked for.
        world->setScreenSize(c.screen);
        const std::string at = " at " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        expectRect(rectOf("Top Bar"), c.topBar, "Top Bar" + at);
        expectRect(rectOf("Title"), c.topBar, "Title (no ScreenRect: fills its parent)" + at);
        expectRect(rectOf("Dialog"), c.dialog, "Dialog" + at);
        expectRect(object("Ok").getComponent<rt::ScreenRect>()->screenRect(), c.ok, "Ok" + at);
    }
}

TEST_F(UiLayoutTest, LocalScaleShrinksAboutThePivotAndCarriesToChildrenOffsetsIncluded) {
    struct Case {
        const char* name;
        Vec2 pivot;
        float scale;
        Rect dialog, ok;
        bool shown;
    };
    // At half size about the centre (640, 360) the dialog is 200 x 150, so it starts at x 540.
    // Ok's 20 px offset shrinks to 10, which puts its right edge at 740 - 10 = 730. About the
    // lower left, the corner (440, 210) stays in place instead. The pivot matters only to scaling:
    // moving it does not shift the rectangle.
    const std::vector<Case> cases = {
        {"unscaled", {0.5f, 0.5f}, 1, {{440, 210}, {840, 510}}, {{710, 230}, {820, 290}}, true},
        {"half, about the centre", {0.5f, 0.5f}, 0.5f, {{540, 285}, {740, 435}}, {{675, 295}, {730, 325}}, true},
        {"half, about the lower left", {0, 0}, 0.5f, {{440, 210}, {640, 360}}, {{575, 220}, {630, 250}}, true},
        {"hidden as the game hides panels",
         {0.5f, 0.5f},
         0.0001f,
         {{639.98f, 359.985f}, {640.02f, 360.015f}},
         {{640.007f, 359.987f}, {640.018f, 359.993f}},
         false},
        {"shown again by adding 1",
         {0.5f, 0.5f},
         1.0001f,
         {{439.98f, 209.985f}, {840.02f, 510.015f}},
         {{710.007f, 229.987f}, {820.018f, 289.993f}},
         true},
    };
    for (const Case& c : cases) {
        // The same dialog serves all the cases, so pivot and scale are both set each time and
        // nothing is left from the case before.
        object("Dialog").getComponent<rt::ScreenRect>()->pivot = c.pivot;
        object("Dialog").transform().setLocalScale({c.scale, c.scale, c.scale});
        expectRect(rectOf("Dialog"), c.dialog, std::string(c.name) + ": Dialog");
        expectRect(rectOf("Ok"), c.ok, std::string(c.name) + ": Ok");
        // Asked of the child, although only the parent is scaled: a panel shrunk to 0.0001 hides
        // its buttons too, while all of them remain active.
        EXPECT_EQ(rt::placementOf(object("Ok")).shown(), c.shown) << c.name;
    }
}

// The same layout under a Canvas made for 1280 x 720, on a desktop window, a 16:9 phone, a 20:9
// phone and a portrait one: 1.5 times as large wherever the shorter side is 1080, spread by its
// anchors over the width each screen has, and its button takes touches just where it is drawn.
TEST_F(UiLayoutTest, AReferenceResolutionScalesTheLayoutByTheScreensShorterSide) {
    object("Menu").addComponent<rt::Canvas>().referenceResolution.size = {1280, 720};
    struct Case {
        Vec2 screen;
        Rect topBar, dialog, ok;
    };
    // The factor is the screen's shorter side over the reference's: 1080 / 720 = 1.5, in portrait
    // as well. At 2400 x 1080 the bar's margin becomes 15 and its right edge 2385, while the
    // dialog is 600 x 450 about (1200, 540).
    const std::vector<Case> cases = {
        {{1280, 720}, {{10, 650}, {1270, 710}}, {{440, 210}, {840, 510}}, {{710, 230}, {820, 290}}},
        {{1920, 1080}, {{15, 975}, {1905, 1065}}, {{660, 315}, {1260, 765}}, {{1065, 345}, {1230, 435}}},
        {{2400, 1080}, {{15, 975}, {2385, 1065}}, {{900, 315}, {1500, 765}}, {{1305, 345}, {1470, 435}}},
        {{1080, 1920}, {{15, 1815}, {1065, 1905}}, {{240, 735}, {840, 1185}}, {{645, 765}, {810, 855}}},
    };
    for (const Case& c : cases) {
        world->setScreenSize(c.screen);
        const std::string at = " at " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        expectRect(rectOf("Top Bar"), c.topBar, "Top Bar" + at);
        expectRect(rectOf("Dialog"), c.dialog, "Dialog" + at);
        expectRect(object("Ok").getComponent<rt::ScreenRect>()->screenRect(), c.ok, "Ok" + at);

        // Collected again for each screen size, after it is set, because the elements must carry
        // the placements of the present size.
        const std::vector<rt::UiElement> ui = rt::collectUiElements(*world);
        auto pressed = [&ui](Vec2 point) {
            // A minimum size of 0 turns off the enlarged touch area, so that half a pixel beyond
            // the drawn edge already misses.
            const rt::Button* b = rt::buttonAt(ui, point, 0);
            return b ? b->object().name() : "";
        };
        const Vec2 middle = c.ok.centre();
        for (Vec2 inside : {c.ok.min + 0.5f, c.ok.max - 0.5f}) EXPECT_EQ(pressed(inside), "Ok") << at;
        for (Vec2 outside : {Vec2(c.ok.min.x - 0.5f, middle.y), Vec2(c.ok.max.x + 0.5f, middle.y),
                             Vec2(middle.x, c.ok.min.y - 0.5f), Vec2(middle.x, c.ok.max.y + 0.5f)}) {
            EXPECT_EQ(pressed(outside), "") << at << ": the dialog's panel, beside Ok";
        }
    }
}

TEST_F(UiLayoutTest, TheNearestCanvasWithAReferenceDecidesAndNoneKeepsScreenPixels) {
    struct Case {
        const char* name;
        Vec2 menuReference, dialogReference;  // [0, 0]: a Canvas without one
        Rect topBar, dialog, ok;
    };
    // In the last case the inner reference replaces the outer one instead of multiplying with it:
    // 1080 / 360 = 3, so the dialog is 1200 x 900 about (960, 540) and starts at (360, 90). Ok's
    // offset becomes 60, giving a right edge of 1560 - 60 = 1500. The bar, outside the dialog,
    // keeps 1.5.
    const std::vector<Case> cases = {
        {"no reference: screen pixels",
         {0, 0},
         {0, 0},
         {{10, 1010}, {1910, 1070}},
         {{760, 390}, {1160, 690}},
         {{1030, 410}, {1140, 470}}},
        {"a Canvas without a reference inside keeps its parent's",
         {1280, 720},
         {0, 0},
         {{15, 975}, {1905, 1065}},
         {{660, 315}, {1260, 765}},
         {{1065, 345}, {1230, 435}}},
        {"one made for 640 x 360 inside draws its tree 3 times as large",
         {1280, 720},
         {640, 360},
         {{15, 975}, {1905, 1065}},
         {{360, 90}, {1560, 990}},
         {{1170, 150}, {1500, 330}}},
    };
    for (const Case& c : cases) {
        // Each case adds canvases to the scene, so it begins with a newly loaded one; otherwise
        // they would pile up on the same objects.
        SetUp();
        world->setScreenSize({1920, 1080});
        object("Menu").addComponent<rt::Canvas>().referenceResolution.size = c.menuReference;
        object("Dialog").addComponent<rt::Canvas>().referenceResolution.size = c.dialogReference;
        expectRect(rectOf("Top Bar"), c.topBar, std::string(c.name) + ": Top Bar");
        expectRect(rectOf("Dialog"), c.dialog, std::string(c.name) + ": Dialog");
        expectRect(rectOf("Ok"), c.ok, std::string(c.name) + ": Ok");
    }
}

TEST_F(UiLayoutTest, SliderPlacesItsFillAndHandleAtItsValue) {
    rt::Slider& slider = *object("Progress").getComponent<rt::Slider>();
    struct Case {
        float min, max, value;
        float edge;  // x of the fill's right edge and the handle's centre; the track runs 460 to 820
    };
    // The edge is 460 plus 360 times the value's share of the range: 0.25 gives 460 + 90 = 550,
    // and 0 in [-5, 5] is half, 640. An empty range such as [3, 3] counts as a share of 0, so the
    // fill has no width.
    for (const Case& c : std::vector<Case>{{0, 1, 0.25f, 550}, {0, 10, 10, 820}, {-5, 5, 0, 640}, {3, 3, 3, 460}}) {
        // The range goes in before the value, so that setValue meets this case's limits and not
        // those of the case before.
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.setValue(c.value);
        // Called for its effect, not its result: collecting the elements is what moves the fill
        // and the handle to the slider's value.
        rt::collectUiElements(*world);  // as the UI does before it is drawn or touched
        const std::string what =
            std::to_string(c.value) + " in [" + std::to_string(c.min) + ", " + std::to_string(c.max) + "]";
        expectRect(rectOf("Fill"), {{460, 350}, {c.edge, 370}}, "fill at " + what);
        expectRect(rectOf("Handle"), {{c.edge - 10, 345}, {c.edge + 10, 375}}, "handle at " + what);
    }
}

TEST_F(UiLayoutTest, SceneFileSetsTheDrawingFieldsAndRefusesMisspeltChoices) {
    const rt::Image& ok = *object("Ok").getComponent<rt::Image>();
    EXPECT_EQ(ok.fillMethod, rt::FillMethod::Radial360);
    EXPECT_EQ(object("Title").getComponent<rt::Text>()->alignment, rt::TextAnchor::MiddleLeft);
    EXPECT_EQ(object("Fill").getComponent<rt::Image>()->fillMethod, rt::FillMethod::Horizontal);  // the default

    for (const auto& [component, error] : std::vector<std::pair<std::string, std::string>>{
             {R"({"class": "Image", "fields": {"fillMethod": "radial"}})",
              "Image.fillMethod: expected one of Horizontal, Vertical, Radial360, got \"radial\""},
             {R"({"class": "Text", "fields": {"alignment": "Center"}})", "expected one of UpperLeft, UpperCenter"},
             {R"({"class": "Canvas", "fields": {"referenceResolution": [1280, 0]}})",
              "Canvas.referenceResolution: expected a positive [width, height], or [0, 0] for none, got [1280,0]"},
             {R"({"class": "Canvas", "fields": {"referenceResolution": [-1280, -720]}})",
              "Canvas.referenceResolution: expected a positive [width, height]"},
         }) {
        // Parsing is outside the try block: the text is a well-formed scene, and the bad field is
        // to be refused when the object is built.
        const rt::SceneDescription scene =
            rt::parseSceneText(R"({"objects": [{"name": "Widget", "components": [)" + component + "]}]}",
                               "ui_inline.json", "ui_inline", world->project());
        std::string message;
        try {
            world->build(scene.objects.front(), scene.file, nullptr, nullptr);
        } catch (const rt::LoadFailure& failure) {
            // If nothing is thrown, the message stays empty and the check below fails, so a field
            // accepted by mistake is caught as well as a wrong message.
            message = failure.what();
        }
        EXPECT_THAT(message, ::testing::HasSubstr(error));
    }
}

// --- which button a point presses ---

// Back [100, 300) x [100, 200) under Front [200, 400) x [150, 250), which carries a label; a
// popup panel over the button Covered; two 20 px buttons 20 px apart; Edge, 2 px from the popup.
class UiHitTestTest : public TestWorld {
protected:
    void SetUp() override {
        // The order of creation matters: later objects are drawn over earlier ones, which puts
        // Front over Back and Popup over Covered. Front has a holder of its own so that a test can
        // switch off a parent rather than the button.
        TestWorld::SetUp();
        button("Back", nullptr, {{100, 100}, {300, 200}});
        rt::SceneObject& holder = world->createObject("Front Holder");
        button("Front", &holder, {{200, 150}, {400, 250}});
        world->createObject("Front Label", world->find("Front")).addComponent<rt::Text>().text = "Front";
        button("Covered", nullptr, {{650, 150}, {750, 250}});
        widget("Popup", nullptr, {{600, 100}, {900, 400}}).addComponent<rt::Panel>();
        button("Small", nullptr, {{1000, 100}, {1020, 120}});
        button("Small 2", nullptr, {{1040, 100}, {1060, 120}});
        button("Edge", nullptr, {{580, 200}, {598, 220}});
    }
    rt::SceneObject& widget(const char* name, rt::SceneObject* parent, const Rect& rect) {
        return placeWidget(*world, name, rect, parent);
    }
    void button(const char* name, rt::SceneObject* parent, const Rect& rect) {
        rt::SceneObject& o = widget(name, parent, rect);
        o.addComponent<rt::Image>();
        o.addComponent<rt::Button>();
    }
    // Dereferences without a check, so the object must exist and be active. To switch an object
    // off and on again, take the reference first.
    rt::SceneObject& object(const char* name) { return *world->find(name); }
    // Collects the elements on each call, so changes made since the last one count. An empty name
    // stands for no button, which lets the tables compare plain strings.
    std::string pressedAt(Vec2 point, float minimumSize = 48) {
        const rt::Button* b = rt::buttonAt(rt::collectUiElements(*world), point, minimumSize);
        return b ? b->object().name() : "";
    }
};

TEST_F(UiHitTestTest, TheTopmostDrawnElementDecidesAndOnlyAClickableButtonIsPressed) {
    struct Case {
        const char* name;
        std::function<void(rt::World&)> change;
        Vec2 point;
        const char* pressed;  // empty: nothing
    };
    const auto none = [](rt::World&) {};
    // What is on top decides even when it cannot be clicked: a greyed-out or disabled button and a
    // panel swallow the touch. What is not shown, because it is switched off or scaled to almost
    // nothing, lets the touch through to what lies below.
    const std::vector<Case> cases = {
        {"overlap: the later button is on top", none, {250, 175}, "Front"},
        {"the part of Back that Front leaves", none, {150, 120}, "Back"},
        {"a label on a button presses the button", none, {350, 230}, "Front"},
        {"nothing there", none, {500, 500}, ""},
        {"a greyed-out button on top takes the touch",
         [](rt::World& w) { w.find("Front")->getComponent<rt::Button>()->interactable = false; },
         {250, 175},
         ""},
        {"so does a disabled one",
         [](rt::World& w) { w.find("Front")->getComponent<rt::Button>()->setEnabled(false); },
         {250, 175},
         ""},
        {"a button under a switched-off parent is passed through",
         [](rt::World& w) { w.find("Front Holder")->setActive(false); },
         {250, 175},
         "Back"},
        {"so is one scaled to 0.0001",
         [](rt::World& w) {
             // Front shrinks to 0.02 x 0.01 px about (300, 200). The point lies inside that speck
             // and also inside Back, so the answer Back shows that Front was passed over for its
             // size, not missed.
             w.find("Front")->transform().setLocalScale({1e-4f, 1e-4f, 1e-4f});
         },
         {299.995f, 199.998f},
         "Back"},
        {"a panel over a button takes the touch", none, {700, 200}, ""},
        {"until it is switched off", [](rt::World& w) { w.find("Popup")->setActive(false); }, {700, 200}, "Covered"},
        {"a higher sorting order is on top whatever the hierarchy",
         [](rt::World& w) { w.find("Back")->addComponent<rt::Canvas>().sortingOrder = 1; },
         {250, 175},
         "Back"},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, since the change made to the previous one is not undone.
        SetUp();
        c.change(*world);
        EXPECT_EQ(pressedAt(c.point), c.pressed) << c.name;
    }
}

TEST_F(UiHitTestTest, SmallButtonsReachTheMinimumTouchSizeWithoutTakingTouchesFromWhatIsDrawn) {
    struct Case {
        const char* name;
        Vec2 point;
        float minimumSize;
        const char* pressed;
    };
    // Small's centre is (1010, 110), so 48 px reach 24 each way: y 130 is inside, and 134 is the
    // excluded end. At x 1028 the centres of Small and Small 2 are 18 and 22 px away, so Small
    // wins; at 1033 they are 23 and 17. Edge reaches x 613, but from 600 on the popup is drawn and
    // takes the touch.
    const std::vector<Case> cases = {
        {"on the button", {1010, 110}, 48, "Small"},
        {"beside it, within 48 px about its centre", {1010, 130}, 48, "Small"},
        {"just out of reach", {1010, 134}, 48, ""},
        {"in reach of both: the nearer, Small", {1028, 110}, 48, "Small"},
        {"in reach of both: the nearer, Small 2", {1033, 110}, 48, "Small 2"},
        {"no minimum: only the drawn rectangle", {1028, 110}, 0, ""},
        {"a touch area does not reach over the popup", {605, 210}, 48, ""},
        {"but it does cover the gap beside it", {599, 210}, 48, "Edge"},
    };
    for (const Case& c : cases) EXPECT_EQ(pressedAt(c.point, c.minimumSize), c.pressed) << c.name;
}

TEST(UiTouchSizeTest, FortyEightDensityIndependentPixelsAtTheDisplaysDensity) {
    // The size is 48 times the density over 160, so 480 gives 144 and 96 gives 28.8. A density of
    // 0 is treated as 160 instead of giving buttons no touch area.
    EXPECT_FLOAT_EQ(rt::minimumTouchPixels(160), 48);    // the baseline density
    EXPECT_FLOAT_EQ(rt::minimumTouchPixels(480), 144);   // a phone of 480 pixels per inch: 7.6 mm
    EXPECT_FLOAT_EQ(rt::minimumTouchPixels(96), 28.8f);  // a desktop monitor, for a mouse
    EXPECT_FLOAT_EQ(rt::minimumTouchPixels(0), 48);      // the display does not say
}

// --- touches become clicks ---

class UiPointerTest : public UiHitTestTest {
protected:
    void SetUp() override {
        UiHitTestTest::SetUp();
        pointer = std::make_unique<rt::UiPointerInput>(*world);
        for (const char* name : {"Back", "Front", "Covered", "Small"}) {
            // These four record their clicks by name, so the list shows both which buttons clicked
            // and in what order. A click on Small 2 or Edge would not appear in it.
            object(name).getComponent<rt::Button>()->addListener([this, name] { clicks.push_back(name); });
        }
    }
    // Only scripts the touch; a frame has to run before the pointer input acts on it.
    void finger(int id, rt::TouchPhase phase, Vec2 at) { world->input().scripted().touch(id, phase, at); }

    void TearDown() override {
        // The pointer input is built on the world, so it has to go before the base class tears the
        // world down.
        pointer.reset();
        UiHitTestTest::TearDown();
    }

    std::unique_ptr<rt::UiPointerInput> pointer;
    std::vector<std::string> clicks;
};

TEST_F(UiPointerTest, AButtonClicksWhenAFingerThatCameDownOnItLiftsOnIt) {
    using P = rt::TouchPhase;
    struct Step {
        P phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // one finger, a frame each
        std::vector<std::string> clicks;
    };
    const Vec2 front{350, 230}, back{150, 120}, nowhere{500, 500};
    // The finger's first and last points both count and must give the same button; what it crosses
    // between them does not matter. The last tap begins 10 px above Small's drawn edge, so the
    // enlarged touch area applies to the press and the lift alike.
    const std::vector<Case> cases = {
        {"a tap", {{P::Began, front}, {P::Ended, front}}, {"Front"}},
        {"dragged off and back",
         {{P::Began, front}, {P::Moved, nowhere}, {P::Moved, front}, {P::Ended, front}},
         {"Front"}},
        {"lifted on another button", {{P::Began, front}, {P::Ended, back}}, {}},
        {"came down elsewhere", {{P::Began, nowhere}, {P::Moved, front}, {P::Ended, front}}, {}},
        {"canceled", {{P::Began, front}, {P::Canceled, front}}, {}},
        {"a tap within reach of a small button", {{P::Began, {1010, 130}}, {P::Ended, {1012, 128}}}, {"Small"}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        for (const Step& step : c.steps) {
            finger(0, step.phase, step.at);
            frames(1);
        }
        // One more frame after the lift, so that a late or second click would still enter the list
        // before it is compared.
        frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(UiPointerTest, FingersClickApartAndAButtonSwitchedOffMeanwhileDoesNotClick) {
    finger(0, rt::TouchPhase::Began, {350, 230});
    finger(1, rt::TouchPhase::Began, {150, 120});
    frames(1);
    finger(0, rt::TouchPhase::Ended, {350, 230});
    finger(1, rt::TouchPhase::Ended, {150, 120});
    frames(1);
    // The order is checked too: both fingers lift in the same frame, and finger 0's click comes
    // first.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    clicks.clear();
    finger(0, rt::TouchPhase::Began, {350, 230});
    frames(1);
    // Switched off between press and lift, so the press was valid and the lift alone must refuse
    // the click.
    object("Front Holder").setActive(false);
    finger(0, rt::TouchPhase::Ended, {350, 230});
    frames(1);
    EXPECT_TRUE(clicks.empty()) << ::testing::PrintToString(clicks);
}

TEST_F(UiPointerTest, AClickThatOpensAPopupBlocksTheNextFingersLiftInTheSameFrame) {
    // The reference is taken while the popup is active, because find would not return it after the
    // next line.
    rt::SceneObject& popup = object("Popup");
    popup.setActive(false);
    object("Front").getComponent<rt::Button>()->addListener([&popup] { popup.setActive(true); });
    finger(0, rt::TouchPhase::Began, {350, 230});
    // With the popup off, this finger comes down on Covered, so it has a valid press to finish.
    finger(1, rt::TouchPhase::Began, {700, 200});
    frames(1);
    // Both lifts fall in one frame. Finger 0's click opens the popup, so finger 1 must be tested
    // against the screen as it is after that click; a list of elements made once at the start of
    // the frame would still let Covered click.
    finger(0, rt::TouchPhase::Ended, {350, 230});
    finger(1, rt::TouchPhase::Ended, {700, 200});
    frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"})) << "Covered is under the popup when its finger lifts";
}

// --- the on-screen touch controls ---

// Left [20, 220) x [20, 220) and Right beside it at the bottom left, Gas 20 px in from the bottom
// right, all laid out for 1280 x 720; on a bigger screen each holds where it is drawn.
class ScaledTouchControlsTest : public TestWorld {};

TEST_F(ScaledTouchControlsTest, ButtonsUnderACanvasWithAReferenceHoldWhereTheyAreDrawn) {
    struct Case {
        Vec2 screen;
        Vec2 finger;
        float horizontal, vertical;
    };
    // Beyond the reference size the factor is 1.5 throughout, so Left's [20, 220) becomes [30,
    // 330) and the same finger at (300, 300) goes from a miss to a hit. The far edges are
    // excluded, so x 630 is no longer on Right.
    const std::vector<Case> cases = {
        {{1280, 720}, {300, 300}, 0, 0},    // outside Left [20, 220) at the reference size
        {{1920, 1080}, {300, 300}, -1, 0},  // inside Left [30, 330)
        {{1080, 1920}, {300, 300}, -1, 0},  // the same in portrait
        {{1920, 1080}, {500, 100}, 1, 0},   // Right [330, 630)
        {{1920, 1080}, {630, 100}, 0, 0},   // just past Right
        {{1920, 1080}, {1600, 40}, 0, 1},   // Gas [1590, 1890) x [30, 330)
        {{2400, 1080}, {2080, 320}, 0, 1},  // Gas [2070, 2370) x [30, 330)
        {{2400, 1080}, {2080, 331}, 0, 0},  // just above it
    };
    for (const Case& c : cases) {
        // Starts again for each case, so that no finger from the previous one is still holding a
        // control.
        SetUp();
        ASSERT_TRUE(world->loadSceneNow("input_controls")) << ::testing::PrintToString(logLines());
        world->find("TouchControlsCanvas")->addComponent<rt::Canvas>().referenceResolution.size = {1280, 720};
        world->setScreenSize(c.screen);
        world->input().scripted().touch(0, rt::TouchPhase::Began, c.finger);
        frames(1);
        const std::string what = std::to_string(int(c.finger.x)) + ", " + std::to_string(int(c.finger.y)) + " at " +
                                 std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        EXPECT_FLOAT_EQ(world->input().getAxisRaw("Horizontal"), c.horizontal) << what;
        EXPECT_FLOAT_EQ(world->input().getAxisRaw("Vertical"), c.vertical) << what;
    }
}

// --- labels ---

class UiTextLayoutTest : public ::testing::Test {
protected:
    // The font is loaded once for the whole suite and shared by its tests, which only measure and
    // lay out text with it.
    static void SetUpTestSuite() {
        std::string error;
        font = rt::gl::Font::load(rt::gl::bundledFontFile(STUNTGAME_TEST_ASSETS_DIR), &error);
        ASSERT_NE(font, nullptr) << error;
    }
    static void TearDownTestSuite() { font.reset(); }
    static inline std::unique_ptr<rt::gl::Font> font;
};

TEST_F(UiTextLayoutTest, Utf8DecodesAndBrokenBytesReadAsReplacementCharacters) {
    // One character for each length of UTF-8 sequence, from one byte to four.
    EXPECT_EQ(rt::gl::decodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'A', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because b is a hexadecimal digit: written together, it would be read as
    // part of the escape.
    EXPECT_EQ(rt::gl::decodeUtf8("a\xFF"
                                 "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(rt::gl::decodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));  // cut short at the end
    // A sequence broken off by another character gives one replacement for each of its bytes, and
    // the character that broke it is kept.
    EXPECT_EQ(rt::gl::decodeUtf8("\xE2\x82"
                                 "b"),
              (std::u32string{0xFFFD, 0xFFFD, U'b'}));
}

// The baselines of a text's glyphs, one per line, in order.
std::vector<float> baselines(const std::vector<rt::gl::PlacedGlyph>& glyphs) {
    std::vector<float> out;
    for (const auto& g : glyphs) {
        // Compares with the previous glyph only, so the glyphs must come line by line. Exact
        // comparison works because those on one line share the same height.
        if (out.empty() || out.back() != g.pen.y) out.push_back(g.pen.y);
    }
    return out;
}

TEST_F(UiTextLayoutTest, LinesBreakAtNewlinesAndWrapAtSpacesToTheWidth) {
    const int size = 20;
    const float twoWords = rt::gl::lineWidth(*font, U"one two", size);
    const float lineHeight = std::round(font->lineMetrics(size).lineHeight());
    struct Case {
        const char* text;
        float width;
        size_t lines;
    };
    // Wrapping happens only at spaces: a single word wider than the rectangle stays on one line,
    // and a width of 0 puts each of the three letters on its own.
    for (const Case& c : std::vector<Case>{{"one two three", twoWords + 1, 2},
                                           {"one two three", 1000, 1},
                                           {"one\ntwo", 1000, 2},
                                           {"unbreakable", 5, 1},
                                           {"a b c", 0, 3}}) {
        const auto glyphs =
            rt::gl::layoutText(*font, c.text, size, {{0, 0}, {c.width, 200}}, rt::TextAnchor::UpperLeft);
        const std::vector<float> rows = baselines(glyphs);
        ASSERT_EQ(rows.size(), c.lines) << c.text << " in " << c.width;
        // The y axis points up, so an earlier line has the larger value. The distance is exact
        // because the line height is rounded to whole pixels.
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i - 1] - rows[i], lineHeight) << c.text;
    }
    const auto wrapped =
        rt::gl::layoutText(*font, "one two three", size, {{0, 0}, {twoWords + 1, 200}}, rt::TextAnchor::UpperLeft);
    // Of the 13 characters only the space before "three" is dropped. The space inside "one two"
    // still counts as a glyph, which makes index 7 the start of the second line.
    ASSERT_EQ(wrapped.size(), 12u) << "the space the line broke at is not drawn";
    EXPECT_EQ(wrapped[7].codepoint, U't');  // "three" starts the second line at the left edge
    EXPECT_EQ(wrapped[7].pen.x, 0);
}

TEST_F(UiTextLayoutTest, AlignmentPlacesTheLineInTheRectangle) {
    const int size = 24;
    const Rect rect{{100, 100}, {400, 200}};
    const rt::gl::LineMetrics m = font->lineMetrics(size);
    const float width = rt::gl::lineWidth(*font, U"Play", size);
    const float left[] = {rect.min.x, rect.centre().x - width / 2, rect.max.x - width};
    // Descent is negative here, so subtracting it raises the lowest baseline above the rectangle's
    // bottom. With an ascent of 20 and a descent of -5 the three baselines would be 180, 142.5 and
    // 105.
    const float baseline[] = {rect.max.y - m.ascent, rect.centre().y - (m.ascent + m.descent) / 2,
                              rect.min.y - m.descent};
    // The anchors are numbered row by row from the upper left, so i % 3 is the column and i / 3
    // the row: 5 is the middle row at the right. The tolerance of 1 px leaves room for glyphs set
    // on whole pixels.
    for (int i = 0; i < 9; ++i) {
        const auto anchor = static_cast<rt::TextAnchor>(i);
        const auto glyphs = rt::gl::layoutText(*font, "Play", size, rect, anchor);
        ASSERT_EQ(glyphs.size(), 4u);
        EXPECT_NEAR(glyphs[0].pen.x, left[i % 3], 1.0f) << rt::kTextAnchorNames[i];
        EXPECT_NEAR(glyphs[0].pen.y, baseline[i / 3], 1.0f) << rt::kTextAnchorNames[i];
    }
}

TEST(UiFontTest, AFileThatIsNotAFontIsRefusedWithItsName) {
    std::string error;
    // This file exists and can be read, so the refusal is about its content; the second path has
    // no file and must give a different message.
    EXPECT_EQ(rt::gl::Font::load(STUNTGAME_TEST_ASSETS_DIR "/project.json", &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("project.json\" is not a TrueType font"));
    EXPECT_EQ(rt::gl::Font::load(STUNTGAME_TEST_ASSETS_DIR "/fonts/none.ttf", &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("cannot read the font"));
}

}  // namespace
