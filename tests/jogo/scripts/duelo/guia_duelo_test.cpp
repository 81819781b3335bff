#include <algorithm>

#include "base/config.hpp"
#include "jogo/scripts/duelo/guia_fixture.hpp"

namespace {

GuiaDuelo* guia_de(Partida& p) {
    return dynamic_cast<GuiaDuelo*>(p._guia);
}

}  // namespace

// The whole tutorial played as a player follows it: each card through the
// HUD's notification with the guided card, every board step by a tap on
// the pulse cell, the power button through the HUD, up to the end.
TEST_F(GuiaTest, TutorialInteiroPorToques) {
    Partida& p = criar_guiada();
    p.iniciar("", true, true);
    GuiaDuelo* g = guia_de(p);
    ASSERT_NE(g, nullptr) << "o tutorial cria o seu guia";
    EXPECT_EQ(p.e->nome_mapa, "partida.mapa_treino");
    ASSERT_TRUE(p.e->bioma);
    EXPECT_EQ(p.e->bioma->n_mod, 0);

    std::vector<std::string> passos;
    int livres = 0;
    while (ate_a_vez()) {
        ASSERT_LT(passos.size(), 80u) << "o tutorial não acaba";
        const std::string passo = g->passo();
        passos.push_back(passo);
        const EstadoDuelo& e = *p.e;
        const uint32_t antes = hash();
        const std::string sel_antes = std::to_string(p._sel) + "/" + std::to_string(p._construindo);
        EXPECT_EQ(visivel("Guia") != nullptr, !passo.empty()) << "o painel do guia segue o passo " << passo;
        EXPECT_FALSE(visivel("Passar")) << "o tutorial não passa a vez: " << passo;
        if (e.fase == Fase::carta) {
            ASSERT_FALSE(hud->cartas_guiadas.empty());
            ASSERT_EQ(e.mao.size(), 3u);
            EXPECT_EQ(DadosDuelo::id_carta(e.mao[0]), hud->cartas_guiadas[0]) << passo;
            hud->carta_escolhida.emit(hud->cartas_guiadas[0]);
        } else if (passo == "botao_barreira") {
            auto* poder = dynamic_cast<eng::Button*>(visivel("Poder"));
            ASSERT_NE(poder, nullptr) << "o botão do poder do golem aparece";
            poder->pressed.emit();
        } else if (passo.empty()) {
            // The roots turn leaves the action free: the warrior steps aside.
            ++livres;
            const PecaDuelo* meu = e.peca_em(2, 2);
            ASSERT_TRUE(meu && meu->o == 0) << "o guerreiro está em (2,2)";
            tocar_casa({2, 2});
            tocar_casa({3, 2});
        } else {
            ASSERT_FALSE(g->alvo().nenhuma()) << "o passo " << passo << " marca uma casa";
            tocar_casa(g->alvo());
        }
        const std::string sel_depois = std::to_string(p._sel) + "/" + std::to_string(p._construindo);
        EXPECT_TRUE(hash() != antes || sel_depois != sel_antes || !p._livre()) << "o passo " << passo << " fez algo";
    }

    const std::vector<std::string> esperados{
        "carta1",        "sel_mover",   "mover",       "carta_volta",    "sel_mover2",   "mover2",
        "atacar",        "carta_gelo",  "alvo_gelo",   "sel_ariete",     "quebrar",      "carta_vendaval",
        "alvo_vendaval", "sel_mover5",  "mover5",      "carta_raizes",   "alvo_raizes",  "",
        "carta_golem",   "casa_golem",  "sel_golem",   "botao_barreira", "barreira",     "carta_fim",
        "alvo_tele",     "casa_tele",   "sel_ariete2", "mover3",         "carta_ultima", "sel_ariete3",
        "mover4",        "atacar_torre"};
    EXPECT_EQ(passos, esperados);
    EXPECT_EQ(livres, 1);
    ASSERT_EQ(p._fim_mostrado, p._geracao) << "o tutorial acabou";
    EXPECT_EQ(p.e->fim, 0) << "a torre inimiga caiu";
    EXPECT_TRUE(Partida::tutorial_visto());
    EXPECT_EQ(carteira->tutoriais, 1) << "a carteira soube do tutorial";
    EXPECT_EQ(carteira->resultados, 0) << "o tutorial não conta como partida";
    EXPECT_EQ(p._cash_estado, estado_cash::SEM_CONTA) << "fora da conta, nada é pago";
    EXPECT_FALSE(visivel("Guia"));
    tree_.run_until([] { return false; }, 1.0, 1.0 / 30);
    EXPECT_TRUE(hud->tem_fim()) << "o painel do fim mostra a vitória";
    tree_.run_until([] { return false; }, 1.6, 1.0 / 30);
    EXPECT_TRUE(visivel("Tutorial")) << "o aviso do tutorial concluído abre sobre o fim";
    EXPECT_EQ(de_novo + menu, 0);
}

// Taps off the script are refused and change nothing: neither the state,
// the selection nor the step.
TEST_F(GuiaTest, ToqueForaDoRoteiroNaoMudaNada) {
    Partida& p = criar_guiada();
    p.iniciar("", true, true);
    GuiaDuelo* g = guia_de(p);
    ASSERT_TRUE(g && ate_a_vez());
    ASSERT_EQ(g->passo(), "carta1");
    hud->carta_escolhida.emit("grito");
    ASSERT_TRUE(ate_a_vez());
    ASSERT_EQ(g->passo(), "sel_mover");

    struct Caso {
        std::string_view passo;
        Casa toque;
    };
    const Caso casos[] = {
        {"sel_mover", GuiaDuelo::MEU_R},  // another own piece
        {"sel_mover", {2, 5}},            // an empty cell
        {"sel_mover", GuiaDuelo::INIM_G},
        {"mover", {2, 5}},  // a cell the warrior could reach, but not the marked one
        {"mover", GuiaDuelo::MEU_R},
    };
    for (const Caso& c : casos) {
        if (g->passo() != c.passo) {
            ASSERT_EQ(c.passo, "mover");
            tocar_casa(GuiaDuelo::MEU_G);
            ASSERT_EQ(g->passo(), "mover");
        }
        const uint32_t antes = hash();
        const int sel = p._sel;
        tocar_casa(c.toque);
        EXPECT_EQ(hash(), antes) << c.passo << " " << c.toque.x << "," << c.toque.y;
        EXPECT_EQ(p._sel, sel) << c.passo;
        EXPECT_EQ(g->passo(), c.passo);
        EXPECT_TRUE(p._livre());
    }
    // The marked cell goes through, and the highlights of the walk were the pulse and the piece.
    for (const auto& [casa, codigo] : p.destaques())
        EXPECT_TRUE(casa == GuiaDuelo::CASA_MOVER || codigo == Tabuleiro3D::SELECIONADA);
    tocar_casa(GuiaDuelo::CASA_MOVER);
    EXPECT_EQ(p.e->peca_em(2, 4)->t, 'G');
}

// Skipping and leaving: unseen, both ask first and name the reward; the
// home button's confirmation marks the tutorial seen and goes to the menu;
// seen, the skip plays a normal match at once and leaving names no reward.
TEST_F(GuiaTest, PularESairDoTutorial) {
    Partida& p = criar_guiada();
    p.iniciar("", true, true);
    ASSERT_TRUE(ate_a_vez());
    auto* pular = dynamic_cast<eng::Button*>(visivel("Pular"));
    ASSERT_NE(pular, nullptr) << "o painel do guia tem o botão de pular";
    pular->pressed.emit();
    auto botoes = botoes_do_modal("PularTutorial");
    ASSERT_EQ(botoes.size(), 2u) << "sem o tutorial visto, o pulo pede confirmação";
    EXPECT_TRUE(visivel("Premio"));
    botoes[0]->pressed.emit();  // keep playing
    quadro();
    EXPECT_EQ(de_novo, 0);
    EXPECT_FALSE(Partida::tutorial_visto());

    ASSERT_TRUE(hud->sair_tutorial) << "o guia arma a saída do HUD";
    hud->sair_tutorial();
    botoes = botoes_do_modal("PularTutorial");
    ASSERT_EQ(botoes.size(), 2u);
    EXPECT_TRUE(visivel("Premio"));
    botoes[1]->pressed.emit();
    quadro();
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(de_novo, 0);
    EXPECT_TRUE(Partida::tutorial_visto()) << "sair confirmando conta como visto";

    hud->sair_tutorial();
    EXPECT_EQ(botoes_do_modal("PularTutorial").size(), 2u);
    EXPECT_FALSE(visivel("Premio")) << "com o tutorial visto, sair não promete prêmio";
    pular->pressed.emit();
    EXPECT_EQ(de_novo, 1) << "com o tutorial visto, pular joga de novo na hora";
}
