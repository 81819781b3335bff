/*
 * Builds the main menu inside the navigator fixture and checks its signals, account row, deck
 * summary, layout and event dressing. Most tests call criar(), which adds a menu and runs a frame,
 * then emit a button's signal and read the resulting state from the menu's accessors. Saved level,
 * session, wallet and decoration theme live outside the menu, so a test sets them before building
 * it, or calls the menu's refresh method afterwards. The layout tests rebuild the menu for each
 * screen size and measure rectangles once it has run for 60 frames.
 */
#include "game/ui/duelo/menu/menu_principal.hpp"

#include "base/config.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "comum/encaixe_telas.hpp"
#include "jogo/scenes/navegador_fixture.hpp"

class MenuTest : public NavegadorTest {
protected:
    // The decoration keeps its theme in static state. Forgetting it before and after each test
    // stops a theme from carrying over.
    MenuTest() { DecoracaoEvento::esquecer(); }
    ~MenuTest() override {
        // The setting goes first, so that a theme worked out again after esquecer() no longer
        // finds it.
        eng::settings().erase(DecoracaoEvento::SONDA);
        DecoracaoEvento::esquecer();
    }
    // The menu's live snow and the castle's hat, or null.
    static eng::Node* vivo(const eng::Node* pai) {
        eng::Node* n = pai ? pai->find_child(DecoracaoEvento::NO_MENU, false) : nullptr;
        // A node queued for deletion can still be found under its parent until it is really freed,
        // so it is treated as already gone.
        return n && !n->is_queued_for_deletion() ? n : nullptr;
    }
    // Needs a menu from criar(), since it reads through the menu pointer without checking it.
    eng::Node* castelo() const { return menu->logo()->find_child("Castelo", false); }
    // Points menu at the new node and leaves the old one in the tree. Tests that loop over sizes
    // remove the previous menu first.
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
    // Each pair holds the signal's two flags in order: play against the computer, and start with
    // the tutorial.
    std::vector<std::pair<bool, bool>> pedidos;
    m.jogar.connect([&](bool ia, bool t) { pedidos.emplace_back(ia, t); });
    m.botao_jogar()->pressed.emit();
    // The flag changes while the menu is already open, so the second press has to read it at that
    // moment and not when the menu was built.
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
    // The label holds the translation key, so the check doesn't depend on the language.
    EXPECT_EQ(m.ajuda_nivel()->text(), "menu.nivel_3_ajuda");
    EXPECT_EQ(Partida::nivel_salvo(), 3);
    const float alto = m.ajuda_nivel()->minimum_size().y;
    m.botao_nivel(0)->pressed.emit();
    // A level without a help line gets a single space, not an empty text.
    EXPECT_EQ(m.ajuda_nivel()->text(), " ");
    EXPECT_GT(alto, 0);

    // The value goes straight into storage, past the buttons. A second menu is built because the
    // level is read at construction, and 9 is brought down to 3, the highest level.
    Partida::salvar_nivel(9);
    MenuPrincipal& outro = *tela().add<MenuPrincipal>();
    quadro();
    EXPECT_EQ(outro.botao_nivel(3)->theme_type_variation(), "BotaoVerde") << "a saved level outside the table, clamped";
}

// The account row in each account state, and the balance's bump.
TEST_F(MenuTest, LinhaDaConta) {
    // The wallet needs its storage before its node joins the tree, and the node has to exist
    // before the menu that shows its balance.
    Carteira::configurar(&usuario_);
    auto* carteira = tree_.root().add<Carteira>();
    MenuPrincipal& m = criar();
    EXPECT_EQ(m.selo_conta()->text(), "comum.entrar_google");
    EXPECT_FALSE(m.selo_cash()->is_visible());
    EXPECT_EQ(m.botao_online()->icon(), Estilo::icone("lock"));

    // Signed in but without a nickname: the cash badge appears, while the account badge keeps its
    // sign-in text and online play stays locked.
    entrar("");
    m.atualizar_conta();
    EXPECT_TRUE(m.selo_cash()->is_visible());
    EXPECT_EQ(m.selo_conta()->text(), "comum.entrar_google") << "no nickname yet";
    EXPECT_EQ(m.botao_online()->icon(), Estilo::icone("lock"));

    // The braces look like a text placeholder on purpose. A nickname must appear exactly as typed,
    // neither filled in nor translated.
    entrar("{{v}} Ana");
    Rede::no()->recompensa = base::Json::object({{"elo", -1}});
    m.atualizar_conta();
    EXPECT_EQ(m.selo_conta()->text(), "{{v}} Ana");
    EXPECT_FALSE(m.selo_conta()->auto_translate()) << "a nickname is never looked up";
    EXPECT_EQ(m.botao_online()->icon(), Estilo::icone("globe"));
    EXPECT_FALSE(m.selo_conta()->has_meta("moldura")) << "no ranked reward";
    Rede::no()->recompensa = base::Json::object({{"elo", 3}});
    m.atualizar_conta();
    EXPECT_TRUE(m.selo_conta()->has_meta("moldura"));

    EXPECT_EQ(m.selo_cash()->text(), "0");
    // Time passes before the balance changes, and then only 0.05 s, so the scale is read while the
    // bump is still under way.
    quadro(0.5);
    carteira->_ao_cash(base::Json::object({{"saldo", 500}}));
    EXPECT_EQ(m.selo_cash()->text(), "500");
    quadro(0.05);
    EXPECT_GT(m.selo_cash()->scale().x, 1.0f) << "a new balance bumps the badge";
    carteira->_ao_cash(base::Json::object({{"saldo", 12000}}));
    // The expected text comes from the same formatter the cards use, so the check holds in any
    // language.
    EXPECT_EQ(m.selo_cash()->text(), FichaClasse::cash(12000)) << "with the language's thousands separator";
    // The node leaves the tree before its storage is taken away.
    tree_.root().remove_child(*carteira);
    Carteira::configurar(nullptr);
}

// The shop button is absent while the shop is not open.
TEST_F(MenuTest, SemLojaSemBotao) {
    Loja::configurar(&arquivos_, &usuario_);
    tree_.root().add<Loja>();
    MenuPrincipal& m = criar();
    // The accessor returns null: the button is never built, not merely hidden, so callers must
    // check it.
    EXPECT_FALSE(m.botao_loja()) << "signed out, the shop is never visible";
    Loja::configurar(nullptr, nullptr);
}

// One portrait per letter; a class without a portrait shows its icon, and
// the wallet's mark goes on every portrait.
TEST_F(MenuTest, ResumoDoDeck) {
    // Hides this one portrait from the file source, so the first letter has to take the fallback
    // path.
    arquivos_.ocultos.insert("assets/ui/retratos/guerreiro.png");
    MenuPrincipal& m = criar();
    m.mostrar_deck("GAB");
    ASSERT_EQ(m.retratos()->child_count(), 3u);
    auto* sem_retrato = dynamic_cast<eng::ImageRect*>(m.retratos()->child(0));
    ASSERT_TRUE(sem_retrato);
    EXPECT_EQ(sem_retrato->texture(), Estilo::icone(DadosDuelo::classe('G')->icone)) << "the class icon instead";
    // Portraits keep the order of the letters, so index 2 is the B.
    auto* bloqueada = dynamic_cast<eng::ImageRect*>(m.retratos()->child(2));
    EXPECT_LT(bloqueada->modulate().r, 0.9f) << "a locked class is dimmed";
    // A repeated letter gets a portrait each time. The count of 2 also shows that the three
    // portraits of the earlier deck are gone, not added to.
    m.mostrar_deck("GG");
    quadro();
    EXPECT_EQ(m.retratos()->child_count(), 2u);
}

// The menu fits every phone size: every button inside the screen.
TEST_F(MenuTest, CabeNasTelas) {
    for (eng::Vec2 tam : {eng::Vec2{360, 640}, {390, 844}, {412, 915}, {720, 1280}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(tam.x)) + "x" + std::to_string(int(tam.y)));
        ui_.set_viewport(tam);
        // On the first pass there is no menu yet; later passes remove the one laid out for the
        // previous size.
        if (menu) tela().remove_child(*menu);
        MenuPrincipal& m = criar();
        for (int i = 0; i < 60; ++i) quadro();
        for (BotaoToque* b : {m.botao_jogar(), m.botao_deck(), m.botao_online(), m.botao_como_jogar(),
                              m.botao_arsenal(), m.botao_opcoes(), m.botao_nivel(0), m.botao_nivel(3)}) {
            const eng::Rect r = b->global_rect();
            // One unit of slack on each side allows for rounding in the layout.
            EXPECT_GE(r.x, -1);
            EXPECT_GE(r.y, -1);
            EXPECT_LE(r.x + r.w, tam.x + 1);
            EXPECT_LE(r.y + r.h, tam.y + 1);
        }
    }
}

// On a landscape window the buttons keep a phone's column, in the middle.
TEST_F(MenuTest, ColunaDeTelefoneNaPaisagem) {
    ui_.set_viewport({1280, 720});
    MenuPrincipal& m = criar();
    for (int i = 0; i < 60; ++i) quadro();
    const eng::Control* coluna = m.logo()->parent_control();
    ASSERT_TRUE(coluna);
    const eng::Rect c = coluna->global_rect();
    // The limit is in density-independent units, so it is multiplied by the menu's scale before
    // being compared with a measured width.
    EXPECT_LE(c.w, MenuPrincipal::LARGURA_MAX_DP * Estilo::px_por_dp(&m) + 1);
    // 640 is half of the 1280-wide window.
    EXPECT_NEAR(c.center().x, 640, 1);
    EXPECT_LE(m.botao_jogar()->size().x, c.w);
}

// With covered bottom edges (a home bar) the version line stays above them
// and clear of every button.
TEST_F(MenuTest, VersaoLivreComBordaCoberta) {
    // The version text and the simulated safe area are global. Both are put back at the end so
    // later tests see the normal screen.
    const std::string antes = eng::settings().text(eng::Settings::VERSION);
    eng::settings().set(eng::Settings::VERSION, std::string("1.4.2"));
    eng::set_simulated_safe_area(eng::Insets{0, 88, 0, 68});
    for (eng::Vec2 tam : comum::TAMANHOS_TELA) {
        SCOPED_TRACE(std::to_string(int(tam.x)) + "x" + std::to_string(int(tam.y)));
        ui_.set_viewport(tam);
        if (menu) tela().remove_child(*menu);
        MenuPrincipal& m = criar();
        for (int i = 0; i < 60; ++i) quadro();
        ASSERT_TRUE(m.versao()->is_visible());
        const eng::Rect v = m.versao()->global_rect();
        // The line's lower edge may come no further down than the screen height less the covered
        // strip, with half a unit for rounding.
        EXPECT_LE(v.bottom(), tam.y - Estilo::recortes(&m).bottom + 0.5f);
        for (const eng::Control* o : BotaoToque::obstaculos()) {
            if (!o->is_visible_in_tree()) continue;
            const eng::Rect r = o->global_rect();
            // Two rectangles overlap only if they do so on both axes. The comparisons are strict,
            // so a button whose top sits exactly on the line's lower edge isn't counted as
            // covering it.
            EXPECT_FALSE(v.x < r.right() && r.x < v.right() && v.y < r.bottom() && r.y < v.bottom())
                << o->path() << " over the version line";
        }
    }
    eng::set_simulated_safe_area(eng::Insets{});
    eng::settings().set(eng::Settings::VERSION, antes);
}

// With a theme active the menu is built dressed: snow behind its content and
// a hat on the castle, which the castle's gold tint leaves alone.
TEST_F(MenuTest, VestidoParaOEvento) {
    // The accessor finds no live dressing here, which also proves that the snow found later comes
    // from the theme.
    EXPECT_FALSE(vivo(criar().find_child("Conteudo", false))) << "no theme, no dressing";
    menu->queue_free();
    // The theme is set before the second menu is created, since this test checks that the dressing
    // is part of construction.
    eng::settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    MenuPrincipal& m = criar();
    eng::Node* raiz = m.find_child("Conteudo", false);
    ASSERT_TRUE(raiz);
    eng::Node* neve = vivo(raiz);
    ASSERT_TRUE(neve);
    // Children are drawn in order, so the index fixes what lies behind: later siblings are painted
    // over the snow.
    EXPECT_EQ(raiz->child(2), neve) << "behind the content";
    auto* gorro = dynamic_cast<eng::Control*>(vivo(castelo()));
    ASSERT_TRUE(gorro);
    EXPECT_EQ(gorro->modulate(), eng::colors::white);
    // The castle's own modulate is checked too, because a tint put there would pass on to the hat,
    // its child.
    EXPECT_EQ(static_cast<eng::Control*>(castelo())->modulate(), eng::colors::white);
}
