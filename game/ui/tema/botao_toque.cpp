/*
 * Enlarges a button's hit area to the touch target without changing its drawn size, and keeps the
 * list of controls that restrict the growth. Controls join the list on entering the scene and
 * leave it on exiting. A hit test outside the drawn button goes through `area_toque`, which takes
 * the wanted size from `alvo`, the room on each side from `limites` and the share of each side
 * from `dividir`.
 */
#include "game/ui/tema/botao_toque.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr std::string_view REGISTRADO = "obstaculo_toque";

// These pointers own nothing; they stay valid because a control is taken off the list as it leaves
// the tree.
std::vector<eng::Control*>& registro() {
    static std::vector<eng::Control*> r;
    return r;
}

void entrar(eng::Control& c) {
    auto& r = registro();
    if (std::find(r.begin(), r.end(), &c) == r.end()) r.push_back(&c);
}

void sair(eng::Control& c) {
    std::erase(registro(), &c);
}

bool sobrepoe(const eng::Rect& a, const eng::Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Whether another obstacle counts against this button: shown, and in its window.
bool conta(const eng::Control& o, const eng::Control& eu) {
    return &o != &eu && o.is_visible_in_tree() && o.ui() == eu.ui();
}

// A shortfall split between a first side limited to `a` and a second limited to `b`.
std::pair<float, float> dividir(float falta, float a, float b) {
    if (falta <= 0) return {0, 0};
    // Each side is offered half, then the first takes up what the second could not. A shortfall of
    // 20 with limits 30 and 4 goes 10, 4, then 16 and 4. If both limits are too small, the sum
    // stays below the shortfall.
    float primeiro = std::min(falta / 2, a);
    const float segundo = std::min(falta - primeiro, b);
    primeiro = std::min(falta - segundo, a);
    return {primeiro, segundo};
}

}  // namespace

BotaoToque::BotaoToque(std::string_view texto, std::string nome) : eng::Button(texto, std::move(nome)) {}

void BotaoToque::registrar(eng::Control& c) {
    // The meta stops a second call from connecting the handlers twice.
    if (!c.has_meta(REGISTRADO)) {
        c.set_meta(REGISTRADO, true);
        eng::Control* o = &c;
        c.tree_entered.connect([o] { entrar(*o); });
        c.tree_exiting.connect([o] { sair(*o); });
    }
    // A control already in the scene has had its `tree_entered`, so it joins right away; `entrar`
    // ignores duplicates.
    if (c.is_inside_tree()) entrar(c);
}

void BotaoToque::soltar(eng::Control& c) {
    sair(c);
}

const std::vector<eng::Control*>& BotaoToque::obstaculos() {
    return registro();
}

void BotaoToque::on_entered_tree() {
    eng::Button::on_entered_tree();
    entrar(*this);
    DecoracaoEvento::vestir_botao(*this);
}

void BotaoToque::on_exiting_tree() {
    sair(*this);
    DecoracaoEvento::soltar_botao(*this);
    eng::Button::on_exiting_tree();
}

eng::Vec2 BotaoToque::alvo() const {
    if (!is_inside_tree()) return {};
    // The target in own units on each axis (alvo_toque gives it across).
    const float a = Estilo::alvo_toque(this);
    const eng::Transform2D g = global_transform();
    // Lengths of the button's axes on screen, kept above zero because they are divisors. With a =
    // 48, ex = 2 and ey = 1 the target is 48 by 96 own units, which is 96 by 96 on screen.
    const float ex = std::max(std::hypot(g.a, g.b), 1e-6f), ey = std::max(std::hypot(g.c, g.d), 1e-6f);
    return {a, a * ex / ey};
}

std::array<float, 4> BotaoToque::limites() const {
    std::array<float, 4> lim = folga_max;
    if (!is_inside_tree()) return lim;
    const eng::Rect eu = global_rect();
    const eng::Transform2D g = global_transform();
    const float ex = std::max(std::hypot(g.a, g.b), 1e-6f), ey = std::max(std::hypot(g.c, g.d), 1e-6f);
    const eng::Rect livre = visible_area();
    lim[0] = std::min(lim[0], std::max(0.0f, eu.x - livre.x) / ex);
    lim[1] = std::min(lim[1], std::max(0.0f, eu.y - livre.y) / ey);
    lim[2] = std::min(lim[2], std::max(0.0f, livre.right() - eu.right()) / ex);
    lim[3] = std::min(lim[3], std::max(0.0f, livre.bottom() - eu.bottom()) / ey);
    for (const eng::Control* o : registro()) {
        if (!conta(*o, *this)) continue;
        const eng::Rect r = o->global_rect();
        // There is no gap to halve with an overlapping obstacle; `has_point` settles those points
        // one by one.
        if (sobrepoe(eu, r)) continue;
        if (eu.y < r.bottom() && r.y < eu.bottom()) {  // beside it
            // A gap of 12 on screen at scale 2 allows 3 own units: half the gap, divided by the
            // scale.
            if (r.right() <= eu.x) lim[0] = std::min(lim[0], (eu.x - r.right()) / 2 / ex);
            if (r.x >= eu.right()) lim[2] = std::min(lim[2], (r.x - eu.right()) / 2 / ex);
        } else if (eu.x < r.right() && r.x < eu.right()) {  // above or below it
            if (r.bottom() <= eu.y) lim[1] = std::min(lim[1], (eu.y - r.bottom()) / 2 / ey);
            if (r.y >= eu.bottom()) lim[3] = std::min(lim[3], (r.y - eu.bottom()) / 2 / ey);
        }
    }
    return lim;
}

eng::Rect BotaoToque::area_toque() const {
    const eng::Vec2 s = size(), a = alvo();
    if (a.x <= s.x && a.y <= s.y) return {0, 0, s.x, s.y};
    const std::array<float, 4> lim = limites();
    const auto [esq, dir] = dividir(a.x - s.x, lim[0], lim[2]);
    const auto [topo, base] = dividir(a.y - s.y, lim[1], lim[3]);
    return {-esq, -topo, s.x + esq + dir, s.y + topo + base};
}

bool BotaoToque::has_point(eng::Vec2 p) const {
    const eng::Vec2 s = size();
    // The drawn button accepts the point before any other test, so clipping ancestors and
    // obstacles only take points from the grown band.
    if (eng::Rect{0, 0, s.x, s.y}.contains(p)) return true;
    if (!area_toque().contains(p)) return false;
    const eng::Vec2 g = to_global(p);
    for (const eng::Control* a = parent_control(); a; a = a->parent_control())
        if (a->clips_children() && !a->global_rect().contains(g)) return false;
    for (const eng::Control* o : registro())
        if (conta(*o, *this) && o->global_rect().contains(g)) return false;
    return true;
}
