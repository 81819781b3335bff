#pragma once
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/container.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui.hpp"

// Lays a screen out at every phone and desktop size the game supports and
// lists each visible control that does not fit: one whose drawn rectangle
// leaves the screen, or the nearest ancestor that clips it (inside a scroll
// area the content may run past it downwards, which is what scrolling is for),
// and each child of a box or grid that overlaps a sibling. `conferir`, when
// given, looks at every visible control as well and answers what is wrong
// with it, or nothing.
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
    std::string motivo;   // empty: it left `limite`
};

using Conferir = std::function<std::string(const eng::Control&)>;

inline bool sobrepostos(const eng::Rect& a, const eng::Rect& b, float folga) {
    return a.x + folga < b.right() && b.x + folga < a.right() && a.y + folga < b.bottom() && b.y + folga < a.bottom();
}

// `ignorar` leaves out a control and everything under it (a sheet parked
// below the screen before it slides in).
inline std::vector<Desencaixe> conferir_telas(eng::Ui& ui, const eng::Control& raiz,
                                              std::span<const eng::Vec2> tamanhos = TAMANHOS_TELA,
                                              const std::function<bool(const eng::Control&)>& ignorar = {},
                                              const Conferir& conferir = {}) {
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
                if (fora) falhas.push_back({tela, c.path(), r, limite, {}});
            }
            if (conferir)
                if (std::string m = conferir(c); !m.empty()) falhas.push_back({tela, c.path(), r, limite, m});
            if (dynamic_cast<const eng::BoxContainer*>(&c) || dynamic_cast<const eng::GridContainer*>(&c)) {
                std::vector<const eng::Control*> irmaos;
                for (size_t i = 0; i < c.child_count(); ++i)
                    if (auto* k = dynamic_cast<const eng::Control*>(c.child(i));
                        k && k->is_visible() && !(ignorar && ignorar(*k)))
                        irmaos.push_back(k);
                for (size_t i = 0; i < irmaos.size(); ++i)
                    for (size_t j = i + 1; j < irmaos.size(); ++j)
                        if (sobrepostos(irmaos[i]->global_rect(), irmaos[j]->global_rect(), folga))
                            falhas.push_back({tela, irmaos[i]->path(), irmaos[i]->global_rect(),
                                              irmaos[j]->global_rect(), "sobrepõe " + irmaos[j]->name()});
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
          << ", " << f.retangulo.w << " x " << f.retangulo.h << ") "
          << (f.motivo.empty() ? std::string("fora de") : f.motivo) << " (" << f.limite.x << ", " << f.limite.y
          << ", " << f.limite.w << " x " << f.limite.h << ")\n";
    return s.str();
}

}  // namespace comum
