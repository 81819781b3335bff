// The effect library on the real renderer (Mesa's software GL with SDL's
// offscreen driver): placed and travelling effects over a simple lit board,
// checked by their pixels and saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "comum/render_jogo.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "engine/gfx/world_environment.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace {

using namespace eng;

// Each test draws the board, starts effects, steps the tree at 60 frames a second and draws again,
// then compares the two pictures. The camera and the board stay still, so a difference in the
// pixels comes from the effects. Between cases the tree runs for some seconds so that one effect
// does not leak into the next one's reference picture.
class EfeitosRender : public comum::ComEstilo {
protected:
    static constexpr int kW = 540, kH = 960;

    void SetUp() override {
        comum::ComEstilo::SetUp();
        // A skip in the base set-up returns only from that function. Without this check the code
        // below would go on and build a renderer on a device that may not be there.
        if (IsSkipped()) return;
        renderer_ = std::make_unique<Renderer3D>(gpu_);
        Recursos3D::definir_tela(true);
        // Sparks and bolts are drawn at random: fixed draws keep each picture the same.
        Particles3D::seed_shared(3);
        build_world();
        // This must come after build_world, which creates the effect library. The library has its
        // own seed besides the one shared by the particles, and both are needed for repeatable
        // pictures.
        efeitos_->semear(3);
    }

    // A warm-lit 5 x 11 board of bevel-less cell blocks, as the arena frames it.
    void build_world() {
        Node& root = tree_->root();
        Environment& e = comum::ceu_e_sol(root).ambiente->environment;
        e.saturation = 1.15f;
        e.contrast = 1.06f;
        camera_ = root.add<Camera3D>("Camera");
        camera_->set_fov(28);
        const float a = radians(56);
        // The camera sits 25 units from the origin, 56 degrees up: y is about 20.7 and z about
        // 14.0. It looks at a point slightly nearer than the centre of the board.
        camera_->set_transform(Transform3D::looking_at({0, 25 * std::sin(a), 25 * std::cos(a)}, {0, 0, 0.2f}));
        camera_->make_current();

        MeshBuilder b;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 5; ++x) {
                const Color c = (x + y) % 2 ? Color::hex("#7fb04e") : Color::hex("#72a444");
                // The blocks are 0.22 high and centred at -0.11, so their tops lie at y = 0, the
                // height at which the tests place their effects. The side of 0.96 leaves a gap of
                // 0.04 between cells. Column 0 lands at x = -2 and row 0 at z = -5.
                b.add(box_mesh({0.96f, 0.22f, 0.96f}), Transform3D::translation({x - 2.0f, -0.11f, y - 5.0f}), c);
            }
        auto grass = std::make_shared<StandardMaterial>();
        grass->vertex_color_as_albedo = true;
        grass->vertex_color_is_srgb = true;
        root.add<MeshInstance3D>("Tabuleiro", std::make_shared<Mesh3D>(b.build(), grass));
        auto ground = std::make_shared<StandardMaterial>();
        ground->albedo = Color::hex("#5a4632");
        auto* chao = root.add<MeshInstance3D>("Chao", std::make_shared<Mesh3D>(plane_mesh(16, 22), ground));
        // The ground lies 0.01 under the bottoms of the blocks, at -0.22, so the two surfaces do
        // not share a plane and flicker against each other.
        chao->set_position({0, -0.23f, 0});
        // Stand-ins for pieces: a short pillar on a few cells.
        auto corpo = std::make_shared<StandardMaterial>();
        corpo->albedo = Color::hex("#e9e2d0");
        corpo->roughness = 0.6f;
        auto pilar = std::make_shared<Mesh3D>(
            cylinder_mesh({.top_radius = 0.22f, .bottom_radius = 0.3f, .height = 0.7f}), corpo);
        // The pillars are 0.7 high, so a centre at 0.35 stands them on the cell tops. Tests that
        // need an empty cell have to avoid these four places.
        for (Vec3 p : {Vec3{0, 0.35f, 4}, Vec3{-1, 0.35f, 2}, Vec3{1, 0.35f, -2}, Vec3{0, 0.35f, -4}}) {
            auto* m = root.add<MeshInstance3D>("Peca", pilar);
            m->set_position(p);
        }
        efeitos_ = root.add<Efeitos3D>();
    }

    Image frame() {
        gpu_.begin_frame(kW, kH, colors::black);
        renderer_->draw(tree_->root(), {.time = tree_->time()});
        // The pixels are read while the frame is still open. A failed read gives an empty image,
        // which callers must check before measuring, because mudou on an empty image returns 0 and
        // not an error.
        auto img = gpu_.read_pixels();
        gpu_.end_frame();
        return img ? std::move(*img) : Image{};
    }
    void passo(double s) {
        // The time is rounded up to whole frames: 0.02 s runs two steps, or 0.033 s. The small
        // margin keeps the rounding of the sum from adding a step when s is an exact number of
        // frames.
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60) tree_->step(1.0 / 60);
    }
    // Adds up red, green and blue over a square of 2 × half + 1 pixels a side around the projected
    // point. With half = 4 that is 81 pixels and at most 61965. The sum is not an average, so only
    // values with the same point and the same half can be compared.
    double brilho(const Image& img, Vec3 world, int half) const {
        const Vec2 s = camera_->project(world);
        double sum = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y)
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x) {
                // Pixels outside the picture are left out, so a point near the edge gives a
                // smaller sum rather than a read out of bounds.
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const uint8_t* p = img.at(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return sum;
    }
    // The share of pixels whose brightness changed by more than 40 between two frames.
    static double mudou(const Image& a, const Image& b) {
        size_t n = 0, total = 0;
        // The three channels are summed before comparing. Going from 100 to 115 in each is a
        // change of 45 and counts; going from 100 to 110 is 30 and does not. A change of hue that
        // keeps the sum goes unnoticed.
        for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4, ++total)
            n += std::abs(int(a.pixels[i] + a.pixels[i + 1] + a.pixels[i + 2]) -
                          int(b.pixels[i] + b.pixels[i + 1] + b.pixels[i + 2])) > 40;
        return total ? double(n) / double(total) : 0;
    }
    static void save(const Image& img, const std::string& name) { comum::gravar(img, name); }

    // Several moments of one effect side by side: a square of `lado` pixels
    // around `centro` from each frame, left to right, over a thin dark line.
    // Each moment must show the effect (it differs from the square before it
    // began) and the effect must move (the first and last moments differ).
    Image tira(const std::function<void()>& efeito, Vec3 centro, std::initializer_list<double> tempos, int lado = 200) {
        passo(1.0 / 60);
        auto recorte = [&](const Image& img) {
            Image r = Image::blank(lado, lado);
            const Vec2 c = camera_->project(centro);
            for (int y = 0; y < lado; ++y)
                for (int x = 0; x < lado; ++x) {
                    // Clamping repeats the border pixels when the square reaches past the picture,
                    // so the crop keeps its size and stays comparable with the others.
                    const int sx = std::clamp(int(c.x) - lado / 2 + x, 0, img.width - 1);
                    const int sy = std::clamp(int(c.y) - lado / 2 + y, 0, img.height - 1);
                    std::memcpy(r.at(x, y), img.at(sx, sy), 4);
                }
            return r;
        };
        const Image antes = recorte(frame());
        efeito();
        const int n = int(tempos.size());
        // Each moment takes lado + 4 columns and the last four stay blank as the dividing line.
        // Five moments of 200 pixels make a strip 1020 wide.
        Image out = Image::blank(n * (lado + 4), lado);
        std::vector<Image> momentos;
        double agora = 0;
        for (double t : tempos) {
            // The times count from the start of the effect and must be in rising order, since only
            // the difference to the previous one is stepped. Each difference is rounded up to
            // whole frames, so a late moment can drift by a few frames.
            passo(t - agora);
            agora = t;
            momentos.push_back(recorte(frame()));
            const int i = int(momentos.size()) - 1;
            for (int y = 0; y < lado; ++y) std::memcpy(out.at(i * (lado + 4), y), momentos.back().at(0, y), size_t(lado) * 4);
        }
        int vistos = 0;
        // In a square of 200 × 200 pixels the limit is 16 pixels, so 17 changed ones are enough to
        // call the effect visible.
        for (const Image& m : momentos) vistos += mudou(antes, m) > 0.0004;
        // One moment may show nothing, which allows a last sample taken when the effect has almost
        // faded.
        EXPECT_GE(vistos, n - 1) << "moments that show the effect";
        EXPECT_GT(mudou(momentos.front(), momentos.back()), 0.0004) << "the effect does not move";
        passo(4);  // the effect has gone
        return out;
    }

    Camera3D* camera_ = nullptr;
    Efeitos3D* efeitos_ = nullptr;
};

TEST_F(EfeitosRender, CadaEfeitoClareiaOuEscureceSeuLugar) {
    Efeitos3D& e = *efeitos_;
    struct Caso {
        const char* nome;
        std::function<void()> fazer;
        Vec3 onde;  // a point the effect covers at `quando`
        double quando;
        bool escurece;  // a shadow or smoke, not a glow
    };
    const Vec3 p{-1, 0, 0};  // an empty cell
    // Each row names a point and a time at which its effect covers that point. The circle, for
    // instance, is made with 0.8 and measured 0.8 to the side, on its rim and not in its empty
    // middle. Changing a size or a duration here means choosing the point or the time again. Rows
    // that leave out the last field are glows, since it defaults to false.
    const Caso casos[] = {
        {"choque", [&] { e.choque(p, Color::hex("#ffa630"), 2.0f, 0.6f, 0.07f, 0.15f); }, p + Vec3{1.2f, 0, 0}, 0.15},
        {"circulo", [&] { e.circulo(p, Color::hex("#7dff8a"), 0.8f); }, p + Vec3{0.8f, 0, 0}, 0.5},
        {"feixe", [&] { e.feixe(p, Color::hex("#ffe27a")); }, p + Vec3{0, 1.2f, 0}, 0.4},
        {"bolha", [&] { e.bolha(p, Color::hex("#6cc8ff")); }, p + Vec3{0.5f, 0.4f, 0}, 0.5},
        {"faiscas", [&] { e.faiscas(p, Color::hex("#ffb020"), 40, 1.0f, 1.0f, 0.2f); }, p + Vec3{0, 0.3f, 0}, 0.2},
        {"mira", [&] { e.mira(p, Color::hex("#ff3b2e"), 1.2f); }, p + Vec3{0.9f, 0, 0}, 0.5},
        {"onda", [&] { e.onda(p, Color::hex("#cfeefa")); }, p + Vec3{0.9f, 0, 0}, 0.2},
        {"raio", [&] { e.raio_ceu(p, Color::hex("#9fd8ff")); }, p + Vec3{0, 0.5f, 0}, 0.02},
        {"sombra", [&] { e.sombra(p, 0.5f, 0.8f); }, p, 0.05, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        passo(1.0 / 60);
        // The reference is drawn anew for every case, so whatever has changed on the board since
        // the last one is part of both pictures.
        const Image antes = frame();
        c.fazer();
        passo(c.quando);
        const Image depois = frame();
        ASSERT_FALSE(depois.empty());
        // With 20000 before, a shadow has to bring the sum under 16000 and a glow has to lift it
        // over 22000. The gap around no change keeps small noise from passing either way.
        if (c.escurece)
            EXPECT_LT(brilho(depois, c.onde, 4), brilho(antes, c.onde, 4) * 0.8);
        else
            EXPECT_GT(brilho(depois, c.onde, 4), brilho(antes, c.onde, 4) * 1.1);
        // Shadows are removed by hand before the wait, as a remaining one would darken the next
        // reference picture. Deletion is queued, so the indices do not shift during the loop.
        for (Node* n : {static_cast<Node*>(efeitos_)})
            for (size_t i = 0; i < n->child_count(); ++i)
                if (n->child(i)->name() == "Sombra") n->child(i)->queue_free();
        passo(4);
    }
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
}

TEST_F(EfeitosRender, EfeitosNoLugar) {
    Efeitos3D& e = *efeitos_;
    passo(1.0 / 60);
    const Image antes = frame();
    e.choque({-1, 0, 3}, Color::hex("#ffa630"), 2.0f, 0.6f, 0.07f, 0.15f);
    e.circulo({1, 0, 3.5f}, Color::hex("#7dff8a"), 0.8f, 1.0f, 6, 1.6f);
    e.feixe({1, 0, 3.5f}, Color::hex("#ffe27a"), 0.42f, 3.0f, 1.0f);
    e.bolha({-1, 0, 2}, Color::hex("#6cc8ff"), 0.55f, 1.0f);
    e.faiscas({0, 0.3f, 4}, Color::hex("#ffb020"), 28, 1.0f, 2.0f, 0.4f, -2.5f, {0, 1, 0}, 25, 0.22f);
    e.explosao({1, 0, -2}, {Color::hex("#7d6650"), Color::hex("#4a3a2c")}, 18, 1.2f);
    e.texto({1, 0.4f, -2}, "-3", Color::hex("#ff4a3a"));
    e.icone_subindo({-1, 0.2f, 2}, "shield-plus", Color::hex("#ffe27a"), 0.0f, 1.6f);
    e.mira({0, 0, -4}, Color::hex("#ff3b2e"), 1.2f);
    e.onda({-1, 0, -1}, Color::hex("#cfeefa"), 1.2f);
    e.corte({1, 0, -2});
    e.poeira({0, 0, 0.5f}, 1.2f);
    e.fumaca_subindo({-1.5f, 0.3f, -3.5f}, 14, 1.8f, 1.2f);
    e.raio_ceu({-2, 0, -2}, Color::hex("#9fd8ff"));
    // One moment has to suit all the effects at once: late enough for the slower ones to have
    // grown and early enough for the short ones to be still there.
    passo(0.22);
    const Image img = frame();
    ASSERT_FALSE(img.empty());
    // The picture is saved before the checks on its pixels, so a failing run still leaves
    // something to look at.
    save(img, "efeitos_lugar.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    // Every effect shows where it was placed.
    // The ring with its pillar, the target mark, the wave, the smoke and the bolt.
    const Vec3 lugares[] = {{1, 0.5f, 3.5f}, {0, 0, -4}, {-1, 0, -1}, {-1.5f, 0.8f, -3.5f}, {-2, 0.8f, -2}};
    // The absolute difference is used because smoke may darken its place while the others light it
    // up. The limit is 8 percent of the earlier sum over a square of 13 × 13 pixels.
    for (Vec3 p : lugares)
        EXPECT_GT(std::abs(brilho(img, p, 6) - brilho(antes, p, 6)), brilho(antes, p, 6) * 0.08)
            << p.x << "," << p.y << "," << p.z;
}

TEST_F(EfeitosRender, TirasDeEfeitos) {
    Efeitos3D& e = *efeitos_;
    // This is an empty cell, so no pillar hides the effect. Effects that stand or rise above the
    // cell get a crop centred higher, such as one unit up for the beam.
    const Vec3 p{0, 0, 1};
    save(tira([&] { e.circulo(p, Color::hex("#ffa630"), 0.95f, 0.5f, 6, 2.5f); }, p, {0.05, 0.2, 0.5, 0.8, 1.0}),
         "tira_circulo.png");
    save(tira([&] { e.feixe(p, Color::hex("#8dffb0"), 0.45f, 3.0f, 0.45f, -1); }, p + Vec3{0, 1, 0},
              {0.05, 0.2, 0.5, 0.75, 0.9}),
         "tira_feixe.png");
    save(tira([&] { e.bolha(p, Color::hex("#6cc8ff"), 0.6f, 0.8f); }, p + Vec3{0, 0.4f, 0}, {0.1, 0.3, 0.6, 1.0, 1.45}),
         "tira_bolha.png");
    save(tira([&] { e.mira(p, Color::hex("#ff3b2e"), 1.2f); }, p, {0.1, 0.4, 0.8, 1.2, 1.3}), "tira_mira.png");
    // The bolt is brief, so its first samples fall at 0.02 and 0.07 s, and it is tall, so it gets
    // a larger square of 260 pixels.
    save(tira([&] { e.raio_ceu(p, Color::hex("#9fd8ff")); }, p + Vec3{0, 1.5f, 0}, {0.02, 0.07, 0.15, 0.3, 0.42}, 260),
         "tira_raio.png");
    save(tira(
             [&] {
                 e.texto(p + Vec3{0, 0.3f, 0}, "-3", Color::hex("#ff4a3a"));
             },
             p + Vec3{0, 1.4f, 0}, {0.07, 0.14, 0.4, 0.7, 0.95}),
         "tira_texto.png");
    save(tira([&] { e.choque(p, Color::hex("#fff1c4"), 2.2f, 0.5f, 0.08f); }, p, {0.05, 0.15, 0.3, 0.45}, 260),
         "tira_choque.png");
    save(tira([&] { e.corte(p, Color::hex("#ff2e4a")); }, p + Vec3{0, 0.45f, 0}, {0.05, 0.12, 0.2, 0.26}),
         "tira_corte.png");
    save(tira([&] { e.poeira(p, 1.2f); }, p, {0.05, 0.2, 0.45, 0.8}), "tira_poeira.png");
    save(tira(
             [&] {
                 e.fumaca_subindo(p + Vec3{0, 0.3f, 0}, 14, 1.8f, 1.3f);
             },
             p + Vec3{0, 0.8f, 0}, {0.2, 0.6, 1.0, 1.6}),
         "tira_fumaca.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
}

TEST_F(EfeitosRender, EfeitosQueViajam) {
    passo(1.0 / 60);
    const Image antes = frame();
    Efeitos3D& e = *efeitos_;
    // The flights are kept in named variables until the test ends, so that each one still has its
    // owner when the two pictures are taken.
    Task<> a = e.pedra_cerco({0, 1.3f, 4}, {0, 0.9f, -4}, 0.9f);
    Task<> b = e.projetil('M', {-1, 0, 2}, {1, 0, -2});
    Task<> c = e.projetil('D', {1, 0, 3}, {-2, 0, -3});
    Task<> d = e.bola_catapulta({0, 0, 4}, {-1, 0, -3});
    Task<> o = e.orbe({-1, 0.6f, 2}, {0, 0.8f, -4}, Color::hex("#ff3048"), 0.6f, 1.6f, 0.17f);
    // The nine arrows start half a unit apart, from x = -2 to x = 2, and land along a slanted line
    // from z = -4.5 to z = -2.1.
    for (int i = 0; i < 9; ++i)
        e.flecha_caindo({-2.0f + 0.5f * i, 5.0f, -1.2f}, {-2.0f + 0.5f * i, Efeitos3D::CHAO, -4.5f + 0.3f * i}, 0.42f,
                        0.05f * i, true, false, 1.2f, Color::hex("#ff6a4a"));
    passo(0.36);
    const Image img = frame();
    ASSERT_FALSE(img.empty());
    save(img, "efeitos_viagem.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    // In flight: the projectiles and arrows change the picture.
    EXPECT_GT(mudou(antes, img), 0.01);
    // Together with the first 0.36 s this passes the 0.9 s given to the boulder by a few frames,
    // so the second picture catches the blast while it is fresh.
    passo(0.6);
    const Image impacto = frame();
    save(impacto, "efeitos_impacto.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    // Landed: the blast at the boulder's target.
    const Vec3 alvo{0, 0.9f, -4};
    EXPECT_GT(std::abs(brilho(impacto, alvo, 10) - brilho(antes, alvo, 10)), brilho(antes, alvo, 10) * 0.1);
}

TEST_F(EfeitosRender, TirasDosImpactos) {
    Efeitos3D& e = *efeitos_;
    // The vector outlives the lambdas that start the flights. Each lambda returns before tira
    // takes its first step, so a task held only inside it would be gone before its flight began to
    // move.
    std::vector<Task<>> voos;
    const Vec3 alvo{0, 0, -1};
    save(tira(
             [&] {
                 voos.push_back(e.bola_catapulta({0, 0, 4}, alvo));
             },
             alvo + Vec3{0, 0.6f, 0}, {0.4, 0.62, 0.7, 0.9, 1.4, 2.2}, 260),
         "tira_catapulta.png");
    save(tira(
             [&] {
                 // The samples at 0.9 and 0.98 s stand around the end of the 0.9 s flight; the
                 // later ones follow what the impact leaves behind.
                 voos.push_back(e.pedra_cerco({0, 1.3f, 5}, alvo + Vec3{0, 0.9f, 0}, 0.9f));
             },
             alvo + Vec3{0, 0.8f, 0}, {0.6, 0.9, 0.98, 1.15, 1.6, 2.5}, 300),
         "tira_cerco.png");
    save(tira(
             [&] {
                 e.flecha_caindo({0.3f, 5.0f, 3.0f}, alvo, 0.42f, 0, true, false, 1.2f, Color::hex("#ff6a4a"));
                 e.flecha_caindo({-0.6f, 5.4f, 3.2f}, alvo + Vec3{0.5f, 0.3f, 0.2f}, 0.42f, 0.08f, true, true, 1.2f,
                                 Color::hex("#ff6a4a"));
             },
             alvo + Vec3{0, 0.3f, 0}, {0.3, 0.43, 0.55, 0.7, 1.2, 2.2}),
         "tira_flechas.png");
    save(tira(
             [&] {
                 // The crop is centred on z = 1, halfway between the shooter at z = 3 and the
                 // target at z = -1, and the four early samples follow the arrow along the way.
                 voos.push_back(e.projetil('A', {0, 0, 3}, alvo));
             },
             {0, 0.5f, 1}, {0.05, 0.12, 0.2, 0.28}, 300),
         "tira_flecha_arqueiro.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
}

}  // namespace
