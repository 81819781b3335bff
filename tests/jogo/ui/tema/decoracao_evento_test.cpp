// The event decoration headless: which theme is active, the weather option,
// the board's lamps and snow with their keys, the snowy scenery, the lights
// on the buttons and the menu's snow and hat, dressed and undressed as the
// theme comes and goes.
#include "game/ui/tema/decoracao_evento.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/arquivos.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/style_box.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/graficos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "tema_fixture.hpp"

namespace {

// Fixture that gives the two static classes, DecoracaoEvento and Graficos, a throwaway options
// store and clears their state around a test. Both hold a pointer to usuario_, so the destructor
// passes them nullptr while the store is still alive: its body runs before the members are
// destroyed. The probes live in the global settings and would otherwise carry a theme or light
// graphics over into the next test.
class DecoracaoTest : public TemaTest {
protected:
    DecoracaoTest() : usuario_(pasta_.caminho()) {
        DecoracaoEvento::esquecer();
        DecoracaoEvento::configurar(&usuario_);
        Graficos::configurar(&usuario_);
    }
    ~DecoracaoTest() override {
        eng::settings().erase(DecoracaoEvento::SONDA);
        eng::settings().erase(Graficos::SONDA);
        DecoracaoEvento::esquecer();
        DecoracaoEvento::configurar(nullptr);
        Graficos::configurar(nullptr);
    }
    // Turns the event on or off as the server would, and runs the change step.
    void evento(bool on) {
        if (on)
            eng::settings().set(DecoracaoEvento::SONDA, std::string("natal"));
        else
            eng::settings().erase(DecoracaoEvento::SONDA);
        DecoracaoEvento::mudou();
        quadro();
    }
    // A node already queued for deletion counts as gone, so a test can check a removal straight
    // after the call without running a frame first.
    static eng::Node* vivo(const eng::Node& pai, std::string_view nome) {
        eng::Node* n = pai.find_child(nome, false);
        return n && !n->is_queued_for_deletion() ? n : nullptr;
    }
    // Gives 0 when the holder, the batch or its mesh is missing, so an undressed frame and an
    // empty batch read the same.
    static size_t lampadas(const eng::Node& moldura) {
        auto* luzes = vivo(moldura, DecoracaoEvento::NO_TABULEIRO);
        auto* l = luzes ? luzes->find<eng::MultiMeshInstance3D>("Lampadas", false) : nullptr;
        return l && l->multimesh() ? l->multimesh()->instance_count() : 0;
    }

    // Declared ahead of usuario_, whose constructor takes its path. Members are built in this
    // order and destroyed in reverse, so the store goes before the folder it sits in.
    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
};

TEST_F(DecoracaoTest, TemaVemDaSondaEDaTabelaEOClimaFicaSalvo) {
    EXPECT_EQ(DecoracaoEvento::tema(), "") << "no shop node, no probe: nobody sees a theme";
    eng::settings().set(DecoracaoEvento::SONDA, std::string("pascoa"));
    EXPECT_EQ(DecoracaoEvento::tema(), "") << "a theme the table lacks counts as none";
    eng::settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    EXPECT_EQ(DecoracaoEvento::tema(), "natal");
    EXPECT_EQ(DecoracaoEvento::tema_tabuleiro(), "natal");
    EXPECT_EQ(DecoracaoEvento::icone_clima(), "snowflake");

    // The weather option acts on the board alone: tema_tabuleiro() turns empty while tema() keeps
    // its answer.
    DecoracaoEvento::salvar_clima_partida(false);
    EXPECT_EQ(DecoracaoEvento::tema_tabuleiro(), "");
    EXPECT_EQ(DecoracaoEvento::tema(), "natal") << "the menu and buttons stay dressed";
    DecoracaoEvento::configurar(&usuario_);
    EXPECT_FALSE(DecoracaoEvento::clima_partida()) << "read back from the options file";
}

TEST_F(DecoracaoTest, LampadasEmVoltaDoTabuleiro) {
    // The argument is half a side. A side of 11 cells has 5.5 and a side of 5 has 2.5, which makes
    // two lamps per cell: 22 and 10.
    EXPECT_EQ(DecoracaoEvento::lampadas(5.5f).size(), 22u);
    EXPECT_EQ(DecoracaoEvento::lampadas(2.5f).size(), 10u);
    EXPECT_FLOAT_EQ(DecoracaoEvento::lampadas(2.5f).front(), 0.36f);

    auto* moldura = tree_.root().add<eng::Node3D>("Moldura");
    DecoracaoEvento::vestir_tabuleiro(*moldura, 5, 11);
    EXPECT_EQ(moldura->child_count(), 0u) << "no theme, nothing";
    evento(true);
    DecoracaoEvento::vestir_tabuleiro(*moldura, 5, 11);
    // Two long and two short sides: 2 x 22 + 2 x 10 = 64.
    ASSERT_EQ(lampadas(*moldura), 64u);
    auto* luzes = vivo(*moldura, DecoracaoEvento::NO_TABULEIRO);
    const auto mm = luzes->find<eng::MultiMeshInstance3D>("Lampadas", false)->multimesh();
    EXPECT_FLOAT_EQ(mm->custom(0).x, 0.0f);
    EXPECT_FLOAT_EQ(mm->custom(1).x, 0.5f);
    // The wire: eight straight pieces in one instanced batch, casting no shadow.
    auto* fio = luzes->find<eng::MultiMeshInstance3D>("Fio", false);
    ASSERT_TRUE(fio && fio->multimesh());
    EXPECT_FALSE(fio->cast_shadow());
    ASSERT_EQ(fio->multimesh()->instance_count(), 8u);
    std::vector<float> comprimentos;
    for (size_t i = 0; i < 8; ++i) {
        const eng::Transform3D t = fio->multimesh()->transform(i);
        const eng::Vec3 tam = fio->multimesh()->mesh()->bounds().transformed(t).size();
        // A piece may run along x or z, so the longer of the two is its length and the shorter its
        // thickness. Rounding to hundredths lets the lengths be compared exactly further down.
        comprimentos.push_back(std::round(std::max(tam.x, tam.z) * 100) / 100);
        EXPECT_NEAR(std::min(tam.x, tam.z), 0.035f, 1e-4f);
        EXPECT_NEAR(tam.y, 0.03f, 1e-4f);
        EXPECT_NEAR(t.origin.y, 0.147f, 1e-4f);
    }
    // Sorted so that the order of the instances in the batch does not matter. Each side has two
    // pieces, each half the side less 0.57: 5.5 - 0.57 = 4.93 and 2.5 - 0.57 = 1.93.
    std::sort(comprimentos.begin(), comprimentos.end());
    EXPECT_EQ(comprimentos, (std::vector<float>{1.93f, 1.93f, 1.93f, 1.93f, 4.93f, 4.93f, 4.93f, 4.93f}));
    EXPECT_TRUE(luzes->find_child("Halo", false));

    // The same key: left as it is.
    DecoracaoEvento::vestir_tabuleiro(*moldura, 5, 11);
    EXPECT_EQ(vivo(*moldura, DecoracaoEvento::NO_TABULEIRO), luzes);
    // Light graphics: rebuilt without halos.
    eng::settings().set(Graficos::SONDA, true);
    DecoracaoEvento::vestir_tabuleiro(*moldura, 5, 11);
    auto* leves = vivo(*moldura, DecoracaoEvento::NO_TABULEIRO);
    ASSERT_TRUE(leves);
    EXPECT_NE(leves, luzes);
    EXPECT_FALSE(leves->find_child("Halo", false));
    // The weather off: gone.
    DecoracaoEvento::salvar_clima_partida(false);
    DecoracaoEvento::vestir_tabuleiro(*moldura, 5, 11);
    EXPECT_EQ(lampadas(*moldura), 0u);
}

TEST_F(DecoracaoTest, NeveDoTabuleiroPorBiomaEGraficos) {
    evento(true);
    auto* tab = tree_.root().add<eng::Node3D>("Tabuleiro");
    std::vector<uint8_t> mapa(55, 0);
    mapa[27] = 3;
    struct Caso {
        const char* flora;
        bool leve;
        int flocos;
    };
    // Flakes for 55 cells at full graphics: 6 per cell in "neve" (330), 4 in "floresta" (220) and
    // 2.4 in "deserto" (132). Light graphics halve the count, 330 to 165.
    const Caso casos[] = {{"neve", false, 330},
                          {"neve", true, 165},
                          {"deserto", false, 132},
                          {"vulcao", true, 82},
                          {"floresta", false, 220}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.flora) + (c.leve ? " leve" : ""));
        eng::settings().set(Graficos::SONDA, c.leve);
        DecoracaoEvento::vestir_neve(*tab, mapa, 5, 11, c.flora, false, {}, nullptr);
        auto* neve = dynamic_cast<eng::MeshInstance3D*>(vivo(*tab, DecoracaoEvento::NO_NEVE));
        ASSERT_TRUE(neve);
        // A flake is a quad with four vertices of its own, so 330 flakes make 1320 vertices in a
        // single mesh.
        EXPECT_EQ(neve->mesh()->surface(0).arrays.vertex_count(), size_t(c.flocos) * 4);
        EXPECT_EQ(neve->mesh()->bounds().size().x, 11.0f) << "fixed bounds, never culled";
        EXPECT_FALSE(neve->cast_shadow());
        EXPECT_FALSE(neve->global_illumination()) << "the sky's light stays off the flakes";
        // The cases share one board. The frame frees nodes queued for deletion, so the next case's
        // search by name does not meet the old snow.
        quadro();
    }
    // A map of the wrong size: no snow.
    mapa.pop_back();
    // The map now has 54 entries for 5 x 11 = 55 cells. The snow of the last case is still on the
    // board, so this call has to remove it as well as add none.
    DecoracaoEvento::vestir_neve(*tab, mapa, 5, 11, "floresta", false, {}, nullptr);
    EXPECT_FALSE(vivo(*tab, DecoracaoEvento::NO_NEVE));
}

TEST_F(DecoracaoTest, CenarioNevadoSoEmBiomaFrio) {
    auto* raiz = tree_.root().add<eng::Node3D>("Props");
    // The stone sits two levels below the root that is handed over, so nevar() has to walk the
    // whole subtree and not just the direct children.
    auto* pedra = raiz->add<eng::Node3D>("Grupo")->add<eng::MeshInstance3D>("Pedra");
    pedra->set_material_override(Peca3D::MAT());
    DecoracaoEvento::nevar(*raiz, "floresta", Peca3D::MAT());
    EXPECT_EQ(pedra->material_override(), Peca3D::MAT()) << "no theme";
    evento(true);
    DecoracaoEvento::nevar(*raiz, "deserto", Peca3D::MAT());
    EXPECT_EQ(pedra->material_override(), Peca3D::MAT()) << "a hot flora stays bare";
    DecoracaoEvento::nevar(*raiz, "floresta", Peca3D::MAT());
    const auto nevado = pedra->material_override();
    EXPECT_NE(nevado, Peca3D::MAT());
    ASSERT_TRUE(nevado);
    // The stone now wears the snowy material and not the one passed in. The second pass has to
    // recognise it, or it would make another material or skip the stone when the snow is taken
    // back.
    DecoracaoEvento::nevar(*raiz, "floresta", Peca3D::MAT());
    EXPECT_EQ(pedra->material_override(), nevado) << "kept, not made again";
    DecoracaoEvento::salvar_clima_partida(false);
    DecoracaoEvento::nevar(*raiz, "floresta", Peca3D::MAT());
    EXPECT_EQ(pedra->material_override(), Peca3D::MAT()) << "taken back with the weather off";
}

TEST_F(DecoracaoTest, LuzesNosBotoesLargosDeTextura) {
    auto* largo = tela().add_child(Estilo::botao("menu.jogar", "", "BotaoVerde", 72, 28));
    largo->set_custom_minimum_size({220, 72});
    auto* estreito = tela().add_child(Estilo::botao("", "x", "BotaoVerde", 40, 20));
    estreito->set_custom_minimum_size({40, 40});
    auto* plano = tela().add_child(Estilo::botao("menu.jogar", "", "BotaoVerde", 72, 28));
    plano->set_custom_minimum_size({220, 72});
    // A flat box in place of the skin's picture: the size is the same as the first button's, so
    // only the style can keep the lights off.
    plano->add_style_override("normal", eng::StyleBox::flat({.fill = eng::colors::white}));
    quadro();
    evento(true);
    quadro();
    auto* luzes = dynamic_cast<eng::Control*>(vivo(*largo, DecoracaoEvento::NO_BOTAO));
    ASSERT_TRUE(luzes);
    // An internal child stays apart from the button's own children, and ignoring the mouse leaves
    // taps to the button beneath.
    EXPECT_EQ(luzes->internal(), eng::Internal::Back);
    EXPECT_EQ(luzes->mouse_filter(), eng::MouseFilter::Ignore);
    // The lamp size follows the button's height within limits. At a height of 72, 0.34 of it is
    // 24.48, raised to 26: the lights start 9.36 above the top edge and are 36.4 narrower than the
    // button.
    const float d = std::clamp(largo->size().y * 0.34f, 26.0f, 38.0f);
    EXPECT_NEAR(luzes->position().y, -0.36f * d, 0.51f);  // laid out on whole pixels
    EXPECT_NEAR(luzes->size().x, largo->size().x - 1.4f * d, 0.51f);
    EXPECT_FALSE(vivo(*estreito, DecoracaoEvento::NO_BOTAO));
    EXPECT_FALSE(vivo(*plano, DecoracaoEvento::NO_BOTAO));

    // A new button while the theme runs is dressed on the next frame.
    auto* novo = tela().add_child(Estilo::botao("menu.jogar", "", "BotaoVerde", 72, 28));
    novo->set_custom_minimum_size({220, 72});
    quadro();
    quadro();
    EXPECT_TRUE(vivo(*novo, DecoracaoEvento::NO_BOTAO));

    evento(false);
    EXPECT_FALSE(vivo(*largo, DecoracaoEvento::NO_BOTAO)) << "the theme ended: lights gone";
}

TEST_F(DecoracaoTest, MenuGanhaNeveEGorroEPerdeAoAcabar) {
    auto& menu = tela();
    for (int i = 0; i < 3; ++i) menu.add<eng::Control>("Parte" + std::to_string(i));
    auto* castelo = menu.add<eng::Control>("Castelo");
    castelo->set_size({120, 120});
    // Nothing is added without a theme, but the menu and castle are remembered: evento(true) below
    // dresses them without a second call here.
    DecoracaoEvento::vestir_menu(menu, castelo);
    EXPECT_FALSE(vivo(menu, DecoracaoEvento::NO_MENU));
    evento(true);
    eng::Node* neve = vivo(menu, DecoracaoEvento::NO_MENU);
    ASSERT_TRUE(neve);
    // Index 2 puts the snow after the first two parts and before "Parte2" and the castle, so it
    // draws over the former and under the latter.
    EXPECT_EQ(menu.child(2), neve) << "behind the menu's content";
    EXPECT_TRUE(vivo(*castelo, DecoracaoEvento::NO_MENU));
    // Dressed for the same theme: kept.
    DecoracaoEvento::mudou();
    EXPECT_EQ(vivo(menu, DecoracaoEvento::NO_MENU), neve);
    evento(false);
    EXPECT_FALSE(vivo(menu, DecoracaoEvento::NO_MENU));
    EXPECT_FALSE(vivo(*castelo, DecoracaoEvento::NO_MENU));
}

}  // namespace
