#include "engine/core/scene_tree.hpp"
#include "engine/os/app_events.hpp"
#include "game/regras/ajustes.hpp"
#include "game/regras/balanco.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/duelo/menu/menu_principal.hpp"
#include "game/ui/duelo/menu/painel_som.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scenes/navegador_fixture.hpp"

// The first start: no menu; the tutorial match starts right after pronto.
TEST_F(NavegadorTest, PrimeiraVezComecaOTutorialSemMenu) {
    Navegador& n = abrir();
    EXPECT_EQ(prontos, 1) << "without the cover pronto comes at once";
    EXPECT_FALSE(n.menu_atual());
    ASSERT_TRUE(n.partida_atual());
    EXPECT_FALSE(n.partida_atual()->demo);
    EXPECT_EQ(n.partida_atual()->name(), "Partida");
    EXPECT_TRUE(n.hud_atual());
    ASSERT_TRUE(n.arena);
    EXPECT_EQ(n.arena->name(), "Arena");
}

// With a resumable search the menu and the lobby open and the search resumes.
TEST_F(NavegadorTest, PrimeiraVezComBuscaPendenteAbreMenuELobby) {
    int retomadas = 0;
    partida_guardada();
    TelasNavegador::atuais().retomar_busca = [&](eng::Control&) { ++retomadas; };
    Navegador& n = abrir();
    EXPECT_TRUE(n.menu_atual());
    EXPECT_TRUE(n.lobby_atual());
    EXPECT_EQ(retomadas, 1);
    ASSERT_TRUE(n.partida_atual());
    EXPECT_TRUE(n.partida_atual()->demo) << "no tutorial: the demo runs behind";
    EXPECT_EQ(n.partida_atual()->ms_ia, Navegador::MS_DEMO_LOBBY);
}

// With the cover the navigator warms up first: pronto waits for 800 ms of
// calm frames, and a slow frame starts the calm stretch again.
TEST_F(NavegadorTest, ComCapaProntoEsperaOsQuadrosCalmos) {
    tutorial_visto();
    abrir(true);
    for (int i = 0; i < 20; ++i) passo(0.02);
    EXPECT_EQ(prontos, 0);
    passo(0.2);  // a slow frame
    for (int i = 0; i < 35; ++i) passo(0.02);
    EXPECT_EQ(prontos, 0) << "the slow frame restarted the calm stretch";
    for (int i = 0; i < 10 && prontos == 0; ++i) passo(0.02);
    EXPECT_EQ(prontos, 1);
}

TEST_F(NavegadorTest, MenuComDemoAtras) {
    tutorial_visto();
    Navegador& n = abrir();
    ASSERT_TRUE(n.menu_atual());
    ASSERT_TRUE(n.partida_atual());
    EXPECT_TRUE(n.partida_atual()->demo);
    EXPECT_EQ(n.partida_atual()->name(), "Demo");
    EXPECT_EQ(n.partida_atual()->ms_ia, Navegador::MS_DEMO);
    EXPECT_FALSE(n.hud_atual());
    EXPECT_TRUE(n.arena->camera->orbitar());
}

// The back request: on the bare menu it quits; with a screen open it goes
// to the screen, the last opened first; with nothing to handle it and no
// menu visible it does nothing.
TEST_F(NavegadorTest, CadeiaDeVoltar) {
    tutorial_visto();
    Navegador& n = abrir();
    n.abrir_montador();
    ASSERT_TRUE(n.montador_atual());
    n.abrir_conta("");
    n.voltar();
    EXPECT_FALSE(tree_.quit_requested());
    EXPECT_FALSE(tem("PainelConta")) << "the account panel, opened last, closed first";
    EXPECT_TRUE(n.montador_atual());
    quadro();
    n.voltar();
    EXPECT_FALSE(tree_.quit_requested());
    EXPECT_FALSE(n.montador_atual()) << "then the deck builder left";
    EXPECT_TRUE(n.partida_atual() && n.partida_atual()->demo) << "and a demo runs again";
    quadro();

    n.menu_atual()->hide();
    n.voltar();
    EXPECT_FALSE(tree_.quit_requested()) << "the menu is not visible";
    n.menu_atual()->show();
    n.voltar();
    EXPECT_TRUE(tree_.quit_requested());
}

// The options sheet joins the chain and closes on a back request.
TEST_F(NavegadorTest, VoltarFechaAsOpcoes) {
    tutorial_visto();
    Navegador& n = abrir();
    n.menu_atual()->botao_opcoes()->pressed.emit();
    PainelSom* s = n.find<PainelSom>("PainelSom", false);
    ASSERT_TRUE(s);
    n.voltar();
    EXPECT_TRUE(s->fechando());
    EXPECT_FALSE(tree_.quit_requested());
}

// Each of the menu's choices opens its screen.
TEST_F(NavegadorTest, EscolhasDoMenuAbremATelaCerta) {
    tutorial_visto();
    Navegador& n = abrir();
    MenuPrincipal* m = n.menu_atual();
    ASSERT_TRUE(m);

    m->botao_deck()->pressed.emit();
    EXPECT_TRUE(dynamic_cast<MontarDeck*>(n.montador_atual()));
    EXPECT_FALSE(n.partida_atual()) << "the deck builder frees the demo";
    EXPECT_FALSE(n.arena->visible());
    EXPECT_TRUE(n.menu_atual()) << "the menu stays under it";
    n.fechar_montador();
    EXPECT_TRUE(n.arena->visible());
    quadro();

    m->botao_arsenal()->pressed.emit();
    eng::Control* a = n.arsenal_atual();
    EXPECT_TRUE(dynamic_cast<Arsenal*>(a));
    m->botao_arsenal()->pressed.emit();
    EXPECT_EQ(n.arsenal_atual(), a) << "opened twice does nothing";
    n.fechar_arsenal();
    quadro();

    m->botao_online()->pressed.emit();
    EXPECT_EQ(abertos.back(), "conta:online") << "signed out: the account panel for online play";
    entrar("");
    m->botao_online()->pressed.emit();
    EXPECT_EQ(abertos.back(), "conta:online") << "signed in without a nickname: still the account panel";
    entrar("Ana");
    m->botao_online()->pressed.emit();
    EXPECT_EQ(abertos.back(), "lobby");
    EXPECT_FALSE(m->is_visible()) << "the lobby hides the menu";
    n.fechar_lobby();
    EXPECT_TRUE(m->is_visible());

    m->selo_conta()->pressed.emit();
    EXPECT_EQ(abertos.back(), "conta:");

    const size_t antes = abertos.size();
    m->loja.emit();
    EXPECT_EQ(abertos.size(), antes) << "the shop button while the shop is not visible does nothing";
    EXPECT_FALSE(n.loja_atual());
}

// Play: a match against the computer with its HUD at the saved level; the
// tutorial while it was not seen; a deck with locked classes or an invalid
// deck opens the deck builder instead.
TEST_F(NavegadorTest, JogarDoMenu) {
    tutorial_visto();
    Partida::salvar_nivel(2);
    Navegador& n = abrir();
    n.menu_atual()->botao_jogar()->pressed.emit();
    ASSERT_TRUE(n.partida_atual());
    EXPECT_FALSE(n.partida_atual()->demo);
    EXPECT_TRUE(n.partida_atual()->contra_ia);
    EXPECT_EQ(n.partida_atual()->nivel_ia, 2);
    EXPECT_EQ(n.partida_atual()->deck, deck);
    ASSERT_TRUE(n.hud_atual());
    EXPECT_FALSE(n.menu_atual()) << "a match clears the menu";

    n.hud_atual()->voltar_menu.emit();
    quadro();
    EXPECT_TRUE(n.menu_atual()) << "at the end of the frame";
    EXPECT_TRUE(n.partida_atual()->demo);
    quadro();

    // Without the wallet only the starting classes count as unlocked.
    const std::string com_bloqueada = "GGLLAACMB";
    ASSERT_TRUE(DeckDuelo::valido(DeckDuelo::contar(com_bloqueada)));
    guardar_deck(com_bloqueada);
    n.menu_atual()->botao_jogar()->pressed.emit();
    EXPECT_TRUE(n.menu_atual());
    auto* md = dynamic_cast<MontarDeck*>(n.montador_atual());
    ASSERT_TRUE(md);
    EXPECT_FALSE(n.partida_atual() && !n.partida_atual()->demo);
    quadro();
    EXPECT_TRUE(md->janela_aberta()) << "the locked-classes notice";
    n.fechar_montador();
    quadro();

    // Nine pieces of unlocked classes over the budget.
    std::string caro;
    for (char k : DadosDuelo::CASH_INICIAIS)
        if (caro.empty() && !DeckDuelo::valido(DeckDuelo::contar(std::string(9, k)))) caro = std::string(9, k);
    ASSERT_FALSE(caro.empty());
    guardar_deck(caro);
    n.menu_atual()->botao_jogar()->pressed.emit();
    md = dynamic_cast<MontarDeck*>(n.montador_atual());
    ASSERT_TRUE(md) << "an invalid deck never reaches a match";
    quadro();
    EXPECT_FALSE(md->janela_aberta()) << "an invalid deck opens the builder without a notice";
    n.fechar_montador();
    quadro();

    n.menu_atual()->botao_como_jogar()->pressed.emit();
    ASSERT_TRUE(n.partida_atual());
    EXPECT_FALSE(n.partida_atual()->demo) << "the tutorial starts whatever the deck";
}

// After the tutorial the first normal match draws a green biome; the next one need not.
TEST_F(NavegadorTest, PosTutorialSoVerde) {
    Navegador& n = abrir();  // the tutorial is due
    EXPECT_FALSE(n.partida_atual()->so_verde);
    n.hud_atual()->jogar_de_novo.emit();
    quadro();
    EXPECT_TRUE(n.partida_atual()->so_verde);
    n.hud_atual()->jogar_de_novo.emit();
    quadro();
    EXPECT_FALSE(n.partida_atual()->so_verde);
}

// A piece training: its back target reopens the builder on the class.
TEST_F(NavegadorTest, TreinoVoltaAoMontador) {
    tutorial_visto();
    Navegador& n = abrir();
    n.treinar_peca('A', [&n] { n._reabrir_montador('A'); });
    ASSERT_TRUE(n.partida_atual());
    EXPECT_EQ(n.partida_atual()->treino, "A");
    ASSERT_TRUE(n.partida_atual()->treino_voltar);
    EXPECT_EQ(n.partida_atual()->treino_voltar->first, "regras.guia_voltar_deck");
    n.hud_atual()->voltar_menu.emit();
    quadro();
    EXPECT_TRUE(n.menu_atual());
    auto* md = dynamic_cast<MontarDeck*>(n.montador_atual());
    ASSERT_TRUE(md);
    quadro();
    EXPECT_TRUE(md->janela_aberta()) << "the class sheet of A";
}

// A match-start record with neither the lobby nor an online match open
// closes the connection.
TEST_F(NavegadorTest, InicioOnlineSemLobbyFechaAConexao) {
    tutorial_visto();
    Navegador& n = abrir();
    Rede* r = Rede::no();
    r->em_sala = true;
    n._on_inicio_online(base::Json::object({{"voce", 1}}));
    EXPECT_FALSE(r->em_sala) << "the connection was closed";
    EXPECT_TRUE(n.partida_atual()->demo);
}

// A match start with the lobby open becomes an online match on the flipped
// camera for side 1; a resent start replaces it at once.
TEST_F(NavegadorTest, InicioOnlineComLobbyAbreAPartida) {
    tutorial_visto();
    Navegador& n = abrir();
    entrar("Ana");
    n._online();
    ASSERT_TRUE(n.lobby_atual());
    const base::Json inicio = base::Json::object({{"voce", 1},
                                                  {"decks", base::Json::array({"GGLLAACMS", "GGLLAACMS"})},
                                                  {"semente", 5},
                                                  {"jogadas", base::Json::array()}});
    Rede::no()->inicio.emit(inicio);
    ASSERT_TRUE(n.partida_atual());
    EXPECT_TRUE(n.partida_atual()->online);
    EXPECT_EQ(n.partida_atual()->local, 1);
    EXPECT_TRUE(n.arena->camera->virado());
    EXPECT_FALSE(n.lobby_atual()) << "a match clears the lobby";
    Partida* primeira = n.partida_atual();
    Rede::no()->inicio.emit(inicio);
    ASSERT_TRUE(n.partida_atual());
    EXPECT_NE(n.partida_atual(), primeira) << "the resent match replaces the running one";
    EXPECT_TRUE(n.partida_atual()->online);
}

// A new balance table is held back during a real match and with the deck builder open.
TEST_F(NavegadorTest, BalancoNovoSoForaDaPartida) {
    tutorial_visto();
    Navegador& n = abrir();
    // A new table of version v arrives from the server: the budget moves.
    const ItemBalanco* orcamento = Balanco::item("orcamento");
    ASSERT_TRUE(orcamento);
    const auto chega = [&](int v) {
        const std::string servidor = Rede::existente() ? Rede::existente()->servidor : Rede::servidor_salvo();
        const int valor = orcamento->min + (orcamento->padrao - orcamento->min + v) % (orcamento->max - orcamento->min + 1);
        Balanco::guardar(servidor, base::Json{{"versao", v}, {"valores", {{"orcamento", valor}}}});
        n._balanco_novo(v);
    };
    n.abrir_montador();
    const auto antes = Ajustes::atual();
    chega(2);
    EXPECT_FALSE(n.partida_atual()) << "nothing restarted under the deck builder";
    EXPECT_EQ(Ajustes::atual(), antes) << "the tables stay under the deck builder";
    n.fechar_montador();
    quadro();
    EXPECT_EQ(Balanco::ativo().versao, 2) << "swapped once the builder closes";
    Partida* demo = n.partida_atual();
    ASSERT_TRUE(demo && demo->demo);
    chega(3);
    ASSERT_TRUE(n.partida_atual());
    EXPECT_TRUE(n.partida_atual()->demo) << "the demo starts over under the new table";
    EXPECT_EQ(Balanco::ativo().versao, 3);
    n.jogar(true, false);
    Partida* real = n.partida_atual();
    const auto na_partida = Ajustes::atual();
    chega(4);
    EXPECT_EQ(n.partida_atual(), real) << "a real match is left alone";
    EXPECT_EQ(Ajustes::atual(), na_partida) << "and so are its tables";
    n.abrir_menu();
    quadro();
    EXPECT_EQ(Balanco::ativo().versao, 4) << "swapped back on the menu";
}

// On a pause the demo and the arena stand still; on resume they run again,
// unless the background is covered.
TEST_F(NavegadorTest, PausaParaODemo) {
    tutorial_visto();
    Navegador& n = abrir();
    Partida* demo = n.partida_atual();
    ASSERT_TRUE(demo && demo->demo);
    eng::app_events().paused.emit();
    EXPECT_FALSE(demo->can_process());
    EXPECT_FALSE(n.arena->can_process());
    eng::app_events().resumed.emit();
    EXPECT_TRUE(demo->can_process());
    EXPECT_TRUE(n.arena->can_process());
    n._fundo_coberto(true);
    eng::app_events().resumed.emit();
    EXPECT_FALSE(demo->can_process()) << "covered: the demo stays still";
    n._fundo_coberto(false);
    EXPECT_TRUE(demo->can_process());
}
