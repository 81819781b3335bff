/*
 * Converts SDL events into interface events and feeds them to the Ui. feed() handles focus loss
 * and the first press of Escape itself and passes the rest through translate(), which drops
 * duplicates and events it has no use for. Two things are remembered between events: the last
 * mouse position, and which finger holds which pointer number. In the other direction, the Ui's
 * keyboard requests start and stop SDL text input.
 */
#include "engine/ui/sdl_input.hpp"

#include <SDL2/SDL.h>

#include "engine/os/app_events.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

SdlInput::SdlInput(Ui& ui) : ui_(ui) {
    // Both handlers are held in connections_, a scoped set, because the first one captures this
    // and must not outlive the object.
    connections_ +=
        app_events().back_requested.connect([this] { ui_.feed({.type = InputType::Key, .key = Key::Back}); });
    connections_ += ui_.keyboard_requested.connect([](bool on, Rect r) {
        // Keyboard requests are ignored while SDL's video subsystem is not running.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        if (on) {
            SDL_Rect area{int(r.x), int(r.y), int(r.w), int(r.h)};
            // The rectangle is set before input starts, so SDL already knows the field's place
            // when it brings up an on-screen keyboard.
            SDL_SetTextInputRect(&area);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

// The index in fingers_ is the pointer number. If fingers 7 and 9 hold 0 and 1 and 7 lifts, 9
// stays at 1 and the next finger takes 0; freed entries are therefore marked, not erased.
int SdlInput::finger_pointer(int64_t finger, bool make) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return int(i);
    if (!make) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) return fingers_[i] = finger, int(i);
    fingers_.push_back(finger);
    return int(fingers_.size() - 1);
}

namespace {
Key key_of(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // None makes translate() drop the key, so going back is not also reported as an
            // ordinary key press.
            return Key::None;  // the back request, see the header
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_a:
            // A counts as select all only with Ctrl held; the letter itself arrives as a text
            // event.
            return (k.keysym.mod & KMOD_CTRL) ? Key::SelectAll : Key::Other;
        default:
            return Key::Other;
    }
}
}  // namespace

bool SdlInput::translate(const SDL_Event& e, Vec2 size, InputEvent& out) {
    out = {};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            // Kept for the wheel case below, which takes its position from the last button or
            // motion event.
            mouse_ = {float(e.button.x), float(e.button.y)};
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputType::Press : InputType::Release;
            out.position = mouse_;
            out.button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 3;
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse_ = {float(e.motion.x), float(e.motion.y)};
            out.type = InputType::Move;
            out.position = mouse_;
            out.delta = {float(e.motion.xrel), float(e.motion.yrel)};
            out.pressed = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputType::Wheel;
            out.position = mouse_;
            // SDL counts scrolling away from the user as positive; the flip makes a positive y
            // mean further down the content.
            out.delta = {float(e.wheel.x), -float(e.wheel.y)};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Only a finger going down may claim a number. Motion or lifting of an unknown finger,
            // such as one still held after focus was lost, gives -1 and is ignored.
            const int p = finger_pointer(int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (p < 0) return false;
            out.type = e.type == SDL_FINGERDOWN ? InputType::Press
                       : e.type == SDL_FINGERUP ? InputType::Release
                                                : InputType::Move;
            out.pointer = p;
            out.touch = true;
            out.pressed = e.type != SDL_FINGERUP;
            // SDL gives finger positions as fractions of the window: 0.5 across a width of 400
            // becomes 200.
            out.position = {e.tfinger.x * size.x, e.tfinger.y * size.y};
            out.delta = {e.tfinger.dx * size.x, e.tfinger.dy * size.y};
            // Freed only after the event has taken its number, so the Release carries the same
            // pointer as its Press.
            if (e.type == SDL_FINGERUP) fingers_[size_t(p)] = -1;
            return true;
        }
        case SDL_KEYDOWN:
            out.type = InputType::Key;
            out.key = key_of(e.key);
            if (out.key == Key::None) return false;
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            return true;
        case SDL_TEXTINPUT:
            out.type = InputType::Text;
            out.text = e.text.text;
            return true;
        default:
            return false;
    }
}

bool SdlInput::feed(const SDL_Event& e, Vec2 size) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ui_.cancel_pointers();
        // Forgetting the fingers as well keeps their later events from continuing gestures that
        // were just cancelled.
        std::fill(fingers_.begin(), fingers_.end(), -1);
        return true;
    }
    // Repeats of a held Escape skip this branch and are dropped by translate(), so one press
    // cannot both clear the focus and go back.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
        // A focused control takes Escape by letting its focus go; else it is the back request.
        if (ui_.focused()) {
            ui_.focus(nullptr);
            return true;
        }
        return ui_.feed({.type = InputType::Key, .key = Key::Back});
    }
    InputEvent in;
    // Events that translate() refuses do not reach the Ui and count as not taken.
    return translate(e, size, in) && ui_.feed(in);
}

}  // namespace eng
