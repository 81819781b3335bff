/*
 * Formats a piece as one short diagnostic line, cut off at the buffer's size.
 */
#include "game/regras/peca_duelo.hpp"

#include <cstdio>

std::string PecaDuelo::texto() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s#%d(o%d %d,%d hp%d/%d)", std::string(t ? 1 : 0, t).c_str(), id, o, x, y, hp, mx);
    return buf;
}
