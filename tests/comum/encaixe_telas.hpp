#pragma once
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/control.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui.hpp"

// Lays a screen out at every phone and desktop size the game supports and
// lists each visible control that does not fit: one whose drawn rectangle
// leaves the screen, or the nearest ancestor that clips it (inside a scroll
// area the content may run past it downwards, which is what scrolling is for).
//
//   auto falhas = conferir_telas(ui, *tela);
//   EXPECT_TRUE(falhas.empty()) << descrever(falhas);
namespace comum {

inline constexpr eng::Vec2 TAMANHOS_TELA[] = {{360, 640}, {390, 844}, {412, 915}, {720, 1280}, {1280, 720}};

struct Desencaixe {
    eng::Vec2 tela;
    std::string caminho;  // the control's path in the tree
    eng::Rect retangulo;  // where it is drawn, screen units
    eng::Rect limite;     // what it had to stay inside
};

// `ignorar` leaves out a control and everything under it (a sheet parked
// below the screen before it slides in).
inline std::vector<Desencaixe> conferir_telas(eng::Ui& ui, const eng::Control& raiz,
                                              std::span<const eng::Vec2> tamanhos = TAMANHOS_TELA,
                                              const std::function<bool(const eng::Control&)>& ignorar = {}) {
    constexpr float folga = 0.5f;  // rounding of fractional anchors
    std::vector<Desencaixe> falhas;
    const eng::Vec2 antes = ui.viewport_size();
    const float razao = ui.pixel_ratio();
    for (eng::Vec2 tela : tamanhos) {
        ui.set_viewport(tela, razao);
        ui.layout();
        std::function<void(const eng::Control&, eng::Rect, bool)> ver = [&](const eng::Control& c, eng::Rect limite,
                                                                            bool rola) {
            if (!c.is_visible() || (ignorar && ignorar(c))) return;
            const eng::Rect r = c.global_rect();
            if (r.w > 0 && r.h > 0) {
                const bool fora = r.x < limite.x - folga || r.right() > limite.right() + folga ||
                                  (!rola && r.y < limite.y - folga) || (!rola && r.bottom() > limite.bottom() + folga);
                if (fora) falhas.push_back({tela, c.path(), r, limite});
            }
            eng::Rect dentro = limite;
            bool rola_dentro = rola;
            if (c.clips_children()) {
                dentro = r.intersection(limite);
                rola_dentro = dynamic_cast<const eng::ScrollArea*>(&c) != nullptr;
            }
            for (size_t i = 0; i < c.child_count(); ++i)
                if (auto* k = dynamic_cast<const eng::Control*>(c.child(i))) ver(*k, dentro, rola_dentro);
        };
        ver(raiz, ui.viewport_rect(), false);
    }
    ui.set_viewport(antes, razao);
    ui.layout();
    return falhas;
}

inline std::string descrever(const std::vector<Desencaixe>& falhas) {
    std::ostringstream s;
    for (const Desencaixe& f : falhas)
        s << f.tela.x << "x" << f.tela.y << ": " << f.caminho << " em (" << f.retangulo.x << ", " << f.retangulo.y
          << ", " << f.retangulo.w << " x " << f.retangulo.h << ") fora de (" << f.limite.x << ", " << f.limite.y
          << ", " << f.limite.w << " x " << f.limite.h << ")\n";
    return s.str();
}

}  // namespace comum
