// The piece views drawn on the machine's GL ES (Mesa's software GL in CI) on
// the arena's board and light: every class of both sides close up, the
// marks, and moments of the animations. Pixels check what they can; the
// pictures are saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "arena_fixture.hpp"
#include "comum/render_jogo.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"

namespace {

class PecasDesenhadas : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        Peca3D::esquecer_materiais();
        // The flames are drawn at random: fixed draws keep each picture the same.
        eng::Particles3D::seed_shared(7);
        renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        arena_ = tree_->root().add<Arena3D>();
        arena_->montar(mapa_com({}), cores_do_bioma(0));
        arena_->definir_skins({});
    }
    void TearDown() override {
        tree_->root().remove_child(*arena_);
        Peca3D::esquecer_materiais();
        comum::ComEstilo::TearDown();
    }

    // A close camera over part of the board, looking down as the match camera
    // does from side 0, or from side 1 when `virada`.
    void perto(eng::Vec3 alvo, float dist, float fov = 30, bool virada = false) {
        if (!camera_) camera_ = arena_->add<eng::Camera3D>("Perto");
        camera_->set_fov(fov);
        const float a = eng::radians(50);
        camera_->set_transform(eng::Transform3D::looking_at(
            alvo + eng::Vec3{0, std::sin(a), std::cos(a) * (virada ? -1.0f : 1.0f)} * dist, alvo));
        camera_->make_current();
    }

    eng::Image quadro(int w, int h, int passos = 2) { return quadro_3d(w, h, passos); }

    static void gravar(const eng::Image& img, const std::string& nome) { comum::gravar(img, nome); }

    static std::array<int, 3> em(const eng::Image& img, eng::Vec2 p) { return comum::pixel(img, p); }

    static int magenta(const eng::Image& img) { return comum::magenta(img); }

    // The team colour of a piece's base disc (or a building's slab) in front of it.
    std::array<int, 3> base(const eng::Image& img, Casa c, float frente = 0.33f) {
        eng::Vec3 p = Tabuleiro3D::casa_para_mundo(c) + eng::Vec3{0, 0.03f, frente};
        return em(img, camera_->project(p));
    }

    Arena3D* arena_ = nullptr;
    eng::Camera3D* camera_ = nullptr;
};

TEST_F(PecasDesenhadas, TodasAsClassesDosDoisLados) {
    // Side 1 on the far rows faces the camera; side 0 near it shows its back,
    // as each player sees the other's pieces and his own.
    const std::string letras = "GLACMSBXPDVERNZYOQFJWUT";
    int id = 1;
    for (int lado = 0; lado < 2; ++lado)
        for (size_t i = 0; i < letras.size(); ++i) {
            const Casa c{int(i % 5), lado == 1 ? int(i / 5) : 10 - int(i / 5)};
            Peca3D* p = arena_->criar_peca(id++, letras[i], lado, c, 5, 5);
            ASSERT_TRUE(p);
            p->mostrar_barra(false);
        }
    for (auto [lado, alvo] : {std::pair{1, eng::Vec3{0, 0.3f, -3.0f}}, std::pair{0, eng::Vec3{0, 0.3f, 3.0f}}}) {
        perto(alvo, 12.5f);
        for (Peca3D* p : arena_->vivas()) p->set_visible(false);
        const eng::Image vazio = quadro(720, 1000);
        for (Peca3D* p : arena_->vivas()) p->set_visible(true);
        const eng::Image img = quadro(720, 1000);
        ASSERT_FALSE(img.empty());
        gravar(img, "pecas_lado" + std::to_string(lado) + ".png");
        EXPECT_EQ(magenta(img), 0);
        EXPECT_EQ(renderer_->stats().failed_programs, 0);
        // Every piece of the side in view is drawn: its body covers the board where it stands.
        for (Peca3D* p : arena_->vivas(lado)) {
            const eng::Vec2 s = camera_->project(p->global_position() + eng::Vec3{0, p->topo() * 0.35f, 0});
            int mudou = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const auto a = em(vazio, s + eng::Vec2{float(dx), float(dy)});
                    const auto b = em(img, s + eng::Vec2{float(dx), float(dy)});
                    mudou += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 45;
                }
            EXPECT_GT(mudou, 20) << p->tipo;
        }
    }
}

TEST_F(PecasDesenhadas, BaseNaCorDoLado) {
    // Every class on its own row, so nothing hides its base disc.
    const std::string letras = "GLACMSBXPDVERNZYOQFJWUT";
    for (size_t i = 0; i < letras.size(); i += 5) {
        for (Peca3D* p : arena_->vivas()) p->queue_free();
        tree_->step(1.0 / 60);
        std::map<char, float> frentes;
        for (size_t j = i; j < std::min(letras.size(), i + 5); ++j)
            for (int lado = 0; lado < 2; ++lado) {
                Peca3D* p = arena_->criar_peca(int(j * 2 + size_t(lado)) + 1, letras[j], lado,
                                               {int(j - i), 4 + 3 * lado}, 5, 5);
                p->mostrar_barra(false);
                frentes[letras[j]] = p->frente();
            }
        perto({0, 0, 0.5f}, 14.0f);
        const eng::Image img = quadro(720, 900);
        gravar(img, "pecas_bases" + std::to_string(i / 5) + ".png");
        for (size_t j = i; j < std::min(letras.size(), i + 5); ++j) {
            // Characters stand on a disc; buildings on a slab whose lip is their front edge.
            const bool obra = DadosDuelo::e_construcao(letras[j]) || letras[j] == 'T';
            const float frente = obra ? frentes[letras[j]] - 0.02f : 0.33f;
            const auto azul = base(img, {int(j - i), 4}, frente), vermelho = base(img, {int(j - i), 7}, frente);
            EXPECT_GT(azul[2], azul[0] + 40) << letras[j];
            EXPECT_GT(vermelho[0], vermelho[2] + 40) << letras[j];
        }
    }
}

TEST_F(PecasDesenhadas, MarcasEEstados) {
    // A row of the marks and looks a match shows.
    Peca3D* torre = arena_->criar_peca(1, 'T', 0, {2, 10}, 20, 20);
    torre->enfeitar(7, true);
    Peca3D* ferido = arena_->criar_peca(2, 'G', 0, {0, 9}, 3, 8);
    ferido->atualizar(3, 8, 2, 1, false);
    ferido->marcar_status(2, 1, 0);
    Peca3D* escolhido = arena_->criar_peca(3, 'C', 0, {1, 9}, 6, 6);
    escolhido->marcar(eng::Color::hex("#ffd23f"), true);
    escolhido->atualizar(6, 6, 0, -1, false);
    Peca3D* gelado = arena_->criar_peca(4, 'M', 1, {2, 8}, 4, 4);
    gelado->congelar(true, false);
    Peca3D* obra = arena_->criar_peca(5, 'F', 0, {3, 9}, 5, 5);
    obra->em_obras(2);
    Peca3D* brilho = arena_->criar_peca(6, 'S', 0, {4, 9}, 4, 4);
    brilho->_param("brilho_cor", eng::Color::hex("#6dffa0"));
    brilho->_param("brilho", 1.4f);
    Peca3D* maldito = arena_->criar_peca(7, 'B', 1, {3, 8}, 2, 7);
    maldito->marcar_status(0, 0, 3);
    maldito->olhar(arena_->mundo({3, 9}), true, false);
    perto({0, 0.3f, 3.6f}, 8.0f);
    const eng::Image img = quadro(720, 900, 40);  // the status rows have popped in, the flames risen
    gravar(img, "pecas_marcas.png");
    EXPECT_EQ(magenta(img), 0);
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    // The frozen mage is icy blue where it stands, the ring lights its cell.
    const auto gelo = em(img, camera_->project(arena_->mundo({2, 8}) + eng::Vec3{0, 0.35f, 0}));
    EXPECT_GT(gelo[2], gelo[0]);
    const auto anel = em(img, camera_->project(arena_->mundo({1, 9}) + eng::Vec3{0.6f, 0.02f, 0}));
    const auto sem = em(img, camera_->project(arena_->mundo({1, 7}) + eng::Vec3{0.6f, 0.02f, 0}));
    EXPECT_GT(anel[0] + anel[1], sem[0] + sem[1] + 60);
}

TEST_F(PecasDesenhadas, AsMarcasFicamNaFrenteDeQuemOlha) {
    // Life 1 of 5: the bar is mostly its dark track, easy to tell from grass and model.
    Peca3D* p = arena_->criar_peca(1, 'G', 0, {2, 5}, 1, 5);
    p->marcar_status(2, 0, 0);
    const eng::Vec3 o = p->global_position();
    for (bool virada : {false, true}) {
        SCOPED_TRACE(virada ? "from side 1" : "from side 0");
        arena_->camera->virado(virada);
        perto(o + eng::Vec3{0, 0.3f, 0}, 5.0f, 30, virada);
        const eng::Image img = quadro(360, 480, 20);
        gravar(img, virada ? "pecas_marcas_lado1.png" : "pecas_marcas_lado0.png");
        const float s = virada ? -1.0f : 1.0f;
        // The bar's dark grey track shows on the near side of the piece, and
        // nothing of it on the far side (grass, model or disc there).
        auto pista = [](std::array<int, 3> c) {
            return c[0] + c[1] + c[2] < 200 && std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 30;
        };
        EXPECT_TRUE(pista(em(img, camera_->project(o + eng::Vec3{0.12f * s, 0.1f, 0.42f * s}))));
        EXPECT_FALSE(pista(em(img, camera_->project(o + eng::Vec3{0.12f * s, 0.1f, -0.42f * s}))));
        // Bar, life number and status row stand nearer the camera than the piece's
        // foot, and the number reads left of the bar.
        const eng::Vec3 olho = camera_->global_position();
        const float pe = eng::length(o - olho);
        for (eng::Node3D* m : {static_cast<eng::Node3D*>(p->barra()), static_cast<eng::Node3D*>(p->rotulo_hp()),
                               p->linha_status()}) {
            ASSERT_TRUE(m);
            EXPECT_LT(eng::length(m->global_position() - olho), pe - 0.2f) << m->name();
        }
        EXPECT_LT(camera_->project(p->rotulo_hp()->global_position()).x,
                  camera_->project(p->barra()->global_position()).x);
    }
    arena_->camera->virado(false);
}

TEST_F(PecasDesenhadas, ODissolverLevaASombraEMostraOTabuleiro) {
    // A standing piece in the dying material, dissolved half way, seen from high above.
    Peca3D* p = arena_->criar_peca(1, 'G', 0, {2, 5}, 5, 5);
    p->mostrar_barra(false);
    p->_morrendo();
    const eng::Vec3 o = p->global_position();
    perto(o, 7.0f, 30);
    camera_->set_transform(eng::Transform3D::looking_at(o + eng::Vec3{0, 7.0f, 1.2f}, o));
    auto com_sumir = [&](float v) {
        p->_param("sumir", v);
        return quadro(360, 360, 2);
    };
    const eng::Image inteira = com_sumir(0.0f), metade = com_sumir(0.55f);
    gravar(metade, "pecas_dissolver.png");
    // The shadow falls away from the sun (toward +x and -z): half dissolved,
    // its ground is lit again in places.
    int clareou = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const eng::Vec2 s = camera_->project(o + eng::Vec3{0.3f + 0.08f * i, 0.005f, -0.35f - 0.1f * j});
            const auto a = em(inteira, s), b = em(metade, s);
            clareou += b[0] + b[1] + b[2] > a[0] + a[1] + a[2] + 30;
        }
    EXPECT_GE(clareou, 4);
    // Through the holes the board shows: no more near-black pixels than the whole piece has.
    auto escuros = [&](const eng::Image& img) {
        const eng::Vec2 a = camera_->project(o + eng::Vec3{-0.5f, 0, 0.5f}),
                        b = camera_->project(o + eng::Vec3{0.5f, 0, -0.5f});
        int n = 0;
        for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y)
            for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
                const auto c = em(img, {float(x), float(y)});
                n += std::max({c[0], c[1], c[2]}) < 45;
            }
        return n;
    };
    EXPECT_LE(escuros(metade), escuros(inteira) + 10);
}

TEST_F(PecasDesenhadas, MomentosDasAnimacoes) {
    Peca3D* morrendo = arena_->criar_peca(1, 'G', 0, {1, 9}, 5, 5);
    Peca3D* ferido = arena_->criar_peca(2, 'L', 0, {2, 9}, 5, 5);
    Peca3D* arqueiro = arena_->criar_peca(3, 'A', 1, {3, 8}, 5, 5);
    Peca3D* golem = arena_->criar_peca(4, 'J', 1, {1, 6}, 5, 5);
    Peca3D* dragao = arena_->criar_peca(5, 'D', 1, {2, 6}, 5, 5);
    Peca3D* titan = arena_->criar_peca(6, 'Y', 1, {3, 6}, 5, 5);
    Peca3D* guardiao = arena_->criar_peca(7, 'W', 1, {0, 7}, 5, 5);
    Peca3D* cavaleiro = arena_->criar_peca(8, 'C', 1, {4, 7}, 5, 5);
    for (int i = 0; i < 40; ++i) tree_->step(1.0 / 60);
    eng::spawn(morrendo->morrer(false));
    for (int i = 0; i < 28; ++i) tree_->step(1.0 / 60);  // into the dissolve once the others are under way
    ferido->levar_dano(arena_->mundo({2, 8}), 1.2f, true);
    eng::spawn(arqueiro->investir(arena_->mundo({3, 10}), false));
    golem->gestos->construir();
    dragao->gestos->gesticular();
    titan->gestos->gesticular();
    guardiao->gestos->gesticular();
    cavaleiro->gestos->gesticular();
    for (int i = 0; i < 28; ++i) tree_->step(1.0 / 60);
    perto({0, 0.3f, 2.6f}, 8.0f);
    const eng::Image img = quadro(720, 900, 1);
    gravar(img, "pecas_animacoes.png");
    EXPECT_EQ(magenta(img), 0);
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    // The dying piece lies tipped over, dissolving along its glowing edge.
    const eng::ParamValue* sumir = morrendo->parametro("sumir");
    ASSERT_TRUE(sumir);
    EXPECT_GT(std::get<float>(*sumir), 0.1f);
    EXPECT_LT(std::get<float>(*sumir), 0.9f);
    int brasa = 0;
    const eng::Vec2 m = camera_->project(morrendo->global_position());
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const auto c = em(img, m + eng::Vec2{float(dx), float(dy)});
            brasa += c[0] + c[1] + c[2] > 640;
        }
    EXPECT_GT(brasa, 5);
    // The struck lancer is knocked back from where it stands, away from the blow.
    EXPECT_GT(ferido->global_position().z, arena_->mundo({2, 9}).z + 0.02f);
    // The others are drawn mid-gesture where they stand: not the bare board.
    for (Peca3D* p : {arqueiro, golem, dragao, titan, guardiao, cavaleiro}) {
        const auto c = em(img, camera_->project(p->global_position() + eng::Vec3{0, p->topo() * 0.35f, 0}));
        const auto chao = em(img, camera_->project(arena_->mundo({p->casa.x, p->casa.y}) + eng::Vec3{0.47f, 0, 0.47f}));
        EXPECT_GT(std::abs(c[0] - chao[0]) + std::abs(c[1] - chao[1]) + std::abs(c[2] - chao[2]), 40) << p->tipo;
    }
}

}  // namespace
