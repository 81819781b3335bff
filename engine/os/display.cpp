/*
 * Answers questions about the screen: its size, density and covered edges. The safe area is looked
 * up in order: the value set by set_simulated_safe_area(), then the probe setting, then no insets.
 * display_info() starts from defaults and overwrites a field only when SDL gives a usable answer.
 */
#include "engine/os/display.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/io/settings.hpp"

namespace eng {

namespace {

std::optional<Insets> simulated;

}  // namespace

std::optional<Insets> parse_insets(std::string_view text) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    text = trim(text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    int v[4];
    for (int i = 0; i < 4; ++i) {
        // The fourth part takes all that is left, so a fifth number makes "1,2,3,4,5" fail on its
        // comma instead of being ignored.
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const std::string_view part = trim(text.substr(0, comma));
        const char* end = part.data() + part.size();
        auto [p, ec] = std::from_chars(part.data(), end, v[i]);
        // The number must fill its part: "12px", an empty part and a value too large for an int
        // are all malformed.
        if (ec != std::errc() || p != end || part.empty()) return std::nullopt;
        // Out-of-range numbers are pulled in, not refused: -5 becomes 0.
        v[i] = std::clamp(v[i], 0, 100000);
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    return Insets{v[0], v[1], v[2], v[3]};
}

void set_simulated_safe_area(std::optional<Insets> insets) {
    simulated = insets;
}

Insets safe_area(SDL_Window*) {
    if (simulated) return *simulated;
    if (auto probe = parse_insets(settings().text("sonda/area_segura"))) return *probe;
    return {};  // desktop windows have no covered edges
}

DisplayInfo display_info(SDL_Window* window) {
    DisplayInfo d;
    d.safe_area = safe_area(window);
    // The safe area is already filled in, so a simulated one works without a video device.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return d;
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL returns a negative index on failure; the first display stands in.
    if (index < 0) index = 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(index, &mode) == 0) {
        d.width = mode.w;
        d.height = mode.h;
    }
    float ddpi = 0;
    if (SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) d.dpi = ddpi;
    if (window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        // A window 800 units wide with a drawable of 1600 pixels has density 2. The width checks
        // avoid a division by zero and a density of 0.
        if (w > 0 && pw > 0) d.density = static_cast<float>(pw) / static_cast<float>(w);
    }
    return d;
}

int virtual_keyboard_height() {
    return 0;
}

void hide_virtual_keyboard() {
    // On desktop text input stays on: there is no keyboard to hide.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
}

}  // namespace eng
