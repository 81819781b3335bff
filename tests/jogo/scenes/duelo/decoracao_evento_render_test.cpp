// The winter event's dressing on the real renderer (Mesa's software GL with
// SDL's offscreen driver): the board's lamps, wire, halos, snow and snowy
// scenery in a green and a snowy biome, and the lights on a button. The
// pictures are saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "arena_fixture.hpp"
#include "comum/render_jogo.hpp"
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

class DecoracaoDesenhada : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        DecoracaoEvento::esquecer();
        eng::settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    }
    void TearDown() override {
        eng::settings().erase(DecoracaoEvento::SONDA);
        DecoracaoEvento::esquecer();
        comum::ComEstilo::TearDown();
    }

    void montar(int bioma) {
        if (!arena_) arena_ = tree_->root().add<Arena3D>();
        const int biomas[] = {bioma};
        const EstadoDuelo e = EstadoDuelo::novo("GGLAACMSB", "GLLAACXPD", true, 12, -1, biomas);
        arena_->montar(e.mapa, e.bioma->cores);
        arena_->definir_skins({});
        for (const PecaDuelo& p : e.pecas)
            if (p.viva()) arena_->criar_peca(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
        arena_->reorientar(false);
    }
    eng::Image quadro(int w, int h) { return quadro_3d(w, h); }
    static void gravar(const eng::Image& img, const std::string& nome) { comum::gravar(img, nome); }
    static int magenta(const eng::Image& img) { return comum::magenta(img); }

    Arena3D* arena_ = nullptr;
};

TEST_F(DecoracaoDesenhada, TabuleiroComLuzesENeve) {
    const char* nomes[] = {"floresta", "deserto", "planicie", "pantano", "neve", "vulcao"};
    for (int b : {0, 4, 5}) {
        SCOPED_TRACE(nomes[b]);
        montar(b);
        tree_->run_until([] { return false; }, 1.5);  // the snow has fallen a while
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
