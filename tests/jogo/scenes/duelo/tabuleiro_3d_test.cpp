// The board: cells and world space, picking, the state image the shader
// reads, highlights, sweeps, water and its kind, props and tufts, stone
// breaking and restoring, the frame, the surroundings and their shadows.
#include <gtest/gtest.h>

#include <cmath>

#include "arena_fixture.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/io/settings.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scenes/duelo/vida_agua.hpp"
#include "game/scripts/graficos.hpp"

namespace {

using eng::Vec3;

// Fixture for the board tests: each test gets a fresh board under the tree's root. The helpers
// read the board from outside, through its child nodes, its state image and its material's
// parameters.
class Tabuleiro : public ComPacote {
protected:
    void SetUp() override {
        ComPacote::SetUp();
        // Runs before the board is created, so that the board does not start from what an earlier
        // test left in static state.
        Tabuleiro3D::esquecer_malhas();
        tab_ = arvore_.root().add<Tabuleiro3D>();
    }
    void TearDown() override {
        // The settings outlive the test, so the key is erased here to keep it from reaching the
        // next one.
        eng::settings().erase(Graficos::SONDA);
        ComPacote::TearDown();
    }

    // Every prop child of "Props" not queued for freeing, with its tag.
    std::vector<eng::Node3D*> props() const {
        // Nodes waiting to be freed are skipped because the board can be rebuilt or a prop removed
        // within a frame, while the old node still hangs in the tree. "Tufos" sits among the same
        // children but is not a prop of a cell.
        std::vector<eng::Node3D*> r;
        auto* p = tab_->find<eng::Node3D>("Props", false);
        for (size_t i = 0; i < p->child_count(); ++i) {
            auto* n = dynamic_cast<eng::Node3D*>(p->child(i));
            if (n && !n->is_queued_for_deletion() && n->name() != "Tufos") r.push_back(n);
        }
        return r;
    }
    // The four bytes of a cell: terrain code, highlight, zone and a constant 255.
    const uint8_t* pixel(Casa c) const { return tab_->imagem_estado().at(c.x, c.y); }
    // The fallback of -1 makes a missing parameter fail wherever the expected value is zero or
    // positive.
    float param(std::string_view nome) const { return tab_->material()->get_float(nome, -1); }

    Tabuleiro3D* tab_ = nullptr;
};

TEST(Tabuleiro3D, CellsAndWorldPoints) {
    // The board is 5 columns by 11 rows centred on the origin, so a cell's centre is (x - 2, 0, y
    // - 5). Cell (4, 10) gives (2, 0, 5).
    EXPECT_EQ(Tabuleiro3D::casa_para_mundo({0, 0}), (Vec3{-2, 0, -5}));
    EXPECT_EQ(Tabuleiro3D::casa_para_mundo({4, 10}), (Vec3{2, 0, 5}));
    // Cells off the board are converted by the same formula, without clamping.
    EXPECT_EQ(Tabuleiro3D::casa_para_mundo({-1, -1}), (Vec3{-3, 0, -6}));
    struct Caso {
        Vec3 p;
        Casa c;
    };
    // The expected cells match rounding x + 2 and z + 5 with halves going away from zero. -1.5
    // becomes 0.5 and column 1, 2.5 becomes 4.5 and column 5, and -2.5 becomes -0.5 and column -1,
    // so a point exactly on the outer edge falls outside on both sides.
    const Caso casos[] = {
        {{0, 7, 0}, {2, 5}},         // height ignored
        {{-1.5f, 0, 0}, {1, 5}},     // halfway between columns 0 and 1: the higher index
        {{-1.49f, 0, 0}, {1, 5}},    //
        {{-1.51f, 0, 0}, {0, 5}},    //
        {{2.5f, 0, 5.5f}, {5, 11}},  // the outer corner lies outside
        {{-2.5f, 0, -5.5f}, {-1, -1}},
    };
    for (const Caso& k : casos) EXPECT_EQ(Tabuleiro3D::mundo_para_casa(k.p), k.c) << k.p.x << ", " << k.p.z;
    // The valid range is 0 to 4 for x and 0 to 10 for y; the last cell is in, and one step past
    // either range is out.
    EXPECT_TRUE(Tabuleiro3D::dentro({4, 10}));
    EXPECT_FALSE(Tabuleiro3D::dentro({5, 0}));
    EXPECT_FALSE(Tabuleiro3D::dentro({0, -1}));
}

TEST_F(Tabuleiro, PicksTheCellUnderAScreenPointThroughTheGroundPlane) {
    tab_->montar(mapa_com({{27, 3}}), cores_do_bioma(0));
    eng::Camera3D cam("Camera");
    cam.set_viewport_size({720, 1280});
    cam.set_fov(28);
    cam.set_transform(eng::Transform3D::looking_at({0, 11.6f, 7.8f}, {0, 0, 0}));
    // Each check is a round trip: a known ground point is projected to the screen, and the pick
    // has to lead back to the cell that holds it. No screen coordinates need to be written by
    // hand.
    auto tela = [&](Vec3 p) { return cam.project(p); };
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({0, 0, 0})), (Casa{2, 5}));
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({-2, 0, 5})), (Casa{0, 10}));
    // This point lies on the border of columns 0 and 1, where the rounding error of the projection
    // could tip it to either side; it must still give column 1, as the direct conversion does.
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({-1.5f, 0, 0})), (Casa{1, 5}));
    // A sunk water cell is picked by the same plane.
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({0, 0, 0.3f})), (Casa{2, 5}));
    // Just past the edge, exactly on it, and beyond the far row: -5.6 + 5 is -0.6, which rounds to
    // row -1. All three must give SEM_CASA rather than the nearest border cell.
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({2.52f, 0, 0})), SEM_CASA);
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({2.5f, 0, 0})), SEM_CASA);
    EXPECT_EQ(tab_->casa_na_tela(cam, tela({0, 0, -5.6f})), SEM_CASA);
    // Looking along the horizon: no cell.
    cam.set_transform(eng::Transform3D::looking_at({0, 1, 9}, {0, 1, -9}));
    // The eye and the target share the height 1, so the ray through the middle of the 720 x 1280
    // view runs parallel to the ground and never meets it.
    EXPECT_EQ(tab_->casa_na_tela(cam, {360, 640}), SEM_CASA);
}

TEST_F(Tabuleiro, KeepsItsOwnMapAndTheStateImage) {
    // A board without a map must still answer queries: terrain 0 and height 0, with no need to
    // call montar first.
    EXPECT_FALSE(tab_->tem_mapa());
    EXPECT_EQ(tab_->terreno({2, 5}), 0);
    EXPECT_EQ(tab_->altura({2, 5}), 0.0f);
    // Before any map the zones are already there and every terrain is grass.
    EXPECT_EQ(pixel({0, 10})[2], 1);
    EXPECT_EQ(pixel({0, 0})[2], 2);

    // The pairs are cell index and terrain code, with index = y * 5 + x. So 6 is cell (1, 1) and
    // 27 is cell (2, 5); cells not listed stay 0.
    const Mapa m = mapa_com({{0, 1}, {6, 2}, {27, 3}});
    tab_->montar(m, cores_do_bioma(0));
    EXPECT_EQ(tab_->terreno({0, 0}), 1);
    EXPECT_EQ(tab_->terreno({1, 1}), 2);
    EXPECT_EQ(tab_->terreno({2, 5}), 3);
    EXPECT_EQ(tab_->terreno({5, 5}), 0);
    // Only the water cell lowers what stands on it here; the forest cell below stays at ground
    // level.
    EXPECT_FLOAT_EQ(tab_->altura({2, 5}), Tabuleiro3D::PE_NA_AGUA);
    EXPECT_FLOAT_EQ(tab_->altura({1, 1}), 0.0f);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* px = pixel({x, y});
            // The image has to agree with the map row by row, which also catches swapped x and y,
            // since the board is not square.
            EXPECT_EQ(px[0], m[size_t(y * 5 + x)]);
            EXPECT_EQ(px[1], Tabuleiro3D::NADA);
            // Zones depend on the row alone: 9 and 10 are zone 1, 0 and 1 are zone 2, and the
            // seven rows between are 0.
            EXPECT_EQ(px[2], y >= 9 ? 1 : y <= 1 ? 2 : 0) << y;
            EXPECT_EQ(px[3], 255);
        }
}

TEST_F(Tabuleiro, PaintingReplacesTheWholePaintingAndIgnoresCellsOffTheBoard) {
    tab_->montar(mapa_com({}), cores_do_bioma(0));
    // Three of the five entries are off the board. Without a bounds check, (5, 2) would become
    // index 2 * 5 + 5 = 15 and paint cell (0, 3), while (0, 11) would become 55, one past the last
    // cell.
    tab_->pintar({{{1, 2}, Tabuleiro3D::MOVER},
                  {{4, 10}, Tabuleiro3D::INSPECIONADA},
                  {{5, 2}, Tabuleiro3D::ATACAR},
                  {{-1, -1}, Tabuleiro3D::CURAR},
                  {{0, 11}, Tabuleiro3D::CURAR}});
    EXPECT_EQ(pixel({1, 2})[1], Tabuleiro3D::MOVER);
    EXPECT_EQ(pixel({4, 10})[1], Tabuleiro3D::INSPECIONADA);
    int pintadas = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 5; ++x) pintadas += pixel({x, y})[1] != 0;
    // Counting the whole board shows that no stray entry wrapped onto another cell.
    EXPECT_EQ(pintadas, 2);

    // The new list does not add to the old one: the cell painted before must go back to NADA.
    tab_->pintar({{{3, 3}, Tabuleiro3D::SELECIONADA}});
    EXPECT_EQ(tab_->destaque({1, 2}), Tabuleiro3D::NADA);
    EXPECT_EQ(tab_->destaque({3, 3}), Tabuleiro3D::SELECIONADA);
    tab_->pintar({});
    EXPECT_EQ(pixel({3, 3})[1], 0);
    // A new map clears the painting too.
    tab_->pintar({{{3, 3}, Tabuleiro3D::ALVO_CARTA}});
    tab_->montar(mapa_com({}), cores_do_bioma(0));
    EXPECT_EQ(tab_->destaque({3, 3}), Tabuleiro3D::NADA);
}

TEST_F(Tabuleiro, CellBlocksSitAtTheirTerrainsHeight) {
    tab_->montar(mapa_com({{27, 3}}), cores_do_bioma(0));
    auto* casas = tab_->find<eng::MeshInstance3D>("Casas", false);
    ASSERT_TRUE(casas);
    const eng::MeshArrays& a = casas->mesh()->surface(0).arrays;
    // All 55 blocks share one surface, at 18 triangles a block, so cells can be told apart only by
    // the data in their vertices.
    EXPECT_EQ(a.triangle_count(), 55u * 18u);
    // The highest top of each cell, found through the cell carried in uv2.
    std::map<std::pair<int, int>, float> topo;
    for (size_t i = 0; i < a.positions.size(); ++i) {
        // uv2 holds two floats per vertex, column then row, so vertex i reads entries 2i and 2i +
        // 1.
        const auto k = std::make_pair(int(a.uvs2[2 * i]), int(a.uvs2[2 * i + 1]));
        auto [it, novo] = topo.emplace(k, a.positions[i].y);
        // The first vertex of a cell creates its entry; later ones can only raise it, so the map
        // ends with the top of each block.
        if (!novo) it->second = std::max(it->second, a.positions[i].y);
        EXPECT_GE(a.positions[i].y, -Tabuleiro3D::ALT - 1e-6f);
        // Sides carry red 0, top and bevel red 1.
        EXPECT_TRUE(a.colors[i].x == 0 || a.colors[i].x == 1);
    }
    EXPECT_EQ(topo.size(), 55u);
    // The water block's top is sunk, while its grass neighbour one row up stays at 0.
    EXPECT_FLOAT_EQ((topo[{2, 5}]), -Tabuleiro3D::AFUNDA_AGUA);
    EXPECT_FLOAT_EQ((topo[{2, 4}]), 0.0f);
    // Neighbouring blocks stand 2 x FOLGA apart.
    float max_x = -9;
    // Column 0 is centred on x = -2, so its cells reach to -1.5. The block must stop FOLGA short
    // of that, and its neighbour does the same from the other side.
    for (size_t i = 0; i < a.positions.size(); ++i)
        if (int(a.uvs2[2 * i]) == 0) max_x = std::max(max_x, a.positions[i].x);
    EXPECT_NEAR(max_x, -1.5f - Tabuleiro3D::FOLGA, 1e-5f);
}

TEST_F(Tabuleiro, BiomeColoursReachTheMaterial) {
    const CoresBioma neve = cores_do_bioma(4);
    tab_->montar(mapa_com({}), neve);
    // std::get throws if the parameter holds something other than a colour, so a parameter of the
    // wrong type fails the test too.
    auto cor = [&](std::string_view p) { return std::get<eng::Color>(*tab_->material()->get(p)); };
    EXPECT_EQ(cor("grama1"), eng::Color::hex("#dfe9f2"));
    EXPECT_EQ(cor("mata2"), eng::Color::hex("#21493e"));
    EXPECT_EQ(cor("agua1"), eng::Color::hex("#7fb2d6"));
    EXPECT_EQ(cor("terra"), eng::Color::hex("#5c4029"));
    EXPECT_EQ(param("flores"), 0.0f);
    EXPECT_EQ(tab_->flora(), "neve");

    // A key the record lacks leaves the parameter as it was.
    CoresBioma parcial;
    // Only g1 is filled in. The material lives on between maps, so grama2 must still hold the
    // colour set by the map before, while the flora falls back to its default and switches the
    // flowers on again.
    parcial.g1 = "#112233";
    tab_->montar(mapa_com({}), parcial);
    EXPECT_EQ(cor("grama1"), eng::Color::hex("#112233"));
    EXPECT_EQ(cor("grama2"), eng::Color::hex(neve.g2));
    EXPECT_EQ(param("flores"), 1.0f);  // no flora is "floresta"
    EXPECT_EQ(tab_->flora(), "floresta");

    for (int b = 0; b < DadosDuelo::NBIOMAS; ++b) {
        tab_->montar(mapa_com({}), cores_do_bioma(b));
        const std::string_view f = cores_do_bioma(b).flora;
        // Flowers are on for exactly three floras; any other one turns them off, even if the map
        // before had them.
        EXPECT_EQ(param("flores"), f == "floresta" || f == "planicie" || f == "pantano" ? 1.0f : 0.0f) << f;
    }
}

TEST_F(Tabuleiro, ASweepRunsAloneAndEndsWithModeZero) {
    tab_->montar(mapa_com({}), cores_do_bioma(0));
    tab_->varrer(2, {0, 1}, 4.0f, 1.0f, eng::Color::hex("#ffd23f"));
    EXPECT_EQ(param("varre_modo"), 2.0f);
    EXPECT_EQ(param("varre_forca"), 1.0f);
    // 30 steps of 1/60 s are half a second, halfway through this sweep's length of 1.0, so the
    // position must have left its start of -0.2.
    for (int i = 0; i < 30; ++i) arvore_.step(1.0 / 60);
    const float pos = param("varre_pos");
    EXPECT_GT(pos, -0.2f);
    // A second sweep stops the first and starts from the beginning.
    tab_->varrer(1, {0, -5}, 10.0f, 2.0f, eng::colors::white, -1, 0.9f, {-3, 3}, 99, 0.85f);
    EXPECT_EQ(param("varre_pos"), -0.2f);
    EXPECT_EQ(param("varre_modo"), 1.0f);
    EXPECT_EQ(param("varre_sombra"), 0.85f);
    EXPECT_EQ(param("varre_dir"), -1.0f);
    // The predicate is never true, so the tree runs for the whole time given: 2.0 * 0.75 + 0.1 =
    // 1.6 s, just after the fade begins at 1.5 s.
    arvore_.run_until([] { return false; }, 2.0 * 0.75 + 0.1);
    EXPECT_LT(param("varre_forca"), 1.0f);  // fading from 0.75 x dur
    // This also proves that the first sweep was stopped. It had a length of 1.0 and began 2.1 s
    // ago, so if it were still running, its end would already have set the mode to 0.
    EXPECT_EQ(param("varre_modo"), 1.0f);
    // Another 0.85 s brings the total to 2.45 s, just past 1.2 times the length of 2.0.
    arvore_.run_until([] { return false; }, 2.0 * 1.2 - 1.6 + 0.05);
    EXPECT_EQ(param("varre_modo"), 0.0f);
    // The final position is the reach of 10.0 plus the 0.9 passed above, and it stays there after
    // the mode is cleared.
    EXPECT_NEAR(param("varre_pos"), 10.9f, 1e-4f);
}

TEST_F(Tabuleiro, WaterAndItsKindFollowTheBiome) {
    tab_->montar(mapa_com({}), cores_do_bioma(0));
    EXPECT_FALSE(tab_->find_child("Agua", false));
    EXPECT_EQ(tab_->vida(), nullptr);

    struct Caso {
        int bioma;
        VidaAgua::Tipo tipo;
        std::string_view shader;
    };
    const Caso casos[] = {{0, VidaAgua::AGUA, "agua_tabuleiro"},
                          {3, VidaAgua::PANTANO, "agua_tabuleiro"},
                          {5, VidaAgua::LAVA, "lava_tabuleiro"}};
    for (const Caso& k : casos) {
        // Indices 21, 23 and 33 are cells (1, 4), (3, 4) and (3, 6), the list that the water life
        // must hold in the same order below.
        tab_->montar(mapa_com({{21, 3}, {23, 3}, {33, 3}}), cores_do_bioma(k.bioma));
        // A frame passes before the lookup by name, so that a water node of the previous round
        // still waiting to be freed is not the one found.
        arvore_.step(0.016);
        auto* agua = tab_->find<eng::MeshInstance3D>("Agua", false);
        ASSERT_TRUE(agua);
        EXPECT_FALSE(agua->cast_shadow());
        auto* mat = dynamic_cast<const eng::ShaderMaterial*>(agua->mesh()->surface(0).material.get());
        ASSERT_TRUE(mat);
        EXPECT_TRUE(mat->shader()->ok()) << mat->shader()->error();
        EXPECT_TRUE(mat->shader()->name().find(k.shader) != std::string::npos) << mat->shader()->name();
        // Clean water and swamp share one shader and differ by its "tipo" parameter; lava has a
        // shader of its own, so the parameter is not checked there.
        if (k.tipo != VidaAgua::LAVA) {
            EXPECT_EQ(mat->get_float("tipo", -1), float(k.tipo));
        }
        // Water is built only over the three water cells, at 32 triangles each.
        EXPECT_EQ(agua->mesh()->surface(0).arrays.triangle_count(), 3u * 32u);
        VidaAgua* v = tab_->vida();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->tipo, k.tipo);
        EXPECT_FLOAT_EQ(v->nivel, Tabuleiro3D::NIVEL_AGUA);
        EXPECT_EQ(v->casas(), (std::vector<Casa>{{1, 4}, {3, 4}, {3, 6}}));
    }
    // A map without water afterwards drops both.
    tab_->montar(mapa_com({}), cores_do_bioma(0));
    arvore_.step(0.016);
    EXPECT_FALSE(tab_->find_child("Agua", false));
    EXPECT_FALSE(tab_->find_child("VidaAgua", false));
    // The pointer must be cleared along with the node, or callers of vida() would reach a freed
    // object.
    EXPECT_EQ(tab_->vida(), nullptr);
}

TEST(VidaAgua, KindOfAWaterColour) {
    // In these rows the kind goes with the strongest channel: blue is water, green is swamp and
    // red is lava. The grey has three equal channels and counts as water.
    const std::pair<const char*, VidaAgua::Tipo> casos[] = {
        {"#2a6fb0", VidaAgua::AGUA},    {"#1f8ca8", VidaAgua::AGUA}, {"#7fb2d6", VidaAgua::AGUA},
        {"#4d6b3a", VidaAgua::PANTANO}, {"#d24a1a", VidaAgua::LAVA}, {"#ff0000", VidaAgua::LAVA},
        {"#808080", VidaAgua::AGUA},
    };
    for (auto [cor, tipo] : casos) EXPECT_EQ(VidaAgua::tipo_por_cor(eng::Color::hex(cor)), tipo) << cor;
}

TEST_F(Tabuleiro, PropsAndTuftsAreTheSameForTheSameMap) {
    const Mapa m = mapa_com({{3, 1}, {12, 2}, {30, 1}, {41, 2}});
    // Takes each prop's cell and its turn about the vertical axis, in child order. The tag falls
    // back to -9, which is no cell, so an untagged prop cannot pass for a real one.
    auto foto = [&] {
        std::vector<std::pair<int64_t, float>> r;
        for (eng::Node3D* p : props()) r.emplace_back(p->meta_or<int64_t>("casa", -9), p->rotation().y);
        return r;
    };
    tab_->montar(m, cores_do_bioma(0));
    const auto a = foto();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].first, 3);
    EXPECT_EQ(a[1].first, 12);
    arvore_.step(0.016);
    tab_->montar(m, cores_do_bioma(0));
    // The angles are compared exactly, so whatever varies them has to give the same numbers for
    // the same map and must not carry on from the last build.
    EXPECT_EQ(foto(), a);
    // The tag is the cell index, split back with % and /: 12 gives column 2 and row 2, so the prop
    // stands at (0, 0, -3).
    for (eng::Node3D* p : props())
        EXPECT_EQ(p->position(), Tabuleiro3D::casa_para_mundo({int(p->meta_or<int64_t>("casa", 0) % 5),
                                                               int(p->meta_or<int64_t>("casa", 0) / 5)}));
}

TEST_F(Tabuleiro, BreakingAStoneMakesGrassAndPopsItsPropOnce) {
    tab_->montar(mapa_com({{27, 1}, {28, 2}}), cores_do_bioma(0));
    arvore_.step(0.016);
    ASSERT_EQ(props().size(), 2u);
    // The call returns the centre of the cell, and terrain and image change within it, without
    // waiting for the animation.
    EXPECT_EQ(tab_->quebrar_pedra({2, 5}), (Vec3{0, 0, 0}));
    EXPECT_EQ(tab_->terreno({2, 5}), 0);
    EXPECT_EQ(pixel({2, 5})[0], 0);
    // The prop is untagged at once and gone after its 0.38 s.
    int etiquetados = 0;
    // The prop may still be in the tree while it pops; losing its tag is what keeps a second call
    // from finding and animating it again.
    for (eng::Node3D* p : props()) etiquetados += p->meta_or<int64_t>("casa", -1) == 27;
    EXPECT_EQ(etiquetados, 0);
    EXPECT_EQ(tab_->quebrar_pedra({2, 5}), (Vec3{0, 0, 0}));  // nothing left to animate
    arvore_.run_until([] { return false; }, 0.5);
    EXPECT_EQ(props().size(), 1u);
    // A forest goes the same way; a grass cell changes nothing.
    EXPECT_EQ(tab_->quebrar_pedra({3, 5}), (Vec3{1, 0, 0}));
    EXPECT_EQ(tab_->terreno({3, 5}), 0);
    EXPECT_EQ(tab_->quebrar_pedra({0, 0}), (Vec3{-2, 0, -5}));
    // A cell off the board still gets its computed point, (7 - 2, 0, 7 - 5), but no terrain or
    // prop is touched.
    EXPECT_EQ(tab_->quebrar_pedra({7, 7}), (Vec3{5, 0, 2}));
    arvore_.run_until([] { return false; }, 0.5);
    EXPECT_TRUE(props().empty());
}

TEST_F(Tabuleiro, RestoringBringsTheTerrainBackWithAGrowingProp) {
    tab_->montar(mapa_com({}), cores_do_bioma(0));
    // Grass, water and the unused code 4 are refused, as is the cell off the board below; the
    // accepted codes are 1 and 2.
    for (int codigo : {0, 3, 4}) tab_->restaurar_terreno({1, 1}, codigo);
    tab_->restaurar_pedra({9, 1});
    EXPECT_EQ(tab_->terreno({1, 1}), 0);
    EXPECT_TRUE(props().empty());

    tab_->restaurar_pedra({1, 1});
    tab_->restaurar_terreno({2, 2}, 2);
    EXPECT_EQ(tab_->terreno({1, 1}), 1);
    EXPECT_EQ(tab_->terreno({2, 2}), 2);
    EXPECT_EQ(pixel({2, 2})[0], 2);
    ASSERT_EQ(props().size(), 2u);
    // No frame has run yet, so the prop is still near zero size; after half a second the stone has
    // reached 0.8 and the forest 0.72.
    EXPECT_LT(props()[0]->scale().x, 0.1f);
    arvore_.run_until([] { return false; }, 0.5);
    EXPECT_NEAR(props()[0]->scale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(props()[1]->scale().y, 0.72f, 1e-4f);
    EXPECT_EQ(props()[1]->meta_or<int64_t>("casa", -1), 12);
}

TEST_F(Tabuleiro, TheFrameHasItsGemsAndTheGroundItsColours) {
    tab_->montar(mapa_com({}), cores_do_bioma(1));
    auto* moldura = tab_->find<eng::MeshInstance3D>("Moldura", false);
    ASSERT_TRUE(moldura);
    auto* gemas = moldura->find<eng::MeshInstance3D>("Gemas", false);
    ASSERT_TRUE(gemas);
    EXPECT_FALSE(gemas->cast_shadow());
    // The gems are eight boxes of 12 triangles in a mesh of their own.
    EXPECT_EQ(gemas->mesh()->surface(0).arrays.triangle_count(), 8u * 12u);
    // Base slab, 4 bands x 4 boxes, 4 posts x 3 boxes, 4 plaques.
    EXPECT_EQ(moldura->mesh()->surface(0).arrays.triangle_count(), (1u + 16u + 12u + 4u) * 12u);
    const eng::Aabb caixa = moldura->mesh()->bounds();
    // The frame reaches 0.43 past the board, whose half sizes are 2.5 and 5.5.
    EXPECT_NEAR(caixa.hi.x, 2.5f + 0.43f, 1e-4f);
    EXPECT_NEAR(caixa.hi.z, 5.5f + 0.43f, 1e-4f);
    auto* chao = tab_->find<eng::MeshInstance3D>("Chao", false);
    ASSERT_TRUE(chao);
    EXPECT_FALSE(chao->cast_shadow());
    EXPECT_FLOAT_EQ(chao->position().y, -0.34f);
    auto* mat = dynamic_cast<const eng::ShaderMaterial*>(chao->mesh()->surface(0).material.get());
    ASSERT_TRUE(mat && mat->shader()->ok());
    const eng::Color c1 = std::get<eng::Color>(*mat->get("cor1"));
    const eng::Color g2 = eng::Color::hex("#c39a4e");
    // The ground's first colour is #c39a4e darkened to 85 percent, compared channel by channel
    // with a tolerance for float rounding.
    EXPECT_NEAR(c1.r, g2.r * 0.85f, 1e-5f);
    EXPECT_NEAR(c1.b, g2.b * 0.85f, 1e-5f);
}

TEST_F(Tabuleiro, ShadersOfTheBoardCompileFromThePackage) {
    // Each shader is loaded by name, so a broken one is reported with its own compile error
    // instead of showing up as a failure in another test.
    for (const char* nome : {"tabuleiro", "agua_tabuleiro", "lava_tabuleiro", "chao_arena"}) {
        auto s = Recursos3D::shader(nome);
        EXPECT_TRUE(s->ok()) << nome << ": " << s->error();
    }
    EXPECT_TRUE(tab_->material()->shader()->ok());
}

}  // namespace
