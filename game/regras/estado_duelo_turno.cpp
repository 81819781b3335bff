// The turn cycle: what happens at every turn start, how a turn ends, and the
// ends by time-outs and resignation.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

std::vector<TextoLog::Valor> com_n(int n) {
    return {valor_numero("n", n)};
}

std::vector<TextoLog::Valor> alvo_e_n(const PecaDuelo& q, int n) {
    return {valor_classe("q", q.t), valor_numero("n", n)};
}

}  // namespace

// Runs the start of the turn for the side already stored in turno, so callers switch turno and
// refill acoes first. Pieces are prepared before the turn event goes out, so events from timers
// and curses come ahead of it.
void EstadoDuelo::_iniciar_turno() {
    const int s = turno;
    ++rodada;
    if (s == 0 || s == 1) _antes[static_cast<size_t>(s)].reset();
    _preparar_pecas();
    _emitir(evento::turno(s));
    _efeitos_do_comeco();
    _checar();
    // The starting effects can finish the duel; then no cards are drawn and no card phase opens.
    if (fim >= 0) {
        mao.clear();
        fase = Fase::acao;
        return;
    }
    if (!sem_cartas && (s == 0 || s == 1)) {
        comprar_cartas(s);
        if (emergencia[static_cast<size_t>(s)]) {
            mao.push_front(static_cast<int8_t>(DadosDuelo::indice_carta(DadosDuelo::EMERGENCIA)));
            // The emergency card goes to the front and pushes out the last card when the hand
            // grows past its normal size: three cards become four, then three again.
            if (mao.size() > 3 + static_cast<size_t>(std::max(0, cartas_extra[static_cast<size_t>(s)]))) mao.pop_back();
        }
    }
    carta_alvo = -1;
    // With no cards to choose from, the turn goes straight to actions.
    fase = mao.empty() ? Fase::acao : Fase::carta;
}

// The side about to play has its per-turn marks reset, while freezes, bindings and curses count
// down on the other side's pieces. An effect therefore runs out after its victim's own turn: a
// freeze of 1 still covers the owner's next turn.
void EstadoDuelo::_preparar_pecas() {
    const int s = turno;
    for (auto& p : pecas) {
        if (p.o == s) {
            p.sh = 0;
            // mvd must be read before it is cleared below, or hv would always become 1.
            p.hv = p.mvd == 0 ? 1 : 0;
            p.mvd = 0;
            if (p.recarga > 0) --p.recarga;
            if (p.protegida) {
                p.protegida = 0;
                if (p.viva()) _emitir(evento::desproteger(p.id));
            }
            continue;
        }
        // The first round is skipped, so no 'N' gains fe before a turn has been played.
        if (p.viva() && p.t == 'N' && rodada > 1) ++p.fe;
        if (p.congelada > 0 && --p.congelada == 0 && p.viva()) _emitir(evento::descongelar(p.id));
        if (p.presa > 0 && --p.presa == 0 && p.viva()) _emitir(evento::soltar(p.id));
        if (p.maldicao > 0) {
            if (!p.viva()) {
                // Clears the counter on a fallen piece, so the curse neither deals damage nor
                // lingers there.
                p.maldicao = 0;
                continue;
            }
            // The event carries the count after this step, and the damage still falls when it
            // reaches 0. A curse of 2 thus hurts twice, reporting 1 and then 0.
            --p.maldicao;
            _emitir(evento::maldicao(p.id, p.maldicao));
            const int dano = ajustes->MALDICAO_DANO;
            _perder_vida(&p, dano);
            _registrar(_caiu({"regras.msg_maldicao", alvo_e_n(p, dano)}, p), p.o, TipoLog::ataque);
            if (!p.viva()) p.maldicao = 0;
        }
    }
}

// The order shapes the result: temples heal after the tower and the arrows have acted, and sudden
// death takes its toll last, when no healing can follow.
void EstadoDuelo::_efeitos_do_comeco() {
    _turno_da_torre();
    _flechas_do_comeco();
    _templos_curam();
    _morte_subita();
}

// Picks the nearest living, unprotected enemy character in range. Ties go to the lower hp, then to
// the earlier piece. Among distance 2 with 5 hp, distance 2 with 3 hp and distance 3 with 1 hp,
// the second is hit.
PecaDuelo* EstadoDuelo::_mais_perto(const PecaDuelo& atirador, int alcance) {
    PecaDuelo* melhor = nullptr;
    int melhor_d = 0;
    for (auto& p : pecas) {
        if (!p.viva() || p.o == atirador.o || !DadosDuelo::e_personagem(p.t) || p.protegida) continue;
        int d = cheb(p, atirador);
        if (d > alcance) continue;
        if (!melhor || d < melhor_d || (d == melhor_d && p.hp < melhor->hp)) {
            melhor = &p;
            melhor_d = d;
        }
    }
    return melhor;
}

// A tower that is asleep, damaged or frozen has no target, which is how it loses its shot.
PecaDuelo* EstadoDuelo::alvo_da_torre(const PecaDuelo& k) {
    if (!k.viva() || !k.acordada || k.danificada || k.congelada > 0) return nullptr;
    return _mais_perto(k, ajustes->TORRE_ALCANCE);
}

PecaDuelo* EstadoDuelo::alvo_da_flecha(const PecaDuelo& f) {
    if (!f.viva() || f.obra > 0) return nullptr;
    return _mais_perto(f, ajustes->FLECHA_ALCANCE);
}

void EstadoDuelo::_turno_da_torre() {
    const int s = turno;
    PecaDuelo* k = torre(s);
    if (!k || !k->viva()) return;
    if (PecaDuelo* alvo = alvo_da_torre(*k)) {
        const int tiro = ajustes->TORRE_TIRO;
        _emitir(evento::ataque(k->id, alvo->id, DadosDuelo::TORRE, k->casa(), alvo->casa()));
        _golpe(alvo, tiro);
        _registrar(_caiu({"regras.msg_torre_atirou", alvo_e_n(*alvo, tiro)}, *alvo), s, TipoLog::torre);
    }
    // Checked after the shot and whether or not there was one: a tower left without characters
    // damages itself at the start of each of its side's turns.
    if (!tem_personagens(s)) {
        const int dano = ajustes->TORRE_DESMORONA;
        _emitir(evento::desmorona(k->id));
        _golpe(k, dano);
        _registrar(FrasesLog{{"regras.msg_desmoronou", com_n(dano)}}, s, TipoLog::torre);
    }
    _soltar_pendentes();
}

void EstadoDuelo::_flechas_do_comeco() {
    const int s = turno;
    // A shot may end the duel, so fim is tested before every piece.
    for (size_t i = 0; i < pecas.size() && fim < 0; ++i) {
        PecaDuelo& p = pecas[i];
        if (!p.viva() || p.o != s || (p.t != DadosDuelo::FLECHA && p.t != DadosDuelo::BARREIRA)) continue;
        // Work in progress uses up the whole step. An arrow going from 1 to 0 is finished now but
        // does not fire until its side's next turn.
        if (p.obra > 0) {
            --p.obra;
            _emitir(evento::obra(p.id, p.obra));
            if (p.obra > 0) continue;
            if (p.t == DadosDuelo::BARREIRA) {
                // A barrier gets its full hp only when the work is done.
                p.hp = p.mx;
                _emitir(evento::barreira_pronta(p.id));
                _registrar(FrasesLog{{"regras.msg_barreira_pronta"}}, s, TipoLog::construir);
            } else {
                _emitir(evento::flecha_pronta(p.id));
                _registrar(FrasesLog{{"regras.msg_flecha_pronta"}}, s, TipoLog::torre);
            }
            continue;
        }
        if (p.t != DadosDuelo::FLECHA) continue;
        if (PecaDuelo* alvo = alvo_da_flecha(p)) {
            const int tiro = ajustes->FLECHA_TIRO;
            _emitir(evento::ataque(p.id, alvo->id, DadosDuelo::FLECHA, p.casa(), alvo->casa()));
            _golpe(alvo, tiro);
            _registrar(_caiu({"regras.msg_flecha_atirou", alvo_e_n(*alvo, tiro)}, *alvo), s, TipoLog::torre);
        }
    }
    _soltar_pendentes();
}

void EstadoDuelo::_templos_curam() {
    const int s = turno;
    PecaDuelo* k = torre(s);
    if (!k || !k->viva() || em_morte_subita()) return;
    for (const auto& q : pecas) {
        if (k->hp >= k->mx) break;
        if (!q.viva() || q.o != s || q.t != DadosDuelo::TEMPLO) continue;
        // Heals no more than is missing: with a cure of 2 and one point lost, v is 1. The check
        // above stops further temples once the tower is full.
        const int v = std::min(ajustes->TEMPLO_CURA, k->mx - k->hp);
        k->hp += v;
        _emitir(evento::cura(k->id, v, q.id));
        _registrar(FrasesLog{{"regras.msg_templo_curou", com_n(v)}}, s, TipoLog::cura);
    }
}

void EstadoDuelo::_morte_subita() {
    if (!em_morte_subita() || fim >= 0) return;
    PecaDuelo* k = torre(turno);
    if (!k || !k->viva()) return;
    // The flag tells the first rounds from later ones: with morte_subita at 20 it holds up to
    // round 21. Each side's turn counts as a round.
    _emitir(evento::morte_subita(k->id, rodada <= morte_subita + 1));
    _perder_vida(k, 1);
    _registrar(FrasesLog{{"regras.msg_morte_subita"}}, turno, TipoLog::torre);
    _soltar_pendentes();
}

// Logs the action, then the replies to it, and spends the action last, because _consumir may open
// the next turn and its lines must come after these.
void EstadoDuelo::_gastar(FrasesLog frases, TipoLog tipo, std::vector<LinhaPendente> contra) {
    _registrar(std::move(frases), turno, tipo);
    for (auto& l : contra) _registrar_pendente(std::move(l));
    _soltar_pendentes();
    _consumir();
}

void EstadoDuelo::_consumir() {
    --acoes;
    _checar();
    if (fim >= 0 || acoes > 0) return;
    // Finishing a turn by playing clears the side's time-outs, so only consecutive ones lead to
    // defeat.
    if (turno == 0 || turno == 1) estouros[static_cast<size_t>(turno)] = 0;
    turno = 1 - turno;
    acoes = DadosDuelo::ACOES;
    _iniciar_turno();
}

// Refused during the card phase. Actions left over are lost, since the next side starts with a
// fresh count.
bool EstadoDuelo::passar_turno() {
    if (fim >= 0 || fase != Fase::acao) return false;
    pendente = -1;
    const bool ia = contra_ia && turno == 1;
    _registrar(FrasesLog{{ia ? "regras.msg_ia_passou" : "regras.msg_passou"}}, turno, TipoLog::passar);
    if (turno == 0 || turno == 1) estouros[static_cast<size_t>(turno)] = 0;
    turno = 1 - turno;
    acoes = DadosDuelo::ACOES;
    _iniciar_turno();
    return true;
}

// Unlike passar_turno, this works in any phase and discards the hand and half-made choices. It
// does not clear the count: with a limit of 3, two time-outs and then a pass bring it back to 0.
bool EstadoDuelo::tempo_esgotado() {
    if (fim >= 0 || (turno != 0 && turno != 1)) return false;
    const int s = turno;
    pendente = -1;
    carta_alvo = -1;
    carta_peca = -1;
    mao.clear();
    const int n = ++estouros[static_cast<size_t>(s)];
    _emitir(evento::tempo(s));
    if (n >= DadosDuelo::ESTOUROS_DERROTA) {
        _registrar(FrasesLog{{"regras.msg_tempo_derrota", com_n(n)}}, s, TipoLog::fim);
        _encerrar(1 - s, "tempo");
    } else {
        _registrar(FrasesLog{{"regras.msg_tempo_passou"}}, s, TipoLog::passar);
        turno = 1 - s;
        acoes = DadosDuelo::ACOES;
        _iniciar_turno();
    }
    return true;
}

// Either side may resign, even outside its own turn.
bool EstadoDuelo::desistir(int o) {
    if (fim >= 0 || (o != 0 && o != 1)) return false;
    _registrar(FrasesLog{{"regras.msg_desistiu"}}, o, TipoLog::fim);
    _encerrar(1 - o, "desistiu");
    return true;
}
