// SDL events as interface input, built by hand (no video device needed).
#include "engine/ui/sdl_input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/os/app_events.hpp"
#include "engine/ui/text_field.hpp"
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

    // The phone's back key comes as the app events' back request, never twice.
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_FALSE(in.translate(k, size, e));
    k.key.keysym.sym = SDLK_a;
    k.key.keysym.mod = KMOD_LCTRL;
    ASSERT_TRUE(in.translate(k, size, e));
    EXPECT_EQ(e.key, Key::SelectAll);
}

// Escape, as the program's event pump hands it on, goes back only when
// nothing else took it: a focused text field takes the first press (and
// lets its focus go); the phone's back key always goes back.
TEST_F(SdlInputTest, EscapeVoltaSoQuandoNinguemAPegou) {
    SdlInput in(ui_);
    int voltas = 0;
    ui_.set_back_handler([&] { return ++voltas, true; });
    auto* campo = screen().add<TextField>();
    campo->set_size({200, 40});
    auto tecla = [&](SDL_Keycode code) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = code;
        app_events().handle(k);
        in.feed(k, {400, 600});
    };
    ui_.focus(campo);
    tecla(SDLK_ESCAPE);
    EXPECT_EQ(voltas, 0) << "the focused field took Escape";
    EXPECT_EQ(ui_.focused(), nullptr);
    tecla(SDLK_ESCAPE);
    EXPECT_EQ(voltas, 1) << "nothing focused: Escape goes back";
    ui_.focus(campo);
    tecla(SDLK_AC_BACK);
    EXPECT_EQ(voltas, 2) << "the phone's back key goes back";
}

}  // namespace
