// The surroundings of the board: the same for the same map on every build,
// clear of the board and of each other, inside their area, one node per
// layer, and their shadows under the light-graphics option.
#include <gtest/gtest.h>

#include <cmath>

#include "arena_fixture.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/io/settings.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/graficos.hpp"

namespace {

// Builds the surroundings for chosen maps and biomes, then reads them back from the scene tree as
// plain items with a layer name, a position and a radius. montar builds and steps one frame,
// camadas collects the layers under "Entorno", and itens turns their instances into circles on the
// ground that the tests compare. Item lists must be taken before the next montar, which replaces
// what they were read from.
class Entorno : public ComPacote {
protected:
    void SetUp() override {
        ComPacote::SetUp();
        tab_ = arvore_.root().add<Tabuleiro3D>();
    }
    void TearDown() override {
        // The settings are shared by the whole process, so the option is removed here, which also
        // covers a test that stops early on a failed ASSERT.
        eng::settings().erase(Graficos::SONDA);
        ComPacote::TearDown();
    }

    struct Item {
        std::string camada;
        float x, z, raio;
        // Compares the floats exactly, so two builds are equal only if the items come in the same
        // order with identical positions and radii.
        bool operator==(const Item&) const = default;
    };
    std::vector<eng::MultiMeshInstance3D*> camadas() const {
        std::vector<eng::MultiMeshInstance3D*> r;
        auto* e = tab_->find<eng::Node3D>("Entorno", false);
        // Without an "Entorno" node the loop doesn't run and the list is empty.
        for (size_t i = 0; e && i < e->child_count(); ++i)
            if (auto* m = dynamic_cast<eng::MultiMeshInstance3D*>(e->child(i))) r.push_back(m);
        return r;
    }
    std::vector<Item> itens() const {
        std::vector<Item> r;
        for (auto* c : camadas()) {
            const eng::MultiMesh& mm = *c->multimesh();
            const eng::Vec3 tam = mm.mesh()->bounds().size();
            // The radius is half the longer side of the footprint, cut to 85 percent, then
            // multiplied by the instance's scale below. A mesh of 1.0 by 0.6 at scale 2 gives 1.0
            // * 0.5 * 0.85 * 2 = 0.85.
            const float base = std::max(tam.x, tam.z) * 0.5f * 0.85f;
            for (size_t i = 0; i < mm.instance_count(); ++i) {
                const eng::Transform3D t = mm.transform(i);
                // The common ground height is checked here, so each test that reads the items
                // checks it too.
                EXPECT_FLOAT_EQ(t.origin.y, -0.34f);
                r.push_back({c->name(), t.origin.x, t.origin.z, base * eng::length(t.basis.x)});
            }
        }
        return r;
    }
    void montar(const Mapa& m, int bioma) {
        tab_->montar(m, cores_do_bioma(bioma));
        arvore_.step(0.016);  // the previous surroundings go
    }

    Tabuleiro3D* tab_ = nullptr;
};

TEST_F(Entorno, TheSameMapGivesTheSameSurroundingsAndAnotherMapOthers) {
    const Mapa m = mapa_com({{3, 1}, {12, 2}, {27, 3}});
    montar(m, 0);
    const std::vector<Item> a = itens();
    ASSERT_GT(a.size(), 40u) << "run the build: the scenery models are generated";
    // A different map is built in between, so the second reading can't just be the first build
    // left standing.
    montar(mapa_com({}), 0);
    montar(m, 0);
    EXPECT_EQ(itens(), a);
    Mapa outro = m;
    outro[40] = 1;
    montar(outro, 0);
    EXPECT_NE(itens(), a);
}

TEST_F(Entorno, EveryItemStandsClearOfTheBoardAndOfTheOthersInsideItsArea) {
    for (int b = 0; b < DadosDuelo::NBIOMAS; ++b) {
        montar(mapa_com({{7, 2}, {20, 3}}, 0), b);
        const std::vector<Item> v = itens();
        ASSERT_FALSE(v.empty()) << b;
        for (size_t i = 0; i < v.size(); ++i) {
            const Item& k = v[i];
            EXPECT_LE(std::fabs(k.x), Tabuleiro3D::ENTORNO_X + 1e-4f);
            EXPECT_GE(k.z, Tabuleiro3D::ENTORNO_Z[0] - 1e-4f);
            EXPECT_LE(k.z, Tabuleiro3D::ENTORNO_Z[1] + 1e-4f);
            // Being past the margin on one axis is enough. With a radius of 0.4 the centre must be
            // at least 3.45 from the middle in x or 6.45 in z.
            const bool fora =
                std::fabs(k.x) >= 2.5f + 0.55f + k.raio - 1e-4f || std::fabs(k.z) >= 5.5f + 0.55f + k.raio - 1e-4f;
            EXPECT_TRUE(fora) << k.camada << " at " << k.x << ", " << k.z;
            for (size_t j = 0; j < i; ++j) {
                const float d = std::hypot(k.x - v[j].x, k.z - v[j].z);
                // Circles may not touch: radii 0.4 and 0.3 need centres at least 0.73 apart, less
                // a small slack for rounding.
                EXPECT_GE(d, k.raio + v[j].raio + 0.03f - 1e-3f) << k.camada << " and " << v[j].camada;
            }
        }
    }
}

TEST_F(Entorno, EachFamilyHasItsLayersAndAnUnknownOneTheForests) {
    const Mapa m = mapa_com({{11, 1}});
    auto nomes = [&] {
        std::vector<std::string> r;
        for (auto* c : camadas()) r.push_back(c->name());
        return r;
    };
    montar(m, 1);
    const std::vector<std::string> deserto = nomes();
    EXPECT_EQ(deserto.front(), "veg_rocha_areia");
    EXPECT_TRUE(std::find(deserto.begin(), deserto.end(), "veg_cacto") != deserto.end());
    montar(m, 0);
    const std::vector<std::string> floresta = nomes();
    EXPECT_EQ(floresta.front(), "veg_pinheiro");
    const std::vector<Item> itens_floresta = itens();

    CoresBioma estranho = cores_do_bioma(0);
    estranho.flora = "lua";
    // Calls the board directly because the helper takes only a biome number, so the step that
    // clears the old nodes is repeated.
    tab_->montar(m, estranho);
    arvore_.step(0.016);
    // The unknown name is kept as given; only the choice of layers falls back, and with the same
    // map the items match too.
    EXPECT_EQ(tab_->flora(), "lua");
    EXPECT_EQ(nomes(), floresta);
    EXPECT_EQ(itens(), itens_floresta);
}

TEST_F(Entorno, OnlyTallLayersCastShadowsAndNoneUnderLightGraphics) {
    montar(mapa_com({}), 0);
    auto sombras = [&] {
        std::map<std::string, bool> r;
        // Several layers may share a name, so the entry is true as soon as one of them casts a
        // shadow.
        for (auto* c : camadas()) r[c->name()] = r[c->name()] || c->cast_shadow();
        return r;
    };
    const auto normal = sombras();
    EXPECT_TRUE(normal.at("veg_pinheiro"));
    EXPECT_TRUE(normal.at("veg_arvore"));
    EXPECT_FALSE(normal.at("veg_tufo"));
    EXPECT_FALSE(normal.at("veg_flores"));

    eng::settings().set(Graficos::SONDA, true);
    // Applies the option to the layers already standing, with no new montar; switching it back
    // must restore the same shadows.
    tab_->aplicar_graficos();
    for (auto [nome, sombra] : sombras()) EXPECT_FALSE(sombra) << nome;
    eng::settings().set(Graficos::SONDA, false);
    tab_->aplicar_graficos();
    EXPECT_EQ(sombras(), normal);
    // The props always cast theirs; tufts never.
    montar(mapa_com({{12, 1}}), 0);
    auto* props = tab_->find<eng::Node3D>("Props", false);
    auto* tufos = props->find<eng::GeometryInstance3D>("Tufos", false);
    ASSERT_TRUE(tufos);
    // The light option is off at this point, so the tufts lack a shadow by their kind and not
    // because of the setting.
    EXPECT_FALSE(tufos->cast_shadow());
}

}  // namespace
