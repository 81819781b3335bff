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
// game to end (closing the window, the phone ending the app), once; and
// back_requested from the phone's back button, or Escape on desktop.
class AppEvents {
public:
    void handle(const SDL_Event& e);
    bool is_paused() const { return paused_; }

    base::Signal<> paused;
    base::Signal<> resumed;
    base::Signal<> close_requested;
    base::Signal<> back_requested;

private:
    bool paused_ = false;
    bool closing_ = false;
};

// The program's one instance.
AppEvents& app_events();

}  // namespace eng
