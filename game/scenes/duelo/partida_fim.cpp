// The end of a match: telling the server or the guide, restarting the demo,
// the end panel with its title, and the wait for the cash the server grants.
#include <algorithm>

#include "base/config.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/comum/carteira_partida.hpp"
#include "game/comum/fachadas_partida.hpp"
#include "game/comum/online_partida.hpp"
#include "game/comum/rede_partida.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/guia_partida.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

namespace {

// The service is looked up through the scene tree, so the answer is null while the node is outside
// a tree; the callers below check for null before using it.
CarteiraPartida* carteira_de(const eng::Node& n) {
    return n.tree() ? n.tree()->service<CarteiraPartida>("Carteira") : nullptr;
}

RedePartida* rede_de(const eng::Node& n) {
    return n.tree() ? n.tree()->service<RedePartida>("Rede") : nullptr;
}

}  // namespace

// Runs once per match: _fim_mostrado keeps the generation whose end was already handled. With
// _geracao at 3 the first call stores 3 and a second call returns at once, while a new generation
// can show its own end.
void Partida::_mostrar_fim() {
    if (!e || _fim_mostrado == _geracao) return;
    _fim_mostrado = _geracao;
    if (online)
        if (auto* rede = rede_de(*this)) rede->avisar_fim(*e);
    _pintar();
    // A guide closes the match its own way. Returning here skips _fim_async, and with it the cash,
    // the sound and the panel.
    if (_guia) {
        _guia->fim();
        return;
    }
    eng::spawn(_fim_async());
}

eng::Task<> Partida::_fim_async() {
    const int g = _geracao;
    if (demo) {
        co_await _esperar(ESPERA_DEMO);
        if (g != _geracao || !e) co_return;
        // The next deck is drawn with the ended state's own generator, which is why e is checked
        // again after the wait.
        iniciar(DeckDuelo::aleatorio(e->rng), true);
        co_return;
    }
    if (teste_ranq)
        if (auto& mandar = FachadasPartida::atuais().mandar_resultado)
            mandar(e->fim, deck, e->bioma ? e->bioma->indice : -1);
    // The cash state is settled before the panel exists. Nothing is drawn yet: cash_mostrar waits
    // for the end panel and is called again below.
    _cash_fim();
    if (auto& enviar = FachadasPartida::atuais().enviar_partidas) enviar();

    // fim holds the winning side, 0 or 1, or 2 for a draw. Offline the player is side 0. Online
    // with local 1 and fim 1, venceu is true, outro is 0 and the name shown is nicks[0].
    const bool empate = e->fim == 2;
    const bool venceu = !empate && (online ? e->fim == local : e->fim == 0);
    const int outro = online ? 1 - local : 1;
    const std::string& nick = nicks[static_cast<size_t>(std::clamp(outro, 0, 1))];
    std::string titulo, sub;
    if (empate) {
        titulo = "partida.empate";
        sub = "partida.empate_sub";
    } else if (online) {
        titulo = venceu ? "partida.vitoria" : "partida.derrota";
        // sub holds either a finished sentence, when a name or number must be filled in, or a bare
        // text key. Any other reason leaves it empty for the check of the board below.
        if (e->fim_por == "desistiu") {
            sub = venceu ? Textos::t("partida.nick_desistiu", {{"nick", nick}}) : "partida.voce_desistiu";
        } else if (e->fim_por == "tempo") {
            sub = Textos::t(venceu ? "partida.nick_tempo" : "partida.voce_tempo",
                            {{"nick", nick}, {"n", DadosDuelo::ESTOUROS_DERROTA}});
        }
    } else {
        titulo = venceu ? "partida.vitoria" : "partida.derrota";
        if (venceu && treino.empty())
            if (auto& somar = FachadasPartida::atuais().somar_vitoria_ia) somar(nivel_ia);
    }
    // The loser is side 1 - fim, so fim 0 looks at the tower of side 1. A missing or dead tower
    // explains the defeat; with the tower still standing the text speaks of the characters
    // instead.
    if (sub.empty() && (e->fim == 0 || e->fim == 1)) {
        const PecaDuelo* torre = e->torre(1 - e->fim);
        sub = !torre || !torre->viva() ? "partida.torre_caiu" : "partida.sem_personagens";
    }

    Som::tocar(venceu ? "vitoria" : "derrota");
    if (HudDuelo* h = _hud()) {
        h->pode_passar(false);
        mensagem("");
        h->coach("");
        h->esconder_info();
    }
    co_await _esperar(0.8);
    if (g != _geracao || !e) co_return;

    // The HUD is asked for again because it may have gone during the wait.
    if (HudDuelo* h = _hud()) {
        auto* rede = rede_de(*this);
        if ((online && rede && rede->ranqueada_atual()) || teste_ranq) {
            h->fim(titulo, sub, venceu, "partida.ranqueada_de_novo");
            h->fim_ranque(_pontos);
        } else if (online) {
            h->fim(titulo, sub, venceu, controle && controle->oponente_fora() ? "" : "partida.revanche");
        } else {
            h->fim(titulo, sub, venceu);
        }
        // Must follow h->fim: without an end panel cash_mostrar returns without drawing.
        cash_mostrar();
        if (online && venceu && _enfeites.is_array() && static_cast<size_t>(local) < _enfeites.size()) {
            const base::Json& d = _enfeites[static_cast<size_t>(local)];
            if (d.is_object() && base::booleano(d, "animacao", false))
                h->festa_vitoria(static_cast<int>(base::inteiro(d, "elo", 0, 0, 1 << 30)));
        }
    }
    if (arena)
        for (Peca3D* m : arena->vivas()) m->mostrar_barra(false);
}

// The points can come before or after the panel. They are stored either way; early ones are handed
// over by _fim_async once the panel is up.
void Partida::pontos_ranqueada(const DadosRanque& d) {
    _pontos = d;
    if (HudDuelo* h = _hud(); h && h->tem_fim()) h->fim_ranque(_pontos);
}

// ---- the cash of a match

void Partida::_cash_fim() {
    if (online) {
        _cash_origem = "online";
    } else if (contra_ia && !demo && treino.empty() && !teste_ranq && !_guia && !_e_tutorial) {
        _cash_origem = "ia";
        // The result is told from side 0, the player: fim 0 sends "v", 2 sends "e" and 1 sends
        // "d".
        if (auto* c = carteira_de(*this))
            c->resultado_ia(e->fim == 0 ? "v" : e->fim == 2 ? "e" : "d", e->rodada, nivel_ia);
    } else {
        return;
    }
    _cash_esperar();
}

void Partida::cash_tutorial() {
    _cash_origem = "tutorial";
    // Cleared before asking, since a gain left from an earlier tutorial has the same origin and
    // _cash_esperar would take it for this one.
    _cash_ganho = base::Json::object();
    if (auto* c = carteira_de(*this)) c->tutorial_concluido();
    _cash_esperar();
}

// Picks the first cash state. A gain that came early is shown as received, no login means no wait,
// and otherwise the answer is awaited. An online match gets no timer and stays in CONFERINDO until
// its gain arrives.
void Partida::_cash_esperar() {
    const CarteiraPartida* c = carteira_de(*this);
    if (_cash_ganho.is_object() && !_cash_ganho.empty() && base::texto(_cash_ganho, "origem") == _cash_origem) {
        _cash_estado = estado_cash::GANHO;
    } else if (!c || !c->logado()) {
        _cash_estado = estado_cash::SEM_CONTA;
    } else {
        _cash_estado = estado_cash::CONFERINDO;
        if (_cash_origem != "online") _cash_vigiar(_geracao, false);
    }
}

// The watch over the server's answer: 4 s, and 8 s more while the socket is open.
void Partida::_cash_vigiar(int g, bool segunda) {
    // With the socket open the wait lasts 4 + 8 = 12 s; with it closed it ends after 4. The
    // callback can fire after a new match began or the answer came, so it checks both first.
    // GUARDADO is not final: a later gain still replaces it.
    call_after(segunda ? CASH_ESPERA_2 : CASH_ESPERA, [this, g, segunda] {
        if (g != _geracao || _cash_estado != estado_cash::CONFERINDO) return;
        const RedePartida* rede = rede_de(*this);
        if (segunda || !rede || !rede->aberta()) {
            _cash_estado = estado_cash::GUARDADO;
            cash_mostrar();
            return;
        }
        _cash_vigiar(g, true);
    });
}

void Partida::_cash_chegou(const Ganho& g) {
    std::string esperada = _cash_origem;
    // An online gain can arrive after the match ended but before _cash_fim set the origin. It is
    // then only stored, and _cash_esperar finds it.
    if (esperada.empty() && online && e && e->fim >= 0) esperada = "online";
    const std::string origem = base::texto(g, "origem");
    if (origem.empty() || origem != esperada) return;
    _cash_ganho = g;
    if (!_cash_origem.empty()) {
        _cash_estado = estado_cash::GANHO;
        cash_mostrar();
    }
}

// Applies to the tutorial alone: once it is no longer pending and no gain came, the state becomes
// JA_PAGO, even if the watch had already given up.
void Partida::_cash_sem_ganho() {
    if (_cash_origem != "tutorial") return;
    if (_cash_estado != estado_cash::CONFERINDO && _cash_estado != estado_cash::GUARDADO) return;
    if (_cash_ganho.is_object() && !_cash_ganho.empty()) return;
    const CarteiraPartida* c = carteira_de(*this);
    if (!c || c->tutorial_pendente()) return;
    _cash_estado = estado_cash::JA_PAGO;
    cash_mostrar();
}

void Partida::cash_mostrar() {
    HudDuelo* h = _hud();
    if (!h || !h->tem_fim() || _cash_estado.empty()) return;
    const CarteiraPartida* c = carteira_de(*this);
    h->fim_cash(_cash_estado, _cash_ganho, c ? c->saldo() : 0);
}

// ---- the first online teaching

void Partida::_ensinar_ranqueada() {
    // The help opens by itself only until the flag is stored. A config that does not load counts
    // as not yet taught, and with no user storage the help opens on each call.
    if (base::Armazem* u = usuario()) {
        base::Config c;
        if (c.carregar(*u, OPCOES) == base::Carga::Ok && c.booleano("tutorial", "ranqueada", false)) return;
        base::editar_config(*u, OPCOES, [](base::Config& cfg) { cfg.definir("tutorial", "ranqueada", true); });
    }
    _ajuda = true;
}
