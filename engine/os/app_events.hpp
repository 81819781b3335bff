#pragma once
#include "base/sinal.hpp"

union SDL_Event;

namespace eng {

// The application's life as the system tells it, turned into signals. The
// window's event pump hands every event to handle(), on the main thread:
//
//   janela.poll([](const SDL_Event& e) { eng::app_events().handle(e); });
//
// paused and resumed come from a phone's system (going to and from the
// background; never on desktop); close_requested from the system asking the
// game to end (closing the window, the phone ending the app), once;
// back_requested from the phone's back button (Escape on desktop goes
// through the interface first, see SdlInput); focus_lost and focus_gained
// when the window loses or gets back the keyboard and pointer.
class AppEvents {
public:
    void handle(const SDL_Event& e);
    bool is_paused() const { return paused_; }

    base::Signal<> paused;
    base::Signal<> resumed;
    base::Signal<> close_requested;
    base::Signal<> back_requested;
    base::Signal<> focus_lost;
    base::Signal<> focus_gained;

private:
    bool paused_ = false;
    bool closing_ = false;
};

// The program's one instance.
AppEvents& app_events();

}  // namespace eng
