/*
 * Owns the SDL video subsystem, a window and its GL ES context as one unit that is opened and
 * closed together. A failure at a later step of open() goes through close(), which undoes just the
 * steps that succeeded. Sizes are cached and refreshed on opening and by poll(), so the getters
 * never call SDL.
 */
#include "engine/gfx/window.hpp"

#include <SDL2/SDL.h>

#include "base/log.hpp"

namespace eng {

Window::~Window() { close(); }

bool Window::open(const WindowDesc& desc) {
    // Opening again replaces the current window and context instead of leaking them.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        base::aviso("gfx", std::string("no video device: ") + SDL_GetError());
        return false;
    }
    // Set as soon as the subsystem is up, so that close() balances this start even when a later
    // step fails.
    sdl_started_ = true;
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (desc.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                               desc.height, flags);
    if (!window_) {
        base::aviso("gfx", std::string("window did not open: ") + SDL_GetError());
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        base::aviso("gfx", std::string("no GL ES 3 context: ") + SDL_GetError());
        close();
        return false;
    }
    // A driver may refuse the swap interval; has_vsync() then answers false and swapping is set
    // not to wait.
    vsync_ = desc.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    read_sizes();
    return true;
}

void Window::close() {
    // The context goes before its window, and both before the video subsystem they depend on.
    // Clearing the pointers makes a second call harmless.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdl_started_ = false;
    width_ = height_ = pixel_width_ = pixel_height_ = 0;
}

void Window::read_sizes() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixel_width_, &pixel_height_);
}

bool Window::poll(const std::function<void(const SDL_Event&)>& on_event) {
    SDL_Event e;
    bool open = true;
    bool changed = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) changed = true;
        // Quit and resize events are passed on too, and the queue is drained even after a quit.
        if (on_event) on_event(e);
    }
    // Several size events in one poll lead to a single signal at most, sent after the new sizes
    // are stored. The window is tested again because on_event may have closed it.
    if (changed && window_) {
        int w = width_, h = height_, pw = pixel_width_, ph = pixel_height_;
        read_sizes();
        if (w != width_ || h != height_ || pw != pixel_width_ || ph != pixel_height_) resized.emit();
    }
    return open;
}

void Window::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace eng
