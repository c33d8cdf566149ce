// The window build's input source: SDL events become the game's keys, touches and pointer.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/SdlInput.h"

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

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
    } cases[] = {{SDLK_UP, rt::KeyCode::UpArrow}, {SDLK_a, rt::KeyCode::A}, {SDLK_7, rt::KeyCode::Alpha7},
                 {SDLK_F11, rt::KeyCode::F11},    {SDLK_ESCAPE, rt::KeyCode::Escape}};
    for (const auto& c : cases) {
        input.handle(keyEvent(SDL_KEYDOWN, c.sdl));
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
    ASSERT_EQ(report.touches.size(), 3u);
    EXPECT_EQ(report.touches[0].phase, rt::TouchPhase::Began);
    EXPECT_EQ(report.touches[0].position, rt::Vec2(100, 700));
    EXPECT_EQ(report.touches[1].phase, rt::TouchPhase::Moved);
    EXPECT_EQ(report.touches[2].phase, rt::TouchPhase::Ended);
    EXPECT_EQ(report.touches[2].fingerId, report.touches[0].fingerId);
    ASSERT_TRUE(report.mousePosition);
    EXPECT_EQ(*report.mousePosition, rt::Vec2(130, 680));
    ASSERT_TRUE(report.mouseButtons);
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
    EXPECT_EQ(report.keys[0].key, rt::KeyCode::Joystick1Button2);
}

} // namespace
