#pragma once
// Random playouts: every legal move of a position, and whole duels played
// from a seed with moves and cards picked at random among the legal ones.
// Property tests, the rules signature, the playout tool and the benchmark
// all play through here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/pcg32.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/estado_duelo.hpp"

// One legal move, in the units a player chooses: a whole card play (card,
// target piece, cell) or one piece action.
struct Lance {
    enum class Tipo : uint8_t { carta, mover, agir, quebrar, construir, barreira, enraizar, nao_atacar, passar };
    Tipo tipo = Tipo::passar;
    int carta = -1;  // card index
    int p = -1;      // acting piece, or the card's target
    int q = -1;      // target of an action
    Casa a = SEM_CASA, b = SEM_CASA;
};

// Every legal move of the side to act, in a fixed order: card plays in
// hand order, then per piece (in piece order) its moves, targets, stones,
// builds, barriers and roots, then the decline and the pass.
inline void lances_legais(const EstadoDuelo& e, std::vector<Lance>& saida) {
    using T = Lance::Tipo;
    saida.clear();
    if (e.fim >= 0) return;
    if (e.fase == Fase::carta) {
        for (int8_t c8 : e.mao) {
            const int c = c8;
            const char g = DadosDuelo::CARTAS[static_cast<size_t>(c)].g;
            if (g == 'n' || !e.carta_tem_alvo(c)) {
                saida.push_back({T::carta, c});
                continue;
            }
            const std::vector<Casa> casas =
                EstadoDuelo::carta_pede_casa(c) ? e.casas_carta(c, e.turno) : std::vector<Casa>{};
            if (EstadoDuelo::alvo_e_casa(g)) {
                for (Casa k : casas) saida.push_back({T::carta, c, -1, -1, k});
                continue;
            }
            for (const auto& p : e.pecas) {
                if (!e.alvo_valido_carta(c, &p)) continue;
                if (!EstadoDuelo::carta_pede_casa(c))
                    saida.push_back({T::carta, c, p.id});
                else
                    for (Casa k : casas) saida.push_back({T::carta, c, p.id, -1, k});
            }
        }
        return;
    }
    if (e.fase != Fase::acao) return;
    for (const auto& p : e.pecas) {
        if (!p.viva() || p.o != e.turno) continue;
        if (e.pendente != -1 && e.pendente != p.id) continue;
        if (e.pendente == -1)
            for (Casa k : e.movimentos(&p)) saida.push_back({T::mover, -1, p.id, -1, k});
        for (const PecaDuelo* q : e.alvos(&p)) saida.push_back({T::agir, -1, p.id, q->id});
        for (Casa k : e.pedras_quebraveis(&p)) saida.push_back({T::quebrar, -1, p.id, -1, k});
        for (Casa k : e.casas_construir(&p)) saida.push_back({T::construir, -1, p.id, -1, k});
        for (const ParCasas& par : e.pares_barreira(&p)) saida.push_back({T::barreira, -1, p.id, -1, par[0], par[1]});
        if (e.pode_enraizar(&p)) saida.push_back({T::enraizar, -1, p.id});
    }
    if (e.pendente != -1) saida.push_back({T::nao_atacar});
    saida.push_back({T::passar});
}

// Applies a move by one of the two roads into the state: the interactive
// one (a card in three steps, the named actions) or the direct one (a card
// in one call, actions as the computer's plan steps).
inline bool aplicar_lance(EstadoDuelo& e, const Lance& l, bool direto) {
    using T = Lance::Tipo;
    PecaDuelo* p = e.peca_por_id(l.p);
    if (direto) {
        switch (l.tipo) {
            case T::carta:
                return e.jogar_carta(l.carta, p, l.a);
            case T::passar:
                return e.passar_turno();
            case T::mover:
                return e.aplicar_jogada({"mover", l.p, l.a});
            case T::agir:
                return e.aplicar_jogada({"agir", l.p, SEM_CASA, SEM_CASA, l.q});
            case T::quebrar:
                return e.aplicar_jogada({"quebrar", l.p, l.a});
            case T::construir:
                return e.aplicar_jogada({"construir", l.p, l.a});
            case T::barreira:
                return e.aplicar_jogada({"barreira", l.p, l.a, l.b});
            case T::enraizar:
                return e.aplicar_jogada({"enraizar", l.p});
            case T::nao_atacar:
                return e.aplicar_jogada({"nao_atacar", e.pendente});
        }
        return false;
    }
    switch (l.tipo) {
        case T::carta:
            if (e.fase != Fase::carta) return false;
            e.escolher_carta(l.carta);
            if (e.fase == Fase::alvo && !e.jogar_carta_em(p)) return false;
            if (e.fase == Fase::casa && !e.jogar_carta_na_casa(l.a)) return false;
            return e.fase == Fase::acao;
        case T::mover:
            return e.mover(p, l.a);
        case T::agir:
            return e.agir(p, e.peca_por_id(l.q));
        case T::quebrar:
            return e.quebrar(p, l.a);
        case T::construir:
            return e.construir(p, l.a);
        case T::barreira:
            return e.erguer_barreira(p, l.a, l.b);
        case T::enraizar:
            return e.enraizar(p);
        case T::nao_atacar:
            return e.nao_atacar();
        case T::passar:
            return e.passar_turno();
    }
    return false;
}

// What one playout did.
struct ResultadoPartida {
    int fim = -1;
    int rodadas = 0;
    int lances = 0;         // moves applied
    int64_t legais = 0;     // legal moves summed over every position reached
    bool recusado = false;  // a listed move was refused
};

// Called after every applied move, with the events that move queued.
using ObservarLance = std::function<void(const EstadoDuelo&, const Lance&, const std::vector<EventoDuelo>& eventos)>;

inline constexpr int LANCES_MAX = 6000;

// The duel of a seed: random decks and formations-free placement; online
// sudden death, so that every playout ends; moves picked uniformly.
inline EstadoDuelo duelo_da_semente(int64_t semente, base::Pcg32& rng) {
    rng.set_seed(static_cast<uint64_t>(semente));
    const std::string d0 = DeckDuelo::aleatorio(rng);
    const std::string d1 = DeckDuelo::aleatorio(rng);
    EstadoDuelo e = EstadoDuelo::novo(d0, d1, semente % 3 == 0, semente);
    e.morte_subita = DadosDuelo::MORTE_SUBITA;
    return e;
}

inline ResultadoPartida jogar_partida(int64_t semente, const ObservarLance& observar = {}) {
    base::Pcg32 rng;
    EstadoDuelo e = duelo_da_semente(semente, rng);
    e.eventos.clear();
    ResultadoPartida r;
    std::vector<Lance> lances;
    std::vector<EventoDuelo> eventos;
    while (e.fim < 0 && r.lances < LANCES_MAX) {
        lances_legais(e, lances);
        r.legais += static_cast<int64_t>(lances.size());
        if (lances.empty()) break;
        const Lance& l = lances[static_cast<size_t>(rng.range(0, static_cast<int64_t>(lances.size()) - 1))];
        const bool direto = rng.range(0, 1) == 1;
        if (!aplicar_lance(e, l, direto)) {
            r.recusado = true;
            break;
        }
        ++r.lances;
        eventos.clear();
        while (!e.eventos.empty()) eventos.push_back(e.eventos.pop_front());
        if (observar) observar(e, l, eventos);
    }
    r.fim = e.fim;
    r.rodadas = e.rodada;
    return r;
}

// The seeds of the rules signature.
inline constexpr int64_t ASSINATURA_PRIMEIRA = 1;
inline constexpr int ASSINATURA_SEMENTES = 40;

// Legal moves summed over every position of the signature's playouts: any
// change of the rules changes it.
inline int64_t assinatura_regras() {
    int64_t total = 0;
    for (int i = 0; i < ASSINATURA_SEMENTES; ++i) total += jogar_partida(ASSINATURA_PRIMEIRA + i).legais;
    return total;
}
