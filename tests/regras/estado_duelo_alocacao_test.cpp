// Counts heap allocations while a state is copied: the computer copies the
// state many times per decision, so a copy must stay one allocation.
#include <gtest/gtest.h>

#include "contador_alocacoes.hpp"
#include "game/regras/estado_duelo.hpp"
#include "tabuleiro_teste.hpp"

TEST(EstadoDuelo, ClonarAlocaUmaVez) {
    if (!contador_alocacoes::ativo()) GTEST_SKIP() << "allocations are counted only without the address sanitizer";
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", true, 12);
    for (int i = 0; i < 6; ++i) passar_sem_carta(e);
    for (int i = 0; i < 10; ++i) e.adicionar_peca('G', i % 2, i % 5, 4 + i / 5);
    e._guardar_antes();
    ASSERT_EQ(e.pecas.size(), 30u);
    ASSERT_FALSE(e.log.empty());
    ASSERT_FALSE(e.eventos.empty());

    contador_alocacoes::ligar();
    EstadoDuelo c = e.clonar();
    const size_t alocacoes = contador_alocacoes::desligar();
    EXPECT_LE(alocacoes, 1u);
    EXPECT_EQ(c.pecas.size(), 30u);
}
