/*
 * Feeds the moves that arrive from the network into an online match and decides what happens when
 * moves, the opponent or the connection go missing. receber_jogada queues moves by number and
 * drenar starts the next one once the match is free; the opponent's moves are checked against a
 * state hash, and a mismatch or a lasting gap asks the server for the whole match. Coroutines and
 * timers remember the match's _geracao and quit when it has changed, so raising it cancels
 * whatever is still waiting. While _ocupado is set, the running step owns the match.
 */
#include "game/scenes/duelo/controle_online.hpp"

#include <algorithm>
#include <cstdio>

#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

namespace {

constexpr std::array<std::string_view, 2> ESTILO_LADO{"azul", "vermelha"};

// The connection node of the controller's own tree.
Rede* rede_de(const eng::Node& n) {
    return n.tree() ? n.tree()->service<Rede>(Rede::NOME) : nullptr;
}

}  // namespace

ControleOnline::ControleOnline(Partida& p) : _p(p) {}

void ControleOnline::instalar() {
    // Whoever calls fazer gets this class without having to name it.
    OnlinePartida::fazer = [](Partida& p) -> std::unique_ptr<OnlinePartida> {
        return std::make_unique<ControleOnline>(p);
    };
}

int64_t ControleOnline::_agora_ms() const {
    // Outside a tree the current one supplies the clock. Without either the result is 0, which
    // _lacuna still treats as an open gap, since only negative values mean none.
    const eng::SceneTree* t = tree() ? tree() : eng::SceneTree::current();
    return t ? t->clock().ms() : 0;
}

std::string ControleOnline::_nick_outro() const {
    // The clamp keeps the index at 0 or 1 whatever value local holds.
    return _p.nicks[static_cast<size_t>(1 - std::clamp(_p.local, 0, 1))];
}

void ControleOnline::reiniciar() {
    remotas.clear();
    _sem_rede = false;
    _oponente_fora = false;
    _sincronizando = false;
    parar_lacuna();
}

void ControleOnline::parar_lacuna() {
    _lacuna_desde = -1;
    // A new id makes a gap timer that is already running return without effect.
    ++_lacuna_id;
}

void ControleOnline::receber_jogada(int n, const base::Json& j, int64_t h, int srv) {
    // _n_jogadas is the number of the next move expected, so a lower n has already been played.
    // During a resync nothing is queued, because the state on its way replaces this one.
    if (!_p.online || _sincronizando || n < _p._n_jogadas) return;
    // In number order, after those of the same number.
    size_t i = size_t(std::upper_bound(remotas.begin(), remotas.end(), n,
                                       [](int x, const Remota& r) { return x < r.n; }) -
                      remotas.begin());
    // A server flooding moves far ahead fills no more than this: the one
    // furthest ahead makes way, and a gap it leaves asks for the match.
    if (remotas.size() >= REMOTAS_MAX) {
        // With the queue full, a move that would go last is itself the furthest ahead and is
        // dropped; otherwise the last entry gives up its place.
        if (i == remotas.size()) return;
        remotas.pop_back();
    }
    remotas.insert(remotas.begin() + std::ptrdiff_t(i), {n, j, h, srv});
    drenar();
}

void ControleOnline::drenar() {
    if (!_p._livre()) return;
    // A finished match takes no more moves: one arriving late is no sign of
    // a lost step, and a resync would replace the end panel.
    if (_p.e->fim >= 0) {
        remotas.clear();
        parar_lacuna();
        return;
    }
    // This also removes duplicates: once the first move numbered 5 is applied the count is 6, and
    // a second 5 goes here.
    std::erase_if(remotas, [this](const Remota& r) { return r.n < _p._n_jogadas; });
    if (remotas.empty()) {
        parar_lacuna();
        return;
    }
    // Older moves are gone by now, so a different number at the front is a higher one and the move
    // before it has not arrived.
    if (remotas.front().n != _p._n_jogadas) {
        _lacuna();
        return;
    }
    parar_lacuna();
    // Moves carrying a side in srv are accepted in either player's turn, so they must be handled
    // before the turn check below.
    if (remotas.front().srv >= 0) {
        Remota r = std::move(remotas.front());
        remotas.erase(remotas.begin());
        eng::spawn(_aplicar_servidor(std::move(r)));
        return;
    }
    if (_p.e->turno == _p.local) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "jogada %d do adversário na vez deste aparelho (", remotas.front().n);
        _dessincronizou(buf + base::to_text(remotas.front().j) + ")");
        return;
    }
    // The coroutine takes the move by value, since its queue entry is erased before the work is
    // finished.
    Remota r = std::move(remotas.front());
    remotas.erase(remotas.begin());
    eng::spawn(_aplicar_oponente(std::move(r)));
}

eng::Task<> ControleOnline::_aplicar_oponente(Remota r) {
    const int g = _p._geracao;
    _p._ocupado = true;
    _p._sel = _p._insp = -1;
    if (HudDuelo* h = _p._hud()) h->esconder_info();

    const std::string k = base::texto(r.j, "k");
    const int pid = static_cast<int>(base::inteiro(r.j, "p", -1, -1, 9999));
    const PecaDuelo* peca = pid >= 0 ? _p.e->peca_por_id(pid) : nullptr;
    Peca3D* modelo = peca && _p.arena ? _p.arena->peca(pid) : nullptr;
    if (modelo && (k == "mover" || k == "agir")) {
        // The view may be freed during the pause below, so it is reached through the reference
        // afterwards and not through the raw pointer.
        eng::NodeRef<Peca3D> ref(*modelo);
        modelo->marcar(Partida::COR_INSPECAO, true);
        Tabuleiro3D::Destaques d;
        d[peca->casa()] = Tabuleiro3D::INSPECIONADA;
        if (k == "mover") {
            d[Casa{static_cast<int>(base::inteiro(r.j, "x", 0, -1, 9999)),
                   static_cast<int>(base::inteiro(r.j, "y", 0, -1, 9999))}] = Tabuleiro3D::INSP_MOVER;
        } else if (const PecaDuelo* alvo = _p.e->peca_por_id(static_cast<int>(base::inteiro(r.j, "q", -1, -1, 9999)))) {
            d[alvo->casa()] = Tabuleiro3D::INSP_ATACAR;
        }
        if (_p.arena->tabuleiro) _p.arena->tabuleiro->pintar(d);
        co_await _p._esperar(0.5);
        if (g != _p._geracao) co_return;
        _p._limpar_destaques();
        if (Peca3D* m = ref.get()) m->marcar(Partida::COR_INSPECAO, false);
    }
    // The match may have been replaced during the pause; the move must not be applied to another
    // one.
    if (g != _p._geracao || !_p.e) co_return;

    const bool ok = JogadaOnline::aplicar(*_p.e, r.j, 1 - _p.local);
    ++_p._n_jogadas;
    // The hash is compared right after the rules have run and before the events are shown, so both
    // devices are measured at the same step. A refused move counts as a mismatch without any hash
    // being computed.
    if (!ok || static_cast<int64_t>(JogadaOnline::hash_estado(*_p.e)) != r.h) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "fora de sincronia na jogada %d (", r.n);
        _dessincronizou(std::string(buf) + base::to_text(r.j) + ", valida=" + (ok ? "true" : "false") + ")");
        co_return;
    }
    co_await _p._processar_eventos();
    // On a change of generation _ocupado is left alone, because it now belongs to whatever raised
    // the generation.
    if (g != _p._geracao) co_return;
    _p._ocupado = false;
    _p._proximo_passo();
}

eng::Task<> ControleOnline::_aplicar_servidor(Remota r) {
    const int g = _p._geracao;
    _p._ocupado = true;
    _p._sel = _p._insp = -1;
    _p._limpar_destaques();
    // The move can come in the middle of the local player's turn, so open dialogs, the hand and
    // the pass button are put away before the state changes under them.
    if (HudDuelo* h = _p._hud()) {
        h->esconder_info();
        h->fechar_modais();
        h->esconder_mao(true);
        h->pode_passar(false);
        _p.mensagem("");
    }
    JogadaOnline::aplicar(*_p.e, r.j, r.srv, true);
    ++_p._n_jogadas;
    co_await _p._processar_eventos();
    if (g != _p._geracao) co_return;
    _p._ocupado = false;
    _p._proximo_passo();
}

void ControleOnline::_lacuna() {
    // One wait per gap: further moves arriving beyond it do not restart the timer.
    if (_lacuna_desde >= 0) return;
    _lacuna_desde = _agora_ms();
    const int id = ++_lacuna_id;
    const int g = _p._geracao;
    const int n = _p._n_jogadas;
    if (!tree()) return;
    eng::NodeRef<ControleOnline> eu(*this);
    tree()->create_timer(LACUNA_MS / 1000.0)->timeout.connect([eu, id, g, n] {
        ControleOnline* c = eu.get();
        if (!c || id != c->_lacuna_id || g != c->_p._geracao) return;
        // Closing this gap first is what allows the _lacuna call below to open a new one.
        c->_lacuna_desde = -1;
        ++c->_lacuna_id;
        if (c->remotas.empty() || c->remotas.front().n <= c->_p._n_jogadas) return;
        // With the count at 4 and move 6 in front, move 4 is missing. If the count is still 4 when
        // the time is up, the match is requested; if it has advanced, the remaining gap is a
        // different one and gets a full wait of its own.
        if (c->_p._n_jogadas == n) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "faltou a jogada %d (chegou a %d)", c->_p._n_jogadas, c->remotas.front().n);
            c->_dessincronizou(buf);
        } else {
            c->_lacuna();
        }
    });
}

void ControleOnline::_dessincronizou(const std::string& motivo) {
    base::aviso("online", motivo + "; pedindo o estado ao servidor");
    remotas.clear();
    parar_lacuna();
    // Set before the request goes out, so moves arriving from here on are refused. It stays set
    // until reiniciar.
    _sincronizando = true;
    _p._ocupado = true;
    _p._sel = _p._insp = -1;
    _p._limpar_destaques();
    if (HudDuelo* h = _p._hud()) {
        h->esconder_info();
        h->fechar_modais();
        h->esconder_mao(false);
        h->pode_passar(false);
        _p.mensagem(Textos::t("online.jogo.sincronizando", {{"nick", _nick_outro()}}));
    }
    Rede* r = rede_de(*this);
    // Without a connection service, or when the request is refused, no state can come back and the
    // match ends here.
    if (!r || !r->ressincronizar()) {
        _fim_sem_rede(Textos::t("online.jogo.sem_sincronizar"));
        return;
    }
    _vigiar_volta(_p._geracao);
}

void ControleOnline::_vigiar_volta(int g) {
    if (!tree()) return;
    eng::NodeRef<ControleOnline> eu(*this);
    tree()->create_timer(VOLTA_MS / 1000.0)->timeout.connect([eu, g] {
        ControleOnline* c = eu.get();
        if (!c || g != c->_p._geracao || !c->_sincronizando) return;
        HudDuelo* h = c->_p._hud();
        if (h && h->tem_fim()) return;
        Rede* r = rede_de(*c);
        // While the connection is down nothing is requested, but the watch goes on and asks again
        // at a later turn once it is open.
        if (!c->_sem_rede && r && r->aberta()) {
            base::aviso("online", "o servidor não mandou a partida; pedindo de novo");
            if (!r->ressincronizar()) {
                c->_fim_sem_rede(Textos::t("online.jogo.sem_sincronizar"));
                return;
            }
        }
        c->_vigiar_volta(g);
    });
}

void ControleOnline::_vigiar_conexao(int g) {
    if (!tree()) return;
    eng::NodeRef<ControleOnline> eu(*this);
    tree()->create_timer(VOLTA_MS / 1000.0)->timeout.connect([eu, g] {
        ControleOnline* c = eu.get();
        // An open connection alone does not clear _sem_rede; the repeated requests stop when
        // reiniciar clears it or the generation changes. If the connection closes again this watch
        // ends, and the next "conectado" starts another.
        if (!c || g != c->_p._geracao || !c->_sem_rede) return;
        Rede* r = rede_de(*c);
        if (!r || !r->aberta()) return;
        base::aviso("online", "conexão voltou mas o servidor não mandou a partida; pedindo de novo");
        r->ressincronizar();
        c->_vigiar_conexao(g);
    });
}

void ControleOnline::oponente(std::string_view estado) {
    HudDuelo* h = _p._hud();
    if (!_p.online || !h) return;
    const std::string nick = _nick_outro();
    const std::string_view estilo = ESTILO_LADO[static_cast<size_t>(1 - std::clamp(_p.local, 0, 1))];
    const bool corre = _p.e && _p.e->fim < 0;
    // A ranked match has no rematch to wait for: its end panel keeps the
    // result's reason and its button whatever the opponent does.
    const Rede* r = rede_de(*this);
    const bool fim_fixo = h->tem_fim() && r && r->ranqueada_atual();
    if (fim_fixo && (estado == "caiu" || estado == "voltou" || estado == "saiu" || estado == "revanche")) {
        if (estado == "caiu" || estado == "saiu") _oponente_fora = true;
        if (estado == "voltou") _oponente_fora = false;
        if (estado != "revanche" && estado != "saiu")
            h->banner(Textos::t(estado == "caiu" ? "online.jogo.caiu" : "online.jogo.voltou", {{"nick", nick}}),
                      estilo, estado == "caiu" ? "wifi-off" : "wifi");
        return;
    }
    if (estado == "caiu") {
        _oponente_fora = true;
        h->banner(Textos::t("online.jogo.caiu", {{"nick", nick}}), estilo, "wifi-off");
        if (h->tem_fim())
            h->fim_sub(Textos::t("online.jogo.caiu_esperando", {{"nick", nick}}));
        else if (corre && _p._livre())
            _p._proximo_passo();
    } else if (estado == "voltou") {
        _oponente_fora = false;
        h->banner(Textos::t("online.jogo.voltou", {{"nick", nick}}), estilo, "wifi");
        if (h->tem_fim())
            h->fim_sub(Textos::t("online.jogo.voltou_fim", {{"nick", nick}}));
        else if (corre && _p._livre())
            _p._proximo_passo();
    } else if (estado == "revanche") {
        if (h->tem_fim()) h->fim_sub(Textos::t("online.jogo.quer_revanche", {{"nick", nick}}));
    } else if (estado == "saiu") {
        _oponente_fora = true;
        if (h->tem_fim()) {
            h->fim_sub(Textos::t("online.jogo.saiu_sala", {{"nick", nick}}));
            // Nobody is left to answer a rematch, so the button goes.
            h->fim_botao("", false);
        } else if (corre && remotas.empty() && _p._livre()) {
            _fim_sem_tabuleiro("vitoria", "online.jogo.vitoria",
                               Textos::t("online.jogo.saiu_partida", {{"nick", nick}}), true);
        }
    } else if (estado == "anulada") {
        // An annulled match ends even in the middle of a move: _fim_sem_tabuleiro raises the
        // generation, which stops the running coroutine at its next check.
        _oponente_fora = true;
        if (!h->tem_fim())
            _fim_sem_tabuleiro("", "online.jogo.anulada", Textos::t("online.jogo.anulada_sub", {{"nick", nick}}),
                               false);
    }
}

void ControleOnline::_fim_sem_tabuleiro(std::string_view som, std::string_view titulo, std::string_view sub,
                                        bool venceu) {
    ++_p._geracao;
    _p._ocupado = true;
    // Must follow the increment, so that the end is recorded as shown for the new generation and
    // not for the one just cancelled.
    _p._fim_mostrado = _p._geracao;
    _p._limpar_destaques();
    if (HudDuelo* h = _p._hud()) {
        h->pode_passar(false);
        h->pensando(false);
        h->esconder_mao(false);
        _p.mensagem("");
        h->coach("");
        h->esconder_info();
        if (!som.empty()) Som::tocar(som);
        h->fim(titulo, sub, venceu, "");
    }
}

void ControleOnline::_fim_sem_rede(std::string_view msg) {
    // Cleared so that a later "sem_servidor" does not show this end a second time.
    _sem_rede = false;
    ++_p._geracao;
    _p._ocupado = true;
    remotas.clear();
    parar_lacuna();
    if (HudDuelo* h = _p._hud()) {
        h->pensando(false);
        h->esconder_mao(false);
        h->fim("online.jogo.sem_conexao", msg, false, "");
    }
}

void ControleOnline::conexao(std::string_view estado) {
    HudDuelo* h = _p._hud();
    if (!_p.online || !h) return;
    if (estado == "caiu" || estado == "reconectando") {
        // "caiu" and "reconectando" may follow one another; only the first of them counts.
        if (_sem_rede) return;
        _sem_rede = true;
        _p._sel = _p._insp = -1;
        _p._limpar_destaques();
        if (!h->tem_fim() && _p.e && _p.e->fim < 0 && _p._livre()) _p._proximo_passo();
    } else if (estado == "conectado") {
        // The link is back but the match is not yet, so _sem_rede stays set and the watch asks for
        // the state if it fails to come.
        if (_sem_rede) _vigiar_conexao(_p._geracao);
    } else if (estado == "sem_servidor") {
        if (_sem_rede) _fim_sem_rede(Textos::t("online.jogo.sem_voltar"));
    }
}

void ControleOnline::erro_rede(std::string_view mensagem) {
    HudDuelo* h = _p._hud();
    if (!_p.online || !h || h->tem_fim()) return;
    // As long as the room still exists, an error does not end the match.
    if (Rede* r = rede_de(*this); r && r->em_sala) return;
    // The chosen text is a temporary that lives until the call returns, so the view passed on
    // remains valid.
    _fim_sem_rede(mensagem.empty() ? Textos::t("online.jogo.acabou") : std::string(mensagem));
}

void ControleOnline::desistir() {
    if (!_p.online || !_p.e || _p.e->fim >= 0) return;
    if (Rede* r = rede_de(*this)) r->desistir();
    const int g = _p._geracao;
    if (!tree()) return;
    eng::NodeRef<ControleOnline> eu(*this);
    // The result is expected from the server. If after five seconds the match is still open and no
    // end panel is up, the player is taken back to the menu anyway.
    tree()->create_timer(5.0)->timeout.connect([eu, g] {
        ControleOnline* c = eu.get();
        if (!c || g != c->_p._geracao || !c->_p.e || c->_p.e->fim >= 0) return;
        HudDuelo* h = c->_p._hud();
        if (h && !h->tem_fim()) h->voltar_menu.emit();
    });
}
