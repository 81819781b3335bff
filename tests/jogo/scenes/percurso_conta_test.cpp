// The sign-in window the menu's online button opens, played on the
// program's input road.
#include "engine/io/settings.hpp"
#include "engine/os/shell.hpp"
#include "engine/ui/style_box.hpp"
#include "jogo/scenes/percurso_fixture.hpp"

namespace {

// Runs the sign-in panel with the site address set in the global settings and the global URL
// opener replaced, so a tapped link is recorded in abertas and no browser starts. Each test goes
// from the main menu to the panel through real clicks, then looks controls up by name or text key
// among the visible ones.
class PercursoConta : public PercursoTest {
protected:
    PercursoConta() {
        eng::settings().set("online/site", std::string("https://site.test/"));
        eng::set_url_opener([this](const std::string& u) {
            abertas.push_back(u);
            return true;
        });
    }
    ~PercursoConta() override {
        // The opener captures this, so it must be gone before abertas is destroyed.
        eng::set_url_opener({});
        eng::settings().erase("online/site");
    }
    void abrir_online() {
        menu();
        clicar(*botao("menu.online"));
        segundos(1);
    }
    std::vector<std::string> abertas;
};

TEST_F(PercursoConta, LinksAbremSuasPaginas) {
    abrir_online();
    for (auto [link, pagina] : {std::pair{"Link_termos", "termos"}, std::pair{"Link_privacidade", "privacidade"}}) {
        SCOPED_TRACE(link);
        eng::Control* b = por_nome(tree_.root(), link);
        ASSERT_NE(b, nullptr);
        // Both links are tapped on the same open panel; clearing here lets the whole-vector
        // comparison below also catch a link that opens twice.
        abertas.clear();
        clicar(*b);
        frames(2);
        EXPECT_EQ(abertas, std::vector<std::string>{std::string("https://site.test/") + pagina});
    }
}

// The white sign-in button shows its mark in a colour that stands out of
// its face.
TEST_F(PercursoConta, BotaoGoogleMostraAMarca) {
    abrir_online();
    eng::Control* painel = por_nome(tree_.root(), "PainelConta");
    ASSERT_NE(painel, nullptr);
    auto* g = static_cast<eng::Button*>(achar(*painel, [](eng::Control& c) {
        auto* b = dynamic_cast<eng::Button*>(&c);
        return b && b->text() == "comum.entrar_google";
    }));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->icon());
    EXPECT_GT(g->icon_size().x, 0);
    const eng::FlatBox* face = g->theme_style("normal")->as_flat();
    ASSERT_NE(face, nullptr);
    // Rec. 709 luminance weights, which sum to 1: against a pure white face at 1.0, the mark must
    // stay below 0.6.
    auto luz = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(std::fabs(luz(face->fill) - luz(g->theme_color("icon_normal_color"))), 0.4f);
    // The mark stands apart from its text as on the panel's other buttons.
    auto* outro = static_cast<eng::Button*>(achar(*painel, [g](eng::Control& c) {
        auto* b = dynamic_cast<eng::Button*>(&c);
        // Buttons with an icon but no text are passed over, having no text to stand apart from.
        return b && b != g && b->icon() && !b->text().empty();
    }));
    ASSERT_NE(outro, nullptr);
    EXPECT_GE(g->icon_separation(), outro->icon_separation()) << outro->text();
}

}  // namespace
