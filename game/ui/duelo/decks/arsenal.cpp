/*
 * Builds a screen of class and summoned cards under a balance button and a count line, and
 * repaints it when Cash or the language signals a change. The tree is built once, on first entry;
 * atualizar then writes the state through pointers kept from that build. Summoned cards are
 * finished when built and take no part in repainting. A tap opens a card's sheet in a window, of
 * which there is one at a time, and going back closes that window before the screen asks to leave.
 */
#include "game/ui/duelo/decks/arsenal.hpp"

#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/animar_ui.hpp"
#include "game/ui/duelo/decks/palco_escalado.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/cartao_tocavel.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace {

constexpr eng::Color COR_CONTA = eng::Color::rgba8(0xb9, 0xc8, 0xd6);

eng::GridContainer* grade(eng::VBox& pai, std::string nome) {
    auto* g = pai.add<eng::GridContainer>(3, std::move(nome));
    g->add_constant_override("h_separation", 8);
    g->add_constant_override("v_separation", 8);
    g->set_h_size_flags(eng::Fill);
    return g;
}

}  // namespace

Arsenal::Arsenal() : eng::Control("Arsenal") {
    add_to_group("voltar");
    set_layer(CAMADA);
}

// Can run more than once for the same object: the tree is built only the first time, and the old
// connections are dropped so that a signal does not repaint twice. Connecting before
// Cash::atualizar means a change it signals reaches this screen.
void Arsenal::on_entered_tree() {
    if (!montado_) montar();
    conexoes_.clear();
    conexoes_ += Cash::ligar_mudou([this] { atualizar(); });
    conexoes_ += Textos::aviso().mudou.connect([this] { atualizar(); });
    atualizar();
    Cash::atualizar();
}

void Arsenal::montar() {
    montado_ = true;
    fill_parent();
    set_theme(Estilo::tema());
    palco_ = add<PalcoEscalado>()->add<eng::Control>("Tela");
    palco_->set_mouse_filter(eng::MouseFilter::Ignore);
    FichaClasse::fundo(*palco_);

    auto* margem = palco_->add_child(MargemSegura::cheia({14, 22, 14, 0}));
    auto* col = margem->add<eng::VBox>("Coluna");
    col->set_spacing(10);

    auto* topo = col->add<eng::HBox>("Topo");
    topo->set_spacing(10);
    auto* volta = topo->add_child(Estilo::botao("", "chevron-left", "BotaoCinza", 72, 28));
    volta->set_name("Voltar");
    volta->set_custom_minimum_size({72, 72});
    volta->pressed.connect([this] { voltar.emit(); });
    auto* titulo = topo->add_child(Estilo::rotulo("regras.arsenal_titulo", 40, FichaClasse::COR_CASH));
    titulo->set_h_size_flags(eng::Fill | eng::Expand);
    titulo->set_v_size_flags(eng::ShrinkCenter);
    titulo->set_overrun(eng::Overrun::Ellipsis);
    _saldo = static_cast<BotaoToque*>(topo->add_child(VisualCash::selo(64, 30)));
    _saldo->set_name("Saldo");
    _saldo->set_v_size_flags(eng::ShrinkCenter);
    _saldo->pressed.connect([this] {
        if (!Cash::logado()) pedir_conta.emit();
    });

    _contagem = static_cast<eng::Label*>(col->add_child(IconesPeca::texto("", 22)));
    _contagem->set_name("Contagem");
    // atualizar writes text that is already translated and filled in, so the label must not treat
    // it as a key.
    _contagem->set_auto_translate(false);
    _contagem->set_h_align(eng::TextAlign::Center);
    _contagem->set_h_size_flags(eng::Fill);

    auto* rolagem = col->add<eng::ScrollArea>("Rolagem");
    rolagem->set_v_size_flags(eng::Fill | eng::Expand);
    auto* lista = rolagem->add<eng::VBox>("Lista");
    lista->set_spacing(10);
    auto* deck = grade(*lista, "GradeDeck");
    // The index runs on through both grids, so the summoned cards fade in after the class cards
    // instead of starting again from zero delay.
    int i = 0;
    for (char k : DadosDuelo::ORDEM_CLASSES) deck->add_child(cartao(k, i++, false));
    auto* inv_t = lista->add_child(Estilo::rotulo("regras.arsenal_invocados", 32, FichaClasse::COR_CASH));
    inv_t->set_h_align(eng::TextAlign::Center);
    auto* inv_d = lista->add_child(IconesPeca::texto("regras.arsenal_invocados_texto", 21));
    inv_d->set_h_align(eng::TextAlign::Center);
    inv_d->set_h_size_flags(eng::Fill);
    auto* inv = grade(*lista, "GradeInvocados");
    for (char k : INVOCADOS) inv->add_child(cartao(k, i++, true));
    lista->add<eng::Control>("Fim")->set_custom_minimum_size({0, 24});
}

// Builds one card and returns its panel for the caller to add to a grid. The plain pointers are
// taken first because the panel itself is moved out at the end. Only class cards enter _cartoes,
// which is how _pintar finds them later.
std::unique_ptr<eng::Control> Arsenal::cartao(char k, int indice, bool invocado) {
    auto carta = FichaClasse::cartao(k, IconesPeca::retrato(k, 120), {.raio = 12, .altura = 150, .sobra_brilho = 14});
    auto* painel = carta.painel.get();
    auto* col = carta.coluna;
    auto* palco = carta.palco;
    auto* brilho = carta.brilho;
    auto* ret = carta.retrato;
    ret->set_anchors(0.5f, 0, 0.5f, 0);
    // Anchored to the top centre, 60 to each side and from 4 to 124 down: a 120 by 120 box that
    // matches the portrait size asked for above.
    ret->set_offsets(-60, 4, 60, 124);
    auto* cad = carta.cadeado;
    cad->set_anchors(0.5f, 0, 0.5f, 0);
    cad->set_offsets(-26, 38, 26, 90);
    // The offsets make a 52 by 52 box, so this pivot is its centre; the lock's swing and growth in
    // _pintar turn around it.
    cad->set_pivot({26, 26});

    auto* sit = col->add<eng::CenterContainer>("Situacao");
    sit->set_custom_minimum_size({0, 40});
    sit->set_mouse_filter(eng::MouseFilter::Pass);

    if (invocado) {
        cad->hide();
        brilho->set_modulate({0.55f, 1.0f, 0.7f, 0.35f});
        const std::string_view id = DadosDuelo::carta_invoca(k);
        const Carta* c = DadosDuelo::carta(id);
        // The summoning card may not be found, in which case a general icon takes its place.
        sit->add_child(IconesPeca::atributo(c ? c->icone : "sparkles", DadosDuelo::nome_carta(id),
                                            eng::Color::hex("#c79bff"), 24, eng::Color::hex("#e6d8ff"), 20));
    } else {
        auto* custo = palco->add_child(
            FichaClasse::selo(IconesPeca::atributo_gema(std::to_string(DeckDuelo::custo({{k, 1}})), 24)));
        custo->set_name("Custo");
        custo->set_offsets(6, 6, 6, 6);
        _cartoes[k] = {.painel = painel, .ret = ret, .brilho = brilho, .cad = cad, .sit = sit};
    }

    // The panel must be transparent before the tween starts, because tinta takes its starting
    // colour from the first frame. Each card waits 0.03 s more than the one before: index 10
    // starts at 0.3 s and is fully visible at 0.5 s.
    painel->set_modulate(eng::colors::white.with_alpha(0));
    auto t = painel->create_tween();
    t->interval(0.03 * indice);
    animar_ui::tinta(*t, painel, eng::colors::white, 0.2);

    CartaoTocavel::ligar(*painel, [this, k](bool soltou, eng::Vec2 global) { _tocar_cartao(k, soltou, global); });
    // The move must be written out: a member of a local object is not moved implicitly on return,
    // and a unique_ptr cannot be copied.
    return std::move(carta.painel);
}

// Called for both press and release. The press only stores its position; the release counts as a
// tap if it ends less than TOQUE_MAX away in a straight line, so dragging the list opens nothing.
// Releases are also ignored while a window is open.
void Arsenal::_tocar_cartao(char k, bool soltou, eng::Vec2 global) {
    if (!soltou) {
        _toque_ini = global;
        return;
    }
    const eng::Vec2 d = global - _toque_ini;
    if (std::hypot(d.x, d.y) >= TOQUE_MAX || _janela) return;
    Som::tocar("clique");
    // Deferred so that the window is not built inside the touch callback of the card.
    call_deferred([this, k] { abrir_ficha(k); });
}

void Arsenal::atualizar() {
    // Before montar the pointers used below are not set, so an early call must do nothing.
    if (!montado_ || !is_inside_tree()) return;
    const bool logado = Cash::logado();
    const std::string texto = logado ? FichaClasse::cash(Cash::saldo()) : Textos::t("regras.arsenal_entrar");
    // The balance hops only when its text differs from the one shown before; the first fill, with
    // nothing to compare, stays still.
    if (texto != saldo_texto_ && !saldo_texto_.empty()) VisualCash::pulo(_saldo);
    saldo_texto_ = texto;
    _saldo->set_text(texto);
    VisualCash::selo_icone(*_saldo, logado ? eng::Texture{} : Estilo::icone("google"));

    int liberadas = 0, i = 0;
    for (char k : DadosDuelo::ORDEM_CLASSES) {
        if (Cash::liberada(k)) ++liberadas;
        _pintar(k, i++);
    }
    // Signed out, this count stays at zero and the line asks for an account. Signed in, classes
    // that can be unlocked now take priority over the plain total of unlocked ones.
    const int podem = logado ? Cash::podem_liberar() : 0;
    eng::Color cor = COR_CONTA;
    std::string linha;
    if (!logado) {
        linha = Textos::t("regras.arsenal_sem_conta");
    } else if (podem > 0) {
        linha = Textos::n("regras.arsenal_podem", podem);
        cor = FichaClasse::COR_CASH;
    } else {
        linha = Textos::t("regras.arsenal_liberadas",
                          {{"n", liberadas}, {"total", static_cast<int>(DadosDuelo::ORDEM_CLASSES.size())}});
    }
    _contagem->set_text(linha);
    _contagem->add_color_override("font_color", cor);
}

// Repaints one class card from the current account state. It runs on every update, so it must give
// the same result however often it is called.
void Arsenal::_pintar(char k, int i) {
    auto it = _cartoes.find(k);
    if (it == _cartoes.end()) return;
    Cartao& c = it->second;
    const bool livre = Cash::liberada(k);
    c.painel->set_theme_type_variation(livre ? "CartaOuro" : "Carta");
    c.ret->set_modulate(livre ? eng::colors::white : eng::Color{0.4f, 0.4f, 0.48f, 1});
    c.brilho->set_modulate(livre ? eng::Color{1.0f, 0.82f, 0.35f, 0.5f} : eng::Color{0.45f, 0.6f, 1.0f, 0.18f});
    c.cad->set_visible(!livre);

    // The previous effects go first, or each repaint would add another layer. Stopping the tween
    // halfway can leave the lock enlarged or tilted, hence the reset of scale and rotation below.
    if (c.fx_reflexo) c.fx_reflexo->queue_free();
    if (c.fx_faiscas) c.fx_faiscas->queue_free();
    if (c.fx_pulo) c.fx_pulo->kill();
    c.fx_reflexo = nullptr;
    c.fx_faiscas = nullptr;
    c.fx_pulo.reset();
    c.cad->set_scale({1, 1});
    c.cad->set_rotation(0);

    // Three looks follow: unlocked, locked but within reach, and locked without any effect. The
    // middle one needs a signed-in account with nothing missing from the price.
    const bool pode = !livre && Cash::logado() && Cash::falta(k) == 0;
    if (livre) {
        c.fx_reflexo = VisualCash::reflexo(*c.painel, 7.0f, static_cast<float>(i) * 0.41f, 0.22f);
    } else if (pode) {
        c.fx_reflexo = VisualCash::reflexo(*c.painel, 2.6f, static_cast<float>(i) * 0.23f, 0.5f);
        c.fx_faiscas = VisualCash::faiscas(*c.painel, 1.6f);
        auto t = c.cad->create_tween();
        // The wait is 0.9, 1.15 or 1.4 s depending on the index modulo 3, so neighbouring locks do
        // not jump together. The steps after it take 0.59 s and end at scale 1 and rotation 0, so
        // a new round starts from rest.
        t->interval(0.9 + (i % 3) * 0.25);
        animar_ui::escala(*t, c.cad, 1.22f, 0.14).trans(eng::Trans::Sine);
        animar_ui::rotacao(*t, c.cad, 0.18f, 0.06);
        animar_ui::rotacao(*t, c.cad, -0.18f, 0.08);
        animar_ui::rotacao(*t, c.cad, 0.0f, 0.06);
        animar_ui::escala(*t, c.cad, 1.0f, 0.25).trans(eng::Trans::Back).ease(eng::Ease::Out);
        t->loops(0);
        c.fx_pulo = t;
    }

    while (c.sit->child_count() > 0) c.sit->remove_child(*c.sit->child(0));
    // The slot has just been emptied, so it holds a single child: the unlocked mark or the price.
    if (livre)
        c.sit->add_child(IconesPeca::atributo("lock-open", "regras.liberada", FichaClasse::COR_LIBERADA, 24,
                                              FichaClasse::COR_LIBERADA, 20));
    else
        c.sit->add_child(FichaClasse::selo_preco(k, 24, 24));
}

// Closes any open window first, so a second sheet replaces the first one. The footer is shown only
// once something is put in it: the button, if this class has one, or the unlock block, which is
// left out for summoned pieces and classes already unlocked.
void Arsenal::abrir_ficha(char k) {
    _fechar_janela();
    auto j = FichaClasse::nova_janela(*palco_, DadosDuelo::nome_classe(k), true, [this] { _fechar_janela(); });
    _janela = j.janela;
    _rodape = j.rodape;
    FichaClasse::Partes partes = FichaClasse::preencher(*j.conteudo, k);
    if (auto b = FichaClasse::botao_ver_em_acao(k)) {
        b->pressed.connect([this, k] { ver_peca.emit(std::string(1, k)); });
        j.rodape->add_child(std::move(b));
        j.rodape->show();
    }
    if (!DadosDuelo::e_invocado(k) && !Cash::liberada(k)) {
        auto* d = j.rodape->add<FichaClasse::Desbloqueio>(k, partes);
        d->pedir_conta.connect([this] { pedir_conta.emit(); });
        // Unlocking repaints the cards behind the window, which stays open.
        d->liberou.connect([this](const std::string&) { atualizar(); });
        j.rodape->show();
    }
}

void Arsenal::_fechar_janela() {
    if (_janela) _janela->queue_free();
    // Cleared at once, so the tests of _janela see it closed without waiting for the queued
    // removal. The footer is part of the window and must be forgotten with it.
    _janela = nullptr;
    _rodape = nullptr;
}

// Reports the request as handled in both cases: with a window open it only closes that window, and
// the next call plays the click and asks to leave the screen.
bool Arsenal::tratar_voltar() {
    if (_janela) {
        _fechar_janela();
        return true;
    }
    Som::tocar("clique");
    voltar.emit();
    return true;
}
