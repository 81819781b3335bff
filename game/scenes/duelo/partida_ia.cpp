// The computer's turn: the card and the plan searched on the worker thread
// over a copy of the state, then shown and applied on the main thread.
#include <algorithm>

#include "base/log.hpp"
#include "game/scenes/duelo/animador_eventos.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

namespace {

// What one turn of the computer searches with.
struct ParametrosIA {
    // The demo replaces only ms and keeps the other defaults, so it searches to PROF_MAX, and its
    // carta_ms of 0 sends the card choice through escolher_carta.
    int ms = 0;
    int prof = IADuelo::PROF_MAX;
    double folga = 0.0;
    int feixe = 0;
    int carta_ms = 0;
};

}  // namespace

// Needs a live e. The job owns its clone and its cancel flag through shared pointers, so both
// outlive a change of match while the search runs. The wait polls once per frame and never blocks
// the main thread.
eng::Task<Partida::RespostaIA> Partida::_na_thread(Busca f) {
    auto copia = std::make_shared<const EstadoDuelo>(e->clonar());
    auto cancelar = _cancelar_ia;
    const bool iniciou = _thread.start(
        [copia, cancelar, f = std::move(f)](const std::atomic<bool>&) { return f(*copia, cancelar.get()); });
    // An empty answer is usable by the caller: _turno_ia then plays the first card of the hand or
    // passes the turn.
    if (!iniciou) {
        base::erro("Partida", "busca recusada: outra ainda corre");
        co_return RespostaIA{};
    }
    std::optional<RespostaIA> r;
    while (!_thread.poll(r)) co_await eng::next_frame();
    co_return r ? std::move(*r) : RespostaIA{};
}

// Plays the card phase and then the action phase in one chain, holding _ocupado throughout. A
// chain whose generation changed leaves without clearing _ocupado, because the flag then belongs
// to the newer match.
eng::Task<> Partida::_turno_ia() {
    const int g = _geracao;
    _ocupado = true;
    if (!demo) _faixa(FAIXA_TOPO, FAIXA_BASE);
    if (HudDuelo* h = _hud()) {
        h->pode_passar(false);
        h->esconder_info();  // the player's piece panel belongs to the turn that ended
        h->vez(_quem(), e->turno);
        h->pensando(true);
        mensagem("");
    }
    co_await _esperar(ESPERA_IA);
    if (g != _geracao || !e) co_return;

    // Kept because applying moves can hand the turn over; the check at the end compares against
    // it.
    const int lado = e->turno;
    ParametrosIA par;
    if (demo) {
        par.ms = ms_ia;
    } else {
        const NivelIA& n = IADuelo::nivel(std::clamp(nivel_ia, 0, 3));
        par = {n.ms, n.prof, n.folga, n.feixe, n.carta_ms};
    }
    // Copied so that the searches capture only values and the worker thread reads no member of the
    // controller.
    const RecursosIA rec = recursos_ia;

    if (e->fase == Fase::carta) {
        RespostaIA r = co_await _na_thread([par, rec](const EstadoDuelo& c, const std::atomic<bool>* parar) {
            RespostaIA res;
            if (par.carta_ms > 0)
                res.carta = IADuelo::escolher_carta_busca(c, par.carta_ms, par.prof, par.feixe, parar, rec);
            else
                res.carta = IADuelo::escolher_carta(c, par.folga, rec);
            return res;
        });
        if (g != _geracao || !e) co_return;
        std::string id(r.carta.carta);
        // The search ran on a clone, so it answers with ids and the piece is looked up again in
        // the real state. A negative id means no target.
        PecaDuelo* alvo = r.carta.alvo_id >= 0 ? e->peca_por_id(r.carta.alvo_id) : nullptr;
        if (id.empty() && !e->mao.empty()) id = std::string(DadosDuelo::id_carta(e->mao[0]));
        // The full choice is tried first, then the same card without target and cell.
        if (!id.empty() && !e->jogar_carta(id, alvo, r.carta.casa) && !e->jogar_carta(id)) {
            // A card the hand does not hold: play the first one, or the turn
            // would come back to this same card for ever.
            base::aviso("Partida", "carta do computador recusada: " + id);
            if (!e->mao.empty()) e->jogar_carta(DadosDuelo::id_carta(e->mao[0]));
        }
        co_await _processar_eventos();
        if (g != _geracao || !e) co_return;
    }

    // The card's events may have ended the match or left another phase open, so both are checked
    // again.
    if (e->fim < 0 && e->fase == Fase::acao) {
        RespostaIA r = co_await _na_thread([par, rec](const EstadoDuelo& c, const std::atomic<bool>* parar) {
            RespostaIA res;
            res.plano = IADuelo::planejar(c, par.ms, par.prof, par.folga, parar, par.feixe, rec);
            return res;
        });
        if (g != _geracao || !e) co_return;
        if (HudDuelo* h = _hud()) h->pensando(false);
        bool aplicou = false;
        for (const PassoIA& passo : r.plano) {
            // The plan was made ahead on a copy; an earlier step may already have ended the match
            // or the action phase.
            if (e->fim >= 0 || e->fase != Fase::acao) break;
            const PecaDuelo* pc = e->peca_por_id(passo.id);
            // Without a piece view, or for "nao_atacar", the step is applied at once, with no
            // marking and no pause.
            Peca3D* m = passo.acao == "nao_atacar" || !arena ? nullptr : arena->peca(passo.id);
            if (m) {
                m->marcar(COR_INSPECAO, true);
                // The demo keeps the ring and the pause but paints no cells.
                if (!demo && pc && arena->tabuleiro) {
                    Tabuleiro3D::Destaques d;
                    d[pc->casa()] = Tabuleiro3D::INSPECIONADA;
                    if (passo.acao == "mover" || passo.acao == "construir") {
                        d[passo.casa] = Tabuleiro3D::INSP_MOVER;
                    } else if (passo.acao == "quebrar") {
                        d[passo.casa] = Tabuleiro3D::INSP_ATACAR;
                    } else if (passo.acao == "barreira") {
                        d[passo.casa] = Tabuleiro3D::INSP_MOVER;
                        d[passo.casa2] = Tabuleiro3D::INSP_MOVER;
                    } else if (passo.acao == "enraizar") {
                        for (const PecaDuelo* q : std::as_const(*e).pecas_enraizar(pc))
                            d[q->casa()] = Tabuleiro3D::INSP_ATACAR;
                    } else if (const PecaDuelo* alvo = e->peca_por_id(passo.alvo_id)) {
                        d[alvo->casa()] = Tabuleiro3D::INSP_ATACAR;
                    }
                    arena->tabuleiro->pintar(d);
                    _destaques = d;
                }
                co_await _esperar(ESPERA_IA);
                if (g != _geracao || !e) co_return;
                if (arena->tabuleiro) arena->tabuleiro->pintar({});
                _destaques.clear();
            }
            // A refused step drops the rest of the plan, since the later steps counted on its
            // result.
            if (!e->aplicar_jogada(passo)) break;
            aplicou = true;
            if (Peca3D* mm = arena ? arena->peca(passo.id) : nullptr) mm->marcar(eng::colors::white, false);
            co_await _processar_eventos();
            if (g != _geracao || !e) co_return;
        }
        // Passes when nothing was applied, or when the same side still has actions left. If side 1
        // used one action and has one more, it passes here; if its last move already gave the turn
        // to side 0, it does not.
        if (e->fim < 0 && e->fase == Fase::acao && (!aplicou || (e->turno == lado && e->acoes > 0))) {
            e->passar_turno();
            co_await _processar_eventos();
        }
    }

    if (g != _geracao || !e) co_return;
    // Released just before _proximo_passo, so the next step does not start with input still
    // blocked by this turn.
    _ocupado = false;
    if (HudDuelo* h = _hud()) h->pensando(false);
    _proximo_passo();
}
