#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// What the system around the game offers it: the clipboard and the browser.

// Clipboard text. Without a video device (headless, tests) a clipboard of
// the process stands in, so copy and paste still meet.
std::string clipboard_text();
void set_clipboard_text(std::string_view text);

// Opens an http:// or https:// page in the system's browser. Any other
// address (a file, another program's scheme, control characters) is refused.
bool open_url(std::string_view url);
// Replaces what opens pages (tests); an empty function restores the browser.
void set_url_opener(std::function<bool(const std::string&)> opener);

}  // namespace eng
