/*
 * Builds the ranked screen's fixed frame once and redraws the changing parts whenever a ranked
 * payload arrives. Entering the tree builds the frame, subscribes to the network signals, draws
 * the data already held and then asks for fresh data, which comes back through renderizar. The
 * deck picker redraws separately, so switching decks leaves the body alone. RanqueUI::liberada
 * chooses between the locked and the open version and also decides what the main button says and
 * does. The frame must exist first: the drawing methods return early while their containers are
 * null.
 */
#include "game/ui/duelo/online/tela_ranqueada.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/comum/decks_online.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/online/escala_online.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "game/ui/duelo/online/ranque_cores.hpp"
#include "game/ui/duelo/online/ranque_fx.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada_partes.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

using namespace ranque_cores;
using namespace tela_ranqueada;

namespace tela_ranqueada {

// Deletion is deferred, so the old widgets stay children for a while; hiding them first keeps them
// from taking space beside the replacements added in the same call. The forward index is valid
// because nothing leaves the list during the loop. Internal children are kept.
void limpar(eng::Control& c) {
    for (size_t i = 0; i < c.child_count(); ++i)
        if (auto* k = dynamic_cast<eng::Control*>(c.child(i)); k && k->internal() == eng::Internal::No) {
            k->hide();
            k->queue_free();
        }
}

// Pass traduzir as true when s is a translation key, and false when it is finished text such as a
// deck name or a sentence from Textos::t.
eng::Label* texto(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool traduzir, bool titulo) {
    auto* l = pai.add_child(Estilo::rotulo(s, tamanho, cor, titulo, titulo ? -1 : 3));
    l->set_auto_translate(traduzir);
    l->set_mouse_filter(eng::MouseFilter::Ignore);
    return l;
}

eng::Label* quebra(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool traduzir) {
    auto* l = texto(pai, s, tamanho, cor, traduzir, false);
    l->set_wrap(true);
    l->set_h_align(eng::TextAlign::Center);
    // Wrapped text needs a width to break against, so the label takes all its parent offers.
    l->set_h_size_flags(eng::Fill | eng::Expand);
    return l;
}

eng::HBox* fila(eng::Control& pai, float espaco, eng::Align a) {
    auto* f = pai.add<eng::HBox>();
    f->set_spacing(espaco);
    f->set_alignment(a);
    f->set_mouse_filter(eng::MouseFilter::Ignore);
    return f;
}

eng::VBox* coluna(eng::Control& pai, float espaco) {
    auto* c = pai.add<eng::VBox>();
    c->set_spacing(espaco);
    c->set_mouse_filter(eng::MouseFilter::Ignore);
    return c;
}

eng::Control* icone(eng::Control& pai, std::string_view nome, float lado, eng::Color cor) {
    auto* i = pai.add_child(RanqueUI::icone_rect(nome, lado, cor));
    i->set_v_size_flags(eng::ShrinkCenter);
    return i;
}

int inteiro(const base::Json& d, std::string_view k, int padrao) {
    return int(base::inteiro(d, k, padrao, -1000000000, 1000000000));
}

// Missing and negative counts read as 0 and large ones stop at teto: with a teto of 3, 7 reads as
// 3. teto must not be negative, since std::clamp requires ordered bounds.
int contagem(const base::Json& d, std::string_view k, int teto) {
    return std::clamp(inteiro(d, k, 0), 0, teto);
}

}  // namespace tela_ranqueada

TelaRanqueada::TelaRanqueada() : eng::Control("TelaRanqueada") {}

eng::Control* TelaRanqueada::corpo() const {
    return _corpo;
}

// May be null when there is no network node, so the callers test it before use.
Rede* TelaRanqueada::_rede() const {
    return Rede::existente();
}

// Returns a copy that is an object in every case: without a network node, or with a payload of
// another type, it is empty and the readers fall back to their defaults.
base::Json TelaRanqueada::_dados() const {
    Rede* r = _rede();
    base::Json d = r ? r->ranque_dados : base::Json::object();
    return d.is_object() ? d : base::Json::object();
}

float TelaRanqueada::_altura_vista() const {
    const eng::Control* raiz = find<eng::Control>("Raiz", false);
    const float h = raiz ? raiz->size().y : 0;
    // Before layout the root has no height yet, so the design height stands in and sizes derived
    // from this are not zero.
    return h > 0 ? h : escala_online::ALTURA;
}

void TelaRanqueada::on_entered_tree() {
    // _corpo doubles as the mark that the screen is built; without this test, entering the tree
    // again would add a second frame and connect every signal twice.
    if (_corpo) return;
    _montar();
    if (Rede* r = _rede()) {
        conexoes_ += r->ranque.connect([this](const base::Json& d) {
            // An unchanged payload is ignored to avoid rebuilding the body, unless _conteudo_aba,
            // which each render resets, is still empty.
            if (d != _mostrado || !_conteudo_aba) renderizar(d);
        });
        // A change in the account's decks touches only the picker; the signal then tells listeners
        // that the deck in use may differ.
        conexoes_ += r->decks_conta.connect([this](const base::Json&) {
            _seletor_deck();
            deck_trocado.emit();
        });
        // The list is stored even while another tab is open and drawn only if "lenda" is showing.
        // _lendas_ok records that an answer came, which tells an empty list from one still
        // awaited.
        conexoes_ += r->lendas.connect([this](const base::Json& lista, const base::Json&) {
            _lendas = lista.is_array() ? lista : base::Json::array();
            _lendas_ok = true;
            if (_aba == "lenda") _atualizar_abas();
        });
    }
    // Draws what is already known so the screen is not blank while the request travels. The
    // handlers are connected before pedir_ranque, so they are in place when the answer arrives.
    renderizar(_dados());
    if (RanqueUI::liberada())
        if (Rede* r = _rede()) r->pedir_ranque();
    // A language change redraws the same data. The copy matters because renderizar assigns to
    // _mostrado, and its parameter would otherwise refer to the member being overwritten.
    conexoes_ += Textos::aviso().mudou.connect([this] { renderizar(base::Json(_mostrado)); });
}

void TelaRanqueada::on_process(double) {
    // The lights sit in a background layer and not inside the stages they belong to, so they have
    // to be moved to them each frame.
    if (_luzes) RanqueFX::seguir_luzes(*_luzes);
}

void TelaRanqueada::_montar() {
    fill_parent();
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Stop);
    Estilo::veu(*this, VEU.with_alpha(0), 0.95f, 0.2);
    auto* raiz = add<eng::Control>("Raiz");
    raiz->set_mouse_filter(eng::MouseFilter::Ignore);
    escala_online::encaixar(*raiz, parent_size());
    resized.connect([this, raiz] { escala_online::encaixar(*raiz, size()); });
    // Added before the margin container so that the lights are drawn behind the content.
    _luzes = raiz->add<eng::Control>("Luzes");
    _luzes->fill_parent();
    _luzes->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* margem = raiz->add_child(MargemSegura::cheia({30, 40, 30, 0}));
    auto* col = coluna(*margem, 10);
    col->set_name("Coluna");

    auto* topo = fila(*col, 12, eng::Align::Begin);
    topo->set_name("Topo");
    auto* voltar = topo->add_child(LobbyOnline::botao("", "chevron-left", "BotaoAzul", 84, 30));
    voltar->set_name("Voltar");
    voltar->set_custom_minimum_size({96, 84});
    voltar->pressed.connect([this] { fechar.emit(); });
    auto* titulo = texto(*topo, "online.ranq.titulo", 44, OURO, true, true);
    titulo->set_h_size_flags(eng::Fill | eng::Expand);
    titulo->set_v_size_flags(eng::ShrinkCenter);
    titulo->set_overrun(eng::Overrun::Ellipsis);
    PainelTeste::botao_no_topo(*topo, *this);

    _temporada = col->add<eng::CenterContainer>("Temporada");
    _temporada->set_mouse_filter(eng::MouseFilter::Ignore);
    _corpo = coluna(*col, 8);
    _corpo->set_name("Corpo");
    // The body alone expands vertically in this column, so it takes the spare height and pushes
    // the deck picker and the main button to the bottom.
    _corpo->set_v_size_flags(eng::Fill | eng::Expand);
    _deck = coluna(*col, 6);
    _deck->set_name("Deck");

    _principal = col->add_child(LobbyOnline::botao("online.ranq.procurar", "swords", "BotaoVerde", 100, 38));
    _principal->set_name("Principal");
    _principal->pressed.connect([this] { tocar_principal(); });
    // The effects are attached once, here, because renders change only this button's text and icon
    // and never recreate it.
    RanqueFX::halo_botao(*_principal, VERDE_HALO);
    RanqueFX::reflexo(*_principal, 0.32f, 3.4f);
}

// Reads the state again at the tap, with the same tests as _rotulo_principal, so the action
// matches the label. Locked leads to training; open with a blocked class asks for another deck and
// carries the notice; otherwise the search starts.
void TelaRanqueada::tocar_principal() {
    const bool livre = RanqueUI::liberada();
    const std::string bloq = DecksOnline::bloqueadas_de(DecksOnline::deck());
    if (livre && !bloq.empty())
        trocar_deck.emit(DecksOnline::aviso(bloq));
    else if (livre)
        procurar.emit();
    else
        treino.emit();
}

void TelaRanqueada::_rotulo_principal() {
    if (!_principal) return;
    if (!RanqueUI::liberada()) {
        _principal->set_text("online.ranq.jogar_ia");
        _principal->set_icon(Estilo::icone("bot"));
        return;
    }
    const bool bloq = !DecksOnline::bloqueadas_de(DecksOnline::deck()).empty();
    _principal->set_text(bloq ? "online.ranq.trocar_deck" : "online.ranq.procurar");
    _principal->set_icon(Estilo::icone(bloq ? "layers" : "swords"));
}

// Rebuilds everything under the body and the season line from d, keeping d for later comparisons
// and language changes. A payload that is not an object is stored as an empty one. The locked path
// stops after _bloqueada, and the open path goes on to the hero, the numbers and the tabs.
void TelaRanqueada::renderizar(const base::Json& d) {
    if (!_corpo) return;
    _mostrado = d.is_object() ? d : base::Json::object();
    ++_renders;
    _barra = {};
    _conteudo_aba = {};
    limpar(*_corpo);
    limpar(*_temporada);
    const bool livre = RanqueUI::liberada();
    _temporada->hide();
    if (livre) {
        // The field is tested first because operator[] on a missing key would insert a null into
        // _mostrado, and the comparison with the next payload would then fail.
        const std::string linha = RanqueUI::texto_temporada(base::campo(_mostrado, "temporada") ? _mostrado["temporada"]
                                                                                                : base::Json::object());
        if (!linha.empty()) {
            auto* p = _temporada->add_child(RanqueFX::pilula(linha, AZUL, 24, "calendar-clock"));
            // The line is already a finished sentence, so the label must not treat it as a
            // translation key.
            if (auto* l = p->find<eng::Label>("Texto")) l->set_auto_translate(false);
            _temporada->show();
        }
    }
    _seletor_deck();
    _bloqueada_mostrada = !livre;
    if (!livre) {
        _bloqueada();
        // Set only after the pieces are built, on both paths, so the flag is still false while the
        // first render runs.
        _estreou = true;
        return;
    }
    _rotulo_principal();
    // The notice goes in ahead of the hero, so it tops the body, and appears only while seconds
    // remain.
    if (const int64_t b = base::inteiro(_mostrado, "bloqueio", 0); b > 0) _aviso_bloqueio(b);
    _heroi(_mostrado);
    _numeros(_mostrado);
    _abas(_mostrado);
    _estreou = true;
}

// Rebuilds the whole picker, and refreshes the main button at both exits because a different deck
// can add or remove a blocked class.
void TelaRanqueada::_seletor_deck() {
    if (!_deck) return;
    limpar(*_deck);
    if (!RanqueUI::liberada()) {
        _deck->hide();
        _rotulo_principal();
        return;
    }
    _deck->show();
    const std::vector<int> validos = DecksOnline::validos();
    const int ativo = DecksOnline::slot_ativo();
    const Contagem deck = DecksOnline::deck();
    // Stays -1 when the active slot is not among the valid ones; the picker then shows the
    // balanced deck's name, and the position reads 0 if there are several slots.
    int lugar = -1;
    for (size_t i = 0; i < validos.size(); ++i)
        if (validos[i] == ativo) lugar = int(i);
    const bool varios = validos.size() > 1;

    auto* painel = _deck->add_child(RanqueFX::painel(AZUL, 0.08f, 22, 2));
    auto* f = fila(*painel, 10, eng::Align::Center);
    const auto seta = [&](std::string_view ic, int passo) {
        auto* b = f->add_child(LobbyOnline::botao("", ic, "BotaoAzul", 72, 26));
        b->set_name(passo < 0 ? "DeckAnterior" : "DeckProximo");
        b->set_custom_minimum_size({72, 72});
        b->set_v_size_flags(eng::ShrinkCenter);
        // Deferred because _mudar_slot rebuilds the picker and discards the very button that is
        // still emitting this signal.
        b->pressed.connect([this, passo] { call_deferred([this, passo] { _mudar_slot(passo); }); });
    };
    if (varios) seta("chevron-left", -1);
    auto* col = coluna(*f, 6);
    col->set_h_size_flags(eng::Fill | eng::Expand);
    auto* l1 = fila(*col, 8, eng::Align::Center);
    icone(*l1, "layers", 30, OURO);
    auto* nome = texto(*l1, lugar >= 0 ? DecksOnline::nome_slot(ativo) : Textos::t("online.ranq.deck_equilibrado"), 26,
                       eng::colors::white, false, true);
    nome->set_name("NomeDeck");
    nome->set_overrun(eng::Overrun::Ellipsis);
    // With no minimum width the name can shrink to an ellipsis, so a long one does not widen the
    // row.
    nome->set_custom_minimum_size({0, 0});
    nome->set_h_size_flags(eng::Fill | eng::Expand);
    nome->set_v_size_flags(eng::ShrinkCenter);
    auto* n = texto(*l1,
                    varios ? Textos::t("online.ranq.salvos_de", {{"n", lugar + 1}, {"total", int(validos.size())}})
                           : Textos::t("online.ranq.salve_ate", {{"n", DecksOnline::SLOTS}}),
                    20, Estilo::COR_MUTED, false, false);
    n->set_name("SlotsDeck");
    n->set_v_size_flags(eng::ShrinkCenter);
    auto* l2 = fila(*col, 4, eng::Align::Center);
    l2->set_name("Retratos");
    // Portraits are smaller when the two arrows share the row's width.
    const float lado = varios ? 52 : 60;
    for (char k : DeckDuelo::para_lista(deck)) {
        auto* r = l2->add<eng::ImageRect>(IconesPeca::textura_retrato(k), std::string("Retrato_") + k);
        r->set_custom_minimum_size({lado, lado});
        r->set_stretch(eng::Stretch::KeepAspectCentered);
        r->set_mouse_filter(eng::MouseFilter::Ignore);
        DecksOnline::marcar(*r, k);
    }
    if (!DecksOnline::bloqueadas_de(deck).empty()) {
        auto* b = quebra(*col, "online.ranq.classe_bloqueada", 20, eng::Color::rgba8(0xff, 0x9a, 0x9a), true);
        b->set_name("ClasseBloqueada");
    }
    // Children are laid out in the order they are added, so this arrow has to wait until the
    // middle column exists.
    if (varios) seta("chevron-right", +1);
    _rotulo_principal();
}

void TelaRanqueada::_mudar_slot(int passo) {
    const std::vector<int> validos = DecksOnline::validos();
    if (validos.empty()) return;
    const int ativo = DecksOnline::slot_ativo();
    int p = -1;
    for (size_t i = 0; i < validos.size(); ++i)
        if (validos[i] == ativo) p = int(i);
    const int n = int(validos.size());
    // Wraps in both directions. The extra n is needed because % keeps the sign in C++: with n = 3,
    // p = 0 and passo = -1, -1 % 3 is -1, and (-1 + 3) % 3 gives 2, the last slot. When the active
    // slot is not in the list, p is -1 and a step forward lands on the first.
    const int alvo = validos[size_t(((p + passo) % n + n) % n)];
    // A refused choice leaves the picker as it is and emits nothing.
    if (!DecksOnline::escolher_slot(alvo)) return;
    _seletor_deck();
    deck_trocado.emit();
}

// Rounds up at both steps so the wait is not understated: 61 s gives 2 minutes, and 3601 s gives
// 61 minutes, shown as (61 + 59) / 60 = 2 hours. Zero or negative seconds still read as 1 minute.
std::string TelaRanqueada::tempo_bloqueio(int64_t s) {
    const int64_t m = std::max<int64_t>(1, (s + 59) / 60);
    const std::string quando =
        m < 60 ? Textos::t("online.ranq.minutos", {{"n", m}}) : Textos::t("online.ranq.horas", {{"h", (m + 59) / 60}});
    return Textos::t("online.ranq.fila_fechada", {{"quando", quando}});
}

// v as a share of p, with a dash when p is zero or negative, which also avoids dividing by zero.
// Starting from 100.0 keeps the sum in floating point. The cast truncates, so half is added away
// from zero first: 2 of 3 is 66.67, then 67.17, shown as 67%.
std::string TelaRanqueada::porcento(int v, int p) {
    if (p <= 0) return "-";
    const double x = 100.0 * v / p;
    return std::to_string(int64_t(x < 0 ? x - 0.5 : x + 0.5)) + "%";
}
