/*
 * Builds the tester panel and the button that opens it, and turns taps into "teste" messages for
 * the server. Requests leave through mandar, and answers come back on the ranque and pontos
 * signals of Rede, which _resposta joins into one status line. The tier, division and LP choices
 * stay in the panel until the apply button sends them together. The match against the computer
 * runs as a coroutine over a NavegadorTeste, and its result returns through the hook that
 * configurar installs. Both configurar and navegador have to be set beforehand: without them the
 * local lock is not saved and the match button does nothing.
 */
#include "game/ui/duelo/online/painel_teste.hpp"

#include "base/config.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/comum/decks_online.hpp"
#include "game/comum/fachadas_partida.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/online/escala_online.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace {

// The options store that travar writes to, set by configurar and not owned here. While it is null,
// travar skips the saving.
base::Armazem* usuario = nullptr;
// Gives status() something that outlives the call to refer to while the label does not exist yet.
const std::string VAZIO;

// Lives inside the tester button: shows it exactly for a tester's payload.
class VigiaTeste : public eng::Node {
public:
    explicit VigiaTeste(BotaoToque& b) : eng::Node("VigiaTeste"), botao_(b) {}

protected:
    // ligado_ is set only once a Rede was found, so a button that entered the tree too early tries
    // again on its next entry, while one that is already connected does not connect twice.
    void on_enter_tree() override {
        Rede* r = Rede::existente();
        if (!r || ligado_) return;
        ligado_ = true;
        conexoes_ += r->ranque.connect([this](const base::Json& d) { aplicar(d); });
        // The payload already held decides the visibility at once, without waiting for the next
        // signal.
        aplicar(r->ranque_dados);
        const base::Json d = r->ranque_dados;
        // Asks the server when the held payload is missing or empty, and also whenever
        // RanqueUI::liberada() is false, even if a filled payload is there.
        if (!d.is_object() || d.empty() || !RanqueUI::liberada()) r->pedir_ranque();
    }

private:
    // A payload without the "teste" field counts as false, so the button hides again if a later
    // payload drops the mark.
    void aplicar(const base::Json& d) { botao_.set_visible(base::booleano(d, "teste", false)); }
    BotaoToque& botao_;
    base::ScopedConnections conexoes_;
    bool ligado_ = false;
};

eng::GridContainer* grade(eng::Control& pai, int colunas) {
    auto* g = pai.add<eng::GridContainer>(colunas);
    g->set_columns(colunas);
    g->add_constant_override("h_separation", 10);
    g->add_constant_override("v_separation", 10);
    return g;
}

void titulo_secao(eng::Control& pai, std::string_view chave) {
    auto* l = pai.add_child(Estilo::rotulo(chave, 30, RanqueUI::OURO));
    l->set_mouse_filter(eng::MouseFilter::Ignore);
}

}  // namespace

PainelTeste::PainelTeste() : eng::Control("PainelTeste") {}

// The store and the result hook go together: passing null forgets the store and also removes the
// hook, so finished matches are no longer reported from here.
void PainelTeste::configurar(base::Armazem* u) {
    usuario = u;
    FachadasPartida::atuais().mandar_resultado =
        u ? std::function<void(int, std::string_view, int)>(&PainelTeste::mandar_resultado) : nullptr;
}

Rede* PainelTeste::_rede() const {
    return Rede::existente();
}

// The button starts hidden, and the VigiaTeste placed inside it is what reveals it. It has no
// text, so the fixed minimum size keeps the touch area wide enough.
BotaoToque* PainelTeste::botao_no_topo(eng::Control& barra, eng::Control& tela) {
    auto* b = barra.add_child(LobbyOnline::botao("", "bug", "BotaoRoxo", 84, 30));
    b->set_name("BotaoTeste");
    b->set_custom_minimum_size({96, 84});
    b->hide();
    b->add<VigiaTeste>(*b);
    // Holds the screen by NodeRef, so a press after the screen was freed finds an empty reference
    // and opens nothing.
    b->pressed.connect([t = eng::NodeRef<eng::Control>(tela)] {
        if (t) t->add<PainelTeste>();
    });
    return b;
}

// The keys of extra are copied last, so an extra holding "t" or "acao" would replace the message's
// own. An extra that is not an object is ignored, and without a Rede the message is dropped
// silently.
void PainelTeste::mandar(const eng::Node&, std::string_view acao, const base::Json& extra) {
    base::Json m = {{"t", "teste"}, {"acao", acao}};
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    if (Rede* r = Rede::existente()) r->_mandar(m);
}

void PainelTeste::mandar_resultado(int resultado, std::string_view deck, int bioma) {
    eng::SceneTree* t = eng::SceneTree::current();
    if (!t) return;
    // Turns the match's outcome code into the tester's score: 0 becomes 1.0, 1 becomes 0.0 and
    // anything else counts as a draw, 0.5.
    const double r = resultado == 0 ? 1.0 : resultado == 1 ? 0.0 : 0.5;
    std::string nome;
    // An index outside 0 to NBIOMAS - 1 leaves the name empty, and the result is still sent.
    if (bioma >= 0 && bioma < DadosDuelo::NBIOMAS) nome = std::string(DadosDuelo::bioma(bioma).nome);
    mandar(t->root(), "resultado", {{"r", r}, {"deck", std::string(deck)}, {"bioma", nome}});
}

// Below tier 6 the position counts three divisions per tier: tier 3 with division step 2 gives 3 *
// 3 + 2 = 11, and the LP goes unchanged. From tier 6 up the division is ignored, the position is
// POS_MESTRE and the LP is multiplied by 6, so 95 becomes 570. Tiers 6 and 7 differ only in
// "lenda".
base::Json PainelTeste::campos_elo(int elo, int div, int lp) {
    const bool alto = elo >= 6;
    return {{"pos", alto ? RanqueUI::POS_MESTRE : elo * 3 + div}, {"lp", alto ? lp * 6 : lp}, {"lenda", elo == 7}};
}

// The first run comes from the lobby and shows the versus screen; a replay finds no lobby, since
// it was let go, and goes straight to building the match. The coroutine keeps a reference to nav
// across its wait, so the handle must outlive it.
eng::Task<> PainelTeste::jogar_bot(NavegadorTeste& nav) {
    if (LobbyOnline* lobby = nav.lobby()) {
        Rede* r = Rede::existente();
        const base::Json d = r ? r->ranque_dados : base::Json::object();
        const base::Json elo = {{"nome", RanqueUI::nome(d)},
                                {"elo", base::inteiro(d, "elo", 0)},
                                {"classif", base::inteiro(d, "classif", RanqueUI::CLASSIF)}};
        // Index 0 of each list is the tester, in line with "voce". The computer has no rank of its
        // own, so the same elo object fills both sides.
        const base::Json vs = {{"voce", 0},
                               {"nicks", {r ? r->nick : std::string(), Textos::t(BOT)}},
                               {"avatares", {"", ""}},
                               {"ranq", true},
                               {"elos", {elo, elo}}};
        co_await lobby->mostrar_vs(vs);
        // The lobby is what draws the versus screen, so it can be let go only after that wait has
        // ended.
        nav.largar_lobby();
    }
    // The match must be built before hud() is asked for, because building is what makes the fresh
    // HUD whose signals are connected below.
    if (!nav.montar_partida()) co_return;
    HudDuelo* hud = nav.hud();
    if (!hud) co_return;
    NavegadorTeste* n = &nav;
    // A replay spawns a new run over the same handle, which builds another HUD and connects that
    // one in turn. The lambda keeps a plain pointer, so the handle has to live as long as the HUD
    // can emit.
    hud->jogar_de_novo.connect([n] { eng::spawn(jogar_bot(*n)); });
    hud->voltar_menu.connect([n] { n->abrir_menu(); });
    nav.iniciar_partida(DecksOnline::lista());
}

// The panel may enter the tree more than once, and the flag keeps it from building its controls
// and connecting twice. Building comes first so that the status label exists when an answer
// arrives.
void PainelTeste::on_entered_tree() {
    if (_montado) return;
    _montado = true;
    _montar();
    if (Rede* r = _rede()) {
        conexoes_ += r->ranque.connect([this](const base::Json& d) { _resposta(d); });
        conexoes_ += r->pontos.connect([this](const base::Json& d) { _resposta(d); });
    }
}

const std::string& PainelTeste::status() const {
    return _linha ? _linha->text() : VAZIO;
}

void PainelTeste::_status(std::string_view s) {
    if (_linha) _linha->set_text(s);
}

// A "pontos" message only stores its text; the next payload with a "teste_msg" shows both and
// clears it. With the message "Done" and the event "+20" the line reads "Done. +20". Payloads
// without "teste_msg" leave both the line and the stored event alone.
void PainelTeste::_resposta(const base::Json& d) {
    if (base::texto(d, "t") == "pontos") {
        _evento = RanqueUI::texto_evento(d);
        return;
    }
    const std::string msg = base::texto(d, "teste_msg");
    if (msg.empty()) return;
    _status(_evento.empty() ? msg : msg + ". " + _evento);
    _evento.clear();
}

BotaoToque* PainelTeste::_botao_acao(eng::Control& pai, std::string_view texto, std::string_view icone,
                                     std::string_view estilo, std::string_view acao, base::Json extra,
                                     bool com_status) {
    auto* b = pai.add_child(LobbyOnline::botao(texto, icone, estilo, 84, 24));
    b->set_name(std::string(texto));
    b->set_h_size_flags(eng::Fill | eng::Expand);
    b->set_overrun(eng::Overrun::Ellipsis);
    // The action and its fields are copied into the lambda, since the arguments are gone by the
    // time of the tap. The "..." stays on the line until _resposta replaces it.
    b->pressed.connect([this, a = std::string(acao), extra, com_status] {
        if (com_status) _status("...");
        mandar(*this, a, extra);
    });
    return b;
}

void PainelTeste::_montar() {
    fill_parent();
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Stop);
    Estilo::veu(*this, eng::Color{0.05f, 0.02f, 0.1f, 0}, 1.0f, 0.15);
    auto* raiz = add<eng::Control>("Raiz");
    raiz->set_mouse_filter(eng::MouseFilter::Ignore);
    escala_online::encaixar(*raiz, parent_size());
    // The scaled root does not follow the panel by itself, so it is fitted again on each resize.
    resized.connect([this, raiz] { escala_online::encaixar(*raiz, size()); });
    auto* margem = raiz->add_child(MargemSegura::cheia({30, 40, 30, 0}));
    auto* col = margem->add<eng::VBox>();
    col->set_spacing(12);
    auto* topo = col->add<eng::HBox>();
    topo->set_spacing(12);
    auto* fechar = topo->add_child(LobbyOnline::botao("", "x", "BotaoAzul", 84, 30));
    fechar->set_name("Fechar");
    fechar->set_custom_minimum_size({96, 84});
    fechar->pressed.connect([this] { queue_free(); });
    auto* t = topo->add_child(Estilo::rotulo("online.teste.titulo", 40, ROXO));
    t->set_v_size_flags(eng::ShrinkCenter);
    auto* aviso = col->add_child(Estilo::rotulo("online.teste.aviso", 20, Estilo::COR_MUTED, false, 3));
    aviso->set_wrap(true);
    _linha = col->add_child(Estilo::rotulo("", 22, RanqueUI::VERDE, false, 3));
    _linha->set_name("Status");
    // The line receives finished text, either translated before or sent by the server, which must
    // not be looked up as a translation key.
    _linha->set_auto_translate(false);
    _linha->set_wrap(true);
    _linha->set_h_align(eng::TextAlign::Center);

    auto* area = col->add<eng::ScrollArea>();
    area->set_v_size_flags(eng::Fill | eng::Expand);
    area->set_clip_children(true);
    auto* s = area->add<eng::VBox>();
    s->set_spacing(12);
    s->set_h_size_flags(eng::Fill | eng::Expand);

    titulo_secao(*s, "online.teste.partida");
    auto* bot = s->add_child(LobbyOnline::botao("online.teste.ranq_bot", "bot", "BotaoVerde", 96, 28));
    bot->set_name("JogarBot");
    bot->pressed.connect([this] {
        // With no navigator function set, or when it returns no handle, the tap does nothing.
        if (!navegador) return;
        std::unique_ptr<NavegadorTeste> nav = navegador(*this);
        if (!nav) return;
        // The road outlives this panel, and a replay starts it again with the
        // same handle: handles stay for the run (one per tap, a few bytes).
        static std::vector<std::unique_ptr<NavegadorTeste>> vivos;
        // The handle is stored before the coroutine starts. The coroutine refers to the object
        // behind the pointer, which stays put even when the vector grows and moves its pointers.
        vivos.push_back(std::move(nav));
        eng::spawn(jogar_bot(*vivos.back()));
    });
    auto* g1 = grade(*s, 2);
    // These three send the score itself, 1, 0 or 0.5, on the same scale as mandar_resultado but
    // with no deck or biome.
    _botao_acao(*g1, "online.teste.ganhar", "trophy", "BotaoVerde", "resultado", {{"r", 1}});
    _botao_acao(*g1, "online.teste.perder", "skull", "BotaoVermelho", "resultado", {{"r", 0}});
    _botao_acao(*g1, "online.teste.empatar", "scale", "BotaoCinza", "resultado", {{"r", 0.5}});
    _botao_acao(*g1, "online.teste.serie", "flag", "Botao", "serie", base::Json::object());

    titulo_secao(*s, "online.teste.elo");
    auto* g2 = grade(*s, 4);
    // The index i picks the name and the emblem and is also the tier value sent, so the order of
    // RanqueUI::ELOS has to match the tier numbers.
    for (int i = 0; i < 8; ++i) {
        auto* b = g2->add_child(
            LobbyOnline::botao("online.elo." + std::string(RanqueUI::ELOS[size_t(i)]), "", "BotaoCinza", 96, 20));
        b->set_icon(RanqueUI::emblema(i));
        b->set_icon_max_width(46);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_overrun(eng::Overrun::Ellipsis);
        b->pressed.connect([this, i] { escolher("elo", i); });
        _escolhas["elo"].emplace_back(b, i);
    }
    auto* divs = s->add<eng::HBox>();
    divs->set_spacing(10);
    for (int d = 0; d < 3; ++d) {
        auto* b = divs->add_child(LobbyOnline::botao(RanqueUI::DIVISOES[size_t(d)], "", "BotaoCinza", 80, 26));
        b->set_auto_translate(false);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->pressed.connect([this, d] { escolher("div", d); });
        _escolhas["div"].emplace_back(b, d);
    }
    auto* lps = s->add<eng::HBox>();
    lps->set_spacing(10);
    // The LP is sent as shown below tier 6; from there on campos_elo turns 0, 50 and 95 into 0,
    // 300 and 570.
    for (int v : {0, 50, 95}) {
        auto* b = lps->add_child(LobbyOnline::botao(Textos::t("online.ranq.lp", {{"n", v}}), "", "BotaoCinza", 80, 26));
        b->set_auto_translate(false);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->pressed.connect([this, v] { escolher("lp", v); });
        _escolhas["lp"].emplace_back(b, v);
    }
    auto* aplicar = s->add_child(LobbyOnline::botao("online.teste.aplicar_elo", "award", "Botao", 90, 28));
    aplicar->set_name("AplicarElo");
    // The choices are read at the moment of the tap, so the message carries the last ones picked.
    aplicar->pressed.connect([this] { mandar(*this, "elo", campos_elo(_elo, _div, _lp)); });
    // Runs after the three groups are filled, so the starting choice of tier 3, division step 2
    // and 95 LP is already highlighted.
    _pintar();

    titulo_secao(*s, "online.teste.conta");
    auto* g3 = grade(*s, 2);
    _botao_acao(*g3, "online.teste.zerar_ranq", "rotate-ccw", "BotaoVermelho", "zerar", base::Json::object());
    _botao_acao(*g3, "online.teste.falta_1_classif", "hash", "BotaoAzul", "classif", {{"falta", 1}});
    _botao_acao(*g3, "online.teste.abandono", "door-open", "BotaoCinza", "abandono", base::Json::object());
    _botao_acao(*g3, "online.teste.liberar_fila", "lock-open", "BotaoAzul", "desbloquear", base::Json::object());

    titulo_secao(*s, "online.teste.cash");
    auto* g4 = grade(*s, 2);
    _botao_acao(*g4, "online.teste.cash_mil", "coins", "BotaoVerde", "cash_mil", base::Json::object());
    _botao_acao(*g4, "online.teste.cash_zerar", "lock", "BotaoVermelho", "cash_zerar", base::Json::object());
    _botao_acao(*g4, "online.teste.virar_dia", "calendar-clock", "BotaoAzul", "cash_dia", base::Json::object());

    titulo_secao(*s, "online.teste.temporada");
    _botao_acao(*s, "online.teste.virar_temporada", "calendar-clock", "BotaoRoxo", "temporada", base::Json::object(),
                false);

    titulo_secao(*s, "online.teste.aparelho");
    auto* ap = s->add<eng::HBox>();
    ap->set_spacing(10);
    auto* lib = ap->add_child(LobbyOnline::botao("online.teste.liberar_ranq", "lock-open", "BotaoCinza", 84, 24));
    lib->set_name("LiberarRanq");
    lib->set_h_size_flags(eng::Fill | eng::Expand);
    lib->pressed.connect([this] { travar(RanqueUI::VITORIAS_LIBERA); });
    auto* tr = ap->add_child(LobbyOnline::botao("online.teste.travar_ranq", "lock", "BotaoCinza", 84, 24));
    tr->set_name("TravarRanq");
    tr->set_h_size_flags(eng::Fill | eng::Expand);
    tr->pressed.connect([this] { travar(0); });
}

void PainelTeste::escolher(std::string_view grupo, int valor) {
    if (grupo == "elo") _elo = valor;
    if (grupo == "div") _div = valor;
    if (grupo == "lp") _lp = valor;
    _pintar();
}

// From tier 6 up the division buttons are disabled, because campos_elo leaves the division out
// there. The value of _div is kept, so going back to a lower tier brings the earlier division
// back.
void PainelTeste::_pintar() {
    for (auto& [grupo, botoes] : _escolhas) {
        const int atual = grupo == "elo" ? _elo : grupo == "div" ? _div : _lp;
        for (auto& [b, v] : botoes) {
            b->set_theme_type_variation(v == atual ? "Botao" : "BotaoCinza");
            if (grupo == "div") b->set_disabled(_elo >= 6);
        }
    }
}

// Unlocking also marks the tutorial as seen, while locking writes only the win count and leaves
// that mark as it was. The options are written before the ranked data is asked for again.
void PainelTeste::travar(int vitorias) {
    if (usuario) {
        base::editar_config(*usuario, RanqueUI::OPCOES, [vitorias](base::Config& c) {
            c.definir("ranqueada", "vitorias_ia", vitorias);
            if (vitorias > 0) c.definir("tutorial", "visto", true);
        });
    }
    _status(Textos::t(vitorias > 0 ? "online.teste.ranq_liberada" : "online.teste.ranq_travada"));
    if (Rede* r = _rede()) r->pedir_ranque();
}
