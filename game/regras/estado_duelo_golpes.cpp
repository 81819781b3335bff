// The log, hits and life loss, rooting, undo snapshots and the end check:
// every change of life and every end of the duel passes through here.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

void EstadoDuelo::_registrar(std::string texto, int jogador, TipoLog tipo) {
    auto linha = std::make_shared<LinhaLog>();
    // The number is raised before use, so it grows by one with each line and no two lines of a
    // duel share it.
    linha->n = ++_log_n;
    linha->texto = std::move(texto);
    linha->jogador = jogador;
    linha->tipo = tipo;
    linha->rodada = rodada;
    log.push_back(std::move(linha));
}

void EstadoDuelo::_registrar(FrasesLog frases, int jogador, TipoLog tipo) {
    auto linha = std::make_shared<LinhaLog>();
    linha->n = ++_log_n;
    // The text is made before frases is moved away on the next line, as a moved-from list could no
    // longer be translated.
    linha->texto = traduzir(frases);
    linha->frases = std::move(frases);
    linha->jogador = jogador;
    linha->tipo = tipo;
    linha->rodada = rodada;
    log.push_back(std::move(linha));
}

// Holds a line back until _soltar_pendentes, so that a consequence found in the middle of a hit is
// logged after the action that caused it.
void EstadoDuelo::_adiar(std::string texto, int jogador, TipoLog tipo) {
    _log_pend.push_back({.texto = std::move(texto), .jogador = jogador, .tipo = tipo});
}

void EstadoDuelo::_adiar(FrasesLog frases, int jogador, TipoLog tipo) {
    _log_pend.push_back({.jogador = jogador, .tipo = tipo, .frases = std::move(frases)});
}

void EstadoDuelo::_registrar_pendente(LinhaPendente l) {
    // An entry holds either plain text or translatable phrases, and empty phrases mean the text is
    // the one to use.
    if (l.frases.empty())
        _registrar(std::move(l.texto), l.jogador, l.tipo);
    else
        _registrar(std::move(l.frases), l.jogador, l.tipo);
}

void EstadoDuelo::_soltar_pendentes() {
    if (_log_pend.empty()) return;
    std::vector<LinhaPendente> pend;
    // Swapping first means that anything deferred meanwhile goes to a fresh list and cannot
    // disturb the loop.
    pend.swap(_log_pend);
    for (auto& l : pend) _registrar_pendente(std::move(l));
}

// Reads the life of q as it is now, so it must be called after the hit for the fallen phrase to
// appear.
FrasesLog EstadoDuelo::_caiu(TextoLog f, const PecaDuelo& q) {
    FrasesLog r{std::move(f)};
    if (!q.viva()) r.push_back({"regras.msg_caiu", {valor_classe("q", q.t)}});
    return r;
}

// Forest takes 1 off. A living 'P' of the same side next to q takes 1 more, but only from hits of
// 3 or more, and several of them do not add up. A 'P' does not cover itself.
int EstadoDuelo::reducao(const PecaDuelo& q, int d) const {
    int r = terreno(q.x, q.y) == DadosDuelo::FLORESTA ? 1 : 0;
    if (d >= 3)
        for (const auto& p : pecas)
            if (&p != &q && p.id != q.id && p.viva() && p.t == 'P' && p.o == q.o && cheb(p, q) == 1) return r + 1;
    return r;
}

namespace {

// A main tower that survived a hit or a life loss: the hit wakes it, and
// falling below half life damages it once.
void tocar_torre(EstadoDuelo& e, PecaDuelo& k, bool acorda) {
    if (acorda && !k.acordada) {
        k.acordada = true;
        e._emitir(evento::torre_acorda(k.id, k.o));
        e._adiar(FrasesLog{{"regras.msg_torre_acordou"}}, k.o, TipoLog::torre);
    }
    // Doubling the life avoids rounding the half: with a maximum of 15, 7 life counts as below
    // half (14 < 15) and 8 does not. The flag is not cleared by healing, so this happens once per
    // tower.
    if (!k.danificada && 2 * k.hp < k.mx) {
        k.danificada = true;
        // Makes the emergency card available to the tower's owner; _jogar clears the flag when the
        // card is played.
        if (k.o == 0 || k.o == 1) e.emergencia[static_cast<size_t>(k.o)] = true;
        e._emitir(evento::torre_danificada(k.id, k.o));
        e._adiar(FrasesLog{{"regras.msg_torre_danificada"}}, k.o, TipoLog::torre);
    }
}

// After a life change: the death, or what a surviving main tower feels.
void depois_de_ferir(EstadoDuelo& e, PecaDuelo& q, bool acorda) {
    bool torre = q.t == DadosDuelo::TORRE;
    if (!q.viva()) {
        e._emitir(evento::morte(q.id, torre));
        // The first main tower to fall decides the duel, and a later one in the same action cannot
        // change the winner. The end event waits for _checar.
        if (torre && e.fim < 0) e.fim = 1 - q.o;
        return;
    }
    if (torre) tocar_torre(e, q, acorda);
}

}  // namespace

// Reduction comes first, then the shield, then life. A hit of 4 on a piece in forest beside a
// friendly 'P', with 1 shield, drops to 2, loses 1 to the shield and takes 1 life. Even a hit that
// costs no life emits its event and wakes a main tower.
void EstadoDuelo::_golpe(PecaDuelo* q, int d) {
    if (!q || !q->viva()) return;
    d = std::max(0, d);
    if (d > 1) d = std::max(1, d - reducao(*q, d));
    int a = std::clamp(q->sh, 0, d);
    q->sh -= a;
    d -= a;
    q->hp -= d;
    _emitir(evento::dano(q->id, d, a, q->hp));
    depois_de_ferir(*this, *q, true);
}

// Life paid rather than hit: no reduction, no shield and no waking. It can still damage or fell a
// main tower, and so end the duel.
void EstadoDuelo::_perder_vida(PecaDuelo* k, int n) {
    if (!k || !k->viva() || n <= 0) return;
    k->hp -= n;
    _emitir(evento::dano(k->id, n, 0, k->hp));
    depois_de_ferir(*this, *k, false);
}

void EstadoDuelo::prender(PecaDuelo* q, int turnos) {
    if (!q || !q->viva() || turnos <= 0) return;
    if (DadosDuelo::e_construcao(q->t) || q->t == DadosDuelo::TORRE) return;
    // Rooting again keeps the longer of the two durations instead of adding them.
    q->presa = std::max(q->presa, turnos);
    _emitir(evento::prender(q->id, q->presa));
}

std::vector<PecaDuelo*> EstadoDuelo::_inimigos_ao_lado(Casa centro, int o, const PecaDuelo* excluir) {
    std::vector<PecaDuelo*> r;
    for (auto& p : pecas)
        if (p.viva() && p.o != o && &p != excluir && ::cheb(p.casa(), centro) == 1) r.push_back(&p);
    return r;
}

// Each side keeps only its latest snapshot, so an older one is lost when the next card is played.
// The pieces and map are full copies, untouched by later changes.
void EstadoDuelo::_guardar_antes() {
    if (turno != 0 && turno != 1) return;
    auto a = std::make_shared<Antes>();
    a->pecas = pecas;
    a->mapa = mapa;
    a->emergencia = emergencia;
    a->sozinha = _sozinha;
    _antes[static_cast<size_t>(turno)] = std::move(a);
}

bool EstadoDuelo::tem_o_que_desfazer(int o) const {
    if (o != 0 && o != 1) return false;
    return _antes[static_cast<size_t>(1 - o)] != nullptr;
}

// Run it after every change that can kill. It does nothing new once the end has been announced, so
// repeated calls are harmless.
void EstadoDuelo::_checar() {
    if (fim < 0) {
        const std::array<bool, 2> tem{tem_personagens(0), tem_personagens(1)};
        const bool alguem = tem[0] || tem[1];
        for (int o = 0; o < 2; ++o) {
            auto u = static_cast<size_t>(o);
            if (tem[u]) {
                // Clearing the flag when characters return lets the lone-tower warning come again
                // if they are lost a second time.
                _sozinha[u] = false;
            } else if (!_sozinha[u] && alguem) {
                _sozinha[u] = true;
                _emitir(evento::torre_sozinha(o));
                _registrar(FrasesLog{{"regras.msg_so_torre", {valor_numero("n", ajustes->TORRE_DESMORONA)}}}, o, TipoLog::torre);
            }
        }
        // With no characters on either side the towers' life decides, a missing or fallen one
        // counting as 0. Equal life gives 2, a draw.
        if (!alguem) {
            auto vida = [&](int o) {
                const PecaDuelo* t = torre(o);
                return t ? std::max(0, t->hp) : 0;
            };
            int v0 = vida(0), v1 = vida(1);
            if (v0 == v1) {
                fim = 2;
                _registrar(FrasesLog{{"regras.msg_empate"}}, turno, TipoLog::fim);
            } else {
                fim = v0 > v1 ? 0 : 1;
                _registrar(FrasesLog{{"regras.msg_vence_vida"}}, fim, TipoLog::fim);
            }
        }
    }
    // fim may already have been set by a fallen tower or by _encerrar. This is the one place that
    // announces it, and the flag keeps it to a single event.
    if (fim >= 0 && !_fim_emitido) {
        _fim_emitido = true;
        _emitir(evento::fim(fim));
        fase = Fase::acao;
    }
}

void EstadoDuelo::_encerrar(int vencedor, std::string_view por) {
    // Setting fim before the call makes _checar skip its own judgement and only announce this
    // result. The choices in progress are cleared so that nothing stays open after the end.
    fim = vencedor;
    fim_por = por;
    pendente = -1;
    carta_alvo = -1;
    carta_peca = -1;
    mao.clear();
    _checar();
}
