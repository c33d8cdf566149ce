/*
 * Exercises the button, text, panel, image and slider components in a test world. The button tests
 * load a scene whose bindings call probe components, then click; probes and listeners append to
 * one shared list, so a single comparison checks targets, arguments and order together. The loader
 * test builds small scenes from inline JSON and compares the failure text. The widget tests read
 * values set by a scene file or by setters and check that they stay in range.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "TestWorld.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/SceneDescription.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Registration.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Every call a bound method or listener makes, in order, across all probes.
std::vector<std::string> g_calls;

// Its methods cover an int, a string, a float and no argument, so a binding of each kind can be
// traced by the text it leaves behind.
class UiTestProbe : public rt::Component {
public:
    void takeInt(int value) { note("TakeInt(" + std::to_string(value) + ")"); }
    void takeText(const std::string& value) { note("TakeText(" + value + ")"); }
    // std::to_string prints six decimals, so an argument of 2 is recorded as
    // "TakeFloat(2.000000)".
    void takeFloat(float value) { note("TakeFloat(" + std::to_string(value) + ")"); }
    void ping() { note("Ping"); }

    // Bindings in the scenes name these strings, not the C++ methods, so the two must change
    // together.
    static void describe(rt::ClassBuilder<UiTestProbe>& c) {
        c.method("TakeInt", &UiTestProbe::takeInt)
            .method("TakeText", &UiTestProbe::takeText)
            .method("TakeFloat", &UiTestProbe::takeFloat)
            .method("Ping", &UiTestProbe::ping);
    }

private:
    // The object's name in front tells two probes apart, as in "Probe A.Ping".
    void note(const std::string& call) { g_calls.push_back(object().name() + "." + call); }
};

RT_REGISTER_COMPONENT(UiTestProbe)

class ButtonTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The list is global and outlives a test, so calls left by the previous one would
        // otherwise count here.
        g_calls.clear();
    }

    // The "Play" button of ui_buttons.json, bound to TakeInt(3), TakeText("level 2"), Ping and
    // TakeFloat(2) on two probes, with two listeners added here.
    rt::Button& loadPlayButton() {
        if (!world->loadSceneNow("ui_buttons")) {
            // An ASSERT macro needs a function returning void; the exception ends the test just as
            // early and carries the log.
            throw std::runtime_error("ui_buttons refused: " + ::testing::PrintToString(logLines()));
        }
        rt::Button& button = *world->find("Play")->getComponent<rt::Button>();
        button.addListener([] { g_calls.push_back("listener 1"); });
        button.addListener([] { g_calls.push_back("listener 2"); });
        return button;
    }
};

// The first four entries are the bindings in scene order and the last two are listeners; another
// test takes the first four by position.
const std::vector<std::string> kAllCalls = {"Probe A.TakeInt(3)", "Probe B.TakeText(level 2)",
                                            "Probe A.Ping",       "Probe B.TakeFloat(2.000000)",
                                            "listener 1",         "listener 2"};

TEST_F(ButtonTest, ClickRunsBindingsInOrderThenListeners) {
    rt::Button& button = loadPlayButton();
    EXPECT_TRUE(button.click());
    EXPECT_EQ(g_calls, kAllCalls);
    EXPECT_EQ(button.whyNotClickable(), "");
}

// A refused click must leave the list empty, bindings included, and give the reason as the exact
// text in the table.
TEST_F(ButtonTest, BlockedButtonRunsNothingAndSaysWhy) {
    struct Case {
        const char* reason;
        std::function<void(rt::Button&)> block;
    };
    // The "inactive" case switches off the parent, not the button's own object, so the state
    // inherited from above must block the click too.
    const std::vector<Case> cases = {
        {"inactive", [](rt::Button& b) { b.object().parent()->setActive(false); }},
        {"disabled", [](rt::Button& b) { b.setEnabled(false); }},
        {"not interactable", [](rt::Button& b) { b.interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // SetUp runs once for the whole test, not per case, so the loop clears the list itself.
        g_calls.clear();
        // Loading again gives each case a button that the previous case has not blocked.
        rt::Button& button = loadPlayButton();
        c.block(button);
        EXPECT_FALSE(button.click());
        EXPECT_TRUE(g_calls.empty()) << ::testing::PrintToString(g_calls);
        EXPECT_EQ(button.whyNotClickable(), c.reason);
    }
}

TEST_F(ButtonTest, DestroyedTargetIsSkipped) {
    rt::Button& button = loadPlayButton();
    world->destroy(*world->find("Probe A"));
    // A frame passes between the destroy call and the click, so the bindings meet a target that is
    // already gone.
    frames(1);
    EXPECT_TRUE(button.click());
    // Both calls on Probe A, TakeInt and Ping, drop out; the others keep their order and the click
    // still counts as done.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Probe B.TakeText(level 2)", "Probe B.TakeFloat(2.000000)",
                                                 "listener 1", "listener 2"}));
}

// The list is emptied while a click is walking it: that click still runs the later listener, and
// the next click finds none. The bindings run both times, which gives 4 + 2 + 4 = 10 calls.
TEST_F(ButtonTest, ListenerMayRemoveAllListenersDuringClick) {
    rt::Button& button = loadPlayButton();
    // Drops the two listeners added while loading; the scene's bindings are not listeners and
    // stay.
    button.removeAllListeners();
    button.addListener([&button] {
        g_calls.push_back("one-shot");
        button.removeAllListeners();
    });
    // A capture held on the heap, so that running a listener already destroyed shows.
    const std::string later = "the listener after the one that removed it";
    button.addListener([later] { g_calls.push_back(later); });
    button.click();
    button.click();
    const std::vector<std::string> bindings(kAllCalls.begin(), kAllCalls.begin() + 4);
    std::vector<std::string> expected = bindings;
    expected.push_back("one-shot");
    expected.push_back(later);
    expected.insert(expected.end(), bindings.begin(), bindings.end());
    EXPECT_EQ(g_calls, expected);
}

TEST_F(ButtonTest, BindingsWriteBackAsTheyWereRead) {
    rt::Button& button = loadPlayButton();
    const rt::Json written = rt::ClassRegistry::find("Button")->field("onClick")->write(button);
    // An ASSERT, because the lines below index into the array.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[1], rt::Json::parse(R"({"target": "Probe B", "class": "UiTestProbe",
                                              "method": "TakeText", "arg": "level 2"})"));
    // Entry 2 is Ping, which takes no argument, so the key must be absent rather than null.
    EXPECT_FALSE(written[2].contains("arg"));
}

// A one-root scene: a probe, an object without one, and a button with the given binding.
std::string sceneWithBinding(const std::string& binding) {
    // The binding text lands inside the onClick array as its only element, hence index [0] in the
    // expected errors. Bindings find their targets by the ids "probe" and "plain".
    return R"({"objects": [{"name": "Root", "children": [
        {"name": "Probe", "id": "probe", "components": [{"class": "UiTestProbe"}]},
        {"name": "Plain", "id": "plain"},
        {"name": "Play", "components": [{"class": "Button", "fields": {"onClick": [)" +
           binding + "]}}]}]}]}";
}

// The first case is sound and must build without error, which shows that the others fail for their
// one broken part and not for the scene around it.
TEST_F(ButtonTest, LoaderRefusesBrokenBindings) {
    struct Case {
        const char* binding;
        const char* error;  // empty: the binding is fine
    };
    const std::vector<Case> cases = {
        {R"({"target": "probe", "class": "UiTestProbe", "method": "TakeInt", "arg": 1})", ""},
        {R"({"target": "nobody", "class": "UiTestProbe", "method": "Ping"})", "no object with id \"nobody\""},
        {R"({"target": "plain", "class": "UiTestProbe", "method": "Ping"})", "\"plain\" has no UiTestProbe component"},
        {R"({"target": "probe", "class": "NoSuchClass", "method": "Ping"})", "unknown component class \"NoSuchClass\""},
        {R"({"target": "probe", "class": "UiTestProbe", "method": "Explode"})", "no registered method \"Explode\""},
        {R"({"target": "probe", "class": "UiTestProbe"})", "a binding needs \"method\""},
        {R"({"target": "probe", "class": "UiTestProbe", "method": "TakeInt", "arg": "three"})",
         "UiTestProbe.TakeInt takes an argument of type int, got \"three\""},
        {R"({"target": "probe", "class": "UiTestProbe", "method": "TakeInt", "arg": 2.5})",
         "takes an argument of type int, got 2.5"},
        {R"({"target": "probe", "class": "UiTestProbe", "method": "TakeText"})", "the binding has no \"arg\""},
        {R"({"target": "probe", "class": "UiTestProbe", "method": "Ping", "arg": true})",
         "UiTestProbe.Ping takes no argument, got true"},
        {R"({"target": "probe", "class": "UiTestProbe", "method": "Ping", "args": 1})", "unknown key \"args\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // Parsing stays outside the try block: a broken binding has to pass the parser and be
        // refused by the build.
        const rt::SceneDescription scene =
            rt::parseSceneText(sceneWithBinding(c.binding), "ui_inline.json", "ui_inline", world->project());
        // Stays empty when the build succeeds, so a broken binding that gets through fails the
        // substring checks below.
        std::string error;
        try {
            world->build(scene.objects.front(), scene.file, nullptr, nullptr);
        } catch (const rt::LoadFailure& failure) {
            error = failure.what();
        }
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
        } else {
            // The message must lead to the spot: class, field and index come first, then the
            // reason.
            EXPECT_THAT(error, ::testing::HasSubstr("Button.onClick: [0]: "));
            EXPECT_THAT(error, ::testing::HasSubstr(c.error));
        }
    }
}

class WidgetTest : public TestWorld {};

TEST_F(WidgetTest, SceneFileSetsWidgetsAndOutOfRangeValuesReadClamped) {
    ASSERT_TRUE(world->loadSceneNow("ui_widgets")) << ::testing::PrintToString(logLines());
    const rt::Text& title = *world->find("Title")->getComponent<rt::Text>();
    EXPECT_EQ(title.text, "Level 3");
    EXPECT_EQ(title.fontSize, 32);
    EXPECT_EQ(title.color, (rt::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(world->find("Menu")->getComponent<rt::Panel>()->color, (rt::Color{0, 0, 0, 0.5f}));
    const rt::Image& progress = *world->find("Progress")->getComponent<rt::Image>();
    EXPECT_EQ(progress.sprite->path(), "textures/ui_wheel_clean");
    EXPECT_EQ(progress.fillAmount(), 1.0f);
    EXPECT_EQ(world->find("Volume")->getComponent<rt::Slider>()->value(), 10.0f);
}

TEST_F(WidgetTest, FillAmountStaysInUnitRange) {
    rt::Image& image = world->createObject("Bar").addComponent<rt::Image>();
    // Below, inside and above the range: -0.5 reads 0, 0.25 is kept, 3 reads 1.
    for (const auto& [given, expected] : std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.25f, 0.25f}, {3, 1}}) {
        image.setFillAmount(given);
        EXPECT_EQ(image.fillAmount(), expected) << given;
    }
}

TEST_F(WidgetTest, SliderValueStaysInRange) {
    struct Case {
        const char* name;
        float min, max, set;
        float laterMax;  // the range's top after the value was set
        float expected;
    };
    // Bounds 5 and 1 act as the range 1 to 5, so setting 0 gives 1. Setting 12 under a top of 10
    // stores 10, which stays 10 when the top rises to 20. A stored 8 reads 5 once the top drops to
    // 5.
    const std::vector<Case> cases = {
        {"below", 0, 10, -1, 10, 0},
        {"inside", 0, 10, 4, 10, 4},
        {"above", 0, 10, 11, 10, 10},
        {"bounds typed the wrong way round", 5, 1, 0, 1, 1},
        {"clamped when set, not only when read", 0, 10, 12, 20, 10},
        {"range shrank after the value was set", 0, 10, 8, 5, 5},
    };
    for (const Case& c : cases) {
        rt::Slider& slider = world->createObject(c.name).addComponent<rt::Slider>();
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.setValue(c.set);
        // Changed only after setValue, so that clamping on set and clamping on read can be told
        // apart.
        slider.maxValue = c.laterMax;
        EXPECT_EQ(slider.value(), c.expected) << c.name;
    }
}

}  // namespace
