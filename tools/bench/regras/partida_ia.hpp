#pragma once
// Duels for measuring the computer: positions from a seed plus random plies,
// and the computer's whole turn as the match driver plays it.
#include <cstdint>
#include <string>

#include "base/pcg32.hpp"
#include "base/relogio.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace partida_ia {

// One random ply: the hand's first card without a target, then a random
// action among the moves the model generates (a pass when there is none).
inline void lance_aleatorio(EstadoDuelo& e, base::Pcg32& g) {
    const int s = e.turno;
    if (e.fase != Fase::acao && !e.mao.empty()) e.jogar_carta(e.mao[0]);
    if (e.fim >= 0 || e.turno != s) return;
    IADuelo ia(e.ajustes);
    int n = 0;
    if (ia._carregar(e)) n = ia._gerar(s, 64, 0);
    if (n == 0) {
        e.passar_turno();
        return;
    }
    const int code = static_cast<int>(ia._pilha[static_cast<size_t>(g.range(0, n - 1))] & IADuelo::MASCARA_JOGADA);
    const PecaDuelo* antes = e.peca_pendente();
    if (antes || !e.aplicar_jogada(ia._jogada(code))) {
        e.passar_turno();
        return;
    }
    if (e.pendente >= 0) {
        PecaDuelo* p = e.peca_pendente();
        auto alvos = e.alvos(p);
        if (alvos.empty() || g.range(0, 3) == 0)
            e.nao_atacar();
        else
            e.agir(p, alvos[static_cast<size_t>(g.range(0, static_cast<int64_t>(alvos.size()) - 1))]);
    }
    if (e.fim < 0 && e.turno == s) e.passar_turno();
}

// A duel from a seed with two random decks (a strong one for side 1 every
// other seed), played on for `lances` random plies.
inline EstadoDuelo posicao(uint64_t semente, int lances) {
    Textos::set_depuracao(false);
    base::Pcg32 g(semente);
    const std::string d0 = DeckDuelo::aleatorio(g);
    const std::string d1 = semente % 2 ? DeckDuelo::aleatorio(g) : std::string(DeckDuelo::forte(g));
    EstadoDuelo e = EstadoDuelo::novo(d0, d1, false, static_cast<int64_t>(semente));
    for (int i = 0; i < lances && e.fim < 0; ++i) lance_aleatorio(e, g);
    if (e.fase != Fase::acao && !e.mao.empty()) e.jogar_carta(e.mao[0]);
    e.eventos.clear();
    return e;
}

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

// The computer's turn for the side to move: its card, its plan step by step,
// and a pass when the plan leaves the turn open.
inline void turno(EstadoDuelo& e, const Ajuste& a, const RecursosIA& r = {}) {
    const int s = e.turno;
    if (e.fase == Fase::carta && !e.mao.empty()) {
        const EscolhaCarta c = a.carta_ms > 0
                                   ? IADuelo::escolher_carta_busca(e, a.carta_ms, a.prof, a.feixe, nullptr, r)
                                   : IADuelo::escolher_carta(e, a.folga, r);
        PecaDuelo* alvo = c.alvo_id >= 0 ? e.peca_por_id(c.alvo_id) : nullptr;
        if (c.carta.empty() || !e.jogar_carta(c.carta, alvo, c.casa))
            e.jogar_carta(c.carta.empty() ? DadosDuelo::id_carta(e.mao[0]) : c.carta);
    }
    if (e.fim >= 0 || e.turno != s) return;
    for (const PassoIA& p : IADuelo::planejar(e, a.ms, a.prof, a.folga, nullptr, a.feixe, r))
        if (e.fim >= 0 || e.turno != s || !e.aplicar_jogada(p)) break;
    if (e.fim < 0 && e.turno == s) e.passar_turno();
}

}  // namespace partida_ia
