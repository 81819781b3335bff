/*
 * Drives the duel's main menu through its buttons and signals, and checks what it shows and what
 * it emits. State the menu reads while being built, such as the wallet node, the hooks in
 * TelasNavegador::atuais() or a hidden asset, is set before criar(), which adds the menu to the
 * fixture's screen and runs a frame. Later changes reach the open menu through a signal or an
 * explicit atualizar_conta(), and the checks follow.
 */
#include "game/ui/duelo/menu_principal.hpp"

#include "base/config.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "game/scenes/duelo/carteira_partida.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scenes/navegador_fixture.hpp"

namespace {

// The wallet node as the match and the menu see it.
class CarteiraFalsa : public eng::Node, public CarteiraPartida {
public:
    // No test hands this node to the menu: it is only added under the root with this name, so the
    // menu has to reach it through the tree.
    CarteiraFalsa() : eng::Node("Carteira") {}
    void resultado_ia(std::string_view, int, int) override {}
    void tutorial_concluido() override {}
    int saldo() const override { return valor; }
    bool tutorial_pendente() const override { return false; }
    bool logado() const override { return true; }
    // Writing this tells nobody; the test must emit mudou afterwards for the badge to follow.
    int valor = 0;
};

}  // namespace

class MenuTest : public NavegadorTest {
protected:
    // A second call overwrites the pointer but leaves the earlier menu on the screen, so a test
    // that wants only one must remove the old one first.
    MenuPrincipal& criar() {
        menu = tela().add<MenuPrincipal>();
        quadro();
        return *menu;
    }
    MenuPrincipal* menu = nullptr;
};

// Play starts the tutorial until it has been seen; how to play always does.
TEST_F(MenuTest, JogarPedeOTutorialAteSerVisto) {
    MenuPrincipal& m = criar();
    std::vector<std::pair<bool, bool>> pedidos;
    m.jogar.connect([&](bool ia, bool t) { pedidos.emplace_back(ia, t); });
    m.botao_jogar()->pressed.emit();
    // Only the tutorial state changes between the two presses, so the same open menu has to read
    // it at press time: the second flag goes from true to false.
    tutorial_visto();
    m.botao_jogar()->pressed.emit();
    m.botao_como_jogar()->pressed.emit();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0], std::make_pair(true, true));
    EXPECT_EQ(pedidos[1], std::make_pair(true, false));
    EXPECT_EQ(pedidos[2], std::make_pair(true, true));
}

// The level row: the chosen level green, the others grey, the strong
// level's help line, the choice saved.
TEST_F(MenuTest, EscolhaDoNivel) {
    MenuPrincipal& m = criar();
    EXPECT_EQ(m.botao_nivel(1)->theme_type_variation(), "BotaoVerde") << "the default level";
    m.botao_nivel(3)->pressed.emit();
    EXPECT_EQ(m.botao_nivel(3)->theme_type_variation(), "BotaoVerde");
    EXPECT_EQ(m.botao_nivel(1)->theme_type_variation(), "BotaoCinza");
    EXPECT_EQ(m.ajuda_nivel()->text(), "menu.nivel_3_ajuda");
    EXPECT_EQ(Partida::nivel_salvo(), 3);
    // Measured while level 3's help is showing, because the next press replaces that text.
    const float alto = m.ajuda_nivel()->minimum_size().y;
    m.botao_nivel(0)->pressed.emit();
    // A level without help leaves a single space in the label, not an empty string.
    EXPECT_EQ(m.ajuda_nivel()->text(), " ");
    EXPECT_GT(alto, 0);

    // The open menu is not told about this save, so a second menu is built to read it. The 9 must
    // end up selecting button 3.
    Partida::salvar_nivel(9);
    MenuPrincipal& outro = *tela().add<MenuPrincipal>();
    quadro();
    EXPECT_EQ(outro.botao_nivel(3)->theme_type_variation(), "BotaoVerde") << "a saved level outside the table, clamped";
}

// The account row in each account state, and the balance's bump.
TEST_F(MenuTest, LinhaDaConta) {
    auto* carteira = tree_.root().add<CarteiraFalsa>();
    // The reward hook captures this by reference, so changing it later changes the next reward
    // read. At -1 the colour hook returns nullopt and no frame is marked; at 3 it returns a colour
    // and "moldura" appears.
    int elo = -1;
    TelasNavegador& t = TelasNavegador::atuais();
    t.recompensa = [&] { return base::Json::object({{"elo", elo}}); };
    t.cor_recompensa = [](const base::Json& r) -> std::optional<eng::Color> {
        if (base::inteiro(r, "elo", -1) < 0) return std::nullopt;
        return eng::Color::rgba8(0xFF, 0xD2, 0x3F);
    };
    MenuPrincipal& m = criar();
    EXPECT_EQ(m.selo_conta()->text(), "comum.entrar_google");
    EXPECT_FALSE(m.selo_cash()->is_visible());
    EXPECT_EQ(m.botao_online()->icon(), Estilo::icone("lock"));

    logado = true;
    // Setting the fixture's field does not notify the menu; this call makes it read the account
    // again. Being logged in reveals the balance, but the online button stays locked until there
    // is a nickname too.
    m.atualizar_conta();
    EXPECT_TRUE(m.selo_cash()->is_visible());
    EXPECT_EQ(m.selo_conta()->text(), "comum.entrar_google") << "no nickname yet";
    EXPECT_EQ(m.botao_online()->icon(), Estilo::icone("lock"));

    // The braces must come out character for character, which shows the nickname is displayed as
    // plain text.
    nick = "{{v}} Ana";
    m.atualizar_conta();
    EXPECT_EQ(m.selo_conta()->text(), nick);
    EXPECT_FALSE(m.selo_conta()->auto_translate()) << "a nickname is never looked up";
    EXPECT_EQ(m.botao_online()->icon(), Estilo::icone("globe"));
    EXPECT_FALSE(m.selo_conta()->has_meta("moldura")) << "no ranked reward";
    elo = 3;
    m.atualizar_conta();
    EXPECT_TRUE(m.selo_conta()->has_meta("moldura"));

    EXPECT_EQ(m.selo_cash()->text(), "0");
    carteira->valor = 500;
    carteira->mudou.emit();
    EXPECT_EQ(m.selo_cash()->text(), "500");
    // The step is short so that the scale is read while the bump is still running.
    quadro(0.05);
    EXPECT_GT(m.selo_cash()->scale().x, 1.0f) << "a new balance bumps the badge";
}

// The shop button follows the shop's state while the menu is open.
TEST_F(MenuTest, BotaoDaLoja) {
    bool aberta = false;
    base::Signal<> mudou;
    TelasNavegador& t = TelasNavegador::atuais();
    t.loja_visivel = [&] { return aberta; };
    // The menu passes its own callback here and gets the connection back, so emitting mudou is
    // what makes it read aberta again.
    t.ouvir_loja = [&](std::function<void()> f) { return mudou.connect(std::move(f)); };
    MenuPrincipal& m = criar();
    // A closed shop means no button at all: botao_loja() tests false, so callers must check it
    // before use.
    EXPECT_FALSE(m.botao_loja());
    aberta = true;
    mudou.emit();
    ASSERT_TRUE(m.botao_loja());
    int pedidos = 0;
    m.loja.connect([&] { ++pedidos; });
    m.botao_loja()->pressed.emit();
    EXPECT_EQ(pedidos, 1);
    aberta = false;
    mudou.emit();
    EXPECT_FALSE(m.botao_loja());
}

// One portrait per letter; a class without a portrait shows its icon, and
// the wallet's mark goes on every portrait.
TEST_F(MenuTest, ResumoDoDeck) {
    std::string marcadas;
    TelasNavegador::atuais().marcar_retrato = [&](eng::ImageRect&, char k) { marcadas += k; };
    // Makes one class take the icon path; it must still count as a child and still receive the
    // mark.
    arquivos_.ocultos.insert("assets/ui/retratos/guerreiro.png");
    MenuPrincipal& m = criar();
    m.mostrar_deck("GAM");
    ASSERT_EQ(m.retratos()->child_count(), 3u);
    EXPECT_EQ(marcadas, "GAM");
    m.mostrar_deck("GG");
    // The frame gives the first deck's portraits time to leave. The count must be 2, not 3 + 2 =
    // 5.
    quadro();
    EXPECT_EQ(m.retratos()->child_count(), 2u);
}

// The menu fits every phone size: every button inside the screen.
TEST_F(MenuTest, CabeNasTelas) {
    for (eng::Vec2 tam : {eng::Vec2{360, 640}, {390, 844}, {412, 915}, {720, 1280}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(tam.x)) + "x" + std::to_string(int(tam.y)));
        ui_.set_viewport(tam);
        // From the second size on, the previous menu is taken out so that only one is laid out and
        // measured.
        if (menu) tela().remove_child(*menu);
        MenuPrincipal& m = criar();
        // Sixty frames let the layout and any opening movement settle before positions are read.
        for (int i = 0; i < 60; ++i) quadro();
        for (BotaoToque* b : {m.botao_jogar(), m.botao_deck(), m.botao_online(), m.botao_como_jogar(),
                              m.botao_arsenal(), m.botao_opcoes(), m.botao_nivel(0), m.botao_nivel(3)}) {
            const eng::Rect r = b->global_rect();
            // Each edge has one unit of slack for rounding: on a 360 wide screen a button may span
            // from -1 to 361.
            EXPECT_GE(r.x, -1);
            EXPECT_GE(r.y, -1);
            EXPECT_LE(r.x + r.w, tam.x + 1);
            EXPECT_LE(r.y + r.h, tam.y + 1);
        }
    }
}
