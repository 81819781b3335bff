// The widgets of the ranked vocabulary: emblems, icons, series boxes,
// placement dots, the reward's frame, seal and title, and the celebration.
#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/particles.hpp"
#include "engine/ui/style_box.hpp"
#include "game/ui/duelo/online/ranque_cores.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace ranque_cores;

namespace {

constexpr std::string_view SELO = "ranque_selo";  // meta tag of the seals selo_moldura adds
constexpr float PI = 3.14159265f;

// Common base of the rows below. Ignoring the mouse lets touches reach whatever lies under the
// row.
std::unique_ptr<eng::HBox> fila(float espaco) {
    auto f = std::make_unique<eng::HBox>();
    f->set_spacing(espaco);
    f->set_alignment(eng::Align::Center);
    f->set_mouse_filter(eng::MouseFilter::Ignore);
    return f;
}

eng::StyleRef caixa_plana(eng::Color fundo, float raio) {
    return eng::StyleBox::flat({.fill = fundo, .radius = eng::CornerRadii::all(raio)});
}

// A square box of `lado` with an icon in its middle.
void caixa_icone(eng::Control& pai, float lado, eng::Color fundo, std::string_view icone, eng::Color cor) {
    auto* p = pai.add<eng::PanelContainer>();
    p->add_style_override("panel", caixa_plana(fundo, 12));
    p->set_custom_minimum_size({lado, lado});
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    // Without this flag the row could stretch the box to its own height and it would no longer be
    // square.
    p->set_v_size_flags(eng::ShrinkCenter);
    auto* c = p->add<eng::CenterContainer>();
    c->add_child(RanqueUI::icone_rect(icone, lado * 0.55f, cor));
}

}  // namespace

// Asks the package whether the file exists before going to the image cache, so a missing picture,
// or a run without package or cache, gives an empty texture.
eng::Texture RanqueUI::emblema(int elo) {
    const base::Fonte* p = Estilo::pacote();
    eng::Images* im = Estilo::imagens();
    const std::string caminho = caminho_emblema(elo);
    if (!im || !p || !p->existe(caminho)) return {};
    return im->get(caminho);
}

std::unique_ptr<eng::ImageRect> RanqueUI::emblema_rect(int elo, float lado) {
    auto i = std::make_unique<eng::ImageRect>(emblema(elo), "Emblema");
    i->set_custom_minimum_size({lado, lado});
    // Keeps a picture that is not square undistorted inside the square minimum size.
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_mouse_filter(eng::MouseFilter::Ignore);
    return i;
}

std::unique_ptr<eng::ImageRect> RanqueUI::icone_rect(std::string_view icone, float lado, eng::Color c) {
    auto i = std::make_unique<eng::ImageRect>(Estilo::icone(icone), "Icone");
    i->set_custom_minimum_size({lado, lado});
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_mouse_filter(eng::MouseFilter::Ignore);
    i->set_modulate(Estilo::tinta(icone, c));
    return i;
}

// The row has three boxes whatever the input, and characters after the third are ignored. "VD"
// gives a check, a cross and a muted dash for the match still to come; a character other than V or
// D gets a white dash.
std::unique_ptr<eng::HBox> RanqueUI::caixas_serie(std::string_view serie) {
    auto f = fila(14);
    f->set_name("CaixasSerie");
    for (size_t i = 0; i < 3; ++i) {
        if (i >= serie.size()) {
            caixa_icone(*f, 64, misturar(FUNDO, eng::colors::white, 0.12f), "minus", Estilo::COR_MUTED);
        } else if (serie[i] == 'V') {
            caixa_icone(*f, 64, eng::Color::rgba8(0x1f, 0x7a, 0x3e), "check", eng::colors::white);
        } else if (serie[i] == 'D') {
            caixa_icone(*f, 64, eng::Color::rgba8(0x8a, 0x24, 0x30), "x", eng::colors::white);
        } else {
            caixa_icone(*f, 64, misturar(FUNDO, eng::colors::white, 0.12f), "minus", eng::colors::white);
        }
    }
    return f;
}

// The comparison i < cheias needs no clamp: a negative count fills no dot and one above total
// fills them all. A total of 0 gives an empty row. The radius of 17 is half of 34, which makes
// each square panel a circle.
std::unique_ptr<eng::HBox> RanqueUI::bolinhas(int cheias, int total) {
    auto f = fila(12);
    f->set_name("Bolinhas");
    for (int i = 0; i < total; ++i) {
        auto* p = f->add<eng::Panel>();
        p->add_style_override("panel", caixa_plana(i < cheias ? OURO : misturar(FUNDO, eng::colors::white, 0.14f), 17));
        p->set_custom_minimum_size({34, 34});
        p->set_mouse_filter(eng::MouseFilter::Ignore);
        p->set_v_size_flags(eng::ShrinkCenter);
    }
    return f;
}

std::unique_ptr<eng::HBox> RanqueUI::pontos_classif(const base::Json& d) {
    // "classif" holds the matches left, so it is subtracted to get those played: 2 left lights 3
    // of the 5 dots, and a missing field lights none.
    return bolinhas(CLASSIF - static_cast<int>(base::inteiro(d, "classif", CLASSIF, -1000, 1000)), CLASSIF);
}

RanqueUI::Moldura RanqueUI::medidas_moldura(const base::Json& r) {
    const int e = elo_de(r);
    const eng::Color c = cor(e);
    // From index 3 up the border is 8 and the glow 12; below it both are 6.
    const bool forte = e >= OURO_ELO;
    return {.fundo = misturar(FUNDO, c, 0.22f),
            .borda = c,
            .raio = 24,
            .largura_borda = forte ? 8.0f : 6.0f,
            .brilho = forte ? 12.0f : 6.0f};
}

void RanqueUI::moldura(eng::Control& painel, const base::Json& r) {
    if (!tem_recompensa(r)) {
        // Dropping the override gives the panel its theme style back, so one panel can be reused
        // for players with and without a reward.
        painel.remove_override(eng::ThemeKind::Style, "panel");
        return;
    }
    const Moldura m = medidas_moldura(r);
    // The shadow takes the border's colour at 55% opacity and acts as the glow, with brilho as its
    // blur.
    eng::FlatBox b{.fill = m.fundo,
                   .radius = eng::CornerRadii::all(m.raio),
                   .border = eng::Sides::all(m.largura_borda),
                   .border_color = m.borda,
                   .shadow = {.color = m.borda.with_alpha(0.55f), .blur = m.brilho}};
    painel.add_style_override("panel", eng::StyleBox::flat(b, eng::Sides::all(10), eng::Sides::all(2)));
}

void RanqueUI::selo_moldura(eng::Control& alvo, const base::Json& r, float lado) {
    // Old seals go before the reward is tested, so repeated calls do not stack seals and a call
    // without a reward clears the one there. The loop runs backwards because removing a child
    // shifts the indexes after it, and testing i before the decrement keeps the unsigned index
    // from wrapping.
    for (size_t i = alvo.child_count(); i-- > 0;)
        if (auto* c = alvo.child(i); c && c->has_meta(SELO)) {
            alvo.remove_child(*c);
        }
    if (!tem_recompensa(r)) return;
    // Added as an internal child, so a cleanup that skips internal children, such as limpar in the
    // ranked screen, leaves the seal in place.
    auto* e = alvo.add_internal<eng::ImageRect>(eng::Internal::Front,
                                                emblema(elo_de(r)), "SeloMoldura");
    e->set_meta(SELO, true);
    e->set_stretch(eng::Stretch::KeepAspectCentered);
    e->set_mouse_filter(eng::MouseFilter::Ignore);
    // All four anchors sit on the bottom right corner and the offsets reach back by lado, so the
    // seal is a lado-sized square that follows the corner when the target resizes.
    e->set_anchors(1, 1, 1, 1);
    e->set_offsets(-lado, -lado, 0, 0);
}

// Returns a row in every case, empty when there is nothing to show, so the caller can place it
// without a test. The participation icon does not depend on the tier reward: a record with only
// that flag shows the icon alone.
std::unique_ptr<eng::HBox> RanqueUI::titulo_rotulo(const base::Json& r, int tamanho, bool participacao) {
    auto f = fila(8);
    f->set_name("TituloRanque");
    f->set_alignment(eng::Align::Begin);
    if (!r.is_object()) return f;
    if (tem_recompensa(r)) {
        const eng::Color c = cor(elo_de(r));
        f->add_child(icone_rect("award", float(tamanho + 6), c));
        auto* l = f->add_child(Estilo::rotulo(titulo(r), tamanho, clarear(c, 0.2f), true));
        // The title was already translated by titulo, so it must not be looked up again as a key.
        l->set_auto_translate(false);
        l->set_overrun(eng::Overrun::Ellipsis);
        l->set_h_size_flags(eng::Fill | eng::Expand);
        l->set_v_size_flags(eng::ShrinkCenter);
        // The smaller bound is 8 below the asked size but at least 14: 24 may go down to 16, and
        // 20 only to 14.
        Estilo::caber(*l, float(tamanho), float(std::max(tamanho - 8, 14)));
    }
    if (participacao && base::booleano(r, "participacao", false))
        f->add_child(icone_rect("calendar-check", float(tamanho + 6), AZUL_CLARO));
    return f;
}

// Everything hangs from one layer, which the last tween step frees, so the caller has nothing to
// clean up. The steps last 0.9 + 0.25 + 0.9 + 0.5 = 2.55 s; DURACAO_FESTA repeats that sum and
// must change with them.
void RanqueUI::festa_vitoria(eng::Control& pai, int elo, eng::Vec2 centro) {
    const int e = elo_valido(elo);
    const eng::Color c = cor(e);
    auto* camada = pai.add<eng::Control>("FestaVitoria");
    camada->fill_parent();
    camada->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* anel = camada->add<eng::Panel>("Anel");
    anel->add_style_override("panel", eng::StyleBox::flat({.fill = c,
                                                           .draw_fill = false,
                                                           .radius = eng::CornerRadii::all(200),
                                                           .border = eng::Sides::all(10),
                                                           .border_color = c}));
    anel->set_mouse_filter(eng::MouseFilter::Ignore);
    // The 400-unit square with a corner radius of 200 is a circle. Its pivot is the middle, so
    // scaling grows it outwards from centro instead of from its top left corner.
    anel->set_offsets(centro.x - 200, centro.y - 200, centro.x + 200, centro.y + 200);
    anel->set_pivot({200, 200});
    anel->set_scale({0.2f, 0.2f});

    auto* emb = camada->add_child(emblema_rect(e, 260));
    emb->set_offsets(centro.x - 130, centro.y - 130, centro.x + 130, centro.y + 130);
    emb->set_pivot({130, 130});
    emb->set_scale({0.1f, 0.1f});

    // The y axis points down, so a direction of -PI/2 throws the confetti up and positive gravity
    // pulls it back. The pieces live 1.8 s and are gone before the layer starts to fade at 0.9 +
    // 0.25 + 0.9 = 2.05 s.
    auto* confete = camada->add<eng::Particles>(eng::ParticleBurst{
        .amount = e == 7 ? 64 : 36,
        .lifetime = {1.8f, 1.8f},
        .speed = {420, 900},
        .direction = -PI / 2,
        .spread = PI / 2,
        .gravity = {0, 900},
        .spin = {-2 * PI, 2 * PI},
        .scale = {1, 2},
        .size = 8,
        .ramp = {.stops = {{0, clarear(c, 0.3f)}, {1, c.with_alpha(0)}}},
    });
    confete->set_name("Confete");
    confete->fill_parent();
    confete->emit(centro);

    // The inner lambda copies the pointer because the tween calls it long after this function has
    // returned.
    const auto escala = [](eng::Control* x) { return [x](float s) { x->set_scale({s, s}); }; };
    auto t = camada->create_tween();
    // Back with an Out ease runs past the target and settles on it, which gives the emblem its
    // pop.
    t->method<float>(escala(emb), 0.1f, 1.15f, 0.45).trans(eng::Trans::Back).ease(eng::Ease::Out);
    // The ring grows and fades beside the emblem's pop. These run 0.9 s against its 0.45 s, so
    // they set when the next step begins.
    t->parallel().method<float>(escala(anel), 0.2f, 1.6f, 0.9);
    t->parallel().method<float>([anel](float a) { anel->set_modulate(eng::colors::white.with_alpha(a)); }, 1.0f, 0.0f,
                                0.9);
    t->method<float>(escala(emb), 1.15f, 1.0f, 0.25);
    t->interval(0.9);
    t->method<float>([camada](float a) { camada->set_modulate(eng::colors::white.with_alpha(a)); }, 1.0f, 0.0f, 0.5);
    // queue_free delays the deletion, since this callback runs from a tween that belongs to the
    // layer being freed.
    t->callback([camada] { camada->queue_free(); });
}
