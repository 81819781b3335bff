/*
 * Dresses controls with the currency's animated look, mostly by adding internal children in front
 * of them. Endless effects, such as the coin's spin and the marker's pulse, start once their node
 * is in the tree; the rain, the burst and the single sheen queue their own nodes for deletion when
 * they end. Random values come from one shared generator, so semear makes a run repeatable as long
 * as the draws happen in the same order.
 */
#include "game/ui/duelo/hud/visual_cash.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/pcg32.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/particles.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Seeded from entropy at first use. An extra draw anywhere shifts the values that later effects
// get, which matters after semear.
base::Pcg32& gerador() {
    static base::Pcg32 g(base::entropy_seed());
    return g;
}

eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    return im ? im->get(caminho) : eng::Texture{};
}

// The getter and setter that animar unpacks into a tween. Both hold a bare pointer, so the tween
// must not outlive c.
auto escala(eng::Control* c) {
    return std::pair{[c] { return c->scale(); }, [c](const eng::Vec2& s) { c->set_scale(s); }};
}

template <class P, class V>
eng::Tween& animar(eng::Tween& t, P par, V final, double s) {
    return t.to(std::move(par.first), std::move(par.second), final, s);
}

// The pivot is in pixels, not a fraction of the size, so without the resize handler a coin would
// flip around its old centre.
void pivo_no_centro(eng::Control& c) {
    eng::Control* p = &c;
    p->set_pivot(p->size() * 0.5f);
    p->resized.connect([p] { p->set_pivot(p->size() * 0.5f); });
}

// The idle spin of a coin: a wait, two flips, a little hop; forever, from
// the first time the coin is in the scene.
void girar_sempre(eng::ImageRect& moeda) {
    eng::ImageRect* m = &moeda;
    const double espera = 1.6 + 2.2 * VisualCash::sorteio();
    // Shared by the copies of comecar, so a coin that leaves the tree and comes back finds its
    // running tween instead of stacking a second one. The inner pointer is weak and does not keep
    // the tween alive.
    auto giro = std::make_shared<std::weak_ptr<eng::Tween>>();
    auto comecar = [m, espera, giro] {
        if (auto t = giro->lock(); t && t->is_valid()) return;
        auto t = m->create_tween();
        *giro = t;
        t->loops(0);
        t->interval(espera);
        auto sx = [m](const float& v) { m->set_scale({v, m->scale().y}); };
        auto sy = [m](const float& v) { m->set_scale({m->scale().x, v}); };
        for (int i = 0; i < 2; ++i) {
            t->method<float>(sx, 1.0f, 0.08f, 0.11).trans(eng::Trans::Sine).ease(eng::Ease::In);
            t->method<float>(sx, 0.08f, 1.0f, 0.11).trans(eng::Trans::Sine).ease(eng::Ease::Out);
        }
        t->method<float>(sy, 1.0f, 1.12f, 0.08);
        t->method<float>(sy, 1.12f, 1.0f, 0.18).trans(eng::Trans::Back).ease(eng::Ease::Out);
    };
    // A coin already in the tree has missed this signal, hence the direct call too.
    moeda.tree_entered.connect(comecar);
    if (moeda.is_inside_tree()) comecar();
}

constexpr std::string_view MOEDA_VIVA = "MoedaViva";

// Lays the live coin over the room kept for the button's icon, at the left margin and centred
// between the top and bottom ones. With a height of 64, an icon of 32 and margins of 8, y = 8 +
// (64 - 16 - 32) / 2 = 16.
void posicionar_moeda_viva(BotaoToque& b) {
    auto* m = b.find<eng::ImageRect>(MOEDA_VIVA, false);
    if (!m) return;
    const eng::Sides margem = b.style(eng::Button::Look::Normal)->content_margins();
    const float lado = b.icon_max_width();
    const float y = margem.top + (b.size().y - margem.top - margem.bottom - lado) / 2;
    m->set_offsets(margem.left, y, margem.left + lado, y + lado);
    m->set_pivot({lado / 2, lado / 2});
}

void cor_do_icone(BotaoToque& b, eng::Color cor) {
    for (const char* k : {"icon_normal_color", "icon_hover_color", "icon_pressed_color", "icon_hover_pressed_color",
                          "icon_focus_color", "icon_disabled_color"})
        b.add_color_override(k, cor);
}

constexpr std::string_view MARCADOR = "Marcador";

// Sits 4 px in from the right edge, with 40% of its height above the top. On a control 200 wide, a
// 44 x 44 marker spans x 152 to 196 and y -17.6 to 26.4.
void posicionar_marcador(eng::Control& alvo, eng::Control& m) {
    const eng::Vec2 t = m.minimum_size();
    const float x = alvo.size().x - t.x - 4, y = -0.4f * t.y;
    m.set_offsets(x, y, x + t.x, y + t.y);
    m.set_pivot(t * 0.5f);
}

eng::Control* criar_marcador(eng::Control& alvo) {
    auto* m = alvo.add_internal<eng::PanelContainer>(eng::Internal::Front, std::string(MARCADOR));
    m->set_mouse_filter(eng::MouseFilter::Ignore);
    m->add_style_override("panel", eng::StyleBox::flat({.fill = eng::Color::hex("#2fb33a"),
                                                        .radius = eng::CornerRadii::all(24),
                                                        .border = eng::Sides::all(4),
                                                        .border_color = eng::Color::hex("#0e3a12")},
                                                       {12, 0, 12, 2}));
    m->set_custom_minimum_size({44, 44});
    eng::Label* n = m->add_child(Estilo::rotulo("", 26, eng::colors::white, true, 6));
    n->set_name("N");
    n->set_auto_translate(false);
    n->set_h_align(eng::TextAlign::Center);
    n->set_v_align(eng::Align::Center);
    eng::Control* a = &alvo;
    // The resize signal belongs to alvo and can outlive the marker, so its handler goes through a
    // NodeRef. The marker's own signal can use the bare pointer.
    eng::NodeRef<eng::Control> ref(*m);
    alvo.resized.connect([a, ref] {
        if (eng::Control* marca = ref.get()) posicionar_marcador(*a, *marca);
    });
    m->resized.connect([a, m] { posicionar_marcador(*a, *m); });
    // A pulse every couple of seconds, from when it is in the scene.
    auto pulsar = [m] {
        auto t = m->create_tween();
        t->loops(0);
        t->interval(1.8);
        animar(*t, escala(m), eng::Vec2{1.25f, 1.25f}, 0.12).trans(eng::Trans::Sine);
        animar(*t, escala(m), eng::Vec2{1, 1}, 0.35).trans(eng::Trans::Bounce).ease(eng::Ease::Out);
    };
    // The handler is one-shot so that leaving the tree and coming back does not add a second
    // endless pulse.
    if (m->is_inside_tree())
        pulsar();
    else
        m->tree_entered.connect(pulsar, {.one_shot = true});
    return m;
}

}  // namespace

void VisualCash::semear(uint64_t semente) {
    gerador().set_seed(semente);
}

float VisualCash::sorteio() {
    return float(gerador().real());
}

std::unique_ptr<eng::ImageRect> VisualCash::moeda(float lado, bool girar) {
    auto m = std::make_unique<eng::ImageRect>(figura(MOEDA), "Moeda");
    m->set_custom_minimum_size({lado, lado});
    m->set_stretch(eng::Stretch::KeepAspectCentered);
    m->set_v_size_flags(eng::ShrinkCenter);
    m->set_mouse_filter(eng::MouseFilter::Ignore);
    pivo_no_centro(*m);
    if (girar) girar_sempre(*m);
    return m;
}

std::unique_ptr<BotaoToque> VisualCash::selo(int alto, int fonte) {
    auto b = Estilo::botao("", "moeda", "BotaoOuro", float(alto), fonte);
    BotaoToque* botao = b.get();
    b->set_icon_max_width(0.5f * float(alto));
    // Only the live coin shows: the icon keeps its room, drawn clear.
    cor_do_icone(*b, eng::colors::transparent);
    auto* viva = b->add_internal<eng::ImageRect>(eng::Internal::Front, figura(MOEDA), std::string(MOEDA_VIVA));
    viva->set_stretch(eng::Stretch::KeepAspectCentered);
    viva->set_mouse_filter(eng::MouseFilter::Ignore);
    girar_sempre(*viva);
    // The place depends on the button's size and its style's margins, so it is set on both
    // signals. The bare pointer stays valid when the unique_ptr is moved to the caller.
    b->resized.connect([botao] { posicionar_moeda_viva(*botao); });
    b->tree_entered.connect([botao] { posicionar_moeda_viva(*botao); });
    reflexo(*b, 3.4f, 2.0f * sorteio());
    faiscas(*b, 1.1f);
    return b;
}

// Icon, tint and live coin have to change together: on a badge from selo, the button's own icon is
// visible only while the live coin is hidden.
void VisualCash::selo_icone(BotaoToque& b, eng::Texture tex) {
    auto* viva = b.find<eng::ImageRect>(MOEDA_VIVA, false);
    if (!tex) {
        b.set_icon(figura(MOEDA));
        cor_do_icone(b, eng::colors::transparent);
        if (viva) viva->show();
        return;
    }
    b.set_icon(tex);
    cor_do_icone(b, eng::colors::white);
    if (viva) viva->hide();
}

Reflexo* VisualCash::reflexo(eng::Control& alvo, float periodo, float atraso, float forca) {
    return alvo.add_internal<Reflexo>(eng::Internal::Front, alvo, periodo, atraso, forca);
}

// The returned pointer is good only until the sweep ends, when the sheen queues itself for
// deletion.
Reflexo* VisualCash::reflexo_uma_vez(eng::Control& alvo, float forca, double duracao) {
    Reflexo* r = alvo.add_internal<Reflexo>(eng::Internal::Front, alvo, 1000.0f, 0.0f, forca, "ReflexoUmaVez");
    // Set before the tween's first step, so the sheen does not start out following the clock.
    r->uma_vez(0);
    auto t = r->create_tween();
    t->method<float>([r](const float& p) { r->uma_vez(p); }, 0.0f, 1.0f, duracao)
        .trans(eng::Trans::Sine)
        .ease(eng::Ease::InOut);
    t->callback([r] { r->queue_free(); });
    return r;
}

Faiscas* VisualCash::faiscas(eng::Control& alvo, float por_seg) {
    return alvo.add_internal<Faiscas>(eng::Internal::Front, alvo, por_seg);
}

// Each coin pops out to a random spot around de, pauses, then flies a curve to para. With n of 0
// or less no coin is made, ao_chegar is not called and the result is 0.
double VisualCash::chuva(eng::Control& camada, eng::Vec2 de, eng::Vec2 para, int n, std::function<void(int)> ao_chegar,
                         float lado) {
    const eng::Vec2 a = camada.to_local(de), b = camada.to_local(para);
    const eng::Vec2 meio{lado / 2, lado / 2};
    auto chegou = std::make_shared<std::function<void(int)>>(std::move(ao_chegar));
    double ultima = 0;
    for (int i = 0; i < n; ++i) {
        auto* m = camada.add_internal<eng::ImageRect>(eng::Internal::Front, figura(MOEDA), "MoedaChuva");
        m->set_stretch(eng::Stretch::KeepAspectCentered);
        m->set_mouse_filter(eng::MouseFilter::Ignore);
        m->set_offsets(a.x - meio.x, a.y - meio.y, a.x + meio.x, a.y + meio.y);
        m->set_pivot(meio);
        m->set_scale({0, 0});

        const float th = 2 * PI * sorteio();
        const float raio = 50 + 70 * sorteio();
        const eng::Vec2 solta = a + eng::Vec2{std::cos(th), std::sin(th)} * raio - meio;
        const eng::Vec2 fim = b - meio;
        // Control point of the curve: halfway, moved up to 120 px sideways and 140 to 220 px up,
        // so the arcs differ.
        const eng::Vec2 controle = (solta + fim) * 0.5f + eng::Vec2{-120 + 240 * sorteio(), -140 - 80 * sorteio()};
        const float s = 0.9f + 0.3f * sorteio();
        const double v = 0.5 + 0.15 * sorteio();

        auto t = m->create_tween();
        t->interval(i * 0.06);
        animar(*t, escala(m), eng::Vec2{s, s}, 0.16).trans(eng::Trans::Back).ease(eng::Ease::Out);
        // Runs beside the pop, so this stage lasts 0.2 s, the longer of the two, and not 0.36.
        t->parallel()
            .to([m] { return m->position(); }, [m](const eng::Vec2& p) { m->set_position(p); }, solta, 0.2)
            .trans(eng::Trans::Quad)
            .ease(eng::Ease::Out);
        t->interval(0.06);
        t->method<float>(
             [m, solta, controle, fim](const float& k) {
                 // Quadratic Bezier: k = 0 gives solta, k = 1 gives fim, and k = 0.5 gives a
                 // quarter of each plus half of controle.
                 const float u = 1 - k;
                 m->set_position(solta * (u * u) + controle * (2 * u * k) + fim * (k * k));
                 m->set_rotation(k * PI);
             },
             0.0f, 1.0f, v)
            .trans(eng::Trans::Quad)
            .ease(eng::Ease::In);
        t->parallel();
        animar(*t, escala(m), eng::Vec2{0.55f, 0.55f}, v).ease(eng::Ease::In);
        t->callback([m, i, chegou] {
            if (*chegou) (*chegou)(i);
            m->queue_free();
        });
        // Start delay, 0.2 s of scatter, 0.06 s of pause, then the flight: with v = 0.6, coin 9
        // lands at 0.54 + 0.26 + 0.6 = 1.4 s. The maximum is needed because v varies by more than
        // the 0.06 s between starts, so the last coin sent may not be the last to land.
        ultima = std::max(ultima, i * 0.06 + 0.26 + v);
    }
    return ultima;
}

void VisualCash::estouro(eng::Control& camada, eng::Vec2 centro, int qtd, float forca) {
    const eng::Texture tex = figura(FAISCA);
    eng::Images* im = Estilo::imagens();
    const float lado = im && tex ? std::max(1.0f, im->size(tex).x) : 96.0f;
    constexpr float GRAU = PI / 180;
    auto* p =
        camada.add_internal<eng::Particles>(eng::Internal::Front,
                                            eng::ParticleBurst{.amount = qtd,
                                                               .lifetime = {0.9f, 0.9f},
                                                               .speed = {180 * forca, 520 * forca},
                                                               .direction = 0,
                                                               .spread = PI,
                                                               .gravity = {0, 260},
                                                               .damping = {280, 420},
                                                               .spin = {-300 * GRAU, 300 * GRAU},
                                                               .scale = {0.25f, 0.6f},
                                                               .size = lado,
                                                               .ramp = {.stops = {{0, {1.4f, 1.4f, 1.25f, 1}},
                                                                                  {0.55f, {1.25f, 1.1f, 0.6f, 0.95f}},
                                                                                  {1, {1.2f, 0.95f, 0.4f, 0}}}},
                                                               .texture = tex,
                                                               .explosiveness = 0.95f},
                                            "Estouro");
    // Drawn from the shared generator, and before emit, so that semear also fixes the burst.
    p->set_seed(gerador().next());
    p->emit(camada.to_local(centro));
    p->finished.connect([p] { p->queue_free(); });
}

void VisualCash::pulo(eng::Control* c, float quanto) {
    // This may be called late, for instance as a coin of chuva lands, when the control is already
    // on its way out. c must be null or still alive.
    if (!c || c->is_queued_for_deletion()) return;
    c->set_pivot(c->size() * 0.5f);
    auto t = c->create_tween();
    animar(*t, escala(c), eng::Vec2{quanto, quanto}, 0.07);
    animar(*t, escala(c), eng::Vec2{1, 1}, 0.22).trans(eng::Trans::Back).ease(eng::Ease::Out);
}

// The marker is made at the first positive count, then hidden and shown again rather than rebuilt.
// A count of 0 with no marker creates nothing.
void VisualCash::marcador(eng::Control& alvo, int n) {
    auto* m = alvo.find<eng::Control>(MARCADOR, false);
    if (n <= 0) {
        if (m) m->hide();
        return;
    }
    if (!m) m = criar_marcador(alvo);
    m->show();
    if (auto* l = m->find<eng::Label>("N", false)) l->set_text(std::to_string(n));
    if (m->is_inside_tree()) posicionar_marcador(alvo, *m);
}
