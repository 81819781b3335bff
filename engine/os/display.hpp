#pragma once
#include <optional>
#include <string_view>

struct SDL_Window;

namespace eng {

// Edges of the screen that system bars or a notch cover, in pixels.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

struct DisplayInfo {
    int width = 0, height = 0;  // the screen in pixels; 0 without a video device
    float dpi = 96.0f;          // dots per inch, a plain desktop's when the system does not say
    float density = 1.0f;       // pixels per interface unit
    Insets safe_area;
};

// The screen that shows `window` (the first one without a window). On desktop
// the safe area is empty unless faked: by set_simulated_safe_area, or else by
// the probe setting "sonda/area_segura" holding "left,top,right,bottom"
// (--sonda/area_segura=0,88,0,68 shows a phone's notch and home bar).
DisplayInfo display_info(SDL_Window* window = nullptr);
Insets safe_area(SDL_Window* window = nullptr);
void set_simulated_safe_area(std::optional<Insets> insets);  // nothing: back to the setting
// "l,t,r,b", optionally in brackets; negatives count as 0. Nothing when malformed.
std::optional<Insets> parse_insets(std::string_view text);

// On-screen keyboard: its height in pixels while shown (0 on desktop, which
// has none), and hiding it where there is one.
int virtual_keyboard_height();
void hide_virtual_keyboard();

}  // namespace eng
