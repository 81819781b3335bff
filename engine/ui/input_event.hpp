#pragma once
#include <cstdint>
#include <string>

#include "engine/gfx/geometry.hpp"

namespace eng {

enum class InputType : uint8_t {
    Press,    // a finger down or a mouse button pressed
    Move,     // a finger or the mouse moved (pressed or hovering)
    Release,  // a finger up or a mouse button released
    Cancel,   // the gesture was taken away (a scroll took the touch, the app lost focus)
    Wheel,    // mouse wheel; delta in lines, y positive downwards
    Key,      // a key pressed
    Text,     // text typed, in UTF-8
};

enum class Key : uint16_t { None, Back, Enter, Backspace, Delete, Left, Right, Home, End, Tab, SelectAll, Other };

// One input event in interface units. Touch and mouse share one form: the
// mouse is pointer 0, like the first finger. Controls receive the event with
// `position` in their own local units.
struct InputEvent {
    InputType type = InputType::Press;
    int pointer = 0;
    Vec2 position{};
    Vec2 delta{};    // Move: since the last event of the pointer; Wheel: lines
    int button = 1;  // 1 primary, 2 middle, 3 secondary
    bool touch = false;
    bool pressed = false;  // Move: whether the pointer is down
    Key key = Key::None;
    bool shift = false;
    std::string text;  // Text

    bool is_pointer() const { return type <= InputType::Wheel; }
};

}  // namespace eng
