// The search allocates per call, never per node.
#include <gtest/gtest.h>

#include "contador_alocacoes.hpp"
#include "game/regras/ia_duelo.hpp"
#include "ia_teste.hpp"
#include "relogios_teste.hpp"

TEST(BuscaIA, AlocacoesNaoCrescemComOsNos) {
    if (!contador_alocacoes::ativo()) GTEST_SKIP() << "allocations are counted only without the address sanitizer";
    // Duels at their start: no quick win cuts the deepening short.
    for (int64_t semente : {3, 8, 21}) {
        SCOPED_TRACE(semente);
        EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", false, semente);
        // The hand is emptied and the phase set to action, so the search starts from moves.
        e.mao.clear();
        e.fase = Fase::acao;
        e.acoes = 2;
        // Counting covers just the search call; the clock is built before it is switched on.
        auto buscar = [&](int prof, int feixe) {
            RelogioSalto parado;
            contador_alocacoes::ligar();
            const InfoPlano info = IADuelo::planejar_info(e, 1000, prof, 0.0, nullptr, feixe, {.relogio = &parado});
            const size_t n = contador_alocacoes::desligar();
            return std::pair{info.nos, n};
        };
        // This result is discarded, so one-time allocations of a first call stay out of the
        // comparison.
        buscar(1, 0);
        const auto [nos1, alocacoes1] = buscar(1, 0);
        const auto [nos5, alocacoes5] = buscar(IADuelo::PROF_MAX, 2);
        // Over twenty times the nodes with an equal count shows that allocations do not follow the
        // nodes.
        EXPECT_GT(nos5, 20 * nos1);
        EXPECT_EQ(alocacoes5, alocacoes1);
        EXPECT_LE(alocacoes1, 8u);
    }
}
