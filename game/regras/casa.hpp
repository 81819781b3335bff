#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>

// A board cell (column x, row y), or a step offset (dx, dy) between cells.
// (-1, -1) stands for no cell.
struct Casa {
    int x = -1;
    int y = -1;

    bool operator==(const Casa&) const = default;
    Casa operator+(Casa d) const { return {x + d.x, y + d.y}; }
    bool nenhuma() const { return x == -1 && y == -1; }
};

inline constexpr Casa SEM_CASA{-1, -1};

// The board's terrain codes, entry y * 5 + x.
using Mapa = std::array<uint8_t, 55>;

// Chebyshev distance: the larger of the column and row differences.
inline int cheb(Casa a, Casa b) {
    int dx = std::abs(a.x - b.x);
    int dy = std::abs(a.y - b.y);
    return dx > dy ? dx : dy;
}
