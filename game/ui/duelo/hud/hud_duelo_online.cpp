// The online clock in the turn pill, the resign, leave and skip-tutorial
// confirmations, and the tutorial's aids: guided cards, the guide panel and
// the learned toast.
#include <algorithm>
#include <cmath>

#include "base/relogio.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// URGENTE marks ten seconds or less in all, reserve included; RESERVA marks a turn time that has
// run out while more than that is left in the reserve.
const eng::Color URGENTE = eng::Color::hex("#ff5a5a");
const eng::Color RESERVA = eng::Color::hex("#ffb347");
const eng::Color MARROM = eng::Color::hex("#7a4a12");

// The longest time the clock shows, in seconds: a day.
constexpr double RELOGIO_MAX_S = 86400;

// A clock record as the HUD reads it: "resta" and each "reserva" held within
// 0 and RELOGIO_MAX_S, so that no server value overflows the whole seconds
// drawn from them; anything but an object is an empty record.
base::Json relogio_lido(const base::Json& d) {
    base::Json r = d.is_object() ? d : base::Json::object();
    // Clamps numbers and leaves other types untouched, so 90000 becomes 86400 and -3 becomes 0,
    // while a string in "reserva" stays and makes relogio() turn the clock off.
    auto prender = [](base::Json& v) {
        if (v.is_number()) v = std::clamp(v.get<double>(), 0.0, RELOGIO_MAX_S);
    };
    if (auto it = r.find("resta"); it != r.end()) prender(*it);
    if (auto it = r.find("reserva"); it != r.end() && it->is_array())
        for (auto& v : *it) prender(v);
    return r;
}

}  // namespace

// The clock.

void HudDuelo::relogio(const base::Json& d, int local) {
    if (!_construido) return;
    Partes& p = *_p;
    _rel = relogio_lido(d);
    // The moment the record arrived, on the HUD's own clock. desenhar_relogio() subtracts the time
    // since then, so the countdown runs smoothly between records without changing _rel.
    _rel_em = agora_hud(this);
    _rel_local = local;
    const base::Json* reserva = base::lista(_rel, "reserva");
    const int vez = int(base::inteiro(_rel, "vez", -1, -1, 1));
    // This is the precondition of desenhar_relogio(), which dereferences "reserva" and indexes it
    // by "vez" with no check of its own. A turn of -1, a missing list or one that does not hold
    // exactly two numbers leaves the clock hidden.
    _rel_ativo = (vez == 0 || vez == 1) && reserva && reserva->size() == 2 && base::numero((*reserva)[0]) &&
                 base::numero((*reserva)[1]);
    p.caixa_relogio->set_visible(_rel_ativo);
    if (_rel_ativo) {
        p.texto_vez->set_overrun(eng::Overrun::Ellipsis);
        p.texto_vez->set_h_size_flags(eng::Fill | eng::Expand);
        p.texto_vez->set_h_align(eng::TextAlign::Center);
    }
    // Frames are processed only while there is a clock to draw. The direct call below puts the new
    // time on screen at once instead of leaving the old text until the next frame.
    set_process(_rel_ativo);
    if (_rel_ativo) desenhar_relogio();
}

void HudDuelo::on_process(double) {
    if (_rel_ativo) desenhar_relogio();
}

// Call it only while _rel_ativo is true. It works out the time left from the record and its
// arrival time on each call, and writes nothing back to _rel, so skipped or uneven frames add no
// drift.
void HudDuelo::desenhar_relogio() {
    Partes& p = *_p;
    const base::Json& reservas = *base::lista(_rel, "reserva");
    const int vez = int(base::inteiro(_rel, "vez", 0, 0, 1));
    double resta = base::real(_rel, "resta", 0);
    double reserva = base::numero(reservas[size_t(vez)]).value_or(0);
    const bool corre = base::booleano(_rel, "corre", false);
    if (corre) {
        resta -= agora_hud(this) - _rel_em;
        // Time past the end of the turn comes out of the reserve: with 5 s of turn, 60 s of
        // reserve and 8 s elapsed, resta is -3, so the reserve drops to 57 and resta to 0. The
        // reserve stops at 0.
        if (resta < 0) {
            reserva = std::max(0.0, reserva + resta);
            resta = 0;
        }
    }
    const bool na_reserva = resta <= 0;
    // Rounded up, so 0.2 s still reads 0:01 and 0:00 appears only when nothing is left; 75 s reads
    // 1:15. The cap in relogio_lido() keeps the text at 1440:00 or less, well within buf.
    const int s = int(std::ceil(na_reserva ? reserva : resta));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    p.texto_relogio->set_text(buf);
    // Urgency is tested first and on the sum: 4 s of turn with 60 s of reserve stays white, while
    // 0 s with 8 s of reserve is URGENTE and not RESERVA.
    const eng::Color cor = resta + reserva <= 10 ? URGENTE : na_reserva ? RESERVA : eng::colors::white;
    // This runs every frame, so the font override is touched only when the colour changes.
    if (!(cor == _rel_cor)) {
        _rel_cor = cor;
        p.texto_relogio->add_color_override("font_color", cor);
    }
    p.ampulheta->set_self_modulate(cor);
    p.caixa_relogio->set_modulate(eng::colors::white.with_alpha(corre ? 1.0f : 0.6f));
    for (auto* ponto : p.pontos) ponto->hide();
    const int t = int(std::ceil(resta + reserva));
    // Ticks for the local player alone, once for each of the last five whole seconds while the
    // clock runs. At 4.2 s left t is 5; _rel_tique then silences the other frames of that second
    // until t becomes 4.
    if (vez == _rel_local && corre && t >= 1 && t <= 5 && t != _rel_tique) {
        Som::tocar("selecionar", -8);
        _rel_tique = t;
    }
}

// Confirmations.

eng::Control* HudDuelo::confirmacao(std::string_view nome, std::string_view titulo, std::string_view sub) {
    // Builds the veil, panel and texts but no buttons: callers add those with botao_modal(), which
    // finds the column by its name "Coluna". The name and the lookup in coluna_de() must change
    // together.
    eng::Control* modal = Estilo::modal(*_raiz, eng::Color{0, 0, 0, 0.6f});
    modal->set_name(std::string(nome));
    auto* centro = modal->add<eng::CenterContainer>();
    centro->fill_parent();
    centro->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* painel = centro->add<eng::PanelContainer>("Painel");
    painel->set_theme_type_variation("Painel");
    // At most 560 wide, with 48 kept free on narrow screens: a root 400 wide gives 352.
    painel->set_custom_minimum_size({std::min(560.0f, _raiz->size().x - 48), 0});
    auto* col = painel->add<eng::VBox>("Coluna");
    col->set_spacing(14);
    auto* t = col->add_child(Estilo::rotulo(titulo, 40));
    t->set_h_align(eng::TextAlign::Center);
    t->set_wrap(true);
    if (!sub.empty()) {
        auto* s = col->add_child(Estilo::rotulo(sub, 24, eng::colors::white, false));
        s->set_h_align(eng::TextAlign::Center);
        s->set_wrap(true);
    }
    return modal;
}

eng::VBox* coluna_de(eng::Control* modal) {
    return modal->find<eng::VBox>("Coluna");
}

// Adds a button that closes the modal and then runs `depois`; an empty `depois` just closes. The
// button is returned so that the opener can make it the target of _modal_voltar.
BotaoToque* HudDuelo::botao_modal(eng::Control* modal, std::string_view texto, std::string_view icone,
                                  std::string_view estilo, std::function<void()> depois) {
    auto* b = coluna_de(modal)->add_child(Estilo::botao(texto, icone, estilo, 84, 30));
    // A reference instead of a raw pointer, because the modal may already be gone when the press
    // arrives.
    eng::NodeRef<eng::Control> ref(*modal);
    b->pressed.connect([this, ref, depois = std::move(depois)] {
        // Cleared before `depois` runs, so a callback that opens another confirmation can set its
        // own back target without losing it here.
        _modal_voltar = {};
        if (auto* m = ref.get()) m->queue_free();
        if (depois) depois();
    });
    return b;
}

void HudDuelo::abrir_desistir() {
    Partes& p = *_p;
    // A second request while the resign modal is up does nothing, so two never stack.
    if (p.modal_desistir) return;
    eng::Control* m = confirmacao("Desistir", "partida.desistir_titulo", "partida.desistir_sub");
    p.modal_desistir = *m;
    _modal_voltar = *botao_modal(m, "partida.continuar_jogando", "play", "BotaoVerde", {});
    botao_modal(m, "partida.desistir", "flag", "BotaoVermelho", [this] { desistir.emit(); });
}

void HudDuelo::abrir_sair() {
    eng::Control* m = confirmacao("Sair", "partida.sair_titulo", "");
    _modal_voltar = *botao_modal(m, "partida.continuar", "play", "BotaoVerde", {});
    botao_modal(m, "partida.sair_menu", "home", "BotaoCinza", [this] { voltar_menu.emit(); });
}

void HudDuelo::fechar_modais() {
    if (!_construido) return;
    // Closes the resign confirmation only. The reference is emptied by hand so that
    // abrir_desistir() can open a new one right away, whenever queue_free() takes effect.
    if (auto* m = _p->modal_desistir.get()) {
        m->queue_free();
        _p->modal_desistir = {};
        _modal_voltar = {};
    }
}

void HudDuelo::confirmar_pular_tutorial(int cash, std::function<void()> pular) {
    if (!_construido) return;
    eng::Control* m = confirmacao("PularTutorial", "partida.pular_tut_titulo", "");
    // The prize row appears only for a positive amount; with 0 or less the modal shows just the
    // title and the buttons.
    if (cash > 0) {
        auto* row = coluna_de(m)->add<eng::HBox>("Premio");
        row->set_spacing(10);
        row->set_alignment(eng::Align::Center);
        row->add_child(hud::icone("coins", 34, OURO));
        auto* l = row->add_child(
            Estilo::rotulo(Textos::t("partida.pular_tut_sub", {{"n", cash}}), 24, eng::colors::white, false));
        // The text is already translated with the amount filled in, so it must not be looked up
        // again as a key.
        l->set_auto_translate(false);
        l->set_wrap(true);
        l->set_h_size_flags(eng::Fill | eng::Expand);
        l->set_v_size_flags(eng::ShrinkCenter);
    }
    _modal_voltar = *botao_modal(m, "partida.pular_tut_continuar", "play", "BotaoVerde", {});
    botao_modal(m, "partida.pular_tut_sim", "skip-forward", "BotaoCinza", std::move(pular));
}

// Guided cards.

void HudDuelo::aplicar_guia_cartas() {
    // Old pulses stop first, or a second call would leave two tweens scaling the same card. With
    // no guided cards this is all the method does.
    parar_pulsos();
    if (cartas_guiadas.empty()) return;
    for (auto& ref : _mao) {
        CartaUI* c = ref.get();
        if (!c) continue;
        const bool livre = std::find(cartas_guiadas.begin(), cartas_guiadas.end(), c->id) != cartas_guiadas.end();
        if (!livre) {
            // Darkens the colour but keeps the card's current alpha, so a faded card does not turn
            // opaque. Ignoring the mouse is what keeps the other cards from being picked.
            c->set_modulate({0.42f, 0.42f, 0.42f, c->modulate().a});
            c->set_mouse_filter(eng::MouseFilter::Ignore);
            continue;
        }
        hud::pivo_centro(*c);
        auto t = c->create_tween();
        // One cycle lasts 1.6 s: a rest of 0.9 s, then 0.35 s up to 1.07 and 0.35 s back to 1. The
        // tween is kept in _pulsos so that parar_pulsos() can end it.
        t->interval(0.9);
        hud::escala(*t, *c, {1.07f, 1.07f}, 0.35);
        t->trans(eng::Trans::Sine);
        hud::escala(*t, *c, {1, 1}, 0.35);
        t->trans(eng::Trans::Sine);
        t->loops(0);
        _pulsos.push_back(t);
    }
}

void HudDuelo::parar_pulsos() {
    for (auto& t : _pulsos)
        if (t) t->kill();
    _pulsos.clear();
}

// Guide panel.

void HudDuelo::guia(std::string_view texto, std::string_view icone, bool pular) {
    if (!_construido) return;
    Partes& p = *_p;
    if (!p.guia) {
        // An empty text never builds the panel; the first real text does, and later calls reuse
        // the same controls.
        if (texto.empty()) return;
        // Inserted at the message pill's index, so the guide takes the place just before it in the
        // base column.
        p.guia = p.base->insert<eng::PanelContainer>(size_t(p.pilula_msg->index()), "Guia");
        p.guia->set_theme_type_variation("PainelCreme");
        p.guia->set_mouse_filter(eng::MouseFilter::Ignore);
        p.guia->set_h_size_flags(eng::ShrinkCenter);
        auto* linha = p.guia->add<eng::HBox>();
        linha->set_spacing(12);
        linha->set_mouse_filter(eng::MouseFilter::Ignore);
        p.icone_guia = linha->add_child(hud::icone(icone, 56, MARROM));
        auto* col = linha->add<eng::VBox>();
        col->set_spacing(6);
        col->set_mouse_filter(eng::MouseFilter::Ignore);
        p.texto_guia = col->add<eng::Label>("", "Texto");
        p.texto_guia->set_theme_type_variation("CorpoEscuro");
        p.texto_guia->add_font_override("font", Estilo::fonte_corpo_forte());
        p.texto_guia->add_font_size_override("font_size", 29);
        p.texto_guia->set_wrap(true);
        // The root's width less 160, held between 200 and 520: 500 gives 340, 300 gives 200 and
        // 900 gives 520. It is computed once, when the panel is built.
        p.texto_guia->set_custom_minimum_size({std::min(520.0f, std::max(200.0f, _raiz->size().x - 160)), 0});
        p.botao_pular_guia = col->add_child(Estilo::botao("partida.pular", "", "BotaoCinza", 64, 24));
        p.botao_pular_guia->set_name("Pular");
        p.botao_pular_guia->set_custom_minimum_size({180, 64});
        p.botao_pular_guia->set_h_size_flags(eng::ShrinkEnd);
        p.botao_pular_guia->pressed.connect([this] { pular_tutorial.emit(); });
    }
    if (texto.empty()) {
        p.guia->hide();
        return;
    }
    p.texto_guia->set_text(texto);
    hud::pintar_icone(*p.icone_guia, icone, MARROM);
    p.botao_pular_guia->set_visible(pular);
    p.guia->show();
    // pop_guia is shared with guia_chamar(); the running tween is killed first so that two of them
    // never fight over the panel's scale.
    if (p.pop_guia) p.pop_guia->kill();
    hud::pivo_centro(*p.guia);
    p.guia->set_scale({0.9f, 0.9f});
    p.pop_guia = p.guia->create_tween();
    hud::escala(*p.pop_guia, *p.guia, {1, 1}, 0.3);
    p.pop_guia->trans(eng::Trans::Back).ease(eng::Ease::Out);
}

void HudDuelo::guia_chamar() {
    if (!_construido) return;
    Partes& p = *_p;
    if (!p.guia || !p.guia->is_visible()) return;
    if (p.pop_guia) p.pop_guia->kill();
    p.pop_guia = hud::pulsar(*p.guia, 1.06f, 0.08, 0.25, eng::Trans::Back, eng::Ease::Out);
}

// Learned toast.

eng::Task<> HudDuelo::aprendeu(std::string texto) {
    // `texto` is taken by value because the coroutine outlives the call that started it. The toast
    // starts transparent, since its size and position are not known until after the wait below.
    if (!_construido) co_return;
    auto* painel = _raiz->add<eng::PanelContainer>("Aprendeu");
    painel->set_theme_type_variation("PainelEscuro");
    painel->set_mouse_filter(eng::MouseFilter::Ignore);
    painel->set_modulate(eng::colors::white.with_alpha(0));
    auto* linha = painel->add<eng::HBox>();
    linha->set_spacing(12);
    linha->set_mouse_filter(eng::MouseFilter::Ignore);
    linha->add_child(hud::icone("check", 52, hud::VERDE_OK));
    auto* l = linha->add_child(Estilo::rotulo(texto, 30));
    l->set_wrap(true);
    l->set_custom_minimum_size({std::min(500.0f, std::max(160.0f, _raiz->size().x - 140)), 0});
    l->set_v_size_flags(eng::ShrinkCenter);
    eng::NodeRef<eng::Control> ref(*painel);

    // The order matters: wait a frame, bring the layout up to date, then read the size. The panel
    // may be freed meanwhile, so it is reached again through the reference.
    co_await eng::next_frame();
    hud::assentar(*this);
    eng::Control* vivo = ref.get();
    if (!vivo) co_return;
    const eng::Vec2 tela = _raiz->size();
    // Centred across and 38% of the way down: a panel 400 wide on a 720 by 1000 root goes to x
    // 160, y 380.
    vivo->set_position({(tela.x - vivo->size().x) / 2, tela.y * 0.38f});
    vivo->set_pivot(vivo->size() * 0.5f);
    vivo->set_scale({0.8f, 0.8f});
    Som::tocar("moeda");
    auto t = vivo->create_tween();
    hud::opacidade(*t, *vivo, 1.0f, 0.15);
    // The fade-in and the pop run together; the hold and the fade-out follow, so the toast lasts
    // about 2.8 s in all.
    t->parallel();
    hud::escala(*t, *vivo, {1, 1}, 0.35);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
    t->interval(2.2);
    hud::opacidade(*t, *vivo, 0.0f, 0.25);
    co_await *t;
    if (auto* q = ref.get()) q->queue_free();
}
