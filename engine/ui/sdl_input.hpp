#pragma once
#include <cstdint>
#include <vector>

#include "base/sinal.hpp"
#include "engine/ui/input_event.hpp"

union SDL_Event;

namespace eng {

class Ui;

// Hands the window's events to the interface. The mouse is pointer 0, and
// fingers take the lowest free pointer numbers from 0 (the one finger of a
// phone is pointer 0 like the mouse); SDL's copies of touches as mouse
// events, and of the mouse as touches, are skipped. The back request reaches
// the interface as Key::Back by one road: the phone's back key through the
// app events (engine/os), and Escape only when nothing took it (a focused
// control, such as a text field, takes it by letting its focus go). Losing
// the window's focus cancels every gesture. Text fields asking for the
// keyboard start and stop SDL's text input.
//
//   SdlInput entrada(ui);
//   janela.poll([&](const SDL_Event& e) { app_events().handle(e); entrada.feed(e, janela.size()); });
class SdlInput {
public:
    explicit SdlInput(Ui& ui);
    // Answers whether the interface (or the back handler, or the board) took it.
    bool feed(const SDL_Event& e, Vec2 window_size);
    // The interface event for an SDL event; false for events it ignores.
    bool translate(const SDL_Event& e, Vec2 window_size, InputEvent& out);

private:
    int finger_pointer(int64_t finger, bool make);
    Ui& ui_;
    std::vector<int64_t> fingers_;  // SDL finger id at each pointer number; -1 free
    Vec2 mouse_{};
    base::ScopedConnections connections_;
};

}  // namespace eng
