// Water life: when and where it spawns, never more than two at a time, only
// on free water cells, and what each water kind shows.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scenes/duelo/vida_agua.hpp"

namespace {

// Fixture that runs the water life alone in a scene tree, without a board, so that time, cells and
// occupancy are all set by the test.
class Vida : public ::testing::Test {
protected:
    // Kind, level, seed and cells are set before the node joins the tree. The tree then owns it;
    // the pointer returned is good until the node is freed.
    VidaAgua* criar(VidaAgua::Tipo tipo, std::vector<Casa> casas) {
        auto v = std::make_unique<VidaAgua>();
        v->tipo = tipo;
        v->nivel = Tabuleiro3D::NIVEL_AGUA;
        // A fixed seed repeats the same waits, cells and offsets on each run, which the
        // statistical checks below rely on.
        v->semear(7);
        v->definir_casas(std::move(casas));
        return arvore_.root().add_child(std::move(v));
    }
    void correr(double s, double dt = 1.0 / 30) {
        // Runs whole steps until s is covered, so it can overshoot by part of one: 1.45 s at 1/30
        // takes 44 steps, or about 1.467 s, still short of 1.5.
        for (double t = 0; t < s; t += dt) arvore_.step(dt);
    }
    std::set<std::string> nomes(const VidaAgua& v) const {
        std::set<std::string> r;
        // Skips nodes about to be freed and "SeguraShader", which is not one of the visible
        // effects, so an empty set means that nothing is showing.
        for (size_t i = 0; i < v.child_count(); ++i)
            if (!v.child(i)->is_queued_for_deletion() && v.child(i)->name() != "SeguraShader")
                r.insert(v.child(i)->name());
        return r;
    }

    eng::SceneTree arvore_;
};

TEST_F(Vida, TheFirstSpawnComesAfterOneAndAHalfSeconds) {
    VidaAgua* v = criar(VidaAgua::LAVA, {{2, 5}});
    correr(1.45);
    EXPECT_EQ(v->surgidos(), 0);
    correr(0.1);
    EXPECT_EQ(v->surgidos(), 1);
    EXPECT_EQ(v->vivos(), 1);
    // A new wait is drawn at the spawn, and for lava at least 1.1 s of it must be left here.
    EXPECT_GE(v->espera(), 1.1);
}

TEST_F(Vida, EachKindShowsItsOwnLife) {
    struct Caso {
        VidaAgua::Tipo tipo;
        const char* no;
        double media;
    };
    for (const Caso& k : {Caso{VidaAgua::LAVA, "Bolha", 1.9}, Caso{VidaAgua::PANTANO, "Bolha", 3.25},
                          Caso{VidaAgua::AGUA, "Peixe", 3.25}}) {
        VidaAgua* v = criar(k.tipo, {{0, 3}, {4, 7}});
        // Long enough for the first spawn but too short for a second, so the names belong to a
        // single animation.
        correr(1.6);
        ASSERT_EQ(v->surgidos(), 1);
        EXPECT_TRUE(nomes(*v).contains(k.no)) << k.no;
        if (k.tipo == VidaAgua::AGUA) {
            EXPECT_TRUE(nomes(*v).contains("Gotas"));  // the splash as it leaves the water
            EXPECT_TRUE(nomes(*v).contains("Anel"));
        }
        // Over a long run the spawns come at the mean of their wait.
        const double duracao = 1500;
        correr(duracao);
        const double intervalo = duracao / v->surgidos();
        // About 790 lava spawns or 460 of the others fit into 1500 s, enough for the average to
        // settle within 6 percent. The one spawn from before the run barely shifts it.
        EXPECT_NEAR(intervalo, k.media, k.media * 0.06) << int(k.tipo);
        correr(2);
        // Never more than two at once, and every animation ends.
        EXPECT_LE(v->vivos(), VidaAgua::MAX_VIVOS);
        // Emptying the list stops new spawns but lets the running animations finish, which takes
        // less than 1.5 s.
        v->definir_casas({});
        correr(1.5);
        EXPECT_EQ(v->vivos(), 0);
        EXPECT_TRUE(nomes(*v).empty());
        v->queue_free();
        arvore_.step(0.016);
    }
}

TEST_F(Vida, ALavaBubbleSwellsThenBursts) {
    VidaAgua* v = criar(VidaAgua::LAVA, {{1, 1}});
    // Steps of 0.01 s stop just after the birth at 1.5 s, while the bubble is still new.
    correr(1.52, 0.01);
    auto* bolha = v->find<eng::MeshInstance3D>("Bolha", false);
    ASSERT_TRUE(bolha);
    EXPECT_FALSE(bolha->cast_shadow());
    const eng::Vec3 p = bolha->position();
    EXPECT_FLOAT_EQ(p.y, Tabuleiro3D::NIVEL_AGUA);
    // Cell (1, 1) is centred on (-1, -4), and the bubble may stray up to 0.3 from it on either
    // axis.
    EXPECT_LE(std::abs(p.x - (-1)), 0.3f + 1e-5f);
    EXPECT_LE(std::abs(p.z - (-4)), 0.3f + 1e-5f);
    auto* mat = dynamic_cast<const eng::StandardMaterial*>(bolha->material_override().get());
    ASSERT_TRUE(mat);
    EXPECT_TRUE(mat->state.unshaded);
    EXPECT_FLOAT_EQ(mat->emission_energy, 2.2f);
    // The bubble is now about 0.62 s old and still swelling. The next 0.1 s ends it, so its
    // pointer must not be used after the scale check.
    correr(0.6, 0.01);
    EXPECT_GT(bolha->scale().x, 0.12f);
    correr(0.1, 0.01);
    EXPECT_EQ(v->vivos(), 0);
    EXPECT_TRUE(nomes(*v).contains("Gotas"));
    EXPECT_TRUE(nomes(*v).contains("Anel"));
    EXPECT_FALSE(nomes(*v).contains("Bolha"));
}

TEST_F(Vida, OnlyFreeWaterCellsAndNeverAThirdAnimation) {
    VidaAgua* v = criar(VidaAgua::PANTANO, {{0, 0}, {1, 0}});
    int consultas = 0;
    v->ocupada = [&](Casa) {
        ++consultas;
        return true;
    };
    correr(30);
    EXPECT_EQ(v->surgidos(), 0);
    EXPECT_GT(consultas, 10);  // the wait ran out again and again
    // A failed try draws a new wait instead of trying again in each frame.
    EXPECT_GT(v->espera(), 0);

    // Only (1, 0) is free: every bubble rises there.
    v->ocupada = [](Casa c) { return c.x == 0; };
    correr(40);
    EXPECT_GT(v->surgidos(), 5);
    for (size_t i = 0; i < v->child_count(); ++i) {
        auto* b = dynamic_cast<eng::Node3D*>(v->child(i));
        if (b && b->name() == "Bolha") {
            EXPECT_NEAR(b->position().x, -1, 0.3f + 1e-5f);
        }
    }
}

TEST_F(Vida, TheCellListSwitchesTheUpdate) {
    VidaAgua* v = criar(VidaAgua::AGUA, {});
    arvore_.step(0.016);
    // With no cells the node asks for no frame updates at all; giving it a list switches them on
    // at once.
    EXPECT_FALSE(v->is_processing());
    v->definir_casas({{3, 3}});
    EXPECT_TRUE(v->is_processing());
    correr(2);
    EXPECT_EQ(v->surgidos(), 1);  // no occupancy test: the cell counts as free
    v->definir_casas({});
    EXPECT_FALSE(v->is_processing());
}

}  // namespace
