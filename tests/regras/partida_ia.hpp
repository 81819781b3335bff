#pragma once
// Duels for the computer: positions from a seed plus random plies, and the
// computer's whole turn as the match driver plays it. The tests, the
// benchmarks and the search signature all play through here.
#include <cstdint>
#include <vector>

#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "partida_aleatoria.hpp"

namespace partida_ia {

// The duel of a seed after `lances` random legal moves, brought to the
// action phase of the side to move with no attack pending.
inline EstadoDuelo posicao(int64_t semente, int lances) {
    base::Pcg32 rng;
    EstadoDuelo e = duelo_da_semente(semente, rng);
    std::vector<Lance> legais;
    for (int i = 0; i < lances && e.fim < 0; ++i) {
        lances_legais(e, legais);
        if (legais.empty()) break;
        aplicar_lance(e, legais[static_cast<size_t>(rng.range(0, static_cast<int64_t>(legais.size()) - 1))], true);
    }
    for (int i = 0; i < 4 && e.fim < 0 && (e.fase != Fase::acao || e.pendente >= 0); ++i) {
        if (e.pendente >= 0) e.nao_atacar();
        if (e.fase == Fase::carta && !e.mao.empty()) e.jogar_carta(e.mao[0]);
    }
    e.eventos.clear();
    return e;
}

// How the computer plays a level.
struct Ajuste {
    int ms = IADuelo::DEMO_MS;
    int prof = IADuelo::PROF_MAX;
    double folga = 0.0;
    int feixe = 0;
    int carta_ms = 0;
};

inline Ajuste do_nivel(const NivelIA& n) {
    return {n.ms, n.prof, n.folga, n.feixe, n.carta_ms};
}

// What one turn of the computer did.
struct Turno {
    bool carta_recusada = false;  // the chosen play was refused (the card was then played bare)
    bool passo_recusado = false;  // a plan step was refused
    bool sobrou = false;          // a plan that was not empty left the turn open
    size_t passos = 0;
};

// The computer's turn for the side to move: its card, then its plan step by
// step, then a pass when nothing is left to do.
inline Turno turno(EstadoDuelo& e, const Ajuste& a, const RecursosIA& r = {}) {
    Turno t;
    const int s = e.turno;
    if (e.fase == Fase::carta && !e.mao.empty()) {
        const EscolhaCarta c = a.carta_ms > 0
                                   ? IADuelo::escolher_carta_busca(e, a.carta_ms, a.prof, a.feixe, nullptr, r)
                                   : IADuelo::escolher_carta(e, a.folga, r);
        PecaDuelo* alvo = c.alvo_id >= 0 ? e.peca_por_id(c.alvo_id) : nullptr;
        if (c.carta.empty() || !e.jogar_carta(c.carta, alvo, c.casa)) {
            t.carta_recusada = true;
            e.jogar_carta(c.carta.empty() ? DadosDuelo::id_carta(e.mao[0]) : c.carta);
        }
    }
    if (e.fim >= 0 || e.turno != s) return t;
    const std::vector<PassoIA> plano = IADuelo::planejar(e, a.ms, a.prof, a.folga, nullptr, a.feixe, r);
    t.passos = plano.size();
    for (const PassoIA& p : plano) {
        if (e.fim >= 0 || e.turno != s) break;
        if (!e.aplicar_jogada(p)) {
            t.passo_recusado = true;
            break;
        }
    }
    if (e.fim < 0 && e.turno == s) {
        t.sobrou = !plano.empty();
        e.passar_turno();
    }
    return t;
}

}  // namespace partida_ia
