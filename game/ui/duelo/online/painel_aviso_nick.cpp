/*
 * Puts a notice with a veil and a card over a parent control and animates it in and out. Entering
 * the tree does the setup once: it builds the widgets, listens to Rede's `inicio` signal and
 * starts the entrance. The card is placed again whenever the panel or the card changes size. The
 * button, the back action and `inicio` all lead to entendi, which confirms to Rede, emits
 * `fechado` and frees the panel after a fade.
 */
#include "game/ui/duelo/online/painel_aviso_nick.hpp"

#include <algorithm>

#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/online/escala_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Gives an empty texture when the image store or the package is absent or the path isn't in the
// package, so the panel can be built without its art.
eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    const base::Fonte* p = Estilo::pacote();
    return im && p && p->existe(caminho) ? im->get(caminho) : eng::Texture{};
}

}  // namespace

PainelAvisoNick::PainelAvisoNick(std::string a, std::string n)
    : eng::Control("PainelAvisoNick"), antigo(std::move(a)), novo(std::move(n)) {}

// Both names are copied into the panel, so the views need to last only for this call. The parent
// owns the new panel, and entendi later frees it, so don't keep the returned pointer past that.
PainelAvisoNick* PainelAvisoNick::abrir(eng::Control& pai, std::string_view antigo, std::string_view novo) {
    return pai.add<PainelAvisoNick>(std::string(antigo), std::string(novo));
}

void PainelAvisoNick::on_entered_tree() {
    // A set `_cartao` means the panel is already built; entering the tree again must not build or
    // connect it twice.
    if (_cartao) return;
    add_to_group("voltar");
    set_layer(CAMADA);
    set_process_mode(eng::ProcessMode::Always);
    _montar();
    // Connected after _montar because entendi animates the veil, halo and card created there.
    if (Rede* r = Rede::existente()) conexoes_ += r->inicio.connect([this](const base::Json&) { entendi(); });
    _entrar();
}

void PainelAvisoNick::_montar() {
    fill_parent();
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Stop);
    // The veil begins fully transparent; _entrar raises it to 0.72.
    _veu = Estilo::veu(*this, eng::colors::black.with_alpha(0));
    _raiz = add<eng::Control>("Raiz");
    _raiz->set_mouse_filter(eng::MouseFilter::Ignore);
    _cartao = _raiz->add<eng::PanelContainer>("Cartao");
    _cartao->set_theme_type_variation("PainelEscuro");
    _cartao->set_mouse_filter(eng::MouseFilter::Stop);
    // The card's height depends on how its text wraps, so a change in its own size calls for a new
    // placement too.
    _cartao->resized.connect([this] { _posicionar(); });
    auto* col = _cartao->add<eng::VBox>();
    col->set_spacing(14);

    auto* faixa = col->add<eng::ImageRect>(figura("assets/ui/pele/faixa_ouro.png"), "Faixa");
    faixa->set_custom_minimum_size({0, 104});
    faixa->set_stretch(eng::Stretch::Scale);
    auto* titulo = faixa->add_child(Estilo::rotulo("online.aviso_nick.titulo", 36, eng::colors::white));
    titulo->fill_parent({0, 0, 0, 14});
    titulo->set_h_align(eng::TextAlign::Center);
    titulo->set_v_align(eng::Align::Center);

    auto* banda = col->add<eng::Control>("Emblema");
    banda->set_custom_minimum_size({0, 112});
    banda->set_mouse_filter(eng::MouseFilter::Ignore);
    _halo = banda->add<eng::ImageRect>(figura("assets/ui/pele/brilho.png"), "Halo");
    // Anchored to the band's centre with offsets of 115 each way, the halo is a 230 square that
    // reaches 59 past the 112-high band above and below. The pivot at 115, 115 is its middle, so
    // it spins in place.
    _halo->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    _halo->set_offsets(-115, -115, 115, 115);
    _halo->set_pivot({115, 115});
    _halo->set_self_modulate(OURO.with_alpha(0));
    _halo->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* escudo = banda->add_child(RanqueUI::icone_rect("shield-check", 100, OURO));
    escudo->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    escudo->set_offsets(-50, -50, 50, 50);

    auto* texto = col->add_child(Estilo::rotulo("online.aviso_nick.texto", 24, Estilo::COR_MUTED, false, 3));
    texto->set_wrap(true);
    texto->set_h_align(eng::TextAlign::Center);

    auto* velho = col->add<eng::PanelContainer>("Antigo");
    velho->set_theme_type_variation("Pilula");
    velho->set_h_size_flags(eng::ShrinkCenter);
    auto* lv = velho->add_child(Estilo::rotulo("  " + antigo + "  ", 26, Estilo::COR_MUTED, false, 3));
    lv->set_name("NickAntigo");
    lv->set_auto_translate(false);
    // Draws the strike over the old name, 12 wider than the text but never wider than the label.
    // In a label 200 wide with text 150 wide, w is 162 and x is 19. Multiplying by draw_modulate
    // makes the line fade along with the card.
    lv->set_draw_hook([](eng::Canvas& c, const eng::Control& ctl) {
        const auto& l = static_cast<const eng::Label&>(ctl);
        const float w = std::min(ctl.size().x, l.line_width(l.text()) + 12);
        const float x = (ctl.size().x - w) / 2;
        c.rect({x, ctl.size().y * 0.52f, w, 5}, PainelAvisoNick::VERMELHO * ctl.draw_modulate());
    });
    auto* seta = col->add_child(RanqueUI::icone_rect("chevron-down", 40, OURO));
    seta->set_h_size_flags(eng::ShrinkCenter);
    auto* nova = col->add<eng::PanelContainer>("Novo");
    nova->set_theme_type_variation("PilulaOuro");
    nova->set_h_size_flags(eng::ShrinkCenter);
    auto* ln = nova->add_child(Estilo::rotulo("  " + novo + "  ", 36, eng::colors::white));
    ln->set_name("NickNovo");
    ln->set_auto_translate(false);

    auto* dica = col->add<eng::PanelContainer>("Dica");
    dica->set_theme_type_variation("PilulaAzul");
    auto* fd = dica->add<eng::HBox>();
    fd->set_spacing(10);
    fd->add_child(RanqueUI::icone_rect("user-pen", 30, eng::colors::white))->set_v_size_flags(eng::ShrinkCenter);
    auto* ld = fd->add_child(Estilo::rotulo("online.aviso_nick.dica", 22, eng::colors::white, false, 3));
    ld->set_wrap(true);
    ld->set_h_size_flags(eng::Fill | eng::Expand);

    auto* obrigado = col->add_child(Estilo::rotulo("online.aviso_nick.obrigado", 24, OURO));
    obrigado->set_h_align(eng::TextAlign::Center);
    auto* b = col->add_child(Estilo::botao("online.aviso_nick.entendi", "check", "BotaoVerde", 96, 34));
    b->set_name("Entendi");
    b->pressed.connect([this] { entendi(); });
}

void PainelAvisoNick::on_resized() {
    _posicionar();
}

// Works in the root's scaled units: the panel size and both margins are divided by `s`. A 1080 by
// 1920 panel at factor 1.5 gives t = 720 by 1280, so w is min(680, 660) = 660 and the card spans x
// from 30 to 690.
void PainelAvisoNick::_posicionar() {
    // A resize can arrive before _montar has created the root and the card.
    if (!_raiz || !_cartao) return;
    escala_online::encaixar(*_raiz, size());
    const float s = escala_online::fator(size());
    const eng::Vec2 t = size() * (1.0f / s);
    const float w = std::min(t.x - 40, 660.0f);
    const float h = _cartao->minimum_size().y;
    const float topo = Estilo::margem_topo(this) / s, base = Estilo::margem_base(this) / s;
    // Puts 58% of the free height above the card, kept between the margins. With t.y = 1280 and h
    // = 800 that is 480 * 0.58 = 278. For a card too tall to fit, the inner max lifts the upper
    // limit to `topo`, since std::clamp needs its low bound not to exceed the high one; the card
    // then starts at the top margin.
    const float y = std::max(topo, std::clamp((t.y - h) * 0.58f, topo, std::max(topo, t.y - h - base)));
    // With all anchors at zero, the offsets below are plain positions from the root's top left
    // corner.
    _cartao->set_anchors(0, 0, 0, 0);
    _cartao->set_offsets((t.x - w) / 2, y, (t.x + w) / 2, y + h);
    _cartao->set_pivot({w / 2, h / 2});
}

void PainelAvisoNick::_entrar() {
    Som::tocar("banner", -6.0f);
    // The start values are set before the tween runs, so the card is never drawn at full size and
    // opacity first.
    _cartao->set_scale({0.82f, 0.82f});
    _cartao->set_modulate(eng::colors::white.with_alpha(0));
    auto t = create_tween();
    t->method<float>([v = _veu](float a) { v->set_color(eng::colors::black.with_alpha(a)); }, 0.0f, 0.72f, 0.22);
    t->parallel().method<float>([c = _cartao](float a) { c->set_modulate(eng::colors::white.with_alpha(a)); }, 0.0f,
                                1.0f, 0.18);
    t->parallel()
        .method<float>(
            [c = _cartao](float s) {
                c->set_scale({s, s});
            },
            0.82f, 1.0f, 0.42)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
    t->parallel().method<float>([h = _halo](float a) { h->set_self_modulate(OURO.with_alpha(a)); }, 0.0f, 0.8f, 0.5);
    auto giro = _halo->create_tween();
    // A full turn (2 pi) in 16 s on a tween of its own. It ends at the angle where it began, so a
    // repeat joins on without a jump.
    giro->method<float>([h = _halo](float a) { h->set_rotation(a); }, 0.0f, 6.2831853f, 16.0);
    giro->loops(0);
}

void PainelAvisoNick::entendi() {
    // The button, the back action and `inicio` may each get here, also during the fade; only the
    // first call confirms and emits.
    if (_fechando) return;
    _fechando = true;
    if (Rede* r = Rede::existente()) r->confirmar_aviso_nick();
    // Emitted as the fade starts, so listeners run while the panel still exists.
    fechado.emit();
    conexoes_.clear();
    auto t = create_tween();
    // The fades start from the values where _entrar ends: 0.72 for the veil, 0.8 for the halo and
    // 1 for the card. The panel is freed by the callback after these parallel steps, the longest
    // of which takes 0.18 s.
    t->method<float>([v = _veu](float a) { v->set_color(eng::colors::black.with_alpha(a)); }, 0.72f, 0.0f, 0.18);
    t->parallel().method<float>([h = _halo](float a) { h->set_self_modulate(OURO.with_alpha(a)); }, 0.8f, 0.0f, 0.15);
    t->parallel().method<float>([c = _cartao](float a) { c->set_modulate(eng::colors::white.with_alpha(a)); }, 1.0f,
                                0.0f, 0.16);
    t->parallel().method<float>([c = _cartao](float s) { c->set_scale({s, s}); }, 1.0f, 0.9f, 0.16);
    t->callback([this] { queue_free(); });
}

// Also returns true during the fade, when entendi itself does nothing.
bool PainelAvisoNick::tratar_voltar() {
    entendi();
    return true;
}
