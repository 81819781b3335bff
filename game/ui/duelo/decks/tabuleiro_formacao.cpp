/*
 * Builds a framed board of ten cells and turns taps and drags on them into swaps of two characters
 * in forma_, the string that holds the piece of each cell by index. A gesture runs from the cell's
 * input hook through _pressionar and _soltar to _trocar, which changes the string, repaints,
 * animates and emits mudou. _pintar copies forma_ into portraits and names and then restarts the
 * selection's float, which puts the other bodies back at rest. So any travel animation has to be
 * set up after _pintar, as _trocar and definir do.
 */
#include "game/ui/duelo/decks/tabuleiro_formacao.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/tween.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/decks/animar_ui.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr int TORRE = DeckDuelo::FORMA_TORRE;

// Gives 28 corners on the ellipse without repeating the first one at the end, as the callers pass
// them to polygon.
std::vector<eng::Vec2> elipse(eng::Vec2 c, float rx, float ry) {
    std::vector<eng::Vec2> p(28);
    for (int i = 0; i < 28; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 28;
        p[i] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
    }
    return p;
}

eng::Color clarear(eng::Color c, float f) {
    return animar_ui::misturar(c, eng::colors::white.with_alpha(c.a), f);
}

void contorno(eng::Canvas& cv, eng::Rect r, float w, eng::Color cor) {
    const float h = w / 2;
    const eng::Vec2 p[4] = {
        {r.x + h, r.y + h}, {r.x + r.w - h, r.y + h}, {r.x + r.w - h, r.y + r.h - h}, {r.x + h, r.y + r.h - h}};
    cv.polyline(p, w, cor, true);
}

// The body is anchored to all four sides of its cell, so equal offsets on opposite sides shift it
// without changing its size.
void posicionar(eng::Control* corpo, eng::Vec2 d) {
    corpo->set_offsets(d.x, d.y, d.x, d.y);
}

// Reading left and top is enough because posicionar keeps right and bottom equal to them.
eng::Vec2 deslocamento(const eng::Control* corpo) {
    return {corpo->offsets()[0], corpo->offsets()[1]};
}

// A tween step that moves a cell's body from where it is to `para` (offset from rest).
eng::Tween& mover(eng::Tween& t, eng::Control* corpo, eng::Vec2 para, double dur) {
    eng::NodeRef<eng::Control> r(*corpo);
    // The start is read at the step's first call, not when the tween is built, so a chained step
    // sets out from where the one before it ended. It sits behind a shared pointer so that copies
    // of the callback see the same value.
    auto de = std::make_shared<std::optional<eng::Vec2>>();
    return t.method<float>(
        [r, de, para](float w) {
            if (!r) return;
            if (!*de) *de = deslocamento(r.get());
            posicionar(r.get(), **de + (para - **de) * w);
        },
        0.0f, 1.0f, dur);
}

}  // namespace

TabuleiroFormacao::TabuleiroFormacao(std::string forma, std::string nome)
    : eng::VBox(std::move(nome)), forma_(std::move(forma)) {
    set_spacing(6);
}

void TabuleiroFormacao::on_entered_tree() {
    // The parts are built on the first entry only; entering the tree again just repaints, which
    // also brings back the float of a selected cell.
    if (!montado_) montar();
    _pintar();
}

// Gives null for an index outside 0 to 9, and also for a good index before montar has run.
eng::Control* TabuleiroFormacao::casa(int i) const {
    return i >= 0 && i < 10 ? _casas[i].painel : nullptr;
}

void TabuleiroFormacao::montar() {
    montado_ = true;
    auto* moldura = add<eng::PanelContainer>("Moldura");
    eng::FlatBox f;
    f.fill = OURO_ESCURO;
    f.radius = {16, 16, 16, 16};
    f.border = eng::Sides::all(5);
    f.border_color = OURO;
    f.shadow = {.color = eng::Color{0, 0, 0, 0.45f}, .blur = 8, .offset = {0, 4}};
    moldura->add_style_override("panel", eng::StyleBox::flat(f, eng::Sides::all(6 + 5)));
    moldura->set_v_size_flags(eng::Fill | eng::Expand);
    auto* col = moldura->add<eng::VBox>("Campo");
    col->set_spacing(0);

    auto* frente = col->add<eng::Control>("Frente");
    frente->set_custom_minimum_size({0, 46});
    frente->set_mouse_filter(eng::MouseFilter::Ignore);
    frente->set_draw_hook([](eng::Canvas& cv, const eng::Control& c) {
        const eng::Vec2 s = c.size();
        const eng::Color m = c.draw_modulate();
        cv.rect({0, 0, s.x, s.y}, eng::Color::hex("#8e1f2b") * m);
        cv.rect({0, 0, s.x, 3}, eng::Color::hex("#e0505c") * m);
        cv.rect({0, s.y - 4, s.x, 4}, eng::Color::hex("#5a1219") * m);
        const eng::Color rosa = eng::Color{1.0f, 0.85f, 0.88f, 0.85f} * m;
        // The chevrons stand over the centres of the first and last of five equal columns: on a
        // banner 500 wide, at 50 and 450.
        for (float cx : {s.x / 10, s.x * 9 / 10})
            for (float dy : {-5.0f, 5.0f}) {
                const float y = s.y / 2 + dy;
                const eng::Vec2 v[3] = {{cx - 8, y + 4}, {cx, y - 4}, {cx + 8, y + 4}};
                cv.polyline(v, 3.5f, rosa);
            }
    });
    auto* meio = frente->add<eng::HBox>("Meio");
    meio->fill_parent();
    meio->set_alignment(eng::Align::Center);
    meio->set_spacing(8);
    meio->set_mouse_filter(eng::MouseFilter::Ignore);
    auto espadas = [&] {
        auto* i = meio->add<eng::ImageRect>(Estilo::icone("swords"));
        i->set_custom_minimum_size({24, 24});
        i->set_stretch(eng::Stretch::KeepAspectCentered);
        i->set_modulate(eng::Color::hex("#ffe0e0"));
        i->set_v_size_flags(eng::ShrinkCenter);
        i->set_mouse_filter(eng::MouseFilter::Ignore);
    };
    espadas();
    auto* rot = meio->add_child(Estilo::rotulo("menu.posicoes_frente", 20, eng::colors::white, true, 6));
    rot->set_v_size_flags(eng::ShrinkCenter);
    espadas();

    // Row 1 is added first so that it sits on top, next to the banner, while the indices keep
    // their meaning: cells 5 to 9 are shown above cells 0 to 4.
    for (int linha : {1, 0}) {
        auto* fila = col->add<eng::HBox>(linha ? "FilaFrente" : "FilaTras");
        fila->set_spacing(0);
        for (int coluna = 0; coluna < 5; ++coluna) {
            const int i = linha * 5 + coluna;
            Casa& c = _casas[i];
            c.painel = fila->add<eng::Control>("Casa" + std::to_string(i));
            c.painel->set_custom_minimum_size({0, ALTURA_CASA});
            c.painel->set_h_size_flags(eng::Fill | eng::Expand);
            c.painel->set_v_size_flags(eng::Fill | eng::Expand);
            c.painel->set_mouse_filter(eng::MouseFilter::Stop);
            // The hook looks up _sel when it draws, so it need not be installed again when the
            // selection changes. While a piece is selected, the other cells except the tower get a
            // pale outline as possible partners.
            c.painel->set_draw_hook([this, i, linha, coluna](eng::Canvas& cv, const eng::Control& p) {
                const eng::Vec2 s = p.size();
                const eng::Color m = p.draw_modulate();
                const bool sel = _sel == i;
                // The sum of row and column alternates the two stones: cell 0 takes shade 0, while
                // its neighbours 1 and 5 take shade 1.
                eng::Color fundo = i == TORRE ? PEDRA_TORRE : PEDRA[(linha + coluna) % 2];
                if (sel) fundo = animar_ui::misturar(fundo, COR_SEL, 0.28f);
                cv.rect({0, 0, s.x, s.y}, fundo * m);
                if (sel)
                    contorno(cv, {0, 0, s.x, s.y}, 4, COR_SEL * m);
                else if (_sel >= 0 && i != TORRE)
                    contorno(cv, {0, 0, s.x, s.y}, 2, eng::Color{1, 1, 1, 0.75f} * m);
                else
                    contorno(cv, {0, 0, s.x, s.y}, 1, eng::Color{0, 0, 0, 0.18f} * m);
            });
            // Animations move this body and never the panel around it. The panel can therefore
            // keep serving as the fixed area for layout, input and hit tests, and the name, which
            // hangs on the panel, stays still while the piece hops.
            c.corpo = c.painel->add<eng::Control>("Corpo");
            c.corpo->set_anchors(0, 0, 1, 1);
            posicionar(c.corpo, {});
            c.corpo->set_mouse_filter(eng::MouseFilter::Ignore);
            c.pedestal = c.corpo->add<eng::Control>("Pedestal");
            c.pedestal->fill_parent();
            c.pedestal->set_mouse_filter(eng::MouseFilter::Ignore);
            c.pedestal->set_draw_hook([this, i](eng::Canvas& cv, const eng::Control& p) {
                const eng::Vec2 s = p.size();
                const eng::Color m = p.draw_modulate();
                // The radius follows the cell's width up to a cap: a cell 100 wide gives 36, one
                // 150 wide would give 54 and is held at 46.
                const float rx = std::min(0.36f * s.x, 46.0f);
                const eng::Vec2 base{s.x / 2, s.y - 40};
                if (i == TORRE) {
                    cv.polygon(elipse(base, 1.05f * rx, 0.34f * rx), eng::Color::hex("#4a5366") * m);
                    cv.polygon(elipse(base + eng::Vec2{0, -3}, rx, 0.3f * rx), eng::Color::hex("#2d6be0") * m);
                    return;
                }
                // A cell past the end of forma_ or holding a space gets no base. The tower has
                // returned above, so its base is drawn whatever the string says.
                if (static_cast<int>(forma_.size()) <= i || forma_[i] == ' ') return;
                const bool sel = _sel == i;
                cv.polygon(elipse(base + eng::Vec2{0, 3}, rx, 0.34f * rx), eng::Color{0, 0, 0, 0.3f} * m);
                cv.polygon(elipse(base, rx, 0.34f * rx), (sel ? COR_SEL : AZUL_BORDA) * m);
                cv.polygon(elipse(base + eng::Vec2{0, -2}, 0.86f * rx, 0.26f * rx),
                           (sel ? clarear(AZUL, 0.15f) : AZUL) * m);
            });
            c.retrato = c.corpo->add<eng::ImageRect>(eng::Texture{}, "Retrato");
            c.retrato->set_anchors(0, 0, 1, 1);
            c.retrato->set_stretch(eng::Stretch::KeepAspectCentered);
            c.retrato->set_mouse_filter(eng::MouseFilter::Ignore);
            if (i == TORRE) {
                c.retrato->set_offsets(14, 10, -14, -40);
                c.retrato->set_texture(Estilo::icone("castle"));
                c.retrato->set_modulate(eng::Color::hex("#cfe0ff"));
                auto* cad = c.corpo->add<eng::ImageRect>(Estilo::icone("lock"), "Cadeado");
                cad->set_offsets(4, 4, 24, 24);
                cad->set_stretch(eng::Stretch::KeepAspectCentered);
                cad->set_modulate(eng::Color::hex("#e9eef6"));
                cad->set_mouse_filter(eng::MouseFilter::Ignore);
            } else {
                c.retrato->set_offsets(6, 2, -6, -34);
            }
            auto rotulo = Estilo::rotulo("", 16, eng::colors::white, false, 5);
            c.nome = static_cast<eng::Label*>(c.painel->add_child(std::move(rotulo)));
            c.nome->set_name("Nome");
            c.nome->set_anchors(0, 1, 1, 1);
            c.nome->set_offsets(2, -30, -2, -4);
            c.nome->set_h_align(eng::TextAlign::Center);
            c.nome->set_overrun(eng::Overrun::Ellipsis);
            // The tower gets no hook, so no gesture can start on it; casa_em and _trocar leave it
            // out as well, which keeps it from being a target.
            if (i != TORRE) {
                c.painel->set_input_hook([this, i](eng::Control& p, const eng::InputEvent& e) {
                    if (!e.is_pointer() || (!e.touch && e.button != 1)) return false;
                    // Press and release points are both turned into the widget's units, since
                    // _soltar measures the distance between them and casa_em compares them with
                    // the cells.
                    const eng::Vec2 em = to_local(p.to_global(e.position));
                    if (e.type == eng::InputType::Press) _pressionar(i, em);
                    if (e.type == eng::InputType::Release) _soltar(i, em);
                    return e.type == eng::InputType::Press || e.type == eng::InputType::Release;
                });
            }
        }
    }
    auto* tras = add_child(Estilo::rotulo("menu.posicoes_tras", 19, Estilo::COR_MUTED, false, 0));
    tras->set_name("Tras");
    tras->set_h_align(eng::TextAlign::Center);
    tras->set_h_size_flags(eng::Fill);
}

// Keeps the selection and emits nothing, unlike definir, so it suits an owner that loads a
// formation and needs no notice of it.
void TabuleiroFormacao::set_forma(std::string f) {
    forma_ = std::move(f);
    if (montado_) _pintar();
}

void TabuleiroFormacao::_pintar() {
    if (!montado_) return;
    for (int i = 0; i < 10; ++i) {
        Casa& c = _casas[i];
        // Cells beyond the end of the string read as 0 and get an empty portrait; a short or empty
        // forma_ is therefore allowed.
        const char k = i < static_cast<int>(forma_.size()) ? forma_[i] : 0;
        if (i != TORRE) c.retrato->set_texture(k ? IconesPeca::textura_retrato(k) : eng::Texture{});
        // The tower's name comes from the fixed letter T, not from the character stored at its
        // index.
        const Classe* classe = DadosDuelo::classe(i == TORRE ? 'T' : k);
        c.nome->set_text(classe ? classe->nome : std::string_view());
    }
    _animar_marcada();
}

void TabuleiroFormacao::_animar_marcada() {
    // The old float has to stop before the bodies go back to rest, or it would move the formerly
    // selected one again on its next step.
    if (_flutua) _flutua->kill();
    _flutua.reset();
    for (int i = 0; i < 10; ++i)
        if (i != _sel && _casas[i].corpo) posicionar(_casas[i].corpo, {});
    // A board that is not visible gets no float; a selection kept meanwhile starts floating at the
    // next _pintar.
    if (_sel < 0 || !is_visible_in_tree()) return;
    eng::Control* corpo = _casas[_sel].corpo;
    _flutua = corpo->create_tween();
    mover(*_flutua, corpo, {0, -12}, 0.45).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    mover(*_flutua, corpo, {0, -5}, 0.45).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    _flutua->loops(0);
}

int TabuleiroFormacao::casa_em(eng::Vec2 p) const {
    for (int i = 0; i < 10; ++i) {
        if (i == TORRE || !_casas[i].painel) continue;
        const eng::Control* c = _casas[i].painel;
        // Corners are taken from the panel, so a floating or flying body does not shift the touch
        // area. Left and top edges count and right and bottom do not, which gives a point on a
        // shared edge to one cell only.
        const eng::Vec2 a = to_local(c->to_global({0, 0}));
        const eng::Vec2 b = to_local(c->to_global(c->size()));
        if (p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y) return i;
    }
    return -1;
}

void TabuleiroFormacao::_pressionar(int i, eng::Vec2 p) {
    if (i == TORRE || i < 0 || i >= 10) return;
    _desceu = i;
    _desceu_em = p;
}

// Completes a gesture only for the cell that was pressed. _desceu is cleared on each path, so a
// release without its own press changes nothing but that mark.
void TabuleiroFormacao::_soltar(int i, eng::Vec2 p) {
    if (i != _desceu || i == TORRE) {
        _desceu = -1;
        return;
    }
    _desceu = -1;
    const eng::Vec2 d = p - _desceu_em;
    // A movement of (12, 16) is 20 long and remains a tap; (18, 24) is 30 long and is a drag. A
    // drag that ends on its own cell, on the tower or off the board leaves both the pieces and the
    // selection as they were.
    if (std::hypot(d.x, d.y) >= ARRASTO) {
        const int alvo = casa_em(p);
        if (alvo >= 0 && alvo != i) _trocar(i, alvo);
        return;
    }
    if (_sel < 0) {
        _sel = i;
        Som::tocar("clique");
        _pintar();
    } else if (_sel == i) {
        _sel = -1;
        _pintar();
    } else {
        _trocar(_sel, i);
    }
}

void TabuleiroFormacao::_trocar(int a, int b) {
    // Cleared before the checks so that the repaint on either path drops the highlight. A refused
    // swap ends there, without sound or signal.
    _sel = -1;
    // Both cells must exist in the string: with five characters, swapping 2 and 7 is refused, as
    // there is nothing at 7 to exchange.
    if (a == b || a == TORRE || b == TORRE || a < 0 || b < 0 || a >= static_cast<int>(forma_.size()) ||
        b >= static_cast<int>(forma_.size())) {
        _pintar();
        return;
    }
    std::swap(forma_[a], forma_[b]);
    Som::tocar("clique");
    const eng::Vec2 pa = to_local(_casas[a].painel->to_global({0, 0}));
    const eng::Vec2 pb = to_local(_casas[b].painel->to_global({0, 0}));
    // Must come before the bodies are displaced, because it sends unselected bodies to rest and
    // would wipe out the starting offsets set below.
    _pintar();
    for (auto [de, para] : {std::pair{a, pb - pa}, std::pair{b, pa - pb}}) {
        eng::Control* corpo = _casas[de].corpo;
        // The portraits have already changed places, so each body starts at the other cell and
        // travels home. With cell a at x 100 and b at x 300, the body of a, now showing b's piece,
        // starts 200 to the right and slides back to 0.
        posicionar(corpo, para);
        // Raised for the flight so that it passes over the cells between; the last callback lowers
        // it, if the body still exists.
        corpo->set_layer(1);
        auto t = corpo->create_tween();
        mover(*t, corpo, {0, -14}, 0.22).trans(eng::Trans::Quad).ease(eng::Ease::Out);
        mover(*t, corpo, {0, 0}, 0.28).trans(eng::Trans::Bounce).ease(eng::Ease::Out);
        t->callback([r = eng::NodeRef<eng::Control>(*corpo)] {
            if (r) r->clear_layer();
        });
    }
    // Sent last, when forma_ and the cells already agree, so a listener can read the new formation
    // straight away.
    mudou.emit();
}

void TabuleiroFormacao::definir(std::string f) {
    // Dropped before the repaint, which then stops the float; otherwise the float and the hop
    // would both move the same body.
    _sel = -1;
    const std::string antiga = forma_;
    forma_ = std::move(f);
    _pintar();
    for (int i = 0; i < 10 && montado_; ++i) {
        // Old and new are compared cell by cell, with missing characters as 0, so a change of
        // length counts too. From ABCDE to ABXDE only cell 2 hops, after 0.06 s; higher indices
        // wait longer, which makes the hops run across the board.
        const char a = i < static_cast<int>(antiga.size()) ? antiga[i] : 0;
        const char b = i < static_cast<int>(forma_.size()) ? forma_[i] : 0;
        if (a == b) continue;
        eng::Control* corpo = _casas[i].corpo;
        auto t = corpo->create_tween();
        t->interval(0.03 * i);
        mover(*t, corpo, {0, -16}, 0.14).trans(eng::Trans::Quad).ease(eng::Ease::Out);
        mover(*t, corpo, {0, 0}, 0.3).trans(eng::Trans::Bounce).ease(eng::Ease::Out);
    }
    // Sent even when the new string equals the old one.
    mudou.emit();
}
