/*
 * Runs the game's screens as a loop around one arena that stays loaded: opening a screen over the
 * menu takes the current match down or slows and freezes it, and closing that screen brings the
 * arena and a fresh demo back. Entering the tree loads the texts, hooks up the network and app
 * signals and starts a task that picks the menu, a resumed search or the tutorial. Screens are
 * held by weak references and replaced by queueing them for freeing, while matches are detached at
 * once because their search reads the shared rule tables. The flag _fundo_tapado and the photo
 * counter decide whether the arena may run and be drawn.
 */
#include "game/scenes/navegador.hpp"

#include <cmath>

#include "base/log.hpp"
#include "base/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/frame_probe.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/app_events.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/ui.hpp"
#include "game/comum/rede_partida.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/fluxo_partidas.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/duelo/menu/painel_som.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace {

// Shared by the whole program and not owned here. It may stay null, so each use tests it first.
eng::Renderer3D* renderer_ = nullptr;
const base::Relogio* relogio_ = nullptr;

// A node queued for freeing can still be reached through its reference until it is really freed.
// Treating it as absent lets a screen be closed and another of its kind opened in the same frame.
template <class T>
T* vivo(const eng::NodeRef<T>& r) {
    T* p = r.get();
    return p && !p->is_queued_for_deletion() ? p : nullptr;
}

TelasNavegador& telas() {
    return TelasNavegador::atuais();
}

template <class F, class... A>
auto chamar(const F& f, auto padrao, A&&... a) {
    return f ? f(std::forward<A>(a)...) : padrao;
}

}  // namespace

Navegador::Navegador() : eng::Node("Navegador") {}
// Each node is detached only while it is still a direct child, since remove_child is called on
// this object and not on the node's own parent.
Navegador::~Navegador() {
    // The match goes before the arena it plays on: its waiting animations
    // hold on to the arena's pieces.
    if (Partida* p = partida.get(); p && p->parent() == this) remove_child(*p);
    if (HudDuelo* h = hud.get(); h && h->parent() == this) remove_child(*h);
}

void Navegador::definir_renderer(eng::Renderer3D* r) {
    renderer_ = r;
}
void Navegador::definir_relogio(const base::Relogio* r) {
    relogio_ = r;
}

Partida* Navegador::partida_atual() const {
    return vivo(partida);
}
HudDuelo* Navegador::hud_atual() const {
    return vivo(hud);
}
MenuPrincipal* Navegador::menu_atual() const {
    return vivo(menu);
}
eng::Control* Navegador::montador_atual() const {
    return vivo(montador);
}
eng::Control* Navegador::lobby_atual() const {
    return vivo(lobby);
}
eng::Control* Navegador::arsenal_atual() const {
    return vivo(arsenal_tela);
}
eng::Control* Navegador::loja_atual() const {
    return vivo(loja);
}
eng::Control* Navegador::aviso_nick_atual() const {
    return vivo(aviso_nick);
}

std::string Navegador::deck_ativo() {
    // One source: with nothing stored in the active slot, the deck is what the
    // builder shows there, which auto-fill mode completes from no pins.
    const int slot = ArquivoDecks::ativo();
    // All three conditions are needed: an empty slot, auto-fill switched on and no draft. A draft
    // therefore wins over auto-fill, and a completion that fails falls through to the stored deck
    // below.
    if (ArquivoDecks::slots()[slot].empty() && ArquivoDecks::auto_ligado() && !ArquivoDecks::tem_rascunho()) {
        const ResultadoCompletar r = DeckDuelo::completar(Contagem{}, Cash::liberadas(), 0);
        if (r.ok) return DeckDuelo::para_lista(r.deck);
    }
    return DeckDuelo::para_lista(ArquivoDecks::carregar());
}

// ---- start-up

void Navegador::on_enter_tree() {
    {
        // The inner block limits this object's lifetime to the loading of the texts.
        const eng::StartupPart textos("texts");
        Textos::carregar();
    }
    Aparelho::iniciar();
    call_after(ESPERA_PARTIDAS, [] { FluxoPartidas::enviar(); });
    if (eng::Ui* ui = eng::Ui::of(tree())) ui->set_default_theme(Estilo::tema());
    instalar_voltar();
    arena = add<Arena3D>();
    arena->set_name("Arena");
    Som::musica(true);
    _usar_balanco();
    Rede* rede = Rede::no();
    // The lambdas capture this, and the network and app signals can outlive this node. Keeping the
    // connections in _conexoes lets on_exit_tree cut them all in one step.
    _conexoes += rede->inicio.connect([this](const Inicio& d) { _on_inicio_online(d); });
    _conexoes += rede->aviso_nick.connect([this](const std::string&, const std::string&) { _mostrar_aviso_nick(); });
    _conexoes += rede->balanco.connect([this](int64_t v) { _balanco_novo(int(v)); });
    _conexoes += eng::app_events().paused.connect([this] { _pausa(true); });
    _conexoes += eng::app_events().resumed.connect([this] { _pausa(false); });
    eng::spawn(_iniciar());
}

void Navegador::on_exit_tree() {
    _conexoes.clear();
    if (eng::Ui* ui = eng::Ui::of(tree())) ui->set_back_handler({});
}

// A pending search takes priority over a tutorial not yet seen. The menu is built before the
// warm-up, so its own loading falls inside the measured frames, whereas the tutorial match starts
// only after pronto has been emitted.
eng::Task<> Navegador::_iniciar() {
    const bool pendente = Rede::no()->busca_pendente();
    const bool tutorial = !Partida::tutorial_visto() && !pendente;
    if (!tutorial) {
        abrir_menu();
        if (pendente) {
            abrir_lobby();
            // The lobby is looked up again because abrir_lobby can return without opening one, for
            // instance when no lobby factory is set.
            if (eng::Control* l = lobby_atual(); l && telas().retomar_busca) telas().retomar_busca(*l);
        }
    }
    if (capa) co_await _aquecer();
    eng::StartupTimes::mark("pronto");
    pronto.emit();
    if (tutorial) jogar(true, true);
    _sonda_abrir();
}

// The probe "sonda/abrir" opens one screen after start-up, for screenshots
// and manual checks: "opcoes", "montador", "arsenal", "conta", "jogar",
// "tutorial", "lobby", "ranqueada" (the lobby with its ranked screen) or "loja".
void Navegador::_sonda_abrir() {
    const std::string tela = eng::settings().text("sonda/abrir");
    if (tela == "lobby" || tela == "ranqueada") {
        abrir_lobby();
        if (tela == "ranqueada")
            call_deferred([this] {
                if (auto* l = dynamic_cast<LobbyOnline*>(vivo(lobby))) l->abrir_ranqueada();
            });
    } else if (tela == "loja")
        abrir_loja();
    else if (tela == "opcoes")
        _abrir_som({});
    else if (tela == "montador")
        abrir_montador();
    else if (tela == "arsenal")
        abrir_arsenal();
    else if (tela == "conta")
        abrir_conta("");
    else if (tela == "lobby")
        abrir_lobby();
    else if (tela == "jogar")
        jogar(true, false);
    else if (tela == "tutorial")
        jogar(true, true);
}

// Waits until frames run smoothly. A gap above 50 ms between frames moves calmo to the present,
// and the loop ends once 800 ms pass without such a gap. If the last slow frame ends at 300 ms,
// the loop ends on the first frame at or after 1100 ms. Should slow frames keep coming, it gives
// up at 8000 ms. The clock starts after the effects are warmed, so their time does not count.
eng::Task<> Navegador::_aquecer() {
    Som::precarregar();
    if (arena) co_await arena->aquecer_efeitos();
    const base::Relogio& r = relogio_ ? *relogio_ : base::relogio_real();
    const int64_t inicio = r.ms();
    int64_t ultimo = inicio, calmo = inicio;
    for (;;) {
        co_await eng::next_frame();
        const int64_t agora = r.ms();
        if (agora - ultimo > MS_FRAME_LENTO) calmo = agora;
        ultimo = agora;
        if (agora - calmo >= MS_CALMO || agora - inicio >= MS_LIMITE_AQUECER) break;
    }
}

// Call this only while no match is attached, because a running search reads the tables on its own
// thread.
void Navegador::_usar_balanco() {
    Rede::usar_balanco_salvo();
}

// ---- the menu and the screens

void Navegador::_limpar() {
    // Uses get() and not vivo(), so that a match already queued for freeing is detached as well.
    if (Partida* p = partida.get()) {
        // At once: its search is cancelled and joined before anything writes the rule tables.
        if (p->parent()) p->parent()->remove_child(*p);
    }
    partida = {};
    // The references are emptied right away although the nodes are freed later, so the getters
    // report no screen from here on. The nick notice is not in this list and stays up through a
    // change of screens.
    for (eng::NodeRef<eng::Control>* r : {&montador, &lobby, &arsenal_tela, &loja}) {
        if (eng::Control* c = vivo(*r)) c->queue_free();
        *r = {};
    }
    if (HudDuelo* h = vivo(hud)) h->queue_free();
    hud = {};
    if (MenuPrincipal* m = vivo(menu)) m->queue_free();
    menu = {};
    _soltar_foto();
}

void Navegador::abrir_menu() {
    _limpar();
    // Comes after _limpar, which has detached the old match and ended its search, and before the
    // demo, whose search will read the new tables.
    _usar_balanco();
    _cobrir_arena(false);
    if (arena && arena->camera) {
        arena->camera->virado(false);
        arena->camera->orbitar(true);
        arena->camera->zoom = 1.0f;
        arena->camera->pan = {};
    }
    _iniciar_demo();
    // The wait outlasts this call, so the lambda holds a weak reference and does nothing if the
    // arena is gone by then.
    call_after(ESPERA_AQUECER, [a = arena ? eng::NodeRef<Arena3D>(*arena) : eng::NodeRef<Arena3D>()] {
        if (Arena3D* ar = a.get()) eng::spawn(ar->aquecer_efeitos());
    });
    auto* m = add<MenuPrincipal>();
    menu = *m;
    m->mostrar_deck(deck_ativo());
    m->jogar.connect([this](bool ia, bool tut) { jogar(ia, tut); });
    m->montar_deck.connect([this] { abrir_montador(); });
    m->arsenal.connect([this] { abrir_arsenal(); });
    m->loja.connect([this] { abrir_loja(); });
    m->online.connect([this] { _online(); });
    m->conta.connect([this] { abrir_conta(""); });
    m->alternar_som.connect([this] {
        _abrir_som([this] {
            if (MenuPrincipal* mm = menu_atual()) mm->som_icone();
        });
    });
    call_deferred([this] { _mostrar_aviso_nick(); });
}

// Replaces whatever match is current. The arena, the demo flag and ms_ia are set before add_child,
// so they are in place when the node enters the tree.
void Navegador::_iniciar_demo() {
    if (!arena) return;
    if (Partida* velha = partida.get(); velha && velha->parent()) velha->parent()->remove_child(*velha);
    auto p = std::make_unique<Partida>();
    p->set_name("Demo");
    p->arena = arena;
    p->demo = true;
    // A demo started while the lobby is open gets the short 80 ms value at once, as abrir_lobby
    // and fechar_lobby adjust only a demo that already exists.
    p->ms_ia = lobby_atual() ? MS_DEMO_LOBBY : MS_DEMO;
    Partida* d = add_child(std::move(p));
    partida = *d;
    base::Pcg32 rng;
    rng.randomize();
    d->iniciar(DeckDuelo::aleatorio(rng), true);
}

// The order matters: dropping a photo switches the 3D pass on, so the pass must be set last. The
// other way round, covering the arena with a photo up would leave the pass running behind an
// opaque screen.
void Navegador::_cobrir_arena(bool coberta) {
    _soltar_foto();
    _fundo_tapado = coberta;
    if (arena) {
        arena->set_visible(!coberta);
        arena->set_process_mode(coberta ? eng::ProcessMode::Disabled : eng::ProcessMode::Inherit);
    }
    _passe_3d(!coberta);
}

void Navegador::_passe_3d(bool ligado) {
    if (renderer_) renderer_->set_enabled(ligado);
}

// Does nothing if a builder is already open, and then depois is dropped too. Otherwise depois is
// kept and runs once, when the builder closes.
void Navegador::abrir_montador(std::string_view aviso, std::function<void()> depois) {
    if (montador_atual()) return;
    if (Partida* p = partida.get(); p && p->parent()) p->parent()->remove_child(*p);
    partida = {};
    _cobrir_arena(true);
    if (MenuPrincipal* mp = menu_atual()) mp->hide();  // covered whole
    _depois_montador = std::move(depois);
    auto* m = add<MontarDeck>();
    montador = *m;
    m->pronto.connect([this](const std::string&) { fechar_montador(); });
    m->voltar.connect([this] { fechar_montador(); });
    m->pedir_conta.connect([this] { abrir_conta(""); });
    m->ver_peca.connect([this](const std::string& k) {
        if (k.empty()) return;
        // Only the first character of the key names the piece, and an empty key is ignored above.
        const char c = k[0];
        treinar_peca(c, [this, c] { _reabrir_montador(c); });
    });
    if (!aviso.empty()) {
        // The notice is copied into a string because the view may no longer be valid when the
        // deferred call runs. The cast yields null if the builder has been closed meanwhile.
        call_deferred([this, t = std::string(aviso)] {
            if (auto* mm = dynamic_cast<MontarDeck*>(montador_atual())) mm->avisar(t);
        });
    }
}

void Navegador::fechar_montador() {
    if (eng::Control* m = vivo(montador)) m->queue_free();
    montador = {};
    // _balanco_novo skips its work while the builder is open, so the tables are brought up to date
    // here, before the new demo starts reading them.
    _usar_balanco();
    _cobrir_arena(false);
    _iniciar_demo();
    if (MenuPrincipal* m = menu_atual()) {
        m->show();
        m->mostrar_deck(deck_ativo());
    }
    // Runs last, with the demo and menu already restored, because the callback may open the lobby,
    // which hides that menu and changes the demo's ms_ia. The field is emptied before the call, so
    // a callback that opens the builder again can store a new one.
    if (auto f = std::exchange(_depois_montador, {})) f();
}

void Navegador::abrir_arsenal() {
    if (arsenal_atual()) return;
    if (Partida* p = partida.get(); p && p->parent()) p->parent()->remove_child(*p);
    partida = {};
    _cobrir_arena(true);
    if (MenuPrincipal* m = menu_atual()) m->hide();  // covered whole
    auto* a = add<Arsenal>();
    arsenal_tela = *a;
    a->voltar.connect([this] { fechar_arsenal(); });
    a->pedir_conta.connect([this] { abrir_conta(""); });
    a->ver_peca.connect([this](const std::string& k) {
        if (k.empty()) return;
        const char c = k[0];
        treinar_peca(c, [this, c] { _reabrir_arsenal(c); }, {"regras.guia_voltar_arsenal", "moeda"});
    });
}

void Navegador::fechar_arsenal() {
    if (eng::Control* a = vivo(arsenal_tela)) a->queue_free();
    arsenal_tela = {};
    _cobrir_arena(false);
    _iniciar_demo();
    if (MenuPrincipal* m = menu_atual()) {
        m->show();
        m->atualizar_conta();
        m->mostrar_deck(deck_ativo());
    }
    // The collection can be open with a connection that serves no room, and closing it is the
    // moment to let that go.
    _sair_fora_de_sala();
}

void Navegador::abrir_loja() {
    if (loja_atual() || !telas().loja || !loja_visivel()) return;
    if (Partida* p = partida.get(); p && p->parent()) p->parent()->remove_child(*p);
    partida = {};
    _cobrir_arena(true);
    if (MenuPrincipal* m = menu_atual()) m->hide();
    if (eng::Control* l = telas().loja(*this)) loja = *l;
}

void Navegador::fechar_loja() {
    eng::Control* l = vivo(loja);
    if (!l) return;
    l->queue_free();
    loja = {};
    _cobrir_arena(false);
    _iniciar_demo();
    if (MenuPrincipal* m = menu_atual()) {
        m->show();
        m->atualizar_conta();
        m->mostrar_deck(deck_ativo());
    }
    _sair_fora_de_sala();
}

// The shop's state is taken now and copied into the callback, so reopening does not depend on the
// present shop node. Without a state function, an empty object is passed.
void Navegador::ver_peca_loja(char k, std::string_view skin) {
    base::Json est = base::Json::object();
    if (eng::Control* l = loja_atual(); l && telas().estado_loja) est = telas().estado_loja(*l);
    treinar_peca(
        k, [this, est] { _reabrir_loja(est); }, {"loja.guia_voltar_loja", "shopping-bag"}, skin);
}

// A connection that is in a room is left alone, so closing a side screen does not drop the player
// from it.
void Navegador::_sair_fora_de_sala() {
    if (Rede* r = Rede::existente(); r && !r->em_sala) r->sair();
}

bool Navegador::loja_visivel() {
    Loja* l = Loja::no();
    return l && l->visivel();
}

// Unlike the other screens, the lobby keeps the demo alive behind it, only lowering ms_ia from 350
// to 80, until _congelar_fundo replaces the arena with a still picture.
void Navegador::abrir_lobby() {
    if (lobby_atual() || !telas().lobby) return;
    if (MenuPrincipal* m = menu_atual()) m->hide();
    if (Partida* p = partida_atual(); p && p->demo) p->ms_ia = MS_DEMO_LOBBY;
    eng::Control* l = telas().lobby(*this);
    if (!l) return;
    lobby = *l;
    eng::spawn(_congelar_fundo());
    call_deferred([this] { _mostrar_aviso_nick(); });
}

void Navegador::fechar_lobby() {
    // The photo must go first. _fundo_coberto counts an existing photo as cover, so in the reverse
    // order _fundo_tapado would stay true and the demo would remain disabled.
    _soltar_foto();
    _fundo_coberto(false);
    if (eng::Control* l = vivo(lobby)) l->queue_free();
    lobby = {};
    if (Partida* p = partida_atual(); p && p->demo) p->ms_ia = MS_DEMO;
    if (MenuPrincipal* m = menu_atual()) {
        m->show();
        m->atualizar_conta();
    }
}

// Makes a round trip: the lobby closes, the builder opens with the notice, and closing the builder
// opens a new lobby through the callback.
void Navegador::lobby_trocar_deck(std::string_view aviso) {
    if (eng::Control* l = vivo(lobby)) l->queue_free();
    lobby = {};
    _soltar_foto();
    if (MenuPrincipal* m = menu_atual()) m->show();
    abrir_montador(aviso, [this] { abrir_lobby(); });
}

void Navegador::lobby_treino() {
    if (eng::Control* l = vivo(lobby)) l->queue_free();
    lobby = {};
    jogar(true, false);
}

// Each wait can be overtaken by a closed lobby or a newer request, so the task remembers its
// number and compares it after waking. If it starts as 5 and the lobby closes during the 0.3 s
// wait, _soltar_foto raises the counter to 6 and the task ends without taking a picture.
eng::Task<> Navegador::_congelar_fundo() {
    const int g = ++_geracao_foto;
    co_await eng::wait(ESPERA_FOTO);
    if (g != _geracao_foto || !lobby_atual() || _foto || _fundo_tapado || !arena || !arena->visible()) co_return;
    // The picture needs the program's renderer; without one (headless) the
    // arena keeps running behind the lobby.
    eng::Ui* ui = eng::Ui::of(tree());
    if (!renderer_ || !ui || !arena->camera) co_return;
    // Converts the interface size to the pixels the arena is really drawn at. With a resolution
    // scale of 0.75 and a pixel ratio of 2 the factor is 1.5, so a 1280 by 720 viewport gives a
    // 1920 by 1080 picture.
    const float escala = renderer_->resolution_scale() * ui->pixel_ratio();
    const int w = int(std::lround(ui->viewport_size().x * escala));
    const int h = int(std::lround(ui->viewport_size().y * escala));
    // Kept between calls and handed back to the renderer as the target of the next picture.
    static eng::Texture alvo;
    alvo = renderer_->render_to_texture(tree()->root(), arena->camera->view(), w, h, alvo);
    auto* camada = add<eng::ImageRect>(alvo, "FotoFundo");
    camada->fill_parent();
    camada->set_stretch(eng::Stretch::Scale);
    // Level 14 lies above the menu and the level 12 screens but below the lobby at 15.
    camada->set_layer(CAMADA_FOTO);
    camada->set_mouse_filter(eng::MouseFilter::Ignore);
    camada->hide();
    // Stored before the next wait, so that _soltar_foto can already find and free a picture that
    // has not been shown yet.
    _foto = *camada;
    co_await eng::next_frame();
    if (g != _geracao_foto || !_foto) co_return;
    // The picture is shown before the arena stops and the 3D pass goes off, otherwise nothing
    // would fill the background in between.
    camada->show();
    _fundo_tapado = true;
    if (Partida* p = partida_atual(); p && p->demo) p->set_process_mode(eng::ProcessMode::Disabled);
    arena->set_process_mode(eng::ProcessMode::Disabled);
    _passe_3d(false);
}

// The counter rises even when there is no photo, which cancels a picture still waiting to be
// taken. The 3D pass is switched on only if a photo existed. _fundo_tapado and the process modes
// are left as they are, for the caller to restore.
void Navegador::_soltar_foto() {
    ++_geracao_foto;
    if (eng::Control* f = _foto.get()) {
        f->queue_free();
        _foto = {};
        _passe_3d(true);
    }
}

// A photo keeps the background stopped even when the lobby reports it uncovered: with coberto
// false and a photo up, the arena is visible but disabled and the 3D pass stays off. With no demo
// running, only the flag changes.
void Navegador::_fundo_coberto(bool coberto) {
    _fundo_tapado = coberto || static_cast<bool>(_foto);
    Partida* p = partida_atual();
    if (!p || !p->demo) return;
    const auto modo = _fundo_tapado ? eng::ProcessMode::Disabled : eng::ProcessMode::Inherit;
    p->set_process_mode(modo);
    if (arena) {
        arena->set_process_mode(modo);
        arena->set_visible(!coberto);
    }
    _passe_3d(!_fundo_tapado);
}

eng::Control* Navegador::abrir_conta(std::string_view motivo) {
    if (!telas().conta) return nullptr;
    // Remembered for conta_fechou, where only the reason "online" leads on to the lobby.
    _motivo_conta = std::string(motivo);
    return telas().conta(*this, motivo);
}

// With no lobby open, either the lobby follows, when the player came for online play and is ready,
// or an idle connection is left. With a lobby open the connection is kept, since the lobby is
// still using it.
void Navegador::conta_fechou(bool pronto_online) {
    if (MenuPrincipal* m = menu_atual()) m->atualizar_conta();
    if (auto* a = dynamic_cast<Arsenal*>(arsenal_atual())) a->atualizar();
    if (pronto_online && _motivo_conta == "online" && !lobby_atual()) {
        abrir_lobby();
    } else if (!lobby_atual()) {
        _sair_fora_de_sala();
    }
    if (auto f = std::exchange(_depois_conta, {})) f();
}

void Navegador::_online() {
    Rede* r = Rede::no();
    // Being logged in is not enough: without a nick the account panel opens first.
    if (r->logado() && !r->nick.empty())
        abrir_lobby();
    else
        abrir_conta("online");
}

void Navegador::_abrir_som(std::function<void()> atualizar) {
    PainelSom* s = PainelSom::abrir(*this);
    s->fechado.connect([atualizar = std::move(atualizar)] {
        if (atualizar) atualizar();
    });
}

// Called on the network signal and again whenever the menu or lobby opens. A notice held back
// during an online match thus gets another chance once the player returns to the menu.
void Navegador::_mostrar_aviso_nick() {
    const base::Json pend = Rede::no()->aviso_nick_pendente;
    if (!pend.is_object() || pend.empty() || aviso_nick_atual() || !telas().aviso_nick) return;
    if (Partida* p = partida_atual(); p && p->online) return;
    if (eng::Control* a = telas().aviso_nick(*this, base::texto(pend, "antigo"), base::texto(pend, "novo")))
        aviso_nick = *a;
}

void Navegador::aviso_nick_fechado() {
    aviso_nick = {};
    if (MenuPrincipal* m = menu_atual()) m->atualizar_conta();
}

// Skipped while the builder is open or a real match runs; fechar_montador and abrir_menu apply the
// tables themselves later.
void Navegador::_balanco_novo(int) {
    if (montador_atual()) return;
    if (Partida* p = partida_atual(); p && !p->demo) return;
    // The demo's search reads the tables on its thread: restart the demo,
    // which cancels and joins that search, then apply.
    const bool demo = partida_atual() != nullptr;
    // Recorded before the reference is cleared below, so a demo is restarted only if one was
    // running. Behind the collection or shop there is none, and just the tables change.
    if (demo) {
        if (Partida* p = partida.get(); p->parent()) p->parent()->remove_child(*p);
        partida = {};
    }
    _usar_balanco();
    if (demo) _iniciar_demo();
    if (MenuPrincipal* m = menu_atual()) m->mostrar_deck(deck_ativo());
}

// ---- the back chain, pause and resume

void Navegador::instalar_voltar() {
    if (eng::Ui* ui = eng::Ui::of(tree())) {
        // The handler holds a weak reference and returns true even when no node reacted, because
        // the decision to quit is made in voltar.
        ui->set_back_handler([r = eng::NodeRef<Navegador>(*this)] {
            if (Navegador* n = r.get()) n->voltar();
            return true;
        });
    }
}

// Nodes in the group get the request first, and one that is not a Voltavel counts as not having
// handled it. Quitting needs a visible menu, so an unhandled request while a screen hides the menu
// does nothing.
void Navegador::voltar() {
    bool tratado = false;
    if (eng::SceneTree* t = tree()) {
        tratado = t->call_group_backwards(GRUPO_VOLTAR, [](eng::Node& n) {
            auto* v = dynamic_cast<Voltavel*>(&n);
            return v && v->tratar_voltar();
        });
        if (!tratado) {
            MenuPrincipal* m = menu_atual();
            if (m && m->is_visible_in_tree()) t->quit();
        }
    }
}

void Navegador::_pausa(bool pausado) {
    Partida* p = partida_atual();
    if (p && p->demo) {
        // Resuming must not wake a background that is covered or frozen. With the lobby's photo
        // up, _fundo_tapado is true, so the demo and arena stay disabled after the app returns.
        const bool parar = pausado || _fundo_tapado;
        const auto modo = parar ? eng::ProcessMode::Disabled : eng::ProcessMode::Inherit;
        p->set_process_mode(modo);
        if (arena) arena->set_process_mode(modo);
    } else if (!pausado && !_fundo_tapado && arena) {
        arena->set_process_mode(eng::ProcessMode::Inherit);
    }
}
