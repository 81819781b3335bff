#pragma once
#include <optional>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace pele {

// Nine-patch borders of a skin picture in its own pixels, and the height of its
// bottom lip (the part of the picture below the face that content must avoid).
struct Borders {
    int l = 0, r = 0, t = 0, b = 0;
    int lip = 0;
};

// One picture of the skin folder. Decorations (coin, glow, gems...) are drawn
// whole and have no borders.
struct Picture {
    std::string name;  // file name without ".png"
    Canvas canvas;
    std::optional<Borders> borders;
};

// Every picture of the skin folder, always drawn the same way.
std::vector<Picture> all_pictures();

}  // namespace pele
