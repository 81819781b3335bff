/*
 * Turns SDL's events into signals on changes of state. A trip to the background arrives as a will
 * and a did event; paused_ lets the first through and swallows the second, while closing_, once
 * set, stays set. Each flag changes before its signal goes out, so a handler calling is_paused()
 * reads the new state.
 */
#include "engine/os/app_events.hpp"

#include <SDL2/SDL.h>

namespace eng {

void AppEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            if (!paused_) {
                paused_ = true;
                paused.emit();
            }
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) {
                paused_ = false;
                resumed.emit();
            }
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (!closing_) {
                closing_ = true;
                close_requested.emit();
            }
            break;
        case SDL_KEYDOWN:
            // Holding the key sends repeated downs, and one long press would otherwise go back
            // several times.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_AC_BACK) back_requested.emit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost.emit();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_gained.emit();
            break;
        default:
            break;
    }
}

AppEvents& app_events() {
    static AppEvents events;
    return events;
}

}  // namespace eng
