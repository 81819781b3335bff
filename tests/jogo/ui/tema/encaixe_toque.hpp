#pragma once
#include <cmath>
#include <string>

#include "comum/encaixe_telas.hpp"
#include "engine/ui/ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

// The screen-size check with the touch rule on top: every touch button shown
// is hit over at least 48 dp on both axes, and is drawn inside the safe area
// (inside a scroll area, across).
//
//   auto falhas = comum::conferir_telas_toque(ui, *tela);
//   EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
namespace comum {

inline std::string conferir_toque(const eng::Control& c) {
    auto* b = dynamic_cast<const BotaoToque*>(&c);
    if (!b || !b->is_visible_in_tree() || !b->ui()) return {};
    const eng::Rect r = b->global_rect();
    if (r.w <= 0 || r.h <= 0) return {};
    const eng::Rect a = b->area_toque();
    const eng::Transform2D g = b->global_transform();
    const float dp = Estilo::px_por_dp(b);
    const float w = a.w * std::hypot(g.a, g.b) / dp, h = a.h * std::hypot(g.c, g.d) / dp;
    std::string m;
    if (w < Estilo::TOQUE_DP - 0.5f || h < Estilo::TOQUE_DP - 0.5f)
        m = "toque de " + std::to_string(int(std::floor(w))) + " x " + std::to_string(int(std::floor(h))) + " dp";
    const eng::Sides s = Estilo::recortes(b);
    const eng::Vec2 v = b->ui()->viewport_size();
    const eng::Rect segura{s.left, s.top, v.x - s.left - s.right, v.y - s.top - s.bottom};
    // In a scroll area it may lie above or below the screen: scrolling brings it in.
    bool rola = false;
    for (const eng::Control* p = b->parent_control(); p && !rola; p = p->parent_control())
        rola = dynamic_cast<const eng::ScrollArea*>(p) != nullptr;
    if (r.x < segura.x - 0.5f || r.right() > segura.right() + 0.5f ||
        (!rola && (r.y < segura.y - 0.5f || r.bottom() > segura.bottom() + 0.5f)))
        m += std::string(m.empty() ? "" : ", ") + "fora da área segura";
    return m;
}

inline std::vector<Desencaixe> conferir_telas_toque(eng::Ui& ui, const eng::Control& raiz,
                                                    std::span<const eng::Vec2> tamanhos = TAMANHOS_TELA,
                                                    const std::function<bool(const eng::Control&)>& ignorar = {}) {
    return conferir_telas(ui, raiz, tamanhos, ignorar, conferir_toque);
}

}  // namespace comum
