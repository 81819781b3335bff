// A whole match against the computer played through the HUD as a player
// plays it, up to the end overlay and its replay button.
#include "jogo/ui/duelo/hud/hud_partida_fixture.hpp"

namespace {

TEST_F(HudPartida, PartidaInteiraPorToquesNoHud) {
    int escolhidas = 0, de_novo = 0;
    Partida& p = criar(false, [](Partida& c) { c.nivel_ia = 0; });
    conexoes_ += hud->carta_escolhida.connect([&](const std::string&) { ++escolhidas; });
    conexoes_ += hud->jogar_de_novo.connect([&] { ++de_novo; });
    p.iniciar("GGLLAACMS", true);
    ASSERT_TRUE(p.e);

    const double limite = 3000;
    while (tree_.time() < limite && jogar_um_passo()) {
    }
    if (HasFatalFailure()) return;
    ASSERT_TRUE(hud->tem_fim()) << "a partida não acabou em " << limite << " s (rodada " << p.e->rodada << ")";
    EXPECT_GE(p.e->fim, 0);
    EXPECT_GT(cartas, 2);
    EXPECT_EQ(escolhidas, cartas) << "cada toque numa carta pronta a escolheu";
    EXPECT_GT(toques, 2);

    // The end overlay takes every tap; its replay button answers.
    for (int i = 0; i < 90; ++i) passo();
    auto* botao = hud->find<eng::Control>("JogarDeNovo");
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->is_visible_in_tree());
    EXPECT_NE(ui_.hit_test(ponto_da_casa({2, 5})), nullptr) << "o véu do fim cobre o tabuleiro";
    apertar(*botao);
    passo();
    EXPECT_EQ(de_novo, 1);
}

}  // namespace
