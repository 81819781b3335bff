// Whole duels played by the computer at every level and at the demo's
// settings: every card and plan step is accepted and each duel ends once.
#include <gtest/gtest.h>

#include "game/regras/deck_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "partida_ia.hpp"
#include "relogios_teste.hpp"

namespace {

// Counts end events as well as half-turns, because a duel that announced its end twice would look
// normal from the final state alone.
struct Fim {
    int fins = 0;
    int meios_turnos = 0;
};

// Side 1 plays at `nivel` with the level's advantages, side 0 at `outro`.
Fim jogar(int64_t semente, const NivelIA& nivel, const partida_ia::Ajuste& outro) {
    // Decks come from this generator in a fixed order and the noise has its own below, so a seed
    // gives the same decks however much noise is drawn.
    base::Pcg32 rng(static_cast<uint64_t>(semente));
    const std::string d0 = DeckDuelo::aleatorio(rng);
    const std::string d1 = nivel.deck_forte ? DeckDuelo::forte(rng) : std::string();
    EstadoDuelo e = EstadoDuelo::novo(d0, d1, true, semente);
    e.dar_vantagem(1, nivel.vida, nivel.cartas);
    e.morte_subita = DadosDuelo::MORTE_SUBITA;
    const partida_ia::Ajuste ia = partida_ia::do_nivel(nivel);
    RelogioQueAnda relogio(1);
    base::Pcg32 ruido(static_cast<uint64_t>(semente) * 31);
    const RecursosIA r{.relogio = &relogio, .ruido = &ruido};
    Fim f;
    // Empties the queue as it counts, so no event is seen twice. It runs once before the loop for
    // events left by the setup, then after each turn.
    auto contar = [&] {
        while (!e.eventos.empty()) f.fins += e.eventos.pop_front().tipo == TipoEvento::fim ? 1 : 0;
    };
    contar();
    // The cap of 500 keeps a duel that never ends from hanging the test; such a duel then fails
    // the check on e.fim below.
    for (; e.fim < 0 && f.meios_turnos < 500; ++f.meios_turnos) {
        const partida_ia::Turno t = partida_ia::turno(e, e.turno == 1 ? ia : outro, r);
        EXPECT_FALSE(t.carta_recusada) << "half-turn " << e.rodada;
        EXPECT_FALSE(t.passo_recusado) << "half-turn " << e.rodada;
        EXPECT_FALSE(t.sobrou) << "half-turn " << e.rodada;
        contar();
    }
    EXPECT_GE(e.fim, 0);
    return f;
}

}  // namespace

TEST(PartidaIA, CadaNivelJogaAteOFim) {
    for (size_t n = 0; n < IADuelo::NIVEIS.size(); ++n) {
        SCOPED_TRACE(n);
        const Fim f = jogar(static_cast<int64_t>(40 + n), IADuelo::NIVEIS[n], partida_ia::Ajuste{});
        EXPECT_EQ(f.fins, 1);
    }
}

TEST(PartidaIA, ContraSiMesmaNaDemonstracao) {
    // Full depth at the demo's time for side 1, against the default settings on side 0.
    const NivelIA demo{.nome = "", .ms = IADuelo::DEMO_MS, .prof = IADuelo::PROF_MAX};
    for (int64_t semente : {7, 8}) {
        SCOPED_TRACE(semente);
        EXPECT_EQ(jogar(semente, demo, partida_ia::Ajuste{}).fins, 1);
    }
}

// Strength: on the same decks and seeds, with the sides swapped and no
// advantage, level 2 beats level 0 (shallow and noisy) in most duels.
TEST(PartidaIA, NivelDoisVenceNivelZero) {
    const partida_ia::Ajuste fraco = partida_ia::do_nivel(IADuelo::NIVEIS[0]);
    const partida_ia::Ajuste forte = partida_ia::do_nivel(IADuelo::NIVEIS[2]);
    int vitorias = 0, derrotas = 0;
    for (int64_t semente : {3, 5, 8, 13, 21})
        for (int lado : {0, 1}) {
            // Seeded again for each side, so both duels of a pair use the same decks and only the
            // strong player's seat changes. A better deck or the first turn then helps each level
            // once.
            base::Pcg32 rng(static_cast<uint64_t>(semente));
            const std::string d0 = DeckDuelo::aleatorio(rng), d1 = DeckDuelo::aleatorio(rng);
            EstadoDuelo e = EstadoDuelo::novo(d0, d1, false, semente);
            e.morte_subita = DadosDuelo::MORTE_SUBITA;
            RelogioQueAnda relogio(4);
            // The side is part of the noise seed, so the two duels of a pair do not share their
            // draws.
            base::Pcg32 ruido(static_cast<uint64_t>(semente) * 31 + static_cast<uint64_t>(lado));
            const RecursosIA r{.relogio = &relogio, .ruido = &ruido};
            for (int meios = 0; e.fim < 0 && meios < 500; ++meios) {
                partida_ia::turno(e, e.turno == lado ? forte : fraco, r);
                e.eventos.clear();
            }
            ASSERT_GE(e.fim, 0) << "semente " << semente << " lado " << lado;
            // Each comparison adds 1 or 0; a result that names neither side counts as neither a
            // win nor a loss.
            vitorias += e.fim == lado;
            derrotas += e.fim == 1 - lado;
        }
    // Five seeds on two sides make 10 duels, and the margin allows two that are not won.
    EXPECT_GE(vitorias, 8) << "of 10, with " << derrotas << " lost";
}
