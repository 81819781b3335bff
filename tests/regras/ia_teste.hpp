#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/pcg32.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"

// A model loaded from a state.
inline std::unique_ptr<IADuelo> carregado(const EstadoDuelo& e) {
    auto ia = std::make_unique<IADuelo>(e.ajustes);
    EXPECT_TRUE(ia->_carregar(e));
    return ia;
}

// The slot of a piece id, -1 when the model has none.
inline int slot_de(const IADuelo& ia, int id) {
    for (int i = 0; i < ia._n; ++i)
        if (ia._id[i] == id) return i;
    return -1;
}

// A mid-duel position drawn from a seed: two random decks, pieces scattered
// over the board with random life, shields, bonuses and statuses, a few
// constructions, and some dead pieces. Side s is to act, in its action phase.
inline EstadoDuelo posicao_aleatoria(uint64_t semente, bool com_estados = true) {
    base::Pcg32 g(semente);
    std::string d0 = DeckDuelo::aleatorio(g), d1 = DeckDuelo::aleatorio(g);
    if (g.range(0, 2) == 0) d1 = DeckDuelo::DECKS_FORTES[static_cast<size_t>(g.range(0, 3))];
    EstadoDuelo e = EstadoDuelo::novo(d0, d1, false, static_cast<int64_t>(semente));
    e.sem_cartas = true;
    e.mao.clear();
    e.fase = Fase::acao;
    e.eventos.clear();
    e.rodada = 5 + static_cast<int>(g.range(0, 20));
    e.turno = static_cast<int>(g.range(0, 1));
    for (int k = 0; k < 3; ++k) {
        const char t = "QFF"[k];
        const int o = static_cast<int>(g.range(0, 1));
        const int x = static_cast<int>(g.range(0, 4)), y = static_cast<int>(g.range(2, 8));
        if (e.peca_em(x, y) || e.terreno(x, y) == DadosDuelo::PEDRA) continue;
        PecaDuelo& p = e.adicionar_peca(t, o, x, y);
        p.obra = t == 'F' ? static_cast<int>(g.range(0, 2)) : 0;
    }
    for (PecaDuelo& p : e.pecas) {
        if (p.t == 'T') {
            p.hp = static_cast<int>(g.range(3, p.mx));
            p.acordada = g.range(0, 1) == 1;
            p.danificada = p.acordada && 2 * p.hp < p.mx;
            continue;
        }
        // Scatter: most pieces jump to a random free cell in the middle rows.
        for (int tentativa = 0; tentativa < 8 && g.range(0, 3) > 0; ++tentativa) {
            const int x = static_cast<int>(g.range(0, 4)), y = static_cast<int>(g.range(1, 9));
            if (e.peca_em(x, y) || e.terreno(x, y) == DadosDuelo::PEDRA) continue;
            p.x = x;
            p.y = y;
            break;
        }
        p.hp = static_cast<int>(g.range(1, p.mx));
        p.hv = static_cast<int>(g.range(0, 1));
        p.mvd = g.range(0, 4) == 0 ? 1 : 0;
        if (!com_estados) continue;
        if (g.range(0, 9) == 0) p.congelada = 1;
        if (g.range(0, 9) == 0) p.presa = 1;
        if (g.range(0, 9) == 0) p.protegida = 1;
        if (g.range(0, 9) == 0) p.maldicao = static_cast<int>(g.range(1, 3));
        if (g.range(0, 4) == 0) p.sh = static_cast<int>(g.range(1, 2));
        if (g.range(0, 4) == 0) p.ab = static_cast<int>(g.range(-1, 2));
        if (p.t == 'N') p.fe = static_cast<int>(g.range(0, 4));
        if (g.range(0, 14) == 0) p.hp = 0;
    }
    return e;
}
