// The scripted enemy of the tutorial: the lesson's toast, one scripted card
// and, the first time only, the enemy G's walk and blow.
#include <algorithm>

#include "game/regras/dados_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/duelo/guia_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

// Plays the whole enemy turn as one coroutine. It keeps the match generation in `g` and compares
// it after each co_await; a different number means this run is stale, so it returns without
// touching the flags, the HUD or the next step.
eng::Task<> GuiaDuelo::_turno_inimigo() {
    const int g = p._geracao;
    _vez_dele = true;
    p._ocupado = true;
    _alvo = SEM_CASA;
    _passo = "-";
    if (HudDuelo* h = _hud()) {
        h->guia("");
        h->pode_passar(false);
        h->vez(p._quem(), 1);
    }

    // The lesson just taken.
    std::string_view licao = "partida.aprendeu_pedra";
    const PecaDuelo* g2 = _viva(_inim_g2);
    const PecaDuelo* r = _viva(_ariete);
    // The lesson is read off the board, and the first condition that holds wins, so the order
    // matters. While the first enemy G lives it is the walking lesson; once it is dead and the
    // stone still stands, the attack; if none of the conditions holds, the stone text set above
    // stays.
    if (_viva(_inim_g)) {
        licao = "partida.aprendeu_andar";
    } else if (_pedra_de_pe()) {
        licao = "partida.aprendeu_atacar";
    } else if (r && r->casa() == CASA_PERTO) {
        licao = "partida.aprendeu_teleporte";
    } else if (g2 && g2->presa > 0) {
        licao = "partida.aprendeu_raizes";
        _raizes_feitas = true;
    } else if (_golem(), _id_golem >= 0 && !_golem_aprendido) {
        // The call to _golem() before the comma is there only for its side effect of filling
        // _id_golem; its result is dropped and the remembered id is tested. The flag keeps this
        // toast from coming back and also unlocks the kayma card further down.
        licao = "partida.aprendeu_golem";
        _golem_aprendido = true;
    } else if (_vendaval_feito() && _protecao_feita) {
        licao = "partida.aprendeu_vendaval";
    }
    co_await _aprender(std::string(licao));
    if (g != p._geracao) co_return;

    if (HudDuelo* h = _hud()) h->pensando(true);
    co_await eng::wait(0.8);
    if (g != p._geracao || !p.e) co_return;

    EstadoDuelo& e = *p.e;
    // The enemy keeps only its emergency card.
    if (e.fase == Fase::carta) {
        // The index is looked up before the hand is emptied. With no emergency card in hand there
        // is nothing to choose, so the phase goes straight to action.
        const int emerg = DadosDuelo::indice_carta(DadosDuelo::EMERGENCIA);
        const bool tem = std::find(e.mao.begin(), e.mao.end(), emerg) != e.mao.end();
        e.mao.clear();
        if (tem) e.mao.push_back(static_cast<int8_t>(emerg));
        if (e.mao.empty()) e.fase = Fase::acao;
    }

    // Each scripted card has its own flag, raised before the first wait so that it is played once.
    // While the first enemy G lives none of the three applies, and the last branch plays the
    // emergency card if one was kept.
    if (e.fim < 0 && e.turno == 1 && e.fase != Fase::alvo && e.fase != Fase::casa) {
        const bool inim_g = _viva(_inim_g) != nullptr;
        if (!inim_g && _pedra_de_pe() && !_maldicao_feita && _viva(_meu_g)) {
            _maldicao_feita = true;
            co_await _carta_inimiga("maldicao", _viva(_meu_g), SEM_CASA);
            if (g != p._geracao) co_return;
            co_await _aprender("partida.inimigo_maldicao");
        } else if (!inim_g && !_pedra_de_pe() && _ariete_em_casa() && !_protecao_feita) {
            _protecao_feita = true;
            co_await _carta_inimiga("protecao", _viva(_torre_inim), SEM_CASA);
            if (g != p._geracao) co_return;
            co_await _aprender("partida.inimigo_protecao");
        } else if (!inim_g && _golem_aprendido && !_kayma_feito) {
            _kayma_feito = true;
            co_await _carta_inimiga("kayma", nullptr, FLORESTA_KAYMA);
            if (g != p._geracao) co_return;
            co_await eng::wait(1.2);
            if (g != p._geracao) co_return;
            co_await _aprender("partida.inimigo_kayma");
        } else if (e.fase == Fase::carta && !e.mao.empty()) {
            e.jogar_carta(e.mao[0]);
            co_await p._processar_eventos();
        }
        if (g != p._geracao) co_return;
    }

    // The enemy G walks up and strikes, once.
    if (p.e && p.e->fim < 0 && p.e->turno == 1 && p.e->fase == Fase::acao) {
        EstadoDuelo& es = *p.e;
        if (!_inimigo_atacou && _viva(_inim_g)) {
            // Raised before the move is tried, so a refused move is not repeated on a later turn.
            // From its cell (2,2) the G steps to (2,3), next to (2,4), where the lesson sent the
            // player's G.
            _inimigo_atacou = true;
            PecaDuelo* ig = _viva(_inim_g);
            if (es.mover(ig, CASA_ATAQUE)) {
                co_await p._processar_eventos();
                if (g != p._geracao || !p.e) co_return;
                // Both pieces are looked up again by id after the wait, and the blow is struck
                // only if the enemy G is the one with the pending attack.
                ig = _viva(_inim_g);
                PecaDuelo* meu = _viva(_meu_g);
                if (ig && meu && p.e->pendente == ig->id && p.e->agir(ig, meu)) {
                    co_await p._processar_eventos();
                    if (g != p._geracao || !p.e) co_return;
                }
            }
        }
        if (p.e->fim < 0 && p.e->turno == 1 && p.e->fase == Fase::acao) {
            // Declining the attack can already change turn or phase, so the state is tested again
            // before passing; otherwise the player's turn could be passed too.
            if (p.e->pendente >= 0) p.e->nao_atacar();
            if (p.e->fim < 0 && p.e->turno == 1 && p.e->fase == Fase::acao) p.e->passar_turno();
        }
        co_await p._processar_eventos();
        if (g != p._geracao) co_return;
    }

    if (HudDuelo* h = _hud()) h->pensando(false);
    // Both flags are lowered before the controller is asked for its next step, so that step starts
    // with the guide no longer holding the turn.
    _vez_dele = false;
    p._ocupado = false;
    p._proximo_passo();
}

// A scripted card: the stock and the hand made to hold it, then chosen and
// played on its target or cell like any card.
eng::Task<> GuiaDuelo::_carta_inimiga(std::string_view id, const PecaDuelo* alvo, Casa casa) {
    EstadoDuelo& e = *p.e;
    const int c = DadosDuelo::indice_carta(id);
    // Only the id is kept, and the piece is looked up again once the card has been chosen. A null
    // target gives -1.
    const int alvo_id = alvo ? alvo->id : -1;
    e.estoque[1].definir(c, 1);
    e.fase = Fase::carta;
    e.mao.clear();
    e.mao.push_back(static_cast<int8_t>(c));
    e.escolher_carta(c);
    bool ok = true;
    // The card's phase decides which argument is used: maldicao comes with a piece and SEM_CASA,
    // kayma with no piece and the cell (4,4). The cell test is separate, so a card that asks for a
    // cell after its target is served as well.
    if (e.fase == Fase::alvo) {
        PecaDuelo* q = _viva(alvo_id);
        ok = q && e.jogar_carta_em(q);
    }
    if (ok && e.fase == Fase::casa) e.jogar_carta_na_casa(casa);
    if (e.fase == Fase::alvo || e.fase == Fase::casa) {
        // Refused: the card is dropped and the turn goes on.
        e.carta_alvo = e.carta_peca = -1;
        e.mao.clear();
        e.fase = Fase::acao;
    }
    co_await p._processar_eventos();
}
