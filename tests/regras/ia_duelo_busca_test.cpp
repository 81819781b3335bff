// The computer's move search: its tactical answers, the iterations against
// the clock, the cancel flag and the shape of its plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <vector>

#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "ia_teste.hpp"
#include "relogios_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

// The actions a plan spends: a move and the attack or decline after it are one.
int acoes_do_plano(const std::vector<PassoIA>& plano) {
    int n = 0;
    for (size_t i = 0; i < plano.size(); ++i) {
        ++n;
        // The follow-up must belong to the same piece. A move and an attack by piece 3 count as
        // one action; two moves by piece 3 count as two.
        const bool segue = i + 1 < plano.size() && plano[i].acao == "mover" &&
                           (plano[i + 1].acao == "agir" || plano[i + 1].acao == "nao_atacar") &&
                           plano[i + 1].id == plano[i].id;
        if (segue) ++i;
    }
    return n;
}

// The clock is given no point to jump at, so the depth ends the search and not the budget of 1000.
// That makes results repeatable.
InfoPlano sem_pressa(const EstadoDuelo& e, int prof = IADuelo::PROF_MAX, int feixe = 0) {
    RelogioSalto parado;
    return IADuelo::planejar_info(e, 1000, prof, 0.0, nullptr, feixe, {.relogio = &parado});
}

}  // namespace

TEST(BuscaIA, DerrubarATorreValeVitoriaEEncerra) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.torre(1)->hp = 2;
    e.adicionar_peca('G', 0, 2, 2);
    e.adicionar_peca('G', 1, 4, 6);
    const InfoPlano info = sem_pressa(e);
    EXPECT_GE(info.valor, IADuelo::VITORIA);
    // A win found in the first iteration stops the deepening, although the depth limit would allow
    // more.
    EXPECT_EQ(info.profundidade, 1);
    ASSERT_FALSE(info.jogadas.empty());
    EXPECT_EQ(info.jogadas.back().acao, "agir");
    EXPECT_EQ(info.jogadas.back().alvo_id, e.torre(1)->id);
    EXPECT_EQ(info.jogadas.back().casa, e.torre(1)->casa());
}

TEST(BuscaIA, FormasDoPlano) {
    // A lone warrior far from everything moves and has no one to attack;
    // with two actions it moves twice; a frozen one has nothing to do.
    {
        EstadoDuelo e = tabuleiro_com_torres();
        e.adicionar_peca('G', 0, 0, 8);
        e.adicionar_peca('G', 1, 4, 1);
        std::vector<PassoIA> p = sem_pressa(e).jogadas;
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].acao, "mover");
        e.acoes = 2;
        p = sem_pressa(e).jogadas;
        EXPECT_EQ(acoes_do_plano(p), 2);
    }
    {
        EstadoDuelo e = tabuleiro_com_torres();
        e.adicionar_peca('G', 0, 0, 8).congelada = 1;
        e.adicionar_peca('G', 1, 4, 1);
        const InfoPlano info = sem_pressa(e);
        EXPECT_TRUE(info.jogadas.empty());
        // An iteration did run here. That separates a position without moves from a board the
        // search could not load, which reports depth 0.
        EXPECT_GE(info.profundidade, 1);
        EXPECT_GT(info.valor, -IADuelo::VITORIA);  // a pass, not a lost duel
    }
}

TEST(BuscaIA, SegundaAcaoSemLanceNaoApagaAPrimeira) {
    // A titan moves once per turn: its second action has no move at all.
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('Y', 0, 0, 8);
    e.adicionar_peca('G', 1, 4, 1);
    e.acoes = 2;
    const std::vector<PassoIA> p = sem_pressa(e).jogadas;
    // The plan must keep the first action when the second has nothing to offer, instead of
    // dropping the whole line or adding an empty step.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].acao, "mover");
}

TEST(BuscaIA, PrimeiraAcaoQueVenceEncerraALinha) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.torre(1)->hp = 2;
    e.adicionar_peca('G', 0, 2, 2);
    e.adicionar_peca('G', 0, 0, 8);
    e.adicionar_peca('G', 1, 4, 6);
    e.acoes = 2;
    const InfoPlano info = sem_pressa(e);
    EXPECT_GE(info.valor, IADuelo::VITORIA);
    // Two actions are available and the second warrior could use one, but the duel is over once
    // the tower falls, so the plan stops there.
    EXPECT_EQ(acoes_do_plano(info.jogadas), 1);
    EXPECT_EQ(info.jogadas.back().alvo_id, e.torre(1)->id);
}

TEST(BuscaIA, OrcamentoZeroAindaDaAIteracao1) {
    const EstadoDuelo e = posicao_aleatoria(11, false);
    RelogioQueAnda anda(1);
    // With a budget of 0 the time is up from the start. The first iteration runs to its end
    // regardless, which is what guarantees a plan when a move exists.
    const InfoPlano info = IADuelo::planejar_info(e, 0, IADuelo::PROF_MAX, 0.0, nullptr, 0, {.relogio = &anda});
    EXPECT_EQ(info.profundidade, 1);
    EXPECT_FALSE(info.jogadas.empty());
    EXPECT_GT(info.nos, 0);
}

TEST(BuscaIA, EstouroNaIteracao2ADescarta) {
    const EstadoDuelo e = posicao_aleatoria(12, false);
    RelogioSalto so_uma;
    // This run, held to depth 1, supplies both the expected plan and the number of clock reads
    // that one iteration takes.
    const InfoPlano uma = IADuelo::planejar_info(e, 1000, 1, 0.0, nullptr, 0, {.relogio = &so_uma});
    ASSERT_EQ(uma.profundidade, 1);
    // The same reads as that search up to the end of iteration 1; from the
    // start of iteration 2 on the clock is far past the deadline.
    RelogioSalto salto(so_uma.leituras() - 1);
    const InfoPlano info = IADuelo::planejar_info(e, 1000, IADuelo::PROF_MAX, 0.0, nullptr, 0, {.relogio = &salto});
    EXPECT_EQ(info.profundidade, 1);
    EXPECT_EQ(info.jogadas, uma.jogadas);
    EXPECT_EQ(info.valor, uma.valor);
    EXPECT_GT(info.nos, uma.nos);  // iteration 2 ran, and was dropped
}

TEST(BuscaIA, CancelarParaNaProximaLeitura) {
    const EstadoDuelo e = posicao_aleatoria(13, false);
    const InfoPlano inteira = sem_pressa(e);
    // The full search has to get past depth 1, otherwise the depth of 1 expected below would not
    // show that the flag stopped anything.
    ASSERT_GT(inteira.profundidade, 1);
    // The flag is raised at the very first read or a few reads later. Either way the first
    // iteration still delivers its plan, and the drop in nodes shows that the deeper ones were
    // cut.
    for (int64_t leitura : {0, 3}) {
        SCOPED_TRACE(leitura);
        std::atomic<bool> cancelar{false};
        RelogioQueCancela relogio(cancelar, leitura);
        const InfoPlano info =
            IADuelo::planejar_info(e, 1000, IADuelo::PROF_MAX, 0.0, &cancelar, 0, {.relogio = &relogio});
        EXPECT_TRUE(cancelar.load());
        EXPECT_EQ(info.profundidade, 1);
        EXPECT_LT(info.nos, inteira.nos);
        EXPECT_FALSE(info.jogadas.empty());
    }
}

TEST(BuscaIA, MesmoEstadoMesmoPlano) {
    for (uint64_t semente = 20; semente < 26; ++semente) {
        SCOPED_TRACE(semente);
        const EstadoDuelo e = posicao_aleatoria(semente);
        const InfoPlano a = sem_pressa(e, 3), b = sem_pressa(e, 3);
        EXPECT_EQ(a.jogadas, b.jogadas);
        EXPECT_EQ(a.nos, b.nos);
        // Noise from generators seeded alike draws alike.
        base::Pcg32 g1(semente), g2(semente);
        RelogioSalto r1, r2;
        const InfoPlano c = IADuelo::planejar_info(e, 1000, 2, 25.0, nullptr, 0, {.relogio = &r1, .ruido = &g1});
        const InfoPlano d = IADuelo::planejar_info(e, 1000, 2, 25.0, nullptr, 0, {.relogio = &r2, .ruido = &g2});
        EXPECT_EQ(c.jogadas, d.jogadas);
        EXPECT_EQ(c.valor, d.valor);
    }
}

TEST(BuscaIA, PlanoNaoVazioQuandoHaLance) {
    for (uint64_t semente = 1; semente <= 60; ++semente) {
        SCOPED_TRACE(semente);
        EstadoDuelo e = posicao_aleatoria(semente);
        // Odd seeds get two actions and even seeds one, so both turn shapes are covered.
        e.acoes = 1 + static_cast<int>(semente % 2);
        auto ia = carregado(e);
        // The move generator says independently whether the side to move has a move. The plan must
        // agree both ways: empty without one, filled with one.
        const bool ha_lance = ia->_gerar(e.turno, 1, 0) > 0;
        RelogioQueAnda anda(7);
        const InfoPlano info = IADuelo::planejar_info(e, 0, IADuelo::PROF_MAX, 0.0, nullptr, 0, {.relogio = &anda});
        EXPECT_EQ(!info.jogadas.empty(), ha_lance);
        for (const PassoIA& p : info.jogadas) {
            const PecaDuelo* quem = e.peca_por_id(p.id);
            ASSERT_NE(quem, nullptr);
            EXPECT_EQ(quem->o, e.turno);
        }
    }
}

TEST(BuscaIA, ModeloQueNaoCarregaDaPlanoVazio) {
    EstadoDuelo e = tabuleiro_com_torres();
    // The board has 55 cells. The towers take two and warriors the other 53, and the dead piece
    // added after the loop shares a cell with a living one, which makes 56 pieces, above the 52
    // asserted below.
    for (int c = 0; c < 55; ++c)
        if (!e.peca_em(c % 5, c / 5)) e.adicionar_peca('G', c % 2, c % 5, c / 5);
    e.adicionar_peca('O', 0, 0, 0).hp = 0;
    ASSERT_GT(e.pecas.size(), 52u);
    const InfoPlano info = sem_pressa(e);
    EXPECT_TRUE(info.jogadas.empty());
    // No iteration ran, so all the figures stay at zero and the caller gets an empty plan, not an
    // error.
    EXPECT_EQ(info.profundidade, 0);
    EXPECT_EQ(info.nos, 0);
    EXPECT_EQ(info.ms, 0);
    EXPECT_EQ(info.valor, 0.0);
}

TEST(BuscaIA, VitoriaNuncaTrocadaPorPoder) {
    // The win moves first; the guardian's roots would score 8.
    EstadoDuelo e = tabuleiro_com_torres();
    e.torre(1)->hp = 2;
    e.adicionar_peca('G', 0, 2, 2);
    e.adicionar_peca('W', 0, 2, 6);
    e.adicionar_peca('G', 1, 1, 5);
    e.adicionar_peca('G', 1, 3, 5);
    const InfoPlano info = sem_pressa(e);
    EXPECT_GE(info.valor, IADuelo::VITORIA);
    // The warrior's win takes a move and then the attack, so it has to be found as a pair,
    // whatever the other piece's lines are worth.
    ASSERT_EQ(info.jogadas.size(), 2u);
    EXPECT_EQ(info.jogadas[0].acao, "mover");
    EXPECT_EQ(info.jogadas[1].alvo_id, e.torre(1)->id);
}

TEST(BuscaIA, TorreQueFaltaContaComoDerrubada) {
    EstadoDuelo e = EstadoDuelo::vazio();
    e.sem_cartas = true;
    // Side 0 alone gets a tower. The search treats side 1's absent one as fallen, so the same
    // board is won when side 0 moves and lost when side 1 does, and a plan comes back in both
    // cases.
    e.adicionar_peca('T', 0, 2, 10);
    e.adicionar_peca('G', 0, 2, 7);
    e.adicionar_peca('G', 1, 2, 3);
    for (int s : {0, 1}) {
        SCOPED_TRACE(s);
        e.turno = s;
        const InfoPlano info = sem_pressa(e);
        EXPECT_EQ(info.valor >= IADuelo::VITORIA, s == 0);
        EXPECT_EQ(info.valor <= -IADuelo::VITORIA, s == 1);
        EXPECT_FALSE(info.jogadas.empty());
        // The factor flips the result for s == 1, so both rounds put the bound on side 0's score.
        EXPECT_LT(IADuelo::avaliar(e, s) * (s == 0 ? 1 : -1), 1e6);
    }
}

TEST(BuscaIA, FeixeExtraCabeNaPilha) {
    for (int acts = 1; acts <= IADuelo::ACOES_MAX; ++acts)
        for (int prof = 1; prof <= IADuelo::PROF_MAX; ++prof) {
            const int f = IADuelo::_feixe_seguro(1000000, acts, prof);
            // This adds up the most keys that can be stacked at once: the root with twice the
            // extra width, each further action with one, and six plus the extra for each level of
            // depth. With one action the middle term is zero. The safe width has to keep the sum
            // within the stack even when a million is asked for.
            const int chaves = IADuelo::FEIXE_RAIZ + 2 * f + (acts - 1) * (IADuelo::FEIXE_RAIZ_2 + f) + prof * (6 + f);
            EXPECT_LE(chaves, IADuelo::PILHA_MAX) << acts << " " << prof;
            // A negative width is raised to 0, not passed on.
            EXPECT_EQ(IADuelo::_feixe_seguro(-3, acts, prof), 0);
        }
    EstadoDuelo e = posicao_aleatoria(30);
    e.acoes = 2;
    RelogioQueAnda anda(5);
    const std::vector<PassoIA> p =
        IADuelo::planejar(e, 50, IADuelo::PROF_MAX, 0.0, nullptr, 1000000, {.relogio = &anda});
    ASSERT_FALSE(p.empty());
    // The steps are applied to e one after another, so each must be legal in the position left by
    // those before it.
    for (const PassoIA& passo : p) EXPECT_TRUE(e.aplicar_jogada(passo)) << passo.acao;
}

TEST(BuscaIA, RamosDaRaizAtacarCadaAlvoERecusar) {
    // The mage's one move ends within reach of two warriors: three root
    // lines, attack the lower slot, attack the other, decline. Under a noise
    // far above the lines' values, the plan is the line of the largest draw,
    // drawn in that order.
    EstadoDuelo e = tabuleiro_com_torres();
    // Index 4 * 5 + 1 is the cell (1, 4), diagonal to the mage at (0, 5). Its mirror image (1, 6)
    // stays free and is the move expected below.
    e.mapa[4 * 5 + 1] = DadosDuelo::PEDRA;
    const int mago = e.adicionar_peca('M', 0, 0, 5).id;
    const int primeiro = e.adicionar_peca('G', 1, 4, 8).id;
    const int segundo = e.adicionar_peca('G', 1, 4, 9).id;
    constexpr double FOLGA = 1e8;
    std::set<size_t> vistos;
    for (uint64_t semente = 1; semente <= 12; ++semente) {
        SCOPED_TRACE(semente);
        // The copy shares the seed, so it can draw beforehand what the search will draw. This
        // holds while the search takes one number per root line, in line order and from the same
        // range; an extra draw would shift the prediction.
        base::Pcg32 g(semente), copia(semente);
        double sorteio[3];
        for (double& d : sorteio) d = copia.real_range(-FOLGA, FOLGA);
        // Index 0 is the attack on the first warrior, 1 the attack on the second and 2 the
        // refusal.
        const size_t maior = static_cast<size_t>(std::max_element(sorteio, sorteio + 3) - sorteio);
        vistos.insert(maior);
        RelogioSalto parado;
        const std::vector<PassoIA> p =
            IADuelo::planejar(e, 1000, 1, FOLGA, nullptr, 0, {.relogio = &parado, .ruido = &g});
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0], (PassoIA{"mover", mago, {1, 6}}));
        if (maior == 2) {
            EXPECT_EQ(p[1].acao, "nao_atacar");
        } else {
            EXPECT_EQ(p[1].acao, "agir");
            EXPECT_EQ(p[1].alvo_id, maior == 0 ? primeiro : segundo);
        }
    }
    // The twelve seeds must between them pick all three lines, or one branch above would go
    // untested.
    EXPECT_EQ(vistos.size(), 3u);
}
