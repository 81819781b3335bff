#include "engine/os/shell.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::string local_clipboard;
std::function<bool(const std::string&)> url_opener;

bool web_address(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace

std::string clipboard_text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        if (char* t = SDL_GetClipboardText()) {
            std::string out(t);
            // SDL allocated this text, so SDL_free must release it once it is copied.
            SDL_free(t);
            return out;
        }
    }
    return local_clipboard;
}

void set_clipboard_text(std::string_view text) {
    local_clipboard.assign(text);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(local_clipboard.c_str());
}

bool open_url(std::string_view url) {
    if (!web_address(url)) return false;
    const std::string u(url);
    if (url_opener) return url_opener(u);
    return SDL_OpenURL(u.c_str()) == 0;
}

void set_url_opener(std::function<bool(const std::string&)> opener) {
    url_opener = std::move(opener);
}

}  // namespace eng
