// The one-line text fit of the style kit, measured on the game's own fonts.
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "tema_fixture.hpp"

namespace {

using eng::Vec2;

// Compares the fit chosen by Estilo::caber() with a plain search over the same fonts, and counts
// resizes to show that the fit comes to rest.
class CaberTest : public TemaTest {
protected:
    // Several frames, because a new font size or text can change the layout, which can in turn
    // call for another fit.
    void assentar() {
        for (int i = 0; i < 6; ++i) quadro();
    }
    // The largest size from `maximo` down to `minimo` at which the text fits `vaga`.
    float maior(eng::Font f, const std::string& texto, float vaga, float maximo, float minimo) {
        // Goes down one unit at a time and returns `minimo` even when the text does not fit there,
        // so tests that need a real fit check that apart.
        float s = maximo;
        while (s > minimo && std::ceil(fontes_.measure(f, texto, s)) > vaga) s -= 1;
        return s;
    }
    // Returns an index into contagens_. The handler shares the counter, so it stays valid even if
    // the control outlives the vector.
    int redimensionamentos(eng::Control& c) {
        auto n = std::make_shared<int>(0);
        contagens_.push_back(n);
        c.resized.connect([n] { ++*n; });
        return contagens_.size() - 1;
    }
    std::vector<std::shared_ptr<int>> contagens_;
};

const std::string LONGO = "Configurações avançadas do duelo";
const std::string CURTO = "Ajustes";

TEST_F(CaberTest, BotaoDeLarguraDadaTrocaPeloTextoCurtoEVolta) {
    auto* b = tela().add<eng::Button>(LONGO);
    b->set_theme_type_variation("BotaoAzul");
    b->set_overrun(eng::Overrun::Clip);
    b->set_position({20, 100});
    b->set_size({200, 80});
    Estilo::caber(*b, 30, 20, CURTO);
    assentar();
    const eng::Font f = Estilo::fonte_titulo();
    // The button's side margins take 36, which leaves 164 for the text.
    const float vaga = 200 - 36;
    // Without this the long text could stay and the swap would not be tested.
    ASSERT_GT(std::ceil(fontes_.measure(f, LONGO, 20)), vaga) << "the long text must not fit at 20";
    EXPECT_EQ(b->text(), CURTO);
    EXPECT_EQ(b->font_size(), maior(f, CURTO, vaga, 30, 20));
    EXPECT_EQ(b->size().x, 200);

    // Wide enough again: the long text comes back, as large as fits.
    b->set_size({600, 80});
    assentar();
    EXPECT_EQ(b->text(), LONGO);
    EXPECT_EQ(b->font_size(), maior(f, LONGO, 600 - 36, 30, 20));

    // In between: the long text, smaller.
    const float meio = std::ceil(fontes_.measure(f, LONGO, 24)) + 36;
    b->set_size({meio, 80});
    assentar();
    EXPECT_EQ(b->text(), LONGO);
    EXPECT_EQ(b->font_size(), 24);
}

TEST_F(CaberTest, IconeEMargensSaemDaVaga) {
    auto* b = tela().add_child(Estilo::botao(LONGO, "settings", "Botao", 80, 30));
    b->set_overrun(eng::Overrun::Ellipsis);
    b->set_position({0, 100});
    b->set_size({400, 80});
    Estilo::caber(*b, 30, 14);
    assentar();
    // 36 of margins, the icon at most 36 wide and 10 between icon and text.
    EXPECT_EQ(b->font_size(), maior(Estilo::fonte_titulo(), LONGO, 400 - 36 - 36 - 10, 30, 14));
    // Shows that the text really was short of room, so the margins and the icon mattered.
    EXPECT_LT(b->font_size(), 30);
}

TEST_F(CaberTest, RotuloCortadoCabeNaColuna) {
    auto* col = tela().add<eng::VBox>();
    col->set_position({0, 0});
    col->set_size({320, 0});
    eng::Label* l = col->add_child(Estilo::rotulo(LONGO, 32));
    l->set_overrun(eng::Overrun::Ellipsis);
    Estilo::caber(*l, 32, 16);
    assentar();
    // The label takes the column's width, not its text's, so the fit has a fixed 320 to work with.
    EXPECT_EQ(l->size().x, 320);
    // The outline is 6 at size 32.
    EXPECT_EQ(l->font_size(), maior(Estilo::fonte_titulo(), LONGO, 320 - 6, 32, 16));
    // Above the floor, so the size comes from a fit and not from running out of sizes.
    EXPECT_GT(l->font_size(), 16);
    EXPECT_LE(l->line_width(l->shown_text()), 320 - 6);
}

// A control whose width follows its text: the fit settles at once and stays,
// also with an outline and with a short text that would flip back and forth.
TEST_F(CaberTest, LarguraQueSegueOTextoNaoOscila) {
    struct Caso {
        const char* nome;
        std::function<eng::Control*(eng::Control&)> montar;
        std::string curto;
    };
    const Caso casos[] = {
        {"rótulo contornado numa fila", [](eng::Control& pai) { return pai.add_child(Estilo::rotulo(LONGO, 26)); }, ""},
        {"rótulo com texto curto", [](eng::Control& pai) { return pai.add_child(Estilo::rotulo(LONGO, 26)); }, CURTO},
        {"botão com ícone",
         [](eng::Control& pai) { return pai.add_child(Estilo::botao(LONGO, "star", "BotaoRoxo", 70, 34)); }, CURTO},
        {"botão sem ícone, largura mínima menor",
         [](eng::Control& pai) {
             auto* b = pai.add_child(Estilo::botao(LONGO, "", "BotaoRoxo", 70, 34));
             b->set_custom_minimum_size({120, 70});
             return b;
         },
         CURTO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* fila = tela().add<eng::HBox>();
        // The row gives its child the width the child asks for, which depends on the font size and
        // text that the fit itself changes. This is the loop that could swing.
        eng::Control* alvo = c.montar(*fila);
        // Connected before caber(), so the resizes caused by the first fit are counted too.
        const int contagem = redimensionamentos(*alvo);
        Estilo::caber(*alvo, 30, 16, c.curto);
        assentar();
        const float tamanho = alvo->theme_font_size("font_size");
        EXPECT_EQ(tamanho, 30) << "room enough: the largest size";
        const int depois = *contagens_[size_t(contagem)];
        // A few resizes are allowed while settling. After that, 30 more frames must add none.
        EXPECT_LE(depois, 3);
        for (int i = 0; i < 30; ++i) quadro();
        EXPECT_EQ(*contagens_[size_t(contagem)], depois) << "no resize after settling";
        EXPECT_EQ(alvo->theme_font_size("font_size"), tamanho);
        auto* b = dynamic_cast<eng::Button*>(alvo);
        // With room enough the long text stays, also in the cases that offer a short one.
        EXPECT_EQ(b ? b->text() : static_cast<eng::Label*>(alvo)->text(), LONGO);
        fila->queue_free();
        quadro();
    }
}

TEST_F(CaberTest, SoBotoesERotulos) {
    auto* c = tela().add<eng::Control>();
    Estilo::caber(*c, 30, 20);
    // The fit leaves a "caber" mark on controls it handles, and a plain control gets none.
    EXPECT_FALSE(c->has_meta("caber"));
    auto* vazio = tela().add<eng::Label>("");
    vazio->set_size({100, 30});
    Estilo::caber(*vazio, 30, 20);
    assentar();
    // 24 is the size the label has without a fit, neither the 30 nor the 20 asked for.
    EXPECT_EQ(vazio->font_size(), 24) << "an empty text is left alone";
}

}  // namespace
