/*
 * Builds a card from nested controls and runs its deal, press, choice and discard as tweens on
 * position, scale, rotation and opacity. montar creates the parts, and igualar_altura may then
 * stretch them; distribuir takes the card's current place as its landing point, so the owner
 * positions it first. on_input only answers with the pressed look and the escolhida signal, and
 * the owner decides whether escolher follows. The flags ativa_ and encerrada_ tie these together:
 * the first lets taps in, the second keeps a card that is leaving from being dealt again.
 */
#include "game/ui/duelo/hud/carta_ui.hpp"

#include <algorithm>
#include <numbers>

#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr std::string_view BRILHO = "assets/ui/pele/brilho.png";
constexpr std::string_view GEMA = "assets/ui/pele/gema_roxa.png";
constexpr eng::Color COR_BRILHO{0.78f, 0.6f, 1.0f, 1.0f};
constexpr eng::Color COR_RESTAM = eng::Color::rgba8(0xff, 0xd2, 0x3f);
constexpr eng::Color COR_EMERGENCIA = eng::Color::rgba8(0xff, 0x8a, 0x8a);
constexpr eng::Color COR_DESC = eng::Color::rgba8(0xE6, 0xDA, 0xFF);
constexpr eng::Color COR_ALVO = eng::Color::rgba8(0xd9, 0xb8, 0xff);
constexpr float ALTURA_MEDALHAO = 80, LADO_GEMA = 78, LADO_ICONE = 44;
constexpr float QUEDA_DISTRIBUIR = 420, SUBIDA_ESCOLHER = 520, QUEDA_DESCARTE = 60;
constexpr float GRAUS = std::numbers::pi_v<float> / 180;

// Without an image store the result is an empty texture, so the card can still be built.
eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    return im ? im->get(caminho) : eng::Texture{};
}

// A centred label that wraps at the content width, in a font of the style kit.
eng::Label* linha(eng::Control& pai, eng::Font fonte, float tamanho, eng::Color cor, std::string_view texto) {
    auto* l = pai.add<eng::Label>(texto);
    l->add_font_override("font", fonte);
    l->add_font_size_override("font_size", tamanho);
    l->add_color_override("font_color", cor);
    l->set_h_align(eng::TextAlign::Center);
    l->set_wrap(true);
    l->set_custom_minimum_size({CartaUI::LARGURA_DESC, 0});
    return l;
}

// Tween accessors of a control's looks.
auto posicao(eng::Control* c) {
    // These accessors hold a bare pointer, so a tween that uses them must not outlive the control.
    return std::pair{[c] { return c->position(); }, [c](const eng::Vec2& p) { c->set_position(p); }};
}
auto escala(eng::Control* c) {
    return std::pair{[c] { return c->scale(); }, [c](const eng::Vec2& s) { c->set_scale(s); }};
}
// Animates alpha alone and reads the colour afresh each time, which lets the glow keep its tint
// while it fades.
auto opacidade(eng::Control* c) {
    return std::pair{[c] { return c->modulate().a; },
                     [c](const float& a) { c->set_modulate(c->modulate().with_alpha(a)); }};
}
auto giro(eng::Control* c) {
    return std::pair{[c] { return c->rotation(); }, [c](const float& r) { c->set_rotation(r); }};
}

template <class P, class V>
eng::Tween& animar(eng::Tween& t, P par, V final, double s) {
    return t.to(std::move(par.first), std::move(par.second), final, s);
}

}  // namespace

CartaUI::CartaUI() : eng::Control("CartaUI") {
    set_custom_minimum_size(TAM);
    // The widened touch areas of nearby buttons stop short of the card.
    BotaoToque::registrar(*this);
}

// Adds its children without looking for earlier ones, so call it once per card; later changes of
// text go through textos.
void CartaUI::montar(std::string_view p_id, std::string_view nome, std::string_view desc, std::string_view icone,
                     int restam, std::string_view alvo) {
    id = std::string(p_id);
    set_custom_minimum_size(TAM);
    set_size(TAM);
    // The pivot is the centre, so the press, the flight and the discard scale the card about its
    // middle.
    set_pivot(TAM * 0.5f);
    set_mouse_filter(eng::MouseFilter::Stop);

    brilho_ = add<eng::ImageRect>(figura(BRILHO), "Brilho");
    brilho_->set_mouse_filter(eng::MouseFilter::Ignore);
    brilho_->set_modulate(COR_BRILHO.with_alpha(0));

    painel_ = add<eng::PanelContainer>("Painel");
    painel_->set_theme_type_variation("Carta");
    painel_->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* col = painel_->add<eng::VBox>("Coluna");
    col->set_spacing(2);
    col->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* medalhao = col->add<eng::Control>("Medalhao");
    medalhao->set_custom_minimum_size({LARGURA_DESC, ALTURA_MEDALHAO});
    medalhao->set_mouse_filter(eng::MouseFilter::Ignore);
    gema_ = medalhao->add<eng::ImageRect>(figura(GEMA), "Gema");
    gema_->set_stretch(eng::Stretch::KeepAspectCentered);
    gema_->set_offsets(LARGURA_DESC / 2 - LADO_GEMA / 2, 0, LARGURA_DESC / 2 + LADO_GEMA / 2, LADO_GEMA);
    icone_ = gema_->add<eng::ImageRect>(Estilo::icone(icone), "Icone");
    icone_->set_stretch(eng::Stretch::KeepAspectCentered);
    // 17 plus half of 44 is 39, half of the gem's 78, so the icon is centred across; its middle
    // lies at 37 vertically, 2 above the gem's centre.
    icone_->set_offsets(17, 15, 17 + LADO_ICONE, 15 + LADO_ICONE);
    // Turning about its own centre lets the icon sway in place.
    icone_->set_pivot({LADO_ICONE / 2, LADO_ICONE / 2});

    nome_ = col->add_child(Estilo::rotulo(nome, 24));
    nome_->set_h_align(eng::TextAlign::Center);
    nome_->set_wrap(true);
    nome_->set_custom_minimum_size({LARGURA_DESC, 0});

    const bool emergencia = restam < 0;
    restam_ = linha(*col, Estilo::fonte_corpo(), 17, emergencia ? COR_EMERGENCIA : COR_RESTAM,
                    emergencia ? "regras.carta_emergencia" : "");
    if (!emergencia) {
        // Textos::n returns finished text with the number filled in, so the label must not treat
        // it as a key. The emergency line is given as a key and keeps translation on.
        restam_->set_auto_translate(false);
        restam_->set_text(Textos::n("regras.carta_restam", restam, {{"n", restam}}));
    }

    desc_ = linha(*col, Estilo::fonte_corpo_forte(), TAMANHO_DESC, COR_DESC, desc);
    desc_->add_constant_override("line_spacing", -3);
    desc_->set_v_size_flags(eng::Fill | eng::Expand);

    alvo_ = linha(*col, Estilo::fonte_corpo(), 17, COR_ALVO, alvo);
    ajustar_partes(TAM.y);
}

void CartaUI::textos(std::string_view desc, int restam, std::string_view alvo) {
    // Nothing exists to update before montar. A negative restam leaves the count line alone, so
    // the emergency text stays.
    if (!painel_) return;
    if (restam >= 0) restam_->set_text(Textos::n("regras.carta_restam", restam, {{"n", restam}}));
    desc_->set_text(desc);
    alvo_->set_text(alvo);
}

// Content needing 280 still gives 296, while content needing 330 gives 330; before montar the
// answer is the standard height.
float CartaUI::altura_natural() const {
    return painel_ ? std::max(TAM.y, painel_->minimum_size().y) : TAM.y;
}

void CartaUI::igualar_altura(float h) {
    set_custom_minimum_size({TAM.x, h});
    set_size({TAM.x, h});
    // The centre moves with the height, so the pivot has to follow or scaling would pull the card
    // off its place.
    set_pivot({TAM.x / 2, h / 2});
    ajustar_partes(h);
}

void CartaUI::ajustar_partes(float h) {
    // The glow is created before the panel in montar, so a panel here means that both exist.
    if (!painel_) return;
    painel_->set_offsets(0, 0, TAM.x, h);
    // The glow is half as large again as the card, centred on it.
    brilho_->set_offsets(-0.25f * TAM.x, -0.25f * h, 1.25f * TAM.x, 1.25f * h);
}

void CartaUI::distribuir(double atraso) {
    if (encerrada_) return;  // chosen or discarded: on its way out
    ativa_ = false;
    // Read before the card is shifted down. Place the card first and let an earlier deal land,
    // since whatever position it has now becomes the end of the flight.
    const eng::Vec2 final = position();
    set_position(final + eng::Vec2{0, QUEDA_DISTRIBUIR});
    set_rotation(10 * GRAUS);
    set_modulate(modulate().with_alpha(0));

    // The weak pointer yields null once the tween is gone, so only one still alive is stopped; two
    // at once would fight over the position.
    if (auto t = movimento_.lock()) t->kill();
    auto t = create_tween();
    movimento_ = t;
    t->interval(atraso);
    t->callback([] { Som::tocar("distribuir", -6); });
    animar(*t, posicao(this), final, 0.45).trans(eng::Trans::Back).ease(eng::Ease::Out);
    // Move, turn and fade start together, and the callback waits for the longest. With a delay of
    // 0.16 s the sound plays at 0.16 and taps are accepted from 0.61.
    t->parallel();
    animar(*t, giro(this), 0.0f, 0.45).trans(eng::Trans::Back).ease(eng::Ease::Out);
    t->parallel();
    animar(*t, opacidade(this), 1.0f, 0.2);
    t->callback([this] { ativa_ = true; });

    // The sway belongs to the icon and outlasts the deal, so the flag keeps a second deal from
    // adding another on top.
    if (icone_ && !balanco_) {
        balanco_ = true;
        auto b = icone_->create_tween();
        b->loops(0);
        animar(*b, giro(icone_), 8 * GRAUS, 1.1).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
        animar(*b, giro(icone_), -8 * GRAUS, 1.1).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    }
}

void CartaUI::escolher() {
    ativa_ = false;
    // From here on distribuir returns at once, and with ativa_ false a release still to come is
    // ignored.
    encerrada_ = true;
    dedo_dentro_ = false;
    if (auto t = movimento_.lock()) t->kill();
    auto t = create_tween();
    movimento_ = t;
    if (brilho_) animar(*t, opacidade(brilho_), 1.0f, 0.1);
    t->parallel();
    animar(*t, escala(this), eng::Vec2{1.15f, 1.15f}, 0.12).trans(eng::Trans::Back);
    // The target is worked out now, from where the card stands: at y 900 it flies to 380.
    animar(*t, posicao(this), position() - eng::Vec2{0, SUBIDA_ESCOLHER}, 0.4)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::In);
    t->parallel();
    animar(*t, escala(this), eng::Vec2{1.35f, 1.35f}, 0.4);
    t->parallel();
    // Flight, growth and fade follow the 0.12 s swell together. The fade waits 0.08 s and so ends
    // at 0.43, just after the flight's 0.4.
    animar(*t, opacidade(this), 0.0f, 0.35).delay(0.08);
}

void CartaUI::descartar() {
    ativa_ = false;
    encerrada_ = true;
    dedo_dentro_ = false;
    if (auto t = movimento_.lock()) t->kill();
    auto t = create_tween();
    movimento_ = t;
    t->set_parallel();
    animar(*t, posicao(this), position() + eng::Vec2{0, QUEDA_DESCARTE}, 0.28).ease(eng::Ease::In);
    animar(*t, escala(this), eng::Vec2{0.6f, 0.6f}, 0.28);
    animar(*t, opacidade(this), 0.0f, 0.28);
}

// Uses its own tween, apart from movimento_, so a press does not stop a movement and a new press
// replaces only the previous one.
void CartaUI::apertar(float alvo_escala, float alvo_brilho, double duracao) {
    if (auto t = aperto_.lock()) t->kill();
    auto t = create_tween();
    aperto_ = t;
    t->set_parallel();
    animar(*t, escala(this), eng::Vec2{alvo_escala, alvo_escala}, duracao);
    // On the way in the glow takes 0.1 s although the card shrinks in 0.06; on letting go both
    // take the given duration.
    if (brilho_) animar(*t, opacidade(brilho_), alvo_brilho, alvo_escala < 1 ? 0.1 : duracao);
}

bool CartaUI::on_input(const eng::InputEvent& e) {
    // Not yet seen whole (made but not dealt, or still fading in): no tap.
    if (!ativa_ || modulate().a < 0.99f) return false;
    const bool primario = e.touch || e.button == 1;
    switch (e.type) {
        case eng::InputType::Press:
            if (!primario) return false;
            dedo_dentro_ = true;
            apertar(0.94f, 0.7f, 0.06);
            return true;
        case eng::InputType::Release:
        case eng::InputType::Cancel: {
            // Only a press taken by this card can be completed or cancelled here; a release that
            // began elsewhere is left unhandled.
            if (!dedo_dentro_) return false;
            dedo_dentro_ = false;
            // A card of 206 x 296 accepts a release from -16 to 222 across and from -16 to 312
            // down.
            const eng::Rect area = eng::Rect{0, 0, size().x, size().y}.grown(FOLGA_TOQUE);
            if (e.type == eng::InputType::Release && area.contains(e.position)) {
                // The card stays in its pressed look here, and escolher animates on from it.
                escolhida.emit(this);
            } else {
                apertar(1.0f, 0.0f, 0.15);
            }
            return true;
        }
        default:
            // Movement is not followed, so a finger may leave the card and come back; only the
            // point of release counts.
            return false;
    }
}
