/*
 * Checks how IconesPeca picks a piece's portrait, lists its class's specials and builds the icon
 * rows and legends. The fixture points Estilo at a file source that lays made-up paths over the
 * packaged files, so a test decides which portraits exist. The equipped skin comes either from the
 * static map skins_retrato, which outlives a test and must be cleared, or from a fake shop node
 * placed in the tree.
 */
#include "game/ui/duelo/hud/icones_peca.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/comum/loja_retrato.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

// The packaged files plus a few made up here (a skin's portraits).
class FonteCom final : public base::Fonte {
public:
    // Only a reference is kept, so the wrapped source must outlive this object; the fixture passes
    // arquivos_, which it inherits and which is therefore destroyed after com_.
    explicit FonteCom(const base::Fonte& f) : f_(f) {}
    // A key in extras counts as a file whatever its contents, and ler gives it precedence over a
    // packaged file of the same path.
    bool existe(std::string_view p) const override { return extras.count(std::string(p)) || f_.existe(p); }
    std::optional<std::string> ler(std::string_view p) const override {
        if (auto it = extras.find(std::string(p)); it != extras.end()) return it->second;
        return f_.ler(p);
    }
    // Paths in extras are not listed; only the wrapped source answers here.
    std::vector<std::string> listar(std::string_view d) const override { return f_.listar(d); }
    std::map<std::string, std::string> extras;

private:
    const base::Fonte& f_;
};

// The shop node as the portraits see it.
class LojaFalsa : public eng::Node, public LojaRetrato {
public:
    LojaFalsa() : eng::Node("Loja") {}
    std::string skin_equipada(std::string_view arquivo) const override {
        auto it = equipadas.find(std::string(arquivo));
        // A hidden shop answers just as one with nothing equipped for that class does.
        return visivel && it != equipadas.end() ? it->second : std::string();
    }
    std::map<std::string, std::string> equipadas;
    bool visivel = true;
};

class IconesPecaTest : public TemaTest {
protected:
    IconesPecaTest() : com_(arquivos_) {
        com_.extras["assets/ui/retratos/skins/ouro_1/guerreiro.png"] = "";
        com_.extras["assets/ui/retratos/guerreiro.png"] = "";
        // Runs after the base constructor, so this setting is the one in force, with the base's
        // fonts and images kept.
        Estilo::configurar(&com_, &fontes_, &imagens_);
    }
    ~IconesPecaTest() override { IconesPeca::skins_retrato.clear(); }
    FonteCom com_;
};

TEST_F(IconesPecaTest, RetratoDaSkinDaClasseOuIcone) {
    const std::string skin = "assets/ui/retratos/skins/ouro_1/guerreiro.png";
    const std::string classe = "assets/ui/retratos/guerreiro.png";
    struct Caso {
        const char* mapa;  // skins_retrato["guerreiro"]
        const char* skin;  // the explicit argument
        std::string esperado;
    };
    // In the last row the map holds a skin that has a picture, yet the argument "outra" has none:
    // the result is the class portrait, not a return to the map's ouro_1.
    const Caso casos[] = {
        {"ouro_1", "", skin},        {"Ouro_1", "", classe},           // an upper-case letter: no skin
        {"ouro-1", "", classe},                                        // a hyphen: no skin
        {"../ouro_1", "", classe},                                     // never a path out of the folder
        {"sem_retrato", "", classe},                                   // a valid skin without its picture
        {"", "ouro_1", skin},        {"sem_retrato", "ouro_1", skin},  // the argument wins over the map
        {"ouro_1", "outra", classe},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mapa) + " / " + c.skin);
        IconesPeca::skins_retrato.clear();
        // A row with nothing in the map column leaves the key out altogether instead of storing a
        // blank skin.
        if (*c.mapa) IconesPeca::skins_retrato["guerreiro"] = c.mapa;
        EXPECT_EQ(IconesPeca::caminho_retrato('G', c.skin), c.esperado);
    }
    // Without the class's picture, its icon.
    IconesPeca::skins_retrato.clear();
    com_.extras.erase(classe);
    // Erasing the made-up entry uncovers the packaged source, which may hold the same path, so it
    // is hidden there as well.
    arquivos_.ocultos.insert(classe);
    EXPECT_EQ(IconesPeca::caminho_retrato('G'), "");
    EXPECT_EQ(IconesPeca::textura_retrato('G'), Estilo::icone("sword"));
    // A letter that is no class still gets a picture, the generic user icon.
    EXPECT_EQ(IconesPeca::textura_retrato('?'), Estilo::icone("user"));
    auto r = IconesPeca::retrato('A', 120);
    EXPECT_EQ(r->custom_minimum_size(), (eng::Vec2{120, 120}));
    EXPECT_EQ(r->stretch(), eng::Stretch::KeepAspectCentered);
}

TEST_F(IconesPecaTest, SkinMinhaPerguntaALoja) {
    EXPECT_EQ(IconesPeca::skin_minha('G'), "") << "no shop node";
    auto* loja = tree_.root().add<LojaFalsa>();
    loja->equipadas["guerreiro"] = "ouro_1";
    EXPECT_EQ(IconesPeca::skin_minha('G'), "ouro_1");
    EXPECT_EQ(IconesPeca::skin_minha('A'), "");
    EXPECT_EQ(IconesPeca::caminho_retrato('G', IconesPeca::skin_minha('G')),
              "assets/ui/retratos/skins/ouro_1/guerreiro.png");
    // The equipped entry stays in place and only the flag changes, so this shows that the shop is
    // asked again on each call rather than its earlier answer being remembered.
    loja->visivel = false;
    EXPECT_EQ(IconesPeca::skin_minha('G'), "");
}

TEST_F(IconesPecaTest, EspeciaisDaClasse) {
    EXPECT_TRUE(IconesPeca::especiais('T').empty());
    auto s = IconesPeca::especiais('S');
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].icone, "heart-plus");
    EXPECT_EQ(s[0].valor, "+2");
    EXPECT_EQ(s[0].cor, MiniTabuleiro::COR_CURA);
    auto n = IconesPeca::especiais('N');
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].cor, MiniTabuleiro::COR_CONVERTE);
    auto l = IconesPeca::especiais('L');
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].icone, "rotate-ccw");
    EXPECT_EQ(l[0].valor, "1");
    EXPECT_EQ(l[1].icone, "chess-knight");
    EXPECT_EQ(l[1].cor, IconesPeca::COR_ESPECIAL);
    // Ties the icons to the rules for every class letter: a special added to the rules without an
    // icon here fails, and the message names the letter.
    for (char k : DadosDuelo::LETRAS)
        EXPECT_EQ(IconesPeca::especiais(k).size(), DadosDuelo::especiais_classe(k).size()) << k;
}

TEST_F(IconesPecaTest, FilasDeAtributoELegenda) {
    auto so_icone = IconesPeca::atributo("heart", "", IconesPeca::COR_VIDA);
    // Fatal on a wrong count, because the lines after it index the children directly. The same
    // holds for the other rows below, where child 0 is the picture and child 1 the text.
    ASSERT_EQ(so_icone->child_count(), 1u);
    EXPECT_EQ(so_icone->mouse_filter(), eng::MouseFilter::Ignore);
    auto* ic = dynamic_cast<eng::ImageRect*>(so_icone->child(0));
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->custom_minimum_size(), (eng::Vec2{26, 26}));
    EXPECT_EQ(ic->modulate(), IconesPeca::COR_VIDA);

    auto com_texto = IconesPeca::atributo("moeda", "12", IconesPeca::COR_OURO, 30, IconesPeca::COR_OURO, 22);
    ASSERT_EQ(com_texto->child_count(), 2u);
    // The heart above is tinted with the colour passed in, but the coin is not, though it is given
    // COR_OURO: modulate multiplies, and white leaves the picture as drawn.
    EXPECT_EQ(static_cast<eng::ImageRect*>(com_texto->child(0))->modulate(), eng::colors::white)
        << "the coin keeps its colours";
    auto* l = static_cast<eng::Label*>(com_texto->child(1));
    EXPECT_EQ(l->text(), "12");
    EXPECT_FLOAT_EQ(l->theme_font_size(), 22);

    auto gema = IconesPeca::atributo_gema("4", 28);
    ASSERT_EQ(gema->child_count(), 2u);
    EXPECT_EQ(static_cast<eng::Label*>(gema->child(1))->theme_color("font_color"), IconesPeca::COR_OURO);

    auto legenda = IconesPeca::legenda_icone("feather", "", IconesPeca::COR_ESPECIAL, "regras.esp_voa_texto");
    ASSERT_EQ(legenda->child_count(), 2u);
    auto* selo = static_cast<eng::HBox*>(legenda->child(0));
    // The minimum width holds even for an icon alone, so the texts of stacked legends start at the
    // same x as long as no badge is wider than 96.
    EXPECT_EQ(selo->custom_minimum_size().x, 96);
    EXPECT_EQ(selo->child_count(), 1u) << "an empty badge: the icon alone";
    auto* txt = static_cast<eng::Label*>(legenda->child(1));
    EXPECT_TRUE(txt->wrap());
    EXPECT_FLOAT_EQ(txt->theme_font_size(), 22);

    auto cor = IconesPeca::legenda_cor(MiniTabuleiro::COR_ANDA, "regras.legenda_anda");
    // A colour legend has a plain square where the icon legend has its badge.
    auto* quadrado = dynamic_cast<eng::ColorRect*>(cor->child(0));
    ASSERT_NE(quadrado, nullptr);
    EXPECT_EQ(quadrado->color(), MiniTabuleiro::COR_ANDA);
    EXPECT_EQ(quadrado->custom_minimum_size(), (eng::Vec2{28, 28}));
}

}  // namespace
