// The arena drawn on the machine's GL ES (Mesa's software GL in CI): a duel
// set up by the rules from two decks and a seed, in every biome, seen from
// the match camera at phone sizes. Pixels check what they can; the pictures
// are saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "arena_fixture.hpp"
#include "comum/render_jogo.hpp"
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

class ArenaDesenhada : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        arena_ = tree_->root().add<Arena3D>();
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

    eng::Image quadro(int w, int h) { return quadro_3d(w, h); }

    static void gravar(const eng::Image& img, const std::string& nome) { comum::gravar(img, nome); }

    static std::array<int, 3> em(const eng::Image& img, eng::Vec2 p) { return comum::pixel(img, p); }

    static int magenta(const eng::Image& img) { return comum::magenta(img); }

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

// A crowded forest board, as late in a match: thirty pieces of both sides
// on the free cells. A phone pays for every draw, so the frame keeps few.
TEST_F(ArenaDesenhada, ThirtyPiecesInFewDraws) {
    const EstadoDuelo e = duelo(0, 40);
    int n = 0, id = 100;
    for (const PecaDuelo& p : e.pecas) n += p.viva();
    const char tipos[] = "GLACMSBXPD";
    for (int y = 1; y < Tabuleiro3D::H - 1 && n < 30; ++y)
        for (int x = 0; x < Tabuleiro3D::W && n < 30; ++x) {
            const bool ocupada = std::any_of(e.pecas.begin(), e.pecas.end(), [&](const PecaDuelo& p) {
                return p.viva() && p.x == x && p.y == y;
            });
            if (ocupada || e.mapa[size_t(y * Tabuleiro3D::W + x)] != 0) continue;
            arena_->criar_peca(id, tipos[id % 10], y < Tabuleiro3D::H / 2 ? 0 : 1, {x, y}, 3, 3);
            ++id, ++n;
        }
    ASSERT_EQ(n, 30);
    const eng::Image img = quadro(720, 1280);
    gravar(img, "arena_trinta_pecas_720x1280.png");
    EXPECT_EQ(magenta(img), 0);
    RecordProperty("desenhos", renderer_->stats().draws);
    RecordProperty("sombras", renderer_->stats().shadow_draws);
    EXPECT_LE(renderer_->stats().draws, 60);
    EXPECT_LE(renderer_->stats().shadow_draws, 40);
    // Every piece still shows where it stands.
    for (const PecaDuelo& p : e.pecas)
        if (p.viva() && p.t != 'T') {
            const auto c = em(img, arena_->camera->project(arena_->mundo(p.casa()) + eng::Vec3{0, 0.3f, 0}));
            EXPECT_GT(c[0] + c[1] + c[2], 60) << p.t << " at " << p.x << "," << p.y;
        }
}

// Every highlight code painted twice on each biome's board: once on a water
// cell (water, swamp or lava by the biome) and once on a grass cell.
struct QuadroDestaques {
    static constexpr int NCODIGOS = 8;
    static Casa agua(int codigo) { return {(codigo - 1) % 4, 4 + (codigo - 1) / 4}; }
    static Casa grama(int codigo) { return {(codigo - 1) % 4, 6 + (codigo - 1) / 4}; }
    static Mapa mapa() {
        Mapa m;
        m.fill(0);
        for (int k = 1; k <= NCODIGOS; ++k) m[size_t(agua(k).y * 5 + agua(k).x)] = 3;
        return m;
    }
    static Destaques todos() {
        Destaques d;
        for (int k = 1; k <= NCODIGOS; ++k) d[agua(k)] = d[grama(k)] = Tabuleiro3D::Destaque(k);
        return d;
    }
};

double distancia(std::array<int, 3> a, std::array<int, 3> b) {
    return std::sqrt(double((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                            (a[2] - b[2]) * (a[2] - b[2])));
}

TEST_F(ArenaDesenhada, HighlightsLightTheirCells) {
    const char* nomes[] = {"floresta", "deserto", "planicie", "pantano", "neve", "vulcao"};
    for (int b = 0; b < DadosDuelo::NBIOMAS; ++b) {
        arena_->montar(QuadroDestaques::mapa(), cores_do_bioma(b));
        arena_->tabuleiro->pintar({});
        const eng::Image antes = quadro(360, 640);
        arena_->tabuleiro->pintar(QuadroDestaques::todos());
        const eng::Image depois = quadro(360, 640);
        gravar(depois, std::string("arena_destaques_") + nomes[b] + ".png");
        for (int k = 1; k <= QuadroDestaques::NCODIGOS; ++k)
            for (Casa c : {QuadroDestaques::agua(k), QuadroDestaques::grama(k)}) {
                // The cell's rim glows in the code's colour, whatever lies on the cell.
                const eng::Vec3 borda = arena_->mundo(c) + eng::Vec3{0.43f, 0, 0};
                const eng::Vec2 s = arena_->camera->project(borda);
                EXPECT_GT(distancia(em(depois, s), em(antes, s)), 30)
                    << nomes[b] << " code " << k << " at " << c.x << "," << c.y;
            }
    }
}

TEST_F(ArenaDesenhada, EachHighlightCodeReadsApartOnEveryGround) {
    const char* nomes[] = {"floresta", "deserto", "planicie", "pantano", "neve", "vulcao"};
    for (int b = 0; b < DadosDuelo::NBIOMAS; ++b) {
        arena_->montar(QuadroDestaques::mapa(), cores_do_bioma(b));
        arena_->tabuleiro->pintar({});
        const eng::Image antes = quadro(360, 640);
        arena_->tabuleiro->pintar(QuadroDestaques::todos());
        const eng::Image depois = quadro(360, 640);
        for (bool na_agua : {false, true}) {
            auto casa = [&](int k) { return na_agua ? QuadroDestaques::agua(k) : QuadroDestaques::grama(k); };
            auto centro = [&](const eng::Image& img, int k) {
                return em(img, arena_->camera->project(arena_->mundo(casa(k))));
            };
            for (int k = 1; k <= QuadroDestaques::NCODIGOS; ++k) {
                const std::string onde = std::string(nomes[b]) + (na_agua ? " water" : " grass") + " code " +
                                         std::to_string(k);
                // The whole cell shows its code, not only its rim...
                EXPECT_GT(distancia(centro(depois, k), centro(antes, k)), 30) << onde;
                // ...and no two codes look alike.
                for (int o = k + 1; o <= QuadroDestaques::NCODIGOS; ++o)
                    EXPECT_GT(distancia(centro(depois, k), centro(depois, o)), 30) << onde << " and " << o;
            }
        }
    }
}

TEST_F(ArenaDesenhada, WaterLifeIsSeenUpClose) {
    for (int bioma : {0, 5}) {
        duelo(bioma, 3);
        VidaAgua* vida = arena_->tabuleiro->vida();
        ASSERT_TRUE(vida);
        vida->semear(1);
        tree_->run_until([&] { return vida->vivos() > 0; }, 5);
        tree_->run_until([] { return false; }, bioma == 5 ? 0.45 : 0.3);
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
    CameraArena& cam = *arena_->camera;
    // The lit board where a cell's centre projects: not the black of the clear colour.
    auto tabuleiro_em = [&](const eng::Image& img, Casa c) {
        const eng::Vec2 s = cam.project(arena_->mundo(c));
        const auto px = em(img, s);
        return s.x >= 0 && s.y >= 0 && s.x < float(img.width) && s.y < float(img.height) &&
               px[0] + px[1] + px[2] > 90;
    };
    cam.virado(true);
    cam.enquadrar();
    const eng::Image virada = quadro(720, 1280);
    gravar(virada, "arena_virada_720x1280.png");
    // Side 1's back row is now the near one, at the bottom of the screen, side 0's at the top.
    EXPECT_GT(cam.project(arena_->mundo({2, 0})).y, 1280 * 0.7f);
    EXPECT_LT(cam.project(arena_->mundo({2, 10})).y, 1280 * 0.3f);
    EXPECT_TRUE(tabuleiro_em(virada, {0, 1}) && tabuleiro_em(virada, {4, 9}));
    const Peca3D* torre1 = arena_->torre(1);
    ASSERT_TRUE(torre1);
    EXPECT_GT(cam.project(torre1->global_position()).y, cam.project(arena_->torre(0)->global_position()).y);

    cam.virado(false);
    cam.enquadrar();
    const float passo_antes = cam.project(arena_->mundo({3, 7})).x - cam.project(arena_->mundo({2, 7})).x;
    cam.aplicar_zoom(2.0f, {360, 900});
    const eng::Image zoom = quadro(720, 1280);
    gravar(zoom, "arena_zoom_720x1280.png");
    // Zoomed, a cell is about twice as wide on screen and the cell under the point stays there.
    const float passo_zoom = cam.project(arena_->mundo({3, 7})).x - cam.project(arena_->mundo({2, 7})).x;
    EXPECT_GT(passo_zoom, passo_antes * 1.6f);
    const Casa sob = arena_->tabuleiro->casa_na_tela(cam, {360, 900});
    ASSERT_TRUE(Tabuleiro3D::dentro(sob));
    EXPECT_TRUE(tabuleiro_em(zoom, sob));

    cam.aplicar_zoom_inicial(1.0f);
    const eng::Image paisagem = quadro(1280, 720);
    gravar(paisagem, "arena_paisagem_1280x720.png");
    // In landscape the whole length of the board still fits the screen.
    for (Casa c : {Casa{0, 0}, Casa{4, 0}, Casa{0, 10}, Casa{4, 10}}) EXPECT_TRUE(tabuleiro_em(paisagem, c));

    // A narrower band, as when a panel opens under the board: the board keeps inside it.
    cam.faixa(0.2f, 0.7f, false);
    const eng::Image faixa = quadro(720, 1280);
    gravar(faixa, "arena_faixa_720x1280.png");
    const eng::Vec2 banda = cam.faixa_na_tela();
    for (Casa c : {Casa{0, 0}, Casa{4, 10}}) {
        const float y = cam.project(arena_->mundo(c)).y / 1280;
        EXPECT_GT(y, banda.x - 0.02f);
        EXPECT_LT(y, banda.y + 0.02f);
        EXPECT_TRUE(tabuleiro_em(faixa, c));
    }
}

}  // namespace
