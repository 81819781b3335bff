// The winter event's interface dressing on the real renderer: lights on
// textured buttons and the menu's snow and hat, saved under build/capturas
// for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using namespace eng;

TEST(DecoracaoRender, LuzesNosBotoesENeveNoMenu) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window janela;
    if (!janela.open({.title = "evento", .width = 64, .height = 64, .resizable = false, .vsync = false}))
        GTEST_SKIP() << "no GL ES 3 context here";
    Device device;
    if (!device.attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
    PackagedFiles pacote(packaged_folders());
    Fonts fontes(device, pacote);
    Images imagens(device, pacote);
    Textos::configurar(&pacote, nullptr);
    Estilo::configurar(&pacote, &fontes, &imagens);
    DecoracaoEvento::esquecer();
    settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    {
        SceneTree tree;
        Ui ui(tree, fontes, &imagens);
        const Vec2 tamanho{540, 960};
        ui.set_viewport(tamanho, 1);
        auto* menu = tree.root().add<Control>("Menu");
        menu->fill_parent();
        menu->set_theme(Estilo::tema());
        auto* fundo = menu->add<ColorRect>(Color::hex("#1b3a5c"));
        fundo->fill_parent();
        menu->add<Control>("Meio");
        auto* col = menu->add<VBox>();
        col->set_position({90, 300});
        col->set_size({360, 400});
        col->add_constant_override("separation", 40);
        for (const char* v : {"BotaoVerde", "BotaoAzul", "BotaoCinza"}) {
            auto* b = col->add_child(Estilo::botao("menu.jogar", "", v, 96, 32));
            b->set_custom_minimum_size({360, 96});
        }
        auto* castelo = menu->add<Control>("Castelo");
        castelo->set_position({220, 120});
        castelo->set_size({100, 100});
        castelo->add<ColorRect>(Color::hex("#c9b58a"))->fill_parent();
        DecoracaoEvento::vestir_menu(*menu, castelo);
        for (int i = 0; i < 3; ++i) {
            tree.step(1.0 / 60);
            ui.layout();
        }
        Canvas canvas(device);
        device.begin_frame(int(tamanho.x), int(tamanho.y), colors::black);
        canvas.begin(tamanho, 1, tree.time());
        ui.draw(canvas);
        canvas.submit();
        auto quadro = device.read_pixels();
        device.end_frame();
        ASSERT_TRUE(quadro);
        auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(save_png(*quadro, (dir / "evento_menu.png").string()));
        EXPECT_TRUE(menu->find_child(DecoracaoEvento::NO_MENU, false));
        auto* luzes = col->child(0)->find_child(DecoracaoEvento::NO_BOTAO, false);
        EXPECT_TRUE(luzes);
    }
    settings().erase(DecoracaoEvento::SONDA);
    DecoracaoEvento::esquecer();
    Estilo::configurar(nullptr, nullptr, nullptr);
    Textos::configurar(nullptr, nullptr);
}

}  // namespace
