#pragma once
#include <functional>
#include <string>

#include "base/sinal.hpp"
#include "engine/gfx/geometry.hpp"

union SDL_Event;
struct SDL_Window;

namespace eng {

struct WindowDesc {
    std::string title = "Duelo";
    int width = 720;  // interface units; a phone-shaped window on desktop
    int height = 1280;
    bool resizable = true;
    bool vsync = true;
};

// The program's window with its GL ES 3.0 context. Sizes come in two kinds:
// interface units (the window's own coordinates, in which all layout is
// done) and physical pixels (the drawable), their ratio being the density.
// open() answers false when there is no video device or no GL ES 3 context;
// the caller then runs with the null device.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool open(const WindowDesc& desc);
    void close();
    bool is_open() const { return window_ != nullptr; }

    // Handles pending events, giving each to on_event; answers false once
    // the window was asked to close.
    bool poll(const std::function<void(const SDL_Event&)>& on_event = {});
    void present();

    Vec2 size() const { return {float(width_), float(height_)}; }
    int pixel_width() const { return pixel_width_; }
    int pixel_height() const { return pixel_height_; }
    float pixel_ratio() const { return width_ > 0 ? float(pixel_width_) / float(width_) : 1.0f; }
    // True when presenting waits for the display; otherwise pace frames by hand.
    bool has_vsync() const { return vsync_; }
    SDL_Window* sdl_window() const { return window_; }

    base::Signal<> resized;  // after size() or the pixel size changed

private:
    void read_sizes();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool sdl_started_ = false;
    bool vsync_ = false;
    int width_ = 0, height_ = 0, pixel_width_ = 0, pixel_height_ = 0;
};

}  // namespace eng
