// SDL events as interface input, built by hand (no video device needed).
#include "engine/ui/sdl_input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace {

using namespace eng;

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

using SdlInputTest = UiTest;

TEST_F(SdlInputTest, FingersTakeTheLowestFreePointerLikeTheMouse) {
    SdlInput in(ui_);
    InputEvent e;
    const Vec2 size{400, 800};
    ASSERT_TRUE(in.translate(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), size, e));
    EXPECT_EQ(e.type, InputType::Press);
    EXPECT_EQ(e.pointer, 0);
    EXPECT_EQ(e.position, (Vec2{200, 200}));
    EXPECT_TRUE(e.touch);
    ASSERT_TRUE(in.translate(finger(SDL_FINGERDOWN, 91, 0, 0), size, e));
    EXPECT_EQ(e.pointer, 1);
    ASSERT_TRUE(in.translate(finger(SDL_FINGERUP, 77, 0, 0), size, e));
    EXPECT_EQ(e.type, InputType::Release);
    EXPECT_EQ(e.pointer, 0);
    ASSERT_TRUE(in.translate(finger(SDL_FINGERDOWN, 12, 0, 0), size, e));
    EXPECT_EQ(e.pointer, 0) << "the freed number is taken again";
    EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 5, 0, 0), size, e)) << "a finger never pressed";

    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(in.translate(m, size, e)) << "SDL's mouse copy of a touch";
    m.button.which = 0;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 30;
    m.button.y = 40;
    ASSERT_TRUE(in.translate(m, size, e));
    EXPECT_EQ(e.pointer, 0);
    EXPECT_EQ(e.position, (Vec2{30, 40}));
    EXPECT_FALSE(e.touch);

    // Back keys come as the app events' back request, never twice.
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        k.key.keysym.sym = code;
        EXPECT_FALSE(in.translate(k, size, e));
    }
    k.key.keysym.sym = SDLK_a;
    k.key.keysym.mod = KMOD_LCTRL;
    ASSERT_TRUE(in.translate(k, size, e));
    EXPECT_EQ(e.key, Key::SelectAll);
}

}  // namespace
