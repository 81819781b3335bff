#pragma once
#include <cstddef>
#include <string>

// A name the server sends (a nickname, a room's name), shown on one line:
// line breaks, tabs and other control characters become spaces.
inline std::string numa_linha(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return s;
}

// At most about `limite` bytes of a text the server sends, cut between
// characters and marked with an ellipsis.
inline std::string curto(std::string s, size_t limite) {
    if (s.size() <= limite) return s;
    size_t n = limite;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
    return s + "\u2026";
}
