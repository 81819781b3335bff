/*
 * Runs a duel from its setup to its end, joining the rules state, the 3D arena, the HUD, the AI
 * and the network. Both start roads build a state and hand it to _comecar, which resets the
 * controller, fills the arena and plays the opening. From there _proximo_passo decides who acts
 * next: the guide, the AI, the remote player or the local one. Moves change the state through
 * _fazer, and _processar_eventos then animates the queued events and brings the models into line.
 * Each new match raises _geracao, and coroutines compare it with their own copy after a wait so
 * that those of an earlier match stop. The HUD and the arena may both be absent.
 */
#include "game/scenes/duelo/partida.hpp"

#include <algorithm>
#include <cstdio>

#include "base/config.hpp"
#include "base/log.hpp"
#include "base/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/app_events.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/ui.hpp"
#include "game/comum/carteira_partida.hpp"
#include "game/comum/fachadas_partida.hpp"
#include "game/comum/loja_arena.hpp"
#include "game/comum/online_partida.hpp"
#include "game/comum/rede_partida.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/animador_eventos.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/guia_partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/online/texto_linha.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

namespace {

// The controller whose handler the interface's unhandled input calls, so a
// controller that leaves late never takes the handler from a newer one.
Partida* dono_entrada = nullptr;

// The flag belongs to the caller, so each flag lets its warning through once. The result is false
// on every call.
bool aviso_uma_vez(bool& dado, std::string_view texto) {
    if (!dado) base::aviso("Partida", texto);
    dado = true;
    return false;
}

}  // namespace

// The controle handle stays null when no online factory is set or the factory returns nothing,
// which is why its uses test it first.
Partida::Partida() : eng::Node("Partida"), _cancelar_ia(std::make_shared<std::atomic<bool>>(false)) {
    animador = add<AnimadorEventos>(*this);
    if (OnlinePartida::fazer) {
        if (auto c = OnlinePartida::fazer(*this)) controle = add_child(std::move(c));
    }
}

Partida::~Partida() {
    // Gives up the input handler only if this controller still holds it; a newer one may have
    // taken it over.
    if (dono_entrada == this) dono_entrada = nullptr;
}

// Callers go through this instead of reading hud, because the HUD can be freed while the match
// still runs. The node reference then turns false and they get null.
HudDuelo* Partida::_hud() const {
    if (!hud) return nullptr;
    if (_hud_de != hud) {
        // Set by the creator after construction: take the handle now.
        auto* self = const_cast<Partida*>(this);
        self->_hud_de = hud;
        self->_hud_ref = eng::NodeRef<eng::Node>(*hud);
    }
    return _hud_ref ? hud : nullptr;
}

void Partida::mensagem(std::string_view t) {
    // The text is kept even when there is no HUD to show it.
    _mensagem = std::string(t);
    if (HudDuelo* h = _hud()) h->mensagem(t);
}

PecaDuelo* Partida::sel() const {
    // The selection is stored as an id and looked up on each use, so no pointer into the state's
    // pieces has to survive a move or a new match. A negative id means no selection.
    return e && _sel >= 0 ? e->peca_por_id(_sel) : nullptr;
}

PecaDuelo* Partida::insp() const {
    return e && _insp >= 0 ? e->peca_por_id(_insp) : nullptr;
}

void Partida::on_enter_tree() {
    // Called for its side effect: it takes the reference to the HUD as soon as the controller is
    // in the tree.
    _hud();
    _ligar_servicos();
    if (_hud() && !demo) {
        if (eng::Ui* ui = eng::Ui::of(tree())) {
            dono_entrada = this;
            ui->set_unhandled_handler(
                [](const eng::InputEvent& ev) { return dono_entrada && dono_entrada->entrada(ev); });
        }
    }
}

void Partida::_ligar_servicos() {
    // Entering the tree again would otherwise leave two connections per signal, and each gain
    // would be handled twice.
    _conexoes.clear();
    if (auto* carteira = tree()->service<CarteiraPartida>("Carteira")) {
        _conexoes += carteira->ganho.connect([this](const Ganho& g) { _cash_chegou(g); });
        // Deferred, so that a gain signalled in the same go reaches _cash_chegou before
        // _cash_sem_ganho runs.
        _conexoes += carteira->mudou.connect([this] { call_deferred([this] { _cash_sem_ganho(); }); });
    }
    _conexoes += Textos::aviso().mudou.connect([this] { _relinguar(); });
    _conexoes += eng::app_events().paused.connect([this] { _limpar_toques(); });
    _conexoes += eng::app_events().focus_lost.connect([this] { _limpar_toques(); });
}

void Partida::on_exit_tree() {
    // Makes the coroutines still waiting see a different generation and return at their next
    // check.
    ++_geracao;
    // The flag has to be raised before the join below, which blocks until the thread is done.
    _cancelar_ia->store(true);
    _thread.cancel();
    _thread.join();
    _conexoes.clear();
    if (dono_entrada == this) dono_entrada = nullptr;
}

// ---- start roads

void Partida::iniciar(std::string_view deck_, bool contra_ia_, bool tutorial, std::string_view forma) {
    deck = std::string(deck_);
    contra_ia = contra_ia_;
    online = false;
    _skins_online = base::Json::array();

    // A guided match needs a HUD, and a tutorial also needs the AI as opponent. It is played with
    // the default balance, while other matches take the balance of the network service if there is
    // one.
    const bool guiada = _hud() && (!treino.empty() || (tutorial && contra_ia));
    if (guiada)
        Balanco::padrao();
    else if (auto* rede = tree() ? tree()->service<RedePartida>("Rede") : nullptr)
        rede->usar_balanco();

    // Static, so each missing guide is reported once per run of the program and not once per
    // match.
    static bool sem_treino = false, sem_tutorial = false;
    if (!treino.empty() && _hud()) {
        if (GuiaPartida::fazer_treino) {
            // The factory may return null; the code then falls through to the warning and starts a
            // plain match.
            if (auto guia = GuiaPartida::fazer_treino(*this, treino[0])) {
                _criar_guia(std::move(guia));
                // The guide is already a child of this node, with _guia set, when it is asked for
                // its starting state.
                _comecar(std::make_unique<EstadoDuelo>(_guia->criar_estado()), false);
                return;
            }
        }
        aviso_uma_vez(sem_treino, "sem guia de treino: partida comum no lugar");
    } else if (tutorial && contra_ia && _hud()) {
        if (GuiaPartida::fazer_tutorial) {
            if (auto guia = GuiaPartida::fazer_tutorial(*this)) {
                _criar_guia(std::move(guia));
                _comecar(std::make_unique<EstadoDuelo>(_guia->criar_estado()), true);
                return;
            }
        }
        aviso_uma_vez(sem_tutorial, "sem guia do tutorial: partida comum no lugar");
    }

    if (_hud() && !demo && !tutorial && !teste_ranq) {
        if (auto& contar = FachadasPartida::atuais().contar_partida) contar("ia");
    }

    std::string deck1;
    std::span<const int> biomas;
    // Otherwise the span stays empty, and no list of biomes is imposed on the new state.
    if (so_verde || demo) biomas = DadosDuelo::BIOMAS_VERDES;
    const NivelIA& nivel = IADuelo::nivel(std::clamp(nivel_ia, 0, 3));
    if (contra_ia && !demo && !tutorial && nivel.deck_forte) {
        base::Pcg32 rng;
        rng.randomize();
        deck1 = DeckDuelo::forte(rng);
    }
    // A fixed seed in the settings makes the match repeatable. Any negative value is passed on as
    // -1.
    const int64_t semente = eng::settings().integer("sonda/semente", -1);
    std::string f(forma);
    auto estado = std::make_unique<EstadoDuelo>(
        EstadoDuelo::novo(deck, deck1, true, semente < 0 ? -1 : semente, _bioma_anterior, biomas, {f, f}));
    // Side 1 is the AI, so the extra life and cards of the level go to it, and only in a plain
    // match.
    if (contra_ia && !demo && !tutorial) estado->dar_vantagem(1, nivel.vida, nivel.cartas);
    _comecar(std::move(estado), tutorial);
}

void Partida::_criar_guia(std::unique_ptr<GuiaPartida> guia) {
    // The old guide is queued for deletion, not destroyed here, so a restart asked for from its
    // own code does not free it while it is still running.
    if (_guia) _guia->queue_free();
    _guia = add_child(std::move(guia));
}

void Partida::iniciar_online(const base::Json& d) {
    contra_ia = false;
    online = true;
    // Clamped to 0 or 1 because the value is later used as an index into arrays of two sides.
    local = static_cast<int>(std::clamp<int64_t>(base::inteiro(d, "voce", 0), 0, 1));
    const base::Json* ns = base::lista(d, "nicks");
    // Names are used only if both came. An entry that is not a string is turned into its JSON
    // text, and without the pair the sides are named by colour.
    if (ns && ns->size() >= 2) {
        for (size_t i = 0; i < 2; ++i) {
            nicks[i] = numa_linha((*ns)[i].is_string() ? (*ns)[i].get<std::string>() : (*ns)[i].dump());
        }
    } else {
        nicks = {Textos::t("partida.azul"), Textos::t("partida.vermelho")};
    }
    const base::Json* js = base::lista(d, "jogadas");
    // Counts the moves already played. It becomes the number of the next move sent, and a value
    // above 0 marks the match as resumed.
    _n_jogadas = js ? static_cast<int>(js->size()) : 0;
    const base::Json* enf = base::lista(d, "enfeites");
    _enfeites = enf && enf->size() >= 2 ? *enf : base::Json::array();
    const base::Json* sk = base::lista(d, "skins");
    _skins_online = sk ? *sk : base::Json::array();
    // No round has this number, so the first local turn reports ready even if the last match
    // stopped in the same round.
    _pronto_rodada = -1;
    if (controle) controle->reiniciar();
    if (HudDuelo* h = _hud()) {
        h->pede_desistir = true;
        // Dropping the old connection first keeps a second start on the same HUD from calling
        // _desistir twice per press.
        _conexoes_hud.clear();
        _conexoes_hud += h->desistir.connect([this] { _desistir(); });
        const base::Json* rel = base::objeto(d, "relogio");
        h->relogio(rel ? *rel : base::Json::object(), local);
    }
    auto estado = std::make_unique<EstadoDuelo>(JogadaOnline::estado_de(d));
    _comecar(std::move(estado), false, _n_jogadas > 0);
}

void Partida::_comecar(std::unique_ptr<EstadoDuelo> estado, bool tutorial, bool resumido) {
    // Raised before anything else is reset, so a coroutine of the previous match that wakes later
    // does not act on the new state.
    ++_geracao;
    _sel = _insp = -1;
    _construindo = -1;
    _barreira_a = SEM_CASA;
    _log_visto = 0;
    rodada_reabastecida = -1;
    _ocupado = false;
    _intro = false;
    if (controle) controle->parar_lacuna();
    _fim_mostrado = -1;
    _e_tutorial = tutorial;
    // A resumed match keeps its earned cash records; a fresh one starts with none.
    if (!resumido) {
        _cash_origem.clear();
        _cash_estado.clear();
        _cash_ganho = base::Json::object();
    }
    e = std::move(estado);
    _bioma_anterior = e->bioma ? e->bioma->indice : -1;

    if (arena) {
        // The board is set up before the skins and the pieces, which are created on it from the
        // state's living pieces.
        arena->montar(e->mapa, e->bioma ? e->bioma->cores : CoresBioma{});
        if (online && !_sem_skins(tutorial))
            arena->definir_skins_json(_skins_online);
        else {
            const auto skins = _skins_da_partida(tutorial);
            arena->definir_skins(std::span<const SkinsLado>(skins));
        }
        for (const PecaDuelo& p : e->pecas)
            if (p.viva()) criar_peca_3d(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
        if (online) _enfeitar_torres();
        arena->reorientar(false);
    }
    // Piece creation passes only life and position. This adds shields, freezing and the other
    // marks at once, without animation.
    _sincronizar(false);
    _ajuda = false;

    if (HudDuelo* h = _hud()) {
        h->limpar_fim();
        auto [fortes, fracos] = textos_bioma();
        h->bioma(nome_bioma_mapa(), e->bioma && !e->bioma->icone.empty() ? std::string(e->bioma->icone) : "map", fortes,
                 fracos);
        mensagem("");
        h->esconder_info();
        // Until the opening ends, the pill names whoever moves first and no pass is offered.
        h->pode_passar(false);
        h->vez(_quem(), e->turno);
        h->vida_torres(_vida_torre(0), _vida_torre(1));
        if (resumido) {
            // The state already contains the results of these events, so replaying them would show
            // old moves again. The log is still filled in, and play goes on without the opening.
            e->eventos.clear();
            _atualizar_log();
            _proximo_passo();
            return;
        }
    }
    eng::spawn(_abertura(_geracao, tutorial));
}

eng::Task<> Partida::_abertura(int g, bool tutorial) {
    if (HudDuelo* h = _hud()) {
        // While this is set, _livre answers false.
        _intro = true;
        co_await _esperar(0.3);
        if (g != _geracao) co_return;
        // Fetched again after the wait, since the HUD may have been freed in the meantime.
        if ((h = _hud())) {
            const std::string icone = e->bioma && !e->bioma->icone.empty() ? std::string(e->bioma->icone) : "map";
            h->banner(e->bioma ? DadosDuelo::nome_bioma(*e->bioma) : "", "azul", icone);
        }
        co_await _esperar(1.6);
        if (g != _geracao) co_return;
        h = _hud();
        if (h && !demo && !_guia && !tutorial && e->bioma && e->bioma->n_mod > 0) {
            std::vector<HudDuelo::ModBioma> fortes, fracos;
            for (int i = 0; i < e->bioma->n_mod; ++i) {
                const ModClasse& m = e->bioma->mod[static_cast<size_t>(i)];
                (m.ataque + m.vida > 0 ? fortes : fracos).push_back({m.classe, m.ataque, m.vida});
            }
            const std::string icone = e->bioma->icone.empty() ? "map" : std::string(e->bioma->icone);
            auto aviso = h->aviso_bioma(nome_bioma_mapa(), icone, fortes, fracos);
            // Online the notice runs beside the match and does not hold it up. Offline the opening
            // waits for it frame by frame, and leaves if another match starts.
            if (online) {
                eng::spawn(std::move(aviso));
            } else {
                while (aviso.valid() && !aviso.done() && g == _geracao) co_await eng::next_frame();
                if (g != _geracao) co_return;
            }
        }
    }
    // The events queued while the state was being built are shown before the first step.
    co_await _processar_eventos();
    if (g != _geracao) co_return;
    _intro = false;
    _proximo_passo();
}

bool Partida::_loja_visivel() const {
    auto* loja = tree() ? tree()->service<LojaArena>("Loja") : nullptr;
    return loja && loja->visivel();
}

bool Partida::_sem_skins(bool tutorial) const {
    return demo || tutorial || _guia || !treino.empty() || !_hud() || !_loja_visivel();
}

std::array<SkinsLado, 2> Partida::_skins_da_partida(bool tutorial) const {
    // Tested first because _sem_skins is true for any training. The chosen skin goes to side 0 and
    // the other side gets none.
    if (!treino.empty() && !demo && !skin_treino.empty() && _loja_visivel()) return {skin_treino, {}};
    if (_sem_skins(tutorial) || online) return {};
    // The service cannot be null here: _sem_skins has already returned true when there is no
    // visible shop.
    return {tree()->service<LojaArena>("Loja")->equipadas(), {}};
}

void Partida::_enfeitar_torres() {
    if (!arena) return;
    for (Peca3D* m : arena->vivas()) {
        if (m->tipo != DadosDuelo::TORRE || m->dono < 0 || m->dono > 1) continue;
        if (!_enfeites.is_array() || _enfeites.size() < 2) continue;
        const base::Json& d = _enfeites[static_cast<size_t>(m->dono)];
        if (!d.is_object()) continue;
        const int64_t elo = base::inteiro(d, "elo", -1);
        // A missing rating reads as -1 and leaves the tower plain. Large ones are capped at 1 <<
        // 30 before being narrowed to int.
        if (elo >= 0) m->enfeitar(static_cast<int>(std::min<int64_t>(elo, 1 << 30)), base::booleano(d, "torre", false));
    }
}

// ---- the connection's notifications, handed to the lockstep

void Partida::receber_jogada(int n, const base::Json& j, int64_t h, int srv) {
    if (controle) controle->receber_jogada(n, j, h, srv);
}

void Partida::relogio(const base::Json& d) {
    if (HudDuelo* h = _hud()) h->relogio(d, local);
}

void Partida::oponente(std::string_view estado) {
    if (controle) controle->oponente(estado);
}

void Partida::conexao(std::string_view estado) {
    if (controle) controle->conexao(estado);
}

void Partida::erro_rede(std::string_view mensagem) {
    if (controle) controle->erro_rede(mensagem);
}

void Partida::_desistir() {
    if (controle) controle->desistir();
}

// ---- the turn loop

void Partida::_proximo_passo() {
    // The order of the tests matters. The end comes before everything, then the guide may take the
    // step, then the AI, and only after that does the HUD ask the local player for something.
    if (!e) return;
    if (e->fim >= 0) {
        _mostrar_fim();
        return;
    }
    if (_guia && _guia->antes_do_passo()) return;
    // In a demo the AI plays both sides; otherwise it plays side 1.
    if (demo || (contra_ia && e->turno == 1)) {
        _tutorial();
        eng::spawn(_turno_ia());
        return;
    }
    _pintar();
    HudDuelo* h = _hud();
    if (!h) return;
    // The local player has nothing to do here, either because the turn is the other's or because
    // the connection is down. The hand is hidden and passing is disabled.
    if (online && (e->turno != local || (controle && controle->sem_rede()))) {
        h->esconder_mao(false);
        h->pode_passar(false);
        h->vez(_quem(), e->turno);
        const int outro = std::clamp(e->turno, 0, 1);
        // The player's own lost connection is named first, as the state of the opponent cannot be
        // known without it.
        if (controle && controle->sem_rede())
            h->pensando(true, "partida.reconectando", "wifi-off", local);
        else if (controle && controle->oponente_fora())
            h->pensando(true, Textos::t("partida.nick_caiu", {{"nick", nicks[static_cast<size_t>(outro)]}}), "wifi-off",
                        outro);
        else
            h->pensando(true, Textos::t("partida.nick_jogando", {{"nick", nicks[static_cast<size_t>(outro)]}}), "user",
                        outro);
        mensagem("");
        _faixa(FAIXA_TOPO, FAIXA_BASE);
        _tutorial();
        // Moves that arrived while this side was busy are taken up now.
        if (controle) controle->drenar();
        return;
    }
    // Remote moves can be waiting even when the state says it is the local turn. If draining them
    // makes the controller busy, this step ends here and asks for nothing.
    if (online && controle && controle->tem_remotas()) {
        controle->drenar();
        if (_ocupado) return;
    }
    // This method runs several times in a round, once per phase or action, but ready is reported
    // only on the first local turn of each.
    if (online && _pronto_rodada != e->rodada) {
        _pronto_rodada = e->rodada;
        if (auto* rede = tree()->service<RedePartida>("Rede")) rede->pronto();
        if (e->rodada == 1 || e->rodada == 2) {
            _ensinar_ranqueada();
        } else if (e->morte_subita > 0 && (e->rodada == e->morte_subita - 4 || e->rodada == e->morte_subita - 3)) {
            _ajuda = true;
        }
    }
    h->pensando(false);
    h->vez(_quem(), e->turno);
    _faixa(FAIXA_TOPO, e->fase == Fase::carta ? _base_cartas() : FAIXA_BASE);
    switch (e->fase) {
        case Fase::carta:
            h->pode_passar(false);
            mensagem("partida.escolha_carta");
            h->mostrar_mao(itens_mao());
            break;
        case Fase::alvo: {
            h->pode_passar(false);
            // The card index is checked before use, and a bad one leaves the card and target names
            // empty.
            const Carta* c = e->carta_alvo >= 0 && e->carta_alvo < DadosDuelo::NCARTAS
                                 ? &DadosDuelo::CARTAS[static_cast<size_t>(e->carta_alvo)]
                                 : nullptr;
            mensagem(Textos::t("partida.carta_toque_alvo",
                               {{"carta", c ? DadosDuelo::nome_carta(c->id) : std::string()},
                                {"alvo", c ? Textos::t(DadosDuelo::texto_alvo(c->g)) : std::string()}}));
            _pintar();
            break;
        }
        case Fase::casa: {
            h->pode_passar(false);
            const std::string_view id = DadosDuelo::id_carta(e->carta_alvo);
            mensagem(Textos::t("partida.carta_toque_casa", {{"carta", DadosDuelo::nome_carta(id)}}));
            _pintar();
            break;
        }
        case Fase::acao:
            if (e->pendente >= 0) {
                // A pending piece must attack or decline before anything else, so it is selected
                // for the player and the pass button takes the meaning of not attacking.
                _sel = e->pendente;
                _insp = -1;
                h->pode_passar(true, "partida.nao_atacar", "hand");
                mensagem("partida.msg_atacar_ou_nao");
                if (const PecaDuelo* p = sel()) {
                    _mostrar_info(p, p->casa());
                    _faixa(FAIXA_TOPO, FAIXA_INFO);
                }
                _pintar();
            } else {
                h->pode_passar(true);
                mensagem(sel() ? "" : "partida.msg_faca_acao");
            }
            break;
    }
    _tutorial();
}

float Partida::_base_cartas() const {
    HudDuelo* h = _hud();
    // Turns the hand's extra height from drawing units into a fraction of the screen. With 50
    // extra units on a height of 1000, the base would move by 0.05.
    return h ? FAIXA_MAO - static_cast<float>(h->mao_extra) / CameraArena::ALTURA_DESENHO : FAIXA_MAO;
}

void Partida::_faixa(float topo, float base) {
    if (arena && arena->camera) arena->camera->faixa(topo, base);
}

void Partida::_mao_medida() {
    // Only the card phase shows the hand, so a new measure in another phase leaves the camera band
    // alone.
    if (_hud() && !demo && e && e->fase == Fase::carta) _faixa(FAIXA_TOPO, _base_cartas());
}

eng::Task<> Partida::_esperar(double s) {
    // A demo runs at double pace: the 1.6 seconds of the opening become 0.8.
    co_await eng::wait(demo ? s / 2 : s);
}

// ---- the common road of a move

bool Partida::_fazer(const Jogada& j) {
    if (!e) return false;
    // A refused move returns here, before anything is sent or counted.
    if (!JogadaOnline::aplicar(*e, j, online ? local : -1)) return false;
    if (online) {
        if (auto* rede = tree() ? tree()->service<RedePartida>("Rede") : nullptr)
            rede->enviar_jogada(_n_jogadas, j, JogadaOnline::hash_estado(*e), JogadaOnline::marca_vez(*e));
        ++_n_jogadas;
    }
    return true;
}

eng::Task<> Partida::_processar_eventos() {
    const int g = _geracao;
    // The queue is read again on each pass, so events added during an animation are played in the
    // same drain.
    while (e && !e->eventos.empty()) {
        if (g != _geracao) co_return;
        // Taken out of the queue before the wait, as a new match may replace the state while the
        // animation runs.
        EventoDuelo ev = e->eventos.pop_front();
        auto t = animador->animar(std::move(ev));
        // Polled, not awaited: a view freed under a running animation must
        // not take the drain down with it.
        while (t.valid() && !t.done()) co_await eng::next_frame();
    }
    if (g != _geracao || !e) co_return;
    // Done once the queue is empty. Earlier, the models would jump to the final state ahead of the
    // animations that lead to it.
    _sincronizar(true);
    if (arena) arena->reorientar(true);
    _atualizar_log();
    if (HudDuelo* h = _hud()) h->vida_torres(_vida_torre(0), _vida_torre(1));
}

void Partida::_sincronizar(bool animar) {
    if (!arena || !e) return;
    for (const PecaDuelo& p : e->pecas) {
        if (!p.viva()) continue;
        Peca3D* m = arena->peca(p.id);
        if (!m) continue;
        // Corrects a model that the animations left on another square, or that had none. The state
        // decides, and the model is moved there at once.
        if (m->casa != p.casa()) {
            m->set_position(arena->mundo(p.casa()));
            m->casa = p.casa();
            m->atualizar_selo();
        }
        m->atualizar(p.hp, p.mx, p.sh, p.ab, animar);
        m->congelar(p.congelada > 0, false);
        m->marcar_status(p.presa, p.protegida, p.maldicao);
    }
}

void Partida::_atualizar_log() {
    HudDuelo* h = _hud();
    if (!h || !e) return;
    for (size_t i = 0; i < e->log.size(); ++i) {
        const LinhaLog& l = e->log[i];
        if (l.n <= _log_visto) continue;
        _log_visto = l.n;
        h->registrar(entrada_historico(l));
    }
    h->estado_torres({_estado_torre(0), _estado_torre(1)});
}

void Partida::_relinguar() {
    HudDuelo* h = _hud();
    if (!h || !e) return;
    auto [fortes, fracos] = textos_bioma();
    h->bioma(nome_bioma_mapa(), e->bioma && !e->bioma->icone.empty() ? std::string(e->bioma->icone) : "map", fortes,
             fracos);
    h->vez(_quem(), e->turno);
    h->relinguar_mao(itens_mao());
    h->relinguar_textos();
    // A guide rewrites its own texts. Without one, the hint is rebuilt only if help is on and the
    // duel is not over.
    if (_guia)
        _guia->atualizar();
    else if (_ajuda && e->fim < 0)
        _tutorial();
}

// ---- pieces and small questions

Peca3D* Partida::criar_peca_3d(int id, char t, int o, Casa casa, int hp, int mx) {
    if (!arena) return nullptr;
    Peca3D* m = arena->criar_peca(id, t, o, casa, hp, mx);
    if (!m) return nullptr;
    m->mostrar_barra(!demo);
    if (t == DadosDuelo::FLECHA || t == DadosDuelo::BARREIRA) {
        const PecaDuelo* p = e ? e->peca_por_id(id) : nullptr;
        m->em_obras(p ? p->obra : 0);
        if (p && t == DadosDuelo::BARREIRA) {
            // Another living barrier of the same creator with the same x means that the pair
            // stands along y, so this one is turned. The search reads the state and not the
            // models, and so finds the partner even if its model is not there yet.
            for (const PecaDuelo& q : e->pecas) {
                if (q.id != p->id && q.viva() && q.t == DadosDuelo::BARREIRA && q.criador == p->criador &&
                    q.x == p->x) {
                    m->girar_barreira(true);
                    break;
                }
            }
        }
    }
    return m;
}

void Partida::_limpar_destaques() {
    _destaques.clear();
    _aneis.clear();
    if (!arena) return;
    if (arena->tabuleiro) arena->tabuleiro->pintar({});
    for (Peca3D* m : arena->vivas()) m->marcar(eng::colors::white, false);
}

int Partida::_vida_torre(int o) const {
    const PecaDuelo* t = e ? e->torre(o) : nullptr;
    return t && t->viva() ? t->hp : 0;
}

EstadoTorre Partida::_estado_torre(int o) const {
    const PecaDuelo* t = e ? e->torre(o) : nullptr;
    // The order of these tests is the priority of the states. A tower that is both damaged and
    // awake is reported as damaged, and one without characters left as alone, whatever else holds.
    if (!t || !t->viva()) return EstadoTorre(estado_torre::NENHUM);
    if (!e->tem_personagens(o)) return EstadoTorre(estado_torre::SOZINHA);
    if (t->danificada) return EstadoTorre(estado_torre::DANIFICADA);
    if (t->acordada) return EstadoTorre(estado_torre::ACORDADA);
    return EstadoTorre(estado_torre::DORMINDO);
}

bool Partida::_do_outro(int j) const {
    return online ? j != local : j == 1;
}

bool Partida::_livre() const {
    // Needs a state, no opening in progress and no action still being carried out.
    return !_ocupado && !_intro && e != nullptr;
}

std::string Partida::_nome(int lado) const {
    if (online) {
        if (lado == local) return Textos::t("partida.voce");
        return nicks[static_cast<size_t>(std::clamp(lado, 0, 1))];
    }
    return Textos::t(lado == 1 ? "partida.ia" : "partida.voce");
}

std::string Partida::_quem() const {
    if (!e) return {};
    const int v = std::clamp(e->turno, 0, 1);
    if (online) {
        if (v == local) return Textos::t("partida.vez_sua");
        return Textos::t("partida.vez_de", {{"nick", nicks[static_cast<size_t>(v)]}});
    }
    return Textos::t(v == 1 ? "partida.vez_ia" : "partida.vez_sua");
}

// ---- the records handed to the HUD

std::vector<ItemMao> Partida::itens_mao() const {
    std::vector<ItemMao> itens;
    if (!e) return itens;
    const int lado = std::clamp(e->turno, 0, 1);
    for (int8_t idx : e->mao) {
        // An index outside the card table is skipped, so the list can be shorter than the hand.
        if (idx < 0 || idx >= DadosDuelo::NCARTAS) continue;
        const Carta& c = DadosDuelo::CARTAS[static_cast<size_t>(idx)];
        ItemMao item;
        item.id = std::string(c.id);
        item.nome = std::string(c.nome);
        item.desc = DadosDuelo::desc_carta(c.id);
        item.icone = c.icone.empty() ? "sparkles" : std::string(c.icone);
        // The emergency card carries -1 in place of a number of copies; the others show what is
        // left in the stock of the side to move.
        item.restam = c.id == DadosDuelo::EMERGENCIA ? -1 : e->estoque[static_cast<size_t>(lado)].copias(idx);
        std::string_view chave;
        // Upper and lower case of a and e share one text. A letter not listed leaves the target
        // empty.
        switch (c.g) {
            case 'a':
            case 'A':
                chave = "partida.alvo_sua";
                break;
            case 'e':
            case 'E':
                chave = "partida.alvo_inimigo";
                break;
            case 'c':
                chave = "partida.alvo_casa";
                break;
            case 'p':
                chave = "partida.alvo_pedra";
                break;
            case 'f':
                chave = "partida.alvo_floresta";
                break;
            case 'n':
                chave = "partida.sem_alvo";
                break;
            default:
                break;
        }
        item.alvo = chave.empty() ? std::string() : Textos::t(chave);
        itens.push_back(std::move(item));
    }
    return itens;
}

EntradaHistorico Partida::entrada_historico(const LinhaLog& l) const {
    EntradaHistorico h;
    h.texto = l.traduzido();
    h.frases = l.frases;
    h.time = l.jogador;
    h.tipo = std::string(nome_log(l.tipo));
    h.quem = _nome(l.jogador);
    h.rodada = l.rodada;
    // Odd rounds belong to side 0 and even ones to side 1: round 1 gives 2 % 2 = 0 and round 2
    // gives 1. The added 2 keeps the result from being negative if the round is.
    h.dono_turno = ((l.rodada + 1) % 2 + 2) % 2;
    h.quem_turno = _nome(h.dono_turno);
    return h;
}

std::string Partida::nome_bioma_mapa() const {
    if (!e || !e->bioma) return Textos::t(e ? e->nome_mapa : std::string_view());
    // A longer text is cut to fit the buffer, and snprintf still ends it with a zero.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s · %s", DadosDuelo::nome_bioma(*e->bioma).c_str(),
                  Textos::t(e->nome_mapa).c_str());
    return buf;
}

std::pair<std::string, std::string> Partida::textos_bioma() const {
    std::string fortes, fracos;
    if (e && e->bioma) {
        auto sinal = [](int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); };
        for (int i = 0; i < e->bioma->n_mod; ++i) {
            const ModClasse& m = e->bioma->mod[static_cast<size_t>(i)];
            // A class with no change at all is left out of both lists.
            if (m.ataque == 0 && m.vida == 0) continue;
            std::string partes;
            if (m.ataque != 0) partes = Textos::t("partida.bioma_atq", {{"v", sinal(m.ataque)}});
            if (m.vida != 0) {
                if (!partes.empty()) partes += ", ";
                partes += Textos::t("partida.bioma_vida", {{"v", sinal(m.vida)}});
            }
            // The sum decides the list, and a tie counts as weak: attack +2 and life -1 go to the
            // strong ones, +1 and -1 to the weak. The opening's notice sorts by the same rule, so
            // change both together.
            std::string& lista = m.ataque + m.vida > 0 ? fortes : fracos;
            if (!lista.empty()) lista += ", ";
            lista += DadosDuelo::nome_classe(m.classe) + " (" + partes + ")";
        }
    }
    // An empty list gets a text of its own, which also covers a match without a biome.
    if (fortes.empty()) fortes = Textos::t("partida.bioma_nenhum");
    if (fracos.empty()) fracos = Textos::t("partida.bioma_nenhum");
    return {fortes, fracos};
}
