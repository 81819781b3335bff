/*
 * Runs the purchase of one locked class as a small state machine inside a single column. The
 * phases go from offer to confirmation to waiting, and from there to the celebration or back to
 * the offer with an error on top. Each phase empties the column and builds its own widgets, and
 * `_esperando` marks the one request in flight. The answer can come from Cash or from the
 * time-out; the first to arrive clears that mark, and a later one is ignored.
 */
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/animar_ui.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using Desbloqueio = FichaClasse::Desbloqueio;

// The button belongs to `pai`; the pointer returned serves only for naming and connecting it.
BotaoToque* botao(eng::Control& pai, std::string_view texto, std::string_view icone, std::string_view estilo) {
    auto* b = pai.add_child(Estilo::botao(texto, icone, estilo, 96, 28, 0.93f));
    b->set_h_size_flags(eng::Fill);
    b->set_icon_max_width(34);
    b->set_overrun(eng::Overrun::Ellipsis);
    return b;
}

eng::Label* texto(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor = eng::colors::white) {
    auto* l = pai.add_child(IconesPeca::texto(s, tamanho));
    l->set_h_size_flags(eng::Fill);
    l->set_h_align(eng::TextAlign::Center);
    l->add_color_override("font_color", cor);
    return l;
}

// The outermost control that holds `c`, where flying coins are drawn.
eng::Control& topo(eng::Control& c) {
    // A control without a parent is its own outermost one, so the result is always valid.
    eng::Control* t = &c;
    while (eng::Control* p = t->parent_control()) t = p;
    return *t;
}

// In global coordinates, so centres of controls in different branches can be compared. A rectangle
// at (100, 40) of size 88 by 88 gives (144, 84).
eng::Vec2 centro(const eng::Control& c) {
    eng::Rect r = c.global_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

// Builds no content yet: the offer appears on entering the tree, which gives the caller time to
// connect the signals. The pointers in `p` are borrowed from the sheet, which must live as long as
// this panel; a null one just skips its animation.
FichaClasse::Desbloqueio::Desbloqueio(char k_, FichaClasse::Partes p) : eng::VBox("Desbloqueio"), k(k_), partes(p) {
    set_spacing(10);
    set_h_size_flags(eng::Fill);
}

void Desbloqueio::on_entered_tree() {
    // Dropping the old connections first keeps a panel that enters the tree again from handling
    // each answer twice.
    conexoes_.clear();
    conexoes_ += Cash::ligar_desbloqueio(
        [this](const std::string& classe, bool ok, const std::string& msg) { resposta(classe, ok, msg); });
    conexoes_ += Cash::ligar_mudou([this] {
        // A wallet change, such as signing in or a new balance, redraws the offer. An open
        // confirmation also falls back to it, since its amounts may be out of date. Waiting and
        // celebration are left alone, as a redraw would wipe their content.
        if (!_esperando && fase_ != Fase::Festa && !Cash::liberada(k)) montar();
    });
    // Only an empty panel is built here, so coming back into the tree keeps what was showing.
    if (fase_ == Fase::Oferta && child_count() == 0) montar();
}

// Button handlers reach here deferred, so no button is freed inside its own press.
void Desbloqueio::limpar() {
    while (child_count() > 0) {
        Node* c = child(child_count() - 1);
        remove_child(*c);
    }
}

// Ends in one of three forms: signed out with a sign-in button, too little cash with a disabled
// button and the missing amount, or an active button that leads to the confirmation.
void Desbloqueio::montar() {
    limpar();
    fase_ = Fase::Oferta;
    const std::string nome = DadosDuelo::nome_classe(k);
    const int preco = Cash::preco(k);
    auto* precos = add<eng::HBox>("Precos");
    precos->set_spacing(18);
    precos->set_alignment(eng::Align::Center);
    precos->set_h_size_flags(eng::Fill);
    precos->add_child(IconesPeca::atributo("lock", Textos::t("regras.ficha_preco", {{"n", cash(preco)}}), COR_CASH, 26,
                                           COR_CASH, 24));
    if (!Cash::logado()) {
        texto(*this, Textos::t("regras.ficha_cash_conta", {{"p", nome}}), 22);
        auto* b = botao(*this, "comum.entrar_google", "google", "BotaoAzul");
        b->set_name("Entrar");
        b->pressed.connect([this] { pedir_conta.emit(); });
        return;
    }
    precos->add_child(IconesPeca::atributo("moeda", Textos::t("regras.ficha_saldo", {{"n", cash(Cash::saldo())}}),
                                           eng::colors::white, 26, eng::colors::white, 24));
    const int falta = Cash::falta(k);
    const std::string por = Textos::t("regras.ficha_desbloquear_por", {{"n", cash(preco)}});
    if (falta > 0) {
        texto(*this, Textos::n("regras.ficha_faltam", falta, {{"n", cash(falta)}}), 22, COR_FALTA);
        auto* b = botao(*this, por, "lock", "BotaoCinza");
        b->set_name("Desbloquear");
        b->set_disabled(true);
        texto(*this, "regras.ficha_ganhe_cash", 20, Estilo::COR_MUTED);
        return;
    }
    auto* b = botao(*this, por, "lock-open", "BotaoVerde");
    b->set_name("Desbloquear");
    // Deferred because confirmar empties the column and would otherwise free this button while its
    // own signal is still running.
    b->pressed.connect([this] { call_deferred([this] { confirmar(); }); });
    VisualCash::reflexo(*b, 2.2f, 0.4f, 0.5f);
    VisualCash::faiscas(*b, 2.0f);
    auto t = b->create_tween();
    animar_ui::tinta(*t, b, {1.18f, 1.18f, 1.1f, 1}, 0.5, true).trans(eng::Trans::Sine);
    animar_ui::tinta(*t, b, eng::colors::white, 0.5, true).trans(eng::Trans::Sine);
    t->loops(0);
}

void Desbloqueio::confirmar() {
    // A deferred press can arrive after the phase has moved on, so the state is tested again here
    // instead of relying on the button having been there.
    if (_esperando || fase_ == Fase::Festa) return;
    limpar();
    fase_ = Fase::Confirmacao;
    const int preco = Cash::preco(k);
    texto(*this, Textos::t("regras.ficha_confirmar", {{"p", DadosDuelo::nome_classe(k)}, {"n", cash(preco)}}), 26);
    // Shows what would be left: a balance of 500 and a price of 300 print 200.
    texto(*this, Textos::t("regras.ficha_saldo_depois", {{"n", cash(Cash::saldo() - preco)}}), 22, Estilo::COR_MUTED);
    auto* fila = add<eng::HBox>("Botoes");
    fila->set_spacing(10);
    fila->set_h_size_flags(eng::Fill);
    auto* nao = botao(*fila, "regras.cancelar", "x", "BotaoCinza");
    nao->set_name("Cancelar");
    nao->set_h_size_flags(eng::Fill | eng::Expand);
    nao->pressed.connect([this] { call_deferred([this] { montar(); }); });
    auto* sim = botao(*fila, "regras.desbloquear", "lock-open", "BotaoVerde");
    sim->set_name("Confirmar");
    sim->set_h_size_flags(eng::Fill | eng::Expand);
    sim->pressed.connect([this] { call_deferred([this] { pedir(); }); });
}

void Desbloqueio::pedir() {
    // Two quick presses can queue two calls. The second finds `_esperando` set and returns, so
    // only one request goes out.
    if (_esperando || fase_ == Fase::Festa) return;
    limpar();
    fase_ = Fase::Esperando;
    // Must be set before Cash::desbloquear is called, because resposta drops any answer that
    // arrives while this is false, even one given during that call.
    _esperando = true;
    texto(*this, "regras.ficha_desbloqueando", 24, COR_CASH);
    if (_prazo) _prazo->cancel();
    if (tree()) {
        auto prazo = tree()->create_timer(ESPERA_DESBLOQUEIO);
        _prazo = prazo;
        // The callback is stored in the timer, so a shared pointer captured there would make the
        // timer keep itself alive.
        std::weak_ptr<eng::TreeTimer> fraco = prazo;
        eng::NodeRef<eng::Control> eu(*this);
        prazo->timeout.connect([this, eu, fraco] {
            auto p = fraco.lock();
            // The order matters: `eu` is tested first, so no member is touched once the panel is
            // gone. Comparing with `_prazo` drops a timer left over from an earlier request. What
            // remains is treated as a refusal with the no-answer text.
            if (!eu || !_esperando || !p || p != _prazo || !is_inside_tree()) return;
            resposta(std::string(1, k), false, Textos::t("regras.ficha_sem_resposta"));
        });
    }
    Cash::desbloquear(k);
}

void Desbloqueio::resposta(const std::string& classe, bool ok, const std::string& msg) {
    // The class is compared because answers carry a class name and may concern another one. The
    // waiting mark lets through only the first answer to a request.
    if (classe != std::string(1, k) || !_esperando || !is_inside_tree()) return;
    _esperando = false;
    if (_prazo) _prazo->cancel();
    _prazo.reset();
    if (ok) {
        festa();
        return;
    }
    // The offer is rebuilt before the error is added, since montar clears the column and would
    // remove the message. The message is then moved to the top.
    montar();
    auto* erro = texto(*this, msg.empty() ? Textos::t("regras.ficha_nao_deu") : msg, 22, COR_FALTA);
    erro->set_name("Erro");
    erro->set_auto_translate(false);  // the server's own words, never a key
    move_child(*erro, 0);
    Som::tocar("negado");
}

void Desbloqueio::festa() {
    limpar();
    fase_ = Fase::Festa;
    Som::tocar("moeda");
    // The coins are drawn on the outermost control so that they can fly from this panel up to the
    // lock in the sheet. Both end points are taken as plain values now, before anything moves.
    eng::Control& camada = topo(*this);
    const eng::Vec2 de = centro(*this);
    const eng::Vec2 para = partes.cadeado ? centro(*partes.cadeado) : de;
    double dur = VisualCash::chuva(
        camada, de, para, 9,
        [](int i) {
            // Sounds on indices 0, 3, 6 and so on, so that the coins do not all play at once.
            if (i % 3 == 0) Som::tocar("moeda");
        },
        40.0f);
    eng::NodeRef<eng::Control> cam(camada);
    // The burst comes shortly before the rain ends: a duration of 1.5 seconds puts it at 1.2. The
    // window may be closed by then, hence the NodeRef.
    call_after(dur * 0.8, [cam, para] {
        if (cam) VisualCash::estouro(*cam.get(), para, 34, 1.2f);
    });

    if (eng::ImageRect* cad = partes.cadeado) {
        auto t = cad->create_tween();
        // The lock waits 0.6 seconds, opens, grows and turns green, then pauses until 1.15. From
        // there it rises 60 and fades over 0.4 seconds, ending at 1.55, the same moment the
        // portrait reaches its normal colours.
        t->interval(0.6);
        t->callback([cad] { cad->set_texture(Estilo::icone("lock-open")); });
        animar_ui::escala(*t, cad, 1.35f, 0.18).trans(eng::Trans::Back).ease(eng::Ease::Out);
        animar_ui::tinta(*t, cad, COR_LIBERADA, 0.12);
        t->interval(0.25);
        animar_ui::deslocar(*t, cad, {0, -60}, 0.4).trans(eng::Trans::Quad).ease(eng::Ease::In);
        t->parallel();
        animar_ui::tinta(*t, cad, COR_LIBERADA.with_alpha(0), 0.4);
    }
    if (eng::ImageRect* r = partes.retrato) {
        auto t = r->create_tween();
        t->interval(0.85);
        animar_ui::tinta(*t, r, {1.6f, 1.4f, 0.8f, 1}, 0.2);
        animar_ui::tinta(*t, r, eng::colors::white, 0.5);
    }
    if (eng::ImageRect* b = partes.brilho) {
        auto t = b->create_tween();
        t->interval(0.85);
        animar_ui::tinta(*t, b, {1.0f, 0.85f, 0.4f, 1}, 0.25);
        animar_ui::tinta(*t, b, eng::colors::white.with_alpha(0.85f), 0.6);
    }
    if (eng::PanelContainer* s = partes.situacao) {
        while (s->child_count() > 0) s->remove_child(*s->child(0));
        // The row is built anew and asks Cash again, so it changes from the price to the unlocked
        // text.
        s->add_child(situacao(k));
        animar_ui::centrar_pivo(s);
        auto t = s->create_tween();
        animar_ui::escala(*t, s, 1.15f, 0.12);
        animar_ui::escala(*t, s, 1.0f, 0.4).trans(eng::Trans::Elastic).ease(eng::Ease::Out);
    }

    auto* titulo = add_child(Estilo::rotulo("regras.ficha_classe_liberada", 40, COR_LIBERADA));
    titulo->set_name("Liberada");
    titulo->set_h_align(eng::TextAlign::Center);
    titulo->set_h_size_flags(eng::Fill);
    titulo->set_scale({0.4f, 0.4f});
    auto* linha = add<eng::HBox>("Saldo");
    linha->set_alignment(eng::Align::Center);
    linha->set_h_size_flags(eng::Fill);
    const int agora = Cash::saldo();
    // The balance is read as already paid, so the price is added back for the starting figure: 200
    // left after a price of 300 counts from 500 down to 200.
    const int antes = agora + Cash::preco(k);
    auto* saldo = linha->add_child(IconesPeca::atributo(
        "moeda", Textos::t("regras.ficha_saldo_cash", {{"n", cash(antes)}}), eng::colors::white, 30, COR_CASH, 28));
    // The row's last label is taken as the one holding the amount. If there is none, the counting
    // is left out and the rest still plays.
    eng::Label* numero = nullptr;
    for (size_t i = 0; i < saldo->child_count(); ++i)
        if (auto* l = dynamic_cast<eng::Label*>(saldo->child(i))) numero = l;
    auto t = titulo->create_tween();
    t->interval(0.35);
    // The pivot is set just before the growth, because the title has no laid-out size yet when it
    // is added.
    t->callback([titulo] { animar_ui::centrar_pivo(titulo); });
    animar_ui::escala(*t, titulo, 1.0f, 0.45).trans(eng::Trans::Back).ease(eng::Ease::Out);
    if (numero) {
        eng::NodeRef<eng::Label> n(*numero);
        // Runs beside the title's growth and lasts 0.9 seconds. The steps are fractions, so each
        // is rounded to a whole amount before it is formatted.
        t->parallel().method<float>(
            [n](float v) {
                if (n) n->set_text(Textos::t("regras.ficha_saldo_cash", {{"n", cash(std::lround(v))}}));
            },
            static_cast<float>(antes), static_cast<float>(agora), 0.9);
    }
    // Emitted last, so listeners find the panel complete and already in its final phase.
    liberou.emit(std::string(1, k));
}
