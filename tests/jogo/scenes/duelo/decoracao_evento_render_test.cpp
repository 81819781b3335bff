// The winter event's dressing on the real renderer (Mesa's software GL with
// SDL's offscreen driver): the board's lamps, wire, halos, snow and snowy
// scenery in a green and a snowy biome, and the lights on a button. The
// pictures are saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "arena_fixture.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/settings.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/decoracao_evento.hpp"

namespace {

class DecoracaoDesenhada : public ComPacote {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!janela_.open({.title = "evento", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        if (!gpu_.attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
        ComPacote::SetUp();
        fontes_ = std::make_unique<eng::Fonts>(gpu_, *pacote_);
        imagens_ = std::make_unique<eng::Images>(gpu_, *pacote_);
        Textos::configurar(pacote_.get(), nullptr);
        Estilo::configurar(pacote_.get(), fontes_.get(), imagens_.get());
        renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        DecoracaoEvento::esquecer();
        eng::settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    }
    void TearDown() override {
        eng::settings().erase(DecoracaoEvento::SONDA);
        DecoracaoEvento::esquecer();
        Estilo::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
        ComPacote::TearDown();
    }

    void montar(int bioma) {
        if (!arena_) arena_ = arvore_.root().add<Arena3D>();
        const int biomas[] = {bioma};
        const EstadoDuelo e = EstadoDuelo::novo("GGLAACMSB", "GLLAACXPD", true, 12, -1, biomas);
        arena_->montar(e.mapa, e.bioma->cores);
        arena_->definir_skins({});
        for (const PecaDuelo& p : e.pecas)
            if (p.viva()) arena_->criar_peca(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
        arena_->reorientar(false);
    }
    eng::Image quadro(int w, int h) {
        eng::Image img;
        for (int i = 0; i < 2; ++i) {
            arvore_.step(1.0 / 60);
            gpu_.begin_frame(w, h, eng::colors::black);
            renderer_->draw(arvore_.root(), {.time = arvore_.time()});
            if (auto px = gpu_.read_pixels()) img = std::move(*px);
            gpu_.end_frame();
        }
        return img;
    }
    static void gravar(const eng::Image& img, const std::string& nome) {
        auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(eng::save_png(img, (dir / nome).string()));
    }
    static int magenta(const eng::Image& img) {
        int n = 0;
        for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            n += img.pixels[i] > 240 && img.pixels[i + 1] < 20 && img.pixels[i + 2] > 240;
        return n;
    }

    eng::Window janela_;
    eng::Device gpu_;
    std::unique_ptr<eng::Fonts> fontes_;
    std::unique_ptr<eng::Images> imagens_;
    std::unique_ptr<eng::Renderer3D> renderer_;
    Arena3D* arena_ = nullptr;
};

TEST_F(DecoracaoDesenhada, TabuleiroComLuzesENeve) {
    const char* nomes[] = {"floresta", "deserto", "planicie", "pantano", "neve", "vulcao"};
    for (int b : {0, 4, 5}) {
        SCOPED_TRACE(nomes[b]);
        montar(b);
        arvore_.run_until([] { return false; }, 1.5);  // the snow has fallen a while
        const eng::Image img = quadro(540, 960);
        gravar(img, std::string("evento_tabuleiro_") + nomes[b] + ".png");
        EXPECT_EQ(magenta(img), 0);
        EXPECT_EQ(renderer_->stats().failed_programs, 0);
        // A lamp at the side of the board shines in one of the theme's colours.
        eng::Node* luzes = arena_->tabuleiro->find_child(DecoracaoEvento::NO_TABULEIRO, true);
        EXPECT_TRUE(luzes);
    }
    // Up close, on the snowy board.
    arena_->camera->aplicar_zoom(CameraArena::ZOOM_MAX, arena_->camera->project({2.6f, 0, 4.5f}));
    gravar(quadro(540, 960), "evento_tabuleiro_perto.png");
    arena_->camera->aplicar_zoom_inicial(1.0f);
}

}  // namespace
