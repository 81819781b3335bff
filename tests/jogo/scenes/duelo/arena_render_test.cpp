// The arena drawn on the machine's GL ES (Mesa's software GL in CI): a duel
// set up by the rules from two decks and a seed, in every biome, seen from
// the match camera at phone sizes. Pixels check what they can; the pictures
// are saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "arena_fixture.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scenes/duelo/vida_agua.hpp"

namespace {

class ArenaDesenhada : public ComPacote {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!janela_.open({.title = "arena", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        if (!gpu_.attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
        ComPacote::SetUp();
        renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        arena_ = arvore_.root().add<Arena3D>();
    }

    // A fresh duel of the biome, as the match driver puts it on the arena:
    // the first from `semente` on whose map has water, so that every
    // picture shows some.
    EstadoDuelo duelo(int bioma, int64_t semente) {
        const int biomas[] = {bioma};
        EstadoDuelo e;
        for (;; ++semente) {
            e = EstadoDuelo::novo("GGLAACMSB", "GLLAACXPD", true, semente, -1, biomas);
            if (std::count(e.mapa.begin(), e.mapa.end(), uint8_t(3)) > 0) break;
        }
        arena_->montar(e.mapa, e.bioma->cores);
        arena_->definir_skins({});
        for (const PecaDuelo& p : e.pecas)
            if (p.viva()) arena_->criar_peca(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
        arena_->reorientar(false);
        return e;
    }

    eng::Image quadro(int w, int h) {
        eng::Image img;
        for (int i = 0; i < 2; ++i) {  // the first frame tells the camera its viewport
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

    static std::array<int, 3> em(const eng::Image& img, eng::Vec2 p) {
        const int x = std::clamp(int(p.x), 0, img.width - 1), y = std::clamp(int(p.y), 0, img.height - 1);
        const uint8_t* px = img.at(x, y);
        return {px[0], px[1], px[2]};
    }

    // Shaders that failed draw magenta.
    static int magenta(const eng::Image& img) {
        int n = 0;
        for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            n += img.pixels[i] > 240 && img.pixels[i + 1] < 20 && img.pixels[i + 2] > 240;
        return n;
    }

    eng::Window janela_;
    eng::Device gpu_;
    std::unique_ptr<eng::Renderer3D> renderer_;
    Arena3D* arena_ = nullptr;
};

TEST_F(ArenaDesenhada, EveryBiomeAtPhoneSizes) {
    const char* nomes[] = {"floresta", "deserto", "planicie", "pantano", "neve", "vulcao"};
    for (int b = 0; b < DadosDuelo::NBIOMAS; ++b) {
        const EstadoDuelo e = duelo(b, 40 + b);
        for (auto [w, h] : {std::pair{720, 1280}, std::pair{390, 844}}) {
            const eng::Image img = quadro(w, h);
            ASSERT_FALSE(img.empty());
            gravar(img, std::string("arena_") + nomes[b] + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
            EXPECT_EQ(magenta(img), 0) << nomes[b];
            EXPECT_EQ(renderer_->stats().failed_programs, 0);
            RecordProperty(std::string("desenhos_") + nomes[b], renderer_->stats().draws);
            RecordProperty(std::string("sombras_") + nomes[b], renderer_->stats().shadow_draws);
            // A grass cell in the middle shows the biome's grass, lit.
            for (int y = 4; y <= 6; ++y)
                for (int x = 0; x < 5; ++x) {
                    if (e.mapa[size_t(y * 5 + x)] != 0) continue;
                    const auto c = em(img, arena_->camera->project(Tabuleiro3D::casa_para_mundo({x, y})));
                    EXPECT_GT(c[0] + c[1] + c[2], 120) << nomes[b] << " " << x << "," << y;
                }
        }
    }
}

TEST_F(ArenaDesenhada, HighlightsLightTheirCells) {
    duelo(0, 5);
    const Casa c{2, 7};
    arena_->tabuleiro->pintar({});
    const eng::Image antes = quadro(720, 1280);
    arena_->tabuleiro->pintar({{c, Tabuleiro3D::MOVER},
                               {{1, 7}, Tabuleiro3D::ATACAR},
                               {{3, 7}, Tabuleiro3D::CURAR},
                               {{2, 8}, Tabuleiro3D::SELECIONADA},
                               {{1, 6}, Tabuleiro3D::ALVO_CARTA},
                               {{3, 6}, Tabuleiro3D::INSP_MOVER}});
    const eng::Image depois = quadro(720, 1280);
    gravar(depois, "arena_destaques_720x1280.png");
    // The cell's rim glows: its edge is brighter than before.
    const eng::Vec3 borda = Tabuleiro3D::casa_para_mundo(c) + eng::Vec3{0.43f, 0, 0};
    const auto a = em(antes, arena_->camera->project(borda)), d = em(depois, arena_->camera->project(borda));
    EXPECT_GT(d[2], a[2] + 30);  // blue of the move colour
}

TEST_F(ArenaDesenhada, WaterLifeIsSeenUpClose) {
    for (int bioma : {0, 5}) {
        duelo(bioma, 3);
        VidaAgua* vida = arena_->tabuleiro->vida();
        ASSERT_TRUE(vida);
        vida->semear(1);
        arvore_.run_until([&] { return vida->vivos() > 0; }, 5);
        arvore_.run_until([] { return false; }, bioma == 5 ? 0.45 : 0.3);
        eng::Node3D* bicho = vida->find<eng::Node3D>(bioma == 5 ? "Bolha" : "Peixe", false);
        ASSERT_TRUE(bicho);
        arena_->camera->aplicar_zoom_inicial(1.0f);
        quadro(720, 1280);
        arena_->camera->aplicar_zoom(CameraArena::ZOOM_MAX, arena_->camera->project(bicho->global_position()));
        const eng::Image img = quadro(720, 1280);
        gravar(img, bioma == 5 ? "arena_bolha_lava.png" : "arena_peixe.png");
        // Orange fish or glowing bubble where it stands.
        const auto c = em(img, arena_->camera->project(bicho->global_position()));
        EXPECT_GT(c[0], c[2] + 40) << bioma;
        arena_->camera->aplicar_zoom_inicial(1.0f);
    }
}

TEST_F(ArenaDesenhada, FromTheSecondPlayersSideAndZoomed) {
    duelo(4, 9);
    arena_->camera->virado(true);
    arena_->camera->enquadrar();
    gravar(quadro(720, 1280), "arena_virada_720x1280.png");
    arena_->camera->virado(false);
    arena_->camera->enquadrar();
    arena_->camera->aplicar_zoom(2.0f, {360, 900});
    gravar(quadro(720, 1280), "arena_zoom_720x1280.png");
    arena_->camera->aplicar_zoom_inicial(1.0f);
    gravar(quadro(1280, 720), "arena_paisagem_1280x720.png");
    // A narrower band, as when a panel opens under the board.
    arena_->camera->faixa(0.2f, 0.7f, false);
    gravar(quadro(720, 1280), "arena_faixa_720x1280.png");
}

}  // namespace
