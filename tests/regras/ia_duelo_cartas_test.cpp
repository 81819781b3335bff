// The computer's card: the worth of each play, where cell cards go, the
// one-ply and the searched choice, and the noise.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "ia_teste.hpp"
#include "relogios_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

// Side 0 to play one of these cards.
void dar_mao(EstadoDuelo& e, std::initializer_list<std::string_view> cartas) {
    // The old hand is dropped first, so a test can call this again on the same state and get just
    // the new cards.
    e.mao.clear();
    for (std::string_view c : cartas) e.mao.push_back(static_cast<int8_t>(DadosDuelo::indice_carta(c)));
    // Set by hand because the cards are written straight into the state rather than drawn.
    e.fase = Fase::carta;
}

// Asks for candidates with noise 0.0 and no generator, so each value is exact and can be compared
// with the evaluation. An empty result means the card was not proposed at all.
std::vector<CartaCandidata> candidatas(const EstadoDuelo& e, std::string_view carta) {
    std::vector<CartaCandidata> r;
    for (const CartaCandidata& c : IADuelo::_cartas_candidatas(e, 0.0, nullptr))
        if (c.carta == carta) r.push_back(c);
    return r;
}

}  // namespace

// The felling card gets the fixed value DERRUBA_TORRE rather than a board evaluation, and both
// ways of choosing must settle on it at once.
TEST(CartaIA, DerrubarATorreValeUmMilhaoSemRuidoNemBusca) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.torre(1)->hp = 2;
    e.adicionar_peca('G', 0, 0, 8);
    e.adicionar_peca('G', 1, 4, 2);
    dar_mao(e, {"extra", "cerco", "furia"});
    const auto cerco = candidatas(e, "cerco");
    ASSERT_EQ(cerco.size(), 1u);
    EXPECT_EQ(cerco[0].v, IADuelo::DERRUBA_TORRE);
    base::Pcg32 g(5);
    // Noise of this size would swamp ordinary board values, so the card wins only if the felling
    // play is kept out of its reach.
    EXPECT_EQ(IADuelo::escolher_carta(e, 100000.0, {.ruido = &g}).carta, "cerco");
    RelogioSalto relogio;
    EXPECT_EQ(IADuelo::escolher_carta_busca(e, 2000, IADuelo::PROF_MAX, 0, nullptr, {.relogio = &relogio}).carta,
              "cerco");
    EXPECT_EQ(relogio.leituras(), 0);  // no search ran
}

TEST(CartaIA, SacrificioSoPertoDoFim) {
    // The two lives sit on each side of the limit. With 3 damage, life 8 would leave 5 and the
    // card is not proposed; life 7 would leave 4 and it is.
    for (int vida : {8, 7}) {
        SCOPED_TRACE(vida);
        EstadoDuelo e = tabuleiro_com_torres();
        e.torre(1)->hp = vida;
        PecaDuelo& g = e.adicionar_peca('G', 0, 0, 8);
        g.ab = 4;  // (2 + 4) / 2: 3 damage
        // Pins the damage first: if the settings changed it, the 8 and 7 above would no longer
        // straddle the limit.
        ASSERT_EQ(EstadoDuelo::dano_sacrificio(g, *e.ajustes), 3);
        e.adicionar_peca('G', 1, 4, 2);
        dar_mao(e, {"sac"});
        EXPECT_EQ(candidatas(e, "sac").size(), vida == 7 ? 1u : 0u);
    }
}

TEST(CartaIA, ReservaSemCandidatas) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 0, 8);
    e.adicionar_peca('G', 1, 4, 2).protegida = 1;
    dar_mao(e, {});
    // An empty hand gives the default choice, with no card named.
    EXPECT_EQ(IADuelo::escolher_carta(e), EscolhaCarta{});
    dar_mao(e, {"raio", "fraq"});  // the only enemy character is protected
    // With no candidate the choice still names a card from the hand, here the first, with target
    // -1 and no cell. The searched choice must fall back in the same way.
    EXPECT_EQ(IADuelo::escolher_carta(e), (EscolhaCarta{"raio", -1, SEM_CASA}));
    EXPECT_EQ(IADuelo::escolher_carta_busca(e, 100), (EscolhaCarta{"raio", -1, SEM_CASA}));
}

TEST(CartaIA, BonusDasCartas) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 0, 8);
    e.adicionar_peca('G', 1, 2, 9);  // within reach of side 0's tower
    e.emergencia[0] = true;
    dar_mao(e, {"extra", "emerg"});
    const auto extra = candidatas(e, "extra");
    ASSERT_EQ(extra.size(), 1u);
    // The evaluation is of the board as it stands, so the card's whole worth over doing nothing is
    // the flat 6.
    EXPECT_DOUBLE_EQ(extra[0].v, IADuelo::avaliar(e, 0) + 6.0);
    // The effect is applied to a copy, leaving e as the position the candidates are generated
    // from.
    EstadoDuelo depois = e.clonar();
    depois.aplicar_efeito_carta("emerg", 0, nullptr);
    const auto emerg = candidatas(e, "emerg");
    ASSERT_EQ(emerg.size(), 1u);
    EXPECT_DOUBLE_EQ(emerg[0].v, IADuelo::avaliar(depois, 0) + 4.0);
    // Guards the check above: if the effect left the evaluation unchanged, a candidate valued
    // without applying it would pass too.
    EXPECT_NE(IADuelo::avaliar(depois, 0), IADuelo::avaliar(e, 0));
}

TEST(CartaIA, TeleporteSoQuandoGanhaMaisQueOCusto) {
    struct Caso {
        char classe;
        int vida_torre;
        bool proposto;
    };
    // An archer teleported three cells from the enemy tower shoots it for
    // 2 (80), above the cost of 40; a warrior gains less; a tower at the
    // cost's life cannot pay.
    for (const Caso& c : {Caso{'A', 8, true}, Caso{'G', 8, false}, Caso{'A', 1, false}}) {
        SCOPED_TRACE(c.classe);
        EstadoDuelo e = tabuleiro_com_torres();
        e.torre(0)->hp = c.vida_torre;
        // The id, unlike a reference to the piece, also finds the archer in the clone made below.
        const int id = e.adicionar_peca(c.classe, 0, 0, 9).id;
        e.adicionar_peca('G', 1, 4, 4);  // out of the archer's reach where it stands
        dar_mao(e, {"tele"});
        const auto tele = candidatas(e, "tele");
        ASSERT_EQ(tele.size(), c.proposto ? 1u : 0u);
        if (!c.proposto) continue;
        EXPECT_EQ(tele[0].alvo_id, id);
        EXPECT_EQ(tele[0].casa, (Casa{0, 3}));  // the first cell in reach, row by row
        // The two tower terms are kept apart to show the sum: 2 damage at 40 each is 80, less 40
        // for the life paid, so the play is worth 40 more than the present board.
        EXPECT_DOUBLE_EQ(tele[0].v, IADuelo::avaliar(e, 0) + 2 * IADuelo::VALOR_TORRE - IADuelo::VALOR_TORRE);
        EstadoDuelo j = e.clonar();
        EXPECT_TRUE(j.jogar_carta("tele", j.peca_por_id(id), tele[0].casa));
    }
}

TEST(CartaIA, CasasDasCartasDeCasa) {
    // Each card gets several cells to choose from. For the guardian, forest (0,7) touches the
    // enemies at (0,8) and (1,6), (1,5) touches only the second, and (4,4) touches neither.
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 2, 6);
    e.adicionar_peca('G', 1, 0, 8);
    e.adicionar_peca('G', 1, 1, 6);
    for (Casa c : {Casa{4, 2}, Casa{3, 9}, Casa{0, 3}}) e.mapa[static_cast<size_t>(c.y * 5 + c.x)] = DadosDuelo::PEDRA;
    for (Casa c : {Casa{4, 4}, Casa{0, 7}, Casa{1, 5}}) e.mapa[static_cast<size_t>(c.y * 5 + c.x)] = DadosDuelo::FLORESTA;
    struct Caso {
        std::string_view carta;
        Casa casa;
    };
    // The temple as far from the enemies as its reach allows, the golem on
    // the stone nearest its tower, the guardian beside two enemies.
    for (const Caso& c : {Caso{"templo", {4, 10}}, Caso{"golem", {3, 9}}, Caso{"kayma", {0, 7}}}) {
        SCOPED_TRACE(c.carta);
        dar_mao(e, {c.carta});
        const auto r = candidatas(e, c.carta);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].casa, c.casa);
        // These cards aim at a cell, so the target stays -1 and the play below passes a null
        // piece.
        EXPECT_EQ(r[0].alvo_id, -1);
        EstadoDuelo j = e.clonar();
        EXPECT_TRUE(j.jogar_carta(c.carta, nullptr, r[0].casa));
    }
}

TEST(CartaIA, SemRuidoNaoSorteia) {
    for (int64_t semente = 1; semente <= 6; ++semente) {
        SCOPED_TRACE(semente);
        EstadoDuelo e = posicao_aleatoria(static_cast<uint64_t>(semente));
        // Gives the random position a hand: cards are switched on before the draw, and the phase
        // is set after it.
        e.sem_cartas = false;
        e.comprar_cartas(e.turno);
        e.fase = Fase::carta;
        base::Pcg32 g(99);
        RelogioQueAnda anda(1);
        const RecursosIA r{.relogio = &anda, .ruido = &g};
        const EscolhaCarta a = IADuelo::escolher_carta(e, 0.0, r);
        const EscolhaCarta b = IADuelo::escolher_carta_busca(e, 200, IADuelo::PROF_MAX, 2, nullptr, r);
        // A single draw would advance the generator, so a state equal to a fresh one with the same
        // seed proves that neither choice touched it.
        EXPECT_EQ(g.state(), base::Pcg32(99).state());
        for (const EscolhaCarta& c : {a, b}) {
            EstadoDuelo j = e.clonar();
            EXPECT_TRUE(j.jogar_carta(c.carta, c.alvo_id >= 0 ? j.peca_por_id(c.alvo_id) : nullptr, c.casa))
                << c.carta;
        }
        IADuelo::escolher_carta(e, 80.0, r);
        // The control: with noise on, the same generator must move, so the equality above is not
        // true by default.
        EXPECT_NE(g.state(), base::Pcg32(99).state());
    }
}

TEST(CartaIA, BuscaParaAoCancelar) {
    EstadoDuelo e = posicao_aleatoria(4);
    e.sem_cartas = false;
    e.comprar_cartas(e.turno);
    e.fase = Fase::carta;
    ASSERT_GE(e.mao.size(), 2u);
    // Already set before the call, so the search meets the cancellation at its first look at the
    // flag.
    std::atomic<bool> cancelar{true};
    RelogioSalto relogio;
    const EscolhaCarta c = IADuelo::escolher_carta_busca(e, 4000, IADuelo::PROF_MAX, 0, &cancelar, {.relogio = &relogio});
    // Even when cancelled the search must name a card, since the caller still has to play one.
    EXPECT_FALSE(c.carta.empty());
    // One candidate searched, its iteration 1 cut short: a handful of reads.
    EXPECT_LT(relogio.leituras(), 40);
}
