// A whole match against the computer played through the HUD as a player
// plays it, up to the end overlay and its replay button.
#include "jogo/ui/duelo/hud_partida_fixture.hpp"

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

// In the card phase the HUD's base (the message pill, the hand) stands over
// the screen below the board: every cell of the board, the player's back
// row included, is seen through the camera clear of it.
TEST_F(HudPartida, TabuleiroInteiroAcimaDaBaseDoHud) {
    Partida& p = criar(false, [](Partida& c) { c.nivel_ia = 0; });
    p.iniciar("GGLLAACMS", true);
    ASSERT_TRUE(p.e);
    const auto mao_pronta = [&] {
        if (p.e->fase != Fase::carta || p.e->turno != 0 || !p._livre() || hud->cartas_mao().empty()) return false;
        for (auto& c : hud->cartas_mao())
            if (!c.get() || !c->ativa() || c->modulate().a < 0.99f) return false;
        return true;
    };
    for (int i = 0; i < 3000 && !mao_pronta(); ++i) {
        passo();
        if (hud->aviso_bioma_aberto()) {
            passo(0.5);
            tocar_tela({20, ui_.viewport_size().y - 80});
        }
    }
    ASSERT_TRUE(mao_pronta());
    for (int i = 0; i < 30; ++i) passo();
    firmar_camera();
    ui_.layout();
    auto* pilula = hud->find<eng::Control>("Mensagem");
    ASSERT_TRUE(pilula && pilula->is_visible_in_tree());
    std::vector<const eng::Control*> base = {pilula};
    for (auto& c : hud->cartas_mao()) base.push_back(c.get());
    for (int y = 0; y < DadosDuelo::H; ++y)
        for (int x = 0; x < DadosDuelo::W; ++x)
            for (float dz : {0.0f, 0.45f}) {
                const eng::Vec2 ponto = arena->camera->project(arena->mundo({x, y}) + eng::Vec3{0, 0, dz});
                for (const eng::Control* c : base)
                    EXPECT_FALSE(c->global_rect().contains(ponto)) << "a casa " << x << "," << y << " fica sob "
                                                                   << c->name() << " em " << ponto.x << ", " << ponto.y;
            }
}

}  // namespace
