#pragma once
#include <cmath>
#include <sstream>
#include <string>

#include "engine/gfx/fonts.hpp"
#include "engine/ui/label.hpp"

// Whether a one-line label shows its whole text inside its column on a
// screen `largura` wide: the text measured in the label's font at its size
// fits the label's width, the label stays inside the column across, and the
// column inside the screen. Answers what is wrong, or nothing.
//
//   EXPECT_EQ(comum::texto_cabe(fontes_, *rotulo, *coluna, 360), "");
namespace comum {

inline std::string texto_cabe(eng::Fonts& fontes, const eng::Label& l, const eng::Control& coluna, float largura) {
    constexpr float folga = 0.5f;
    std::ostringstream m;
    const float texto = std::ceil(fontes.measure(l.font(), l.shown_text(), l.font_size()));
    if (texto > l.size().x + folga)
        m << "\"" << l.shown_text() << "\" mede " << texto << " numa largura de " << l.size().x << "; ";
    const eng::Rect r = l.global_rect(), c = coluna.global_rect();
    if (r.x < c.x - folga || r.right() > c.right() + folga)
        m << "\"" << l.shown_text() << "\" em " << r.x << ".." << r.right() << " sai da coluna " << c.x << ".."
          << c.right() << "; ";
    if (c.x < -folga || c.right() > largura + folga)
        m << "a coluna " << coluna.name() << " em " << c.x << ".." << c.right() << " sai da tela; ";
    return m.str();
}

}  // namespace comum
