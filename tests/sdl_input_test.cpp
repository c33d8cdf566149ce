// The window build's input source: SDL events become the game's keys, touches, pointer, axes,
// tilt and orientation. Game controllers are SDL's virtual ones or synthetic events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/window/SdlInput.h"

namespace {

// Sets the key by its keycode, not its scancode. `repeat` marks the extra key-down events SDL
// sends while a key stays held.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Coordinates are SDL's, with y counted down from the top of the window. A `which` of 0 sets the
// event apart from the mouse events SDL makes out of touches, which carry SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlInput, KeysMapToTheGameKeyCodesAndRepeatsAreDropped) {
    rt::SdlInput input(720);
    const struct {
        SDL_Keycode sdl;
        rt::KeyCode key;
    } cases[] = {{SDLK_UP, rt::KeyCode::UpArrow},
                 {SDLK_a, rt::KeyCode::A},
                 {SDLK_7, rt::KeyCode::Alpha7},
                 {SDLK_F11, rt::KeyCode::F11},
                 {SDLK_ESCAPE, rt::KeyCode::Escape}};
    // One input serves every case, so each poll must also empty the queue; otherwise the second
    // case would find four keys in its report.
    for (const auto& c : cases) {
        input.handle(keyEvent(SDL_KEYDOWN, c.sdl));
        // Three events go in and two come out: the repeat must not appear as a second press
        // between down and up.
        input.handle(keyEvent(SDL_KEYDOWN, c.sdl, true));
        input.handle(keyEvent(SDL_KEYUP, c.sdl));
        rt::InputReport report;
        input.poll(report);
        ASSERT_EQ(report.keys.size(), 2u) << static_cast<int>(c.sdl);
        EXPECT_EQ(report.keys[0].key, c.key);
        EXPECT_TRUE(report.keys[0].down);
        EXPECT_FALSE(report.keys[1].down);
    }
    rt::InputReport empty;
    // A second poll with no new events finds nothing, as the last case was already handed over.
    input.poll(empty);
    EXPECT_TRUE(empty.keys.empty());
}

TEST(SdlInput, TheLeftMouseButtonActsAsAFingerWithTheOriginBottomLeft) {
    rt::SdlInput input(720);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 130;
    move.motion.y = 40;
    input.handle(move);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 130, 40));
    rt::InputReport report;
    input.poll(report);
    // The press, the move and the release all fall between two polls. They must be reported one by
    // one, or a quick tap would be lost.
    ASSERT_EQ(report.touches.size(), 3u);
    EXPECT_EQ(report.touches[0].phase, rt::TouchPhase::Began);
    // The y axis is flipped using the height given to the constructor: 720 - 20 = 700.
    EXPECT_EQ(report.touches[0].position, rt::Vec2(100, 700));
    EXPECT_EQ(report.touches[1].phase, rt::TouchPhase::Moved);
    EXPECT_EQ(report.touches[2].phase, rt::TouchPhase::Ended);
    EXPECT_EQ(report.touches[2].fingerId, report.touches[0].fingerId);
    ASSERT_TRUE(report.mousePosition);
    // The pointer reports only its latest place, 720 - 40 = 680 up, whereas the touches keep each
    // step.
    EXPECT_EQ(*report.mousePosition, rt::Vec2(130, 680));
    ASSERT_TRUE(report.mouseButtons);
    // The buttons are the state at the end of the batch: the press was followed by its release, so
    // no bit is left set.
    EXPECT_EQ(*report.mouseButtons, 0u);
}

TEST(SdlInput, ControllerButtonsBecomeJoystickKeys) {
    rt::SdlInput input(720);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = 2;
    input.handle(e);
    rt::InputReport report;
    input.poll(report);
    ASSERT_EQ(report.keys.size(), 1u);
    // Controller buttons map by SDL's number, so button 2 becomes Joystick1Button2.
    EXPECT_EQ(report.keys[0].key, rt::KeyCode::Joystick1Button2);
}

}  // namespace

namespace {

constexpr SDL_JoystickID kPad = 7;  // a controller known only from its events

// Stick values run from -32768 to 32767, one step further on the negative side, so the two ends
// need care when scaled.
SDL_Event stickEvent(SDL_GameControllerAxis axis, int16_t value, SDL_JoystickID pad = kPad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = kPad) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event padRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same id the axis and button events carry.
    // That is what links the removal to what the controller was holding.
    e.cdevice.which = pad;
    return e;
}

// The game's input fed by one SdlInput; `sample` hands it the events, then samples a frame.
struct SampledInput {
    SampledInput() { input.addSource(devices); }
    ~SampledInput() { input.removeSource(devices); }
    // The events all arrive before the single input.sample(), so they belong to one frame. An
    // empty list just advances a frame.
    void sample(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) devices.handle(e);
        input.sample();
    }
    float horizontal() const { return input.getAxisRaw("Horizontal"); }
    float vertical() const { return input.getAxisRaw("Vertical"); }

    // Declared before input, so it is destroyed after it. The source therefore outlives the object
    // it was added to.
    rt::SdlInput devices{720};
    rt::Input input;
};

TEST(SdlInput, LeftStickDrivesTheAxesPastADeadZoneRisingFromZeroAtItsEdge) {
    // Past the dead quarter the rest is stretched over the full range: (travel - 0.25) / 0.75. For
    // 9000 the travel is about 0.2747, which gives 0.0329; for 16384 it is about 0.5, which gives
    // 0.3334.
    const struct {
        int16_t raw;
        float value;
    } cases[] = {
        {0, 0.0f},        {8000, 0.0f},     // a quarter of the travel is dead
        {-8000, 0.0f},    {9000, 0.0329f},  // just past the edge: a little, not a jump to 0.25
        {16384, 0.3334f}, {32767, 1.0f},    // the ends reach 1
        {-32768, -1.0f},  {-24576, -0.6667f},
    };
    for (const auto& c : cases) {
        SampledInput pad;
        pad.sample({stickEvent(SDL_CONTROLLER_AXIS_LEFTX, c.raw), stickEvent(SDL_CONTROLLER_AXIS_LEFTY, c.raw)});
        EXPECT_NEAR(pad.horizontal(), c.value, 1e-3f) << c.raw;
        EXPECT_NEAR(pad.vertical(), -c.value, 1e-3f) << c.raw;  // SDL's y grows downwards; Vertical is up
    }
}

TEST(SdlInput, StickDPadAndKeysOnOneAxisGiveTheValuePushedFurthest) {
    constexpr int16_t kThreeQuarters = 24576;  // 0.75 of the travel: 0.667 past the dead zone
    // The value furthest from zero wins, whatever its sign, and contributions are not added up. A
    // key at -1 beats a stick at 0.667, and a key at 1 together with that stick gives 1, not
    // 1.667. The same rule decides between two controllers.
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        float horizontal;
    } cases[] = {
        {"stick alone", {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters)}, 0.667f},
        {"key against the stick",
         {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters), keyEvent(SDL_KEYDOWN, SDLK_a)},
         -1},
        {"key with the stick: no more than full",
         {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters), keyEvent(SDL_KEYDOWN, SDLK_RIGHT)},
         1},
        {"d-pad against the stick",
         {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         -1},
        {"d-pad let go: the stick again",
         {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
          padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         0.667f},
        {"the controller pushed furthest",
         {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters),
          stickEvent(SDL_CONTROLLER_AXIS_LEFTX, -32768, kPad + 1)},
         -1},
    };
    for (const auto& c : cases) {
        SampledInput pad;
        // Fed one at a time because sample() takes an initializer_list, which a vector cannot be
        // turned into.
        for (const SDL_Event& e : c.events) pad.devices.handle(e);
        pad.input.sample();
        EXPECT_NEAR(pad.horizontal(), c.horizontal, 1e-3f) << c.name;
    }
    SampledInput pad;  // the key let go, the stick still held
    pad.sample({stickEvent(SDL_CONTROLLER_AXIS_LEFTX, kThreeQuarters), keyEvent(SDL_KEYDOWN, SDLK_a)});
    // The stick sends nothing in this frame. Its last value has to be remembered for the axis to
    // return to 0.667 once the key is up.
    pad.sample({keyEvent(SDL_KEYUP, SDLK_a)});
    EXPECT_NEAR(pad.horizontal(), 0.667f, 1e-3f);
}

TEST(SdlInput, ControllerUnpluggedLetsGoOfWhatItHeldButNotOfWhatAnotherHolds) {
    SampledInput pads;
    // Both controllers hold A, but only kPad holds B and the stick. This sets up the difference
    // between a shared button and one with a single holder.
    pads.sample({padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                 padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                 padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, kPad + 1),
                 stickEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    EXPECT_TRUE(pads.input.getKey(rt::KeyCode::Joystick1Button1));
    EXPECT_EQ(pads.vertical(), 1.0f);

    pads.sample({padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, kPad + 1)});
    EXPECT_TRUE(pads.input.getKey(rt::KeyCode::Joystick1Button0));  // the first still holds it

    // No button-up or centring event comes with the removal, so the input has to produce the
    // releases itself. A now has no holder left and goes up together with B, and the stick's axis
    // falls back to 0.
    pads.sample({padRemoved(kPad)});
    EXPECT_TRUE(pads.input.getKeyUp(rt::KeyCode::Joystick1Button0));
    EXPECT_TRUE(pads.input.getKeyUp(rt::KeyCode::Joystick1Button1));
    EXPECT_EQ(pads.vertical(), 0.0f);
}

// A controller as SDL sees one plugged in: opened when announced, its news read, forgotten when
// it goes.
TEST(SdlInput, ControllersPluggedInAreOpenedAndTheirStickAndButtonsRead) {
    SampledInput pads;
    // Called before the attach, so the controller is met through its announcement event and not
    // found already present.
    pads.devices.openDevices();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    auto pump = [&pads] {
        // The update turns the virtual controller's state into events, the loop passes them on,
        // and the sample makes them one frame of game input.
        SDL_GameControllerUpdate();
        for (SDL_Event e; SDL_PollEvent(&e);) pads.devices.handle(e);
        pads.input.sample();
    };
    pump();  // the announcement
    // The attach returned a device index, which is first turned into an instance id. SDL finds a
    // joystick by that id only if it is already open, so a non-null result proves that the
    // announcement led to opening it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr) << "the controller was not opened: " << SDL_GetError();
    // A virtual axis or button takes effect at SDL's next update, hence the pump before the
    // checks.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    pump();
    EXPECT_EQ(pads.horizontal(), 1.0f);
    EXPECT_TRUE(pads.input.getKeyDown(rt::KeyCode::Joystick1Button2));

    // After this `stick` must not be used again. The removal event is handled in the pump that
    // follows.
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(pads.horizontal(), 0.0f);
    EXPECT_FALSE(pads.input.getKey(rt::KeyCode::Joystick1Button2));
}

SDL_Event accelerometerEvent(float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.which = kPad;
    e.csensor.sensor = SDL_SENSOR_ACCEL;
    e.csensor.data[0] = x;
    e.csensor.data[1] = y;
    e.csensor.data[2] = z;
    return e;
}

// Compares axis by axis, so a failure names the axis as well as the step.
void expectNear(const rt::Vec3& got, const rt::Vec3& want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << what << ", axis " << i;
}

TEST(SdlInput, WithoutAnAccelerometerQAndETiltTheWayAnAccelerometerTippedSoReads) {
    // Gravity as a vector of length 1. Tipped means 30 degrees to one side: 0.5 on x and the
    // square root of 0.75, about 0.866, on z.
    const rt::Vec3 flat(0, 0, -1), tippedQ(0.5f, 0, -std::sqrt(0.75f)), tippedE(-0.5f, 0, -std::sqrt(0.75f));
    SampledInput device;
    // Read before any sample: the starting value is already that of a device lying flat, not zero.
    expectNear(device.input.acceleration(), flat, "at rest");
    device.sample({keyEvent(SDL_KEYDOWN, SDLK_q)});
    expectNear(device.input.acceleration(), tippedQ, "Q held");
    EXPECT_TRUE(device.input.getKey(rt::KeyCode::Q));  // still a key too
    device.sample({keyEvent(SDL_KEYDOWN, SDLK_e)});
    // The two tilts cancel out; the later key does not take over from the earlier one.
    expectNear(device.input.acceleration(), flat, "Q and E held");
    device.sample({keyEvent(SDL_KEYUP, SDLK_q)});
    expectNear(device.input.acceleration(), tippedE, "E held");
    device.sample({keyEvent(SDL_KEYUP, SDLK_e)});
    expectNear(device.input.acceleration(), flat, "let go");

    // SDL measures the push that holds the device up, in m/s²: lying on its back, +g on z.
    device.sample({accelerometerEvent(0, 0, SDL_STANDARD_GRAVITY)});
    expectNear(device.input.acceleration(), flat, "accelerometer lying flat");
    // The reading is divided by standard gravity and its sign is turned: (-0.5 g, 0, 0.866 g)
    // becomes (0.5, 0, -0.866), the same as holding Q.
    device.sample({accelerometerEvent(-0.5f * SDL_STANDARD_GRAVITY, 0, std::sqrt(0.75f) * SDL_STANDARD_GRAVITY)});
    expectNear(device.input.acceleration(), tippedQ, "accelerometer tipped as Q tips");
}

TEST(SdlInput, OrientationIsTheDisplaysAndLandscapeWhereItSaysNothing) {
    const struct {
        SDL_DisplayOrientation sdl;
        rt::ScreenOrientation game;
    } cases[] = {
        {SDL_ORIENTATION_UNKNOWN, rt::ScreenOrientation::LandscapeLeft},
        {SDL_ORIENTATION_LANDSCAPE, rt::ScreenOrientation::LandscapeLeft},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, rt::ScreenOrientation::LandscapeRight},
        {SDL_ORIENTATION_PORTRAIT, rt::ScreenOrientation::Portrait},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, rt::ScreenOrientation::PortraitUpsideDown},
    };
    for (const auto& c : cases) {
        SampledInput device;
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
        // For an orientation event SDL carries the new orientation in data1.
        e.display.data1 = c.sdl;
        // Starts from an orientation other than the expected one, so the result can only come from
        // the event. Portrait serves for the other cases, and the portrait case itself starts from
        // LandscapeRight.
        const auto other = c.game == rt::ScreenOrientation::Portrait ? rt::ScreenOrientation::LandscapeRight
                                                                     : rt::ScreenOrientation::Portrait;
        device.input.scripted().setOrientation(other);
        // Gives the scripted orientation a frame of its own, ahead of the one with the event. In
        // the unknown case the result must then turn to LandscapeLeft and not stay at Portrait.
        device.sample({});
        device.sample({e});
        EXPECT_EQ(device.input.orientation(), c.game) << c.sdl;
    }
}

}  // namespace
