#pragma once
#include <string>

namespace eng {

struct WindowDesc {
    std::string title = "Duelo";
    int width = 720;   // logical units; a phone-shaped window on desktop
    int height = 1280;
    bool resizable = true;
};

// The program's window with its GL ES 3 context. open() answers false when
// no video device is there; the caller then runs headless.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool open(const WindowDesc& desc);
    void close();
    bool is_open() const { return window_ != nullptr; }

    // Handles pending window events; answers false once the window was asked to close.
    bool poll();
    void clear(float r, float g, float b);
    void present();

private:
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool sdl_started_ = false;
};

}  // namespace eng
