// The arena: its children, resetting for a match, the piece register, skins
// (the players' and the event's), whom each piece faces, gusts, the warm-up
// and the sky of a biome.
#include <gtest/gtest.h>

#include "arena_fixture.hpp"
#include "engine/core/timer.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/world_environment.hpp"
#include "engine/io/settings.hpp"
#include "game/comum/loja_arena.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"

namespace {

// The packaged files plus a few skin models that only this test has.
class ComSkins : public base::Fonte {
public:
    // Keeps only a reference, so the wrapped source must outlive this object. The fixture passes
    // its base class's pacote_, which is destroyed after every member of the derived fixture.
    explicit ComSkins(const base::Fonte& real) : real_(real) {}
    // Two skins are claimed to exist on top of the real tree: natal has only a golem and ouro_1
    // only a mago. The tests rely on that gap, for instance when another summoned class must get
    // no event skin.
    bool existe(std::string_view p) const override {
        return p == "assets/models/duelo/skins/natal/golem.glb" || p == "assets/models/duelo/skins/ouro_1/mago.glb" ||
               real_.existe(p);
    }
    // A skin model reads as the stone prop, so it loads like a real one.
    std::optional<std::string> ler(std::string_view p) const override {
        // Any path under skins/ is redirected, even one that existe denies, so existe alone
        // decides which skins are there.
        return real_.ler(p.starts_with("assets/models/duelo/skins/") ? "assets/models/duelo/pedra.glb" : p);
    }
    // The two added skins are not listed here; they are visible only to code that asks for them by
    // path.
    std::vector<std::string> listar(std::string_view d) const override { return real_.listar(d); }

private:
    const base::Fonte& real_;
};

// A shop whose answers are plain fields. A test changes them directly, and nobody hears of the
// change until the test emits mudou or makes the arena ask again.
class LojaFalsa : public eng::Node, public LojaArena {
public:
    LojaFalsa() : eng::Node("Loja") {}
    bool visivel() const override { return true; }
    SkinsLado equipadas() const override { return equipadas_; }
    base::Json catalogo() const override { return catalogo_; }
    std::string skin_do_mapa() const override { return evento; }
    std::string evento;
    SkinsLado equipadas_;
    base::Json catalogo_ = base::Json::object();
};

// Fixture with a mounted arena that reads its files through ComSkins. skins_ is destroyed before
// the tree in the base class, so the arena's nodes outlive it; the base TearDown has by then
// cleared the pointer that Estilo was given.
class Arena : public ComPacote {
protected:
    void SetUp() override {
        // Must run first: it creates the pacote_ that ComSkins wraps, and it configures Estilo
        // with the plain files, which the call below then replaces.
        ComPacote::SetUp();
        skins_ = std::make_unique<ComSkins>(*pacote_);
        Estilo::configurar(skins_.get(), nullptr, nullptr);
        arena_ = arvore_.root().add<Arena3D>();
        // A cell's index is y * 5 + x, so 27 is (2, 5), set to water, and 12 is (2, 2), set to
        // code 1. The tests below count on both cells.
        arena_->montar(mapa_com({{27, 3}, {12, 1}}), cores_do_bioma(0));
        arvore_.step(0.016);
    }

    std::unique_ptr<ComSkins> skins_;
    // Owned by the tree, not by the fixture; a test that frees the arena must not use this pointer
    // again before assigning a new one.
    Arena3D* arena_ = nullptr;
};

TEST_F(Arena, ItsChildrenInOrder) {
    const char* nomes[] = {"Ambiente", "Sol", "Camera", "Tabuleiro", "Pecas", "Efeitos", "EfeitosCartas"};
    // An assertion that stops the test, because the loop below indexes the first seven children.
    // Further children are allowed after them.
    ASSERT_GE(arena_->child_count(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(arena_->child(i)->name(), nomes[i]);
    EXPECT_TRUE(arena_->camera->is_current());
    EXPECT_EQ(arena_->cartas->arena, arena_);
    EXPECT_TRUE(arena_->is_in_group(Graficos::GRUPO_ARENA));
    EXPECT_FLOAT_EQ(arena_->sol->energy(), 1.45f);
    EXPECT_TRUE(arena_->sol->shadow());
    EXPECT_TRUE(arena_->tabuleiro->tem_mapa());
}

TEST_F(Arena, PiecesAreRegisteredByIdAndStandAtTheirCellsHeight) {
    // The arguments are id, type, side, cell, current life and full life.
    Peca3D* p = arena_->criar_peca(12, 'G', 0, {2, 5}, 5, 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Peca12");
    EXPECT_EQ(p->parent(), arena_->pecas);
    EXPECT_EQ(p->position(), (eng::Vec3{0, Tabuleiro3D::PE_NA_AGUA, 0}));  // (2, 5) is water
    EXPECT_EQ(p->id, 12);
    EXPECT_EQ(arena_->peca(12), p);
    ASSERT_TRUE(p->terreno_em);
    EXPECT_EQ(p->terreno_em({2, 2}), 1);
    // The board is centred on the origin: x is the column minus 2 and z the row minus 5. That is
    // why the piece at (2, 5) above has zero for both.
    EXPECT_EQ(arena_->mundo({0, 0}), (eng::Vec3{-2, 0, -5}));

    // Forgetting drops the id while the view plays on; a freed view is gone.
    arena_->esquecer(12);
    EXPECT_EQ(arena_->peca(12), nullptr);
    Peca3D* q = arena_->criar_peca(13, 'A', 1, {1, 1}, 3, 3);
    q->queue_free();
    arvore_.step(0.016);
    EXPECT_EQ(arena_->peca(13), nullptr);

    // A new match frees every view and clears the register.
    arena_->criar_peca(14, 'T', 1, {2, 0}, 10, 10);
    arena_->montar(mapa_com({}), cores_do_bioma(1));
    // The register is empty as soon as montar returns, whereas the child nodes are counted only
    // after a step, once the queued frees have run.
    EXPECT_EQ(arena_->peca(14), nullptr);
    EXPECT_TRUE(arena_->vivas().empty());
    arvore_.step(0.016);
    // Zero must include the view of piece 12, whose id was forgotten earlier, so emptying the
    // register alone would not be enough.
    EXPECT_EQ(arena_->pecas->child_count(), 0u);
}

TEST_F(Arena, LivingViewsAndTowersAndTheBoardsOccupancy) {
    Peca3D* t0 = arena_->criar_peca(1, 'T', 0, {2, 10}, 10, 10);
    Peca3D* g0 = arena_->criar_peca(2, 'G', 0, {1, 8}, 5, 5);
    Peca3D* a1 = arena_->criar_peca(3, 'A', 1, {3, 2}, 3, 3);
    Peca3D* m1 = arena_->criar_peca(4, 'M', 1, {4, 2}, 3, 3);
    m1->morta = true;
    EXPECT_EQ(arena_->vivas(), (std::vector<Peca3D*>{t0, g0, a1}));
    EXPECT_EQ(arena_->vivas(1), (std::vector<Peca3D*>{a1}));
    EXPECT_EQ(arena_->torre(0), t0);
    EXPECT_EQ(arena_->torre(1), nullptr);
    // A dead view still standing occupies its cell; a freed one does not.
    ASSERT_TRUE(arena_->tabuleiro->ocupada);
    EXPECT_TRUE(arena_->tabuleiro->ocupada({4, 2}));
    EXPECT_FALSE(arena_->tabuleiro->ocupada({0, 0}));
    g0->queue_free();
    // No step runs after queue_free, so a view that is merely queued for deletion must already
    // stop counting as an occupant.
    EXPECT_FALSE(arena_->tabuleiro->ocupada({1, 8}));
}

TEST_F(Arena, EachPieceFacesItsNearestEnemyWithinReach) {
    Peca3D* g = arena_->criar_peca(1, 'G', 0, {2, 6}, 5, 5);
    Peca3D* t = arena_->criar_peca(2, 'T', 1, {2, 3}, 10, 10);  // 3 + 0.3
    Peca3D* l = arena_->criar_peca(3, 'L', 1, {0, 6}, 4, 4);    // 1.5 x 2 = 3
    Peca3D* c = arena_->criar_peca(4, 'C', 1, {4, 6}, 4, 4);    // 3 as well, later
    // The list is taken once and holds pointers, so the moves below change the distances but not
    // the order, which settles ties. It also contains g itself, which must not be chosen as its
    // own enemy.
    const std::vector<Peca3D*> todas = arena_->vivas();
    EXPECT_EQ(Arena3D::inimigo_visado(*g, todas), l);
    // A tower at the same distance as a warrior loses by its 0.3.
    l->casa = {2, 9};
    c->casa = {4, 0};
    // l is now 3 rows below g, distance 3, against 3.3 for the tower. c is 6 rows away, out of
    // reach on rows alone.
    EXPECT_EQ(Arena3D::inimigo_visado(*g, todas), l);
    t->casa = {2, 9};
    l->casa = {2, 3};
    // The tower and l have swapped sides of g, still at 3.3 and 3, so the answer does not depend
    // on direction.
    EXPECT_EQ(Arena3D::inimigo_visado(*g, todas), l);
    // Nothing within 4.5: no one.
    t->casa = {0, 0};
    l->casa = {4, 0};
    EXPECT_EQ(Arena3D::inimigo_visado(*g, todas), nullptr);
    l->casa = {2, 1};  // 5 rows away: 5 > 4.5
    EXPECT_EQ(Arena3D::inimigo_visado(*g, todas), nullptr);
    l->casa = {2, 2};  // 4 rows plus nothing
    EXPECT_EQ(Arena3D::inimigo_visado(*g, todas), l);
    arena_->reorientar(false);  // runs over towers and constructions without turning them
}

TEST_F(Arena, AGustSwaysOnlyWhatStandsNearIt) {
    EXPECT_EQ(Arena3D::forca_rajada(2.3f), 0.0f);
    EXPECT_EQ(Arena3D::forca_rajada(3.0f), 0.0f);
    // The fall-off is not a straight line: going evenly from 0.2 at the centre to 0 at 2.3 would
    // give about 0.157 here, outside the tolerance.
    EXPECT_NEAR(Arena3D::forca_rajada(0.5f), 0.170f, 0.001f);
    EXPECT_NEAR(Arena3D::forca_rajada(0.0f), 0.2f, 1e-6f);
}

TEST_F(Arena, SkinsKeepOnlyValidIdsAndSummonedPiecesWearTheEventsSkin) {
    // Sides other than 0 and 1 give an empty id instead of indexing out of range.
    EXPECT_EQ(arena_->skin_de('G', -1), "");
    EXPECT_EQ(arena_->skin_de('G', 2), "");
    const SkinsLado lado0{{"mago", "ouro_1"}, {"guerreiro", "Ouro"}, {"arqueiro", "a-b"}, {"golem", "ouro_1"}};
    const SkinsLado lado1{{"cavaleiro", "x_2"}};
    const SkinsLado s[] = {lado0, lado1};
    arena_->definir_skins(s);
    EXPECT_EQ(arena_->skin_de('M', 0), "ouro_1");
    EXPECT_EQ(arena_->skin_de('G', 0), "");  // upper case
    EXPECT_EQ(arena_->skin_de('A', 0), "");  // hyphen
    EXPECT_EQ(arena_->skin_de('J', 0), "");  // a player's skin never reaches a summoned piece
    EXPECT_EQ(arena_->skin_de('C', 1), "x_2");
    EXPECT_EQ(arena_->skin_de('M', 1), "");

    // A decorating event with a golem model dresses both sides' golems, and
    // only those classes it has a model for.
    auto* loja = arvore_.root().add<LojaFalsa>();
    loja->evento = "natal";
    arena_->definir_skins(s);
    EXPECT_EQ(arena_->skin_de('J', 0), "natal");
    EXPECT_EQ(arena_->skin_de('J', 1), "natal");
    EXPECT_EQ(arena_->skin_de('W', 1), "");
    EXPECT_EQ(arena_->skin_de('M', 0), "ouro_1");

    // The same from outside input; a third record is ignored.
    arena_->definir_skins_json(base::Json::parse(R"([{"mago": "ouro_1", "guerreiro": 7}, 3, {"mago": "z"}])"));
    EXPECT_EQ(arena_->skin_de('M', 0), "ouro_1");
    EXPECT_EQ(arena_->skin_de('G', 0), "7");
    EXPECT_EQ(arena_->skin_de('M', 1), "");
    EXPECT_EQ(arena_->skin_de('J', 1), "natal");
    // A new match clears them.
    arena_->montar(mapa_com({}), cores_do_bioma(0));
    EXPECT_EQ(arena_->skin_de('M', 0), "");
}

TEST_F(Arena, HeadlessItPreloadsNothingYetLoadsOnDemand) {
    EXPECT_TRUE(arena_->pendentes().empty());
    EXPECT_EQ(arena_->modelo("assets/models/duelo/nao_existe.glb"), nullptr);
    auto pedra = arena_->modelo("assets/models/duelo/pedra.glb");
    ASSERT_TRUE(pedra) << "run the build: the scenery models are generated";
    // A repeated request must return the very same object, so the model is kept after its first
    // load.
    EXPECT_EQ(arena_->modelo("assets/models/duelo/pedra.glb"), pedra);
}

TEST_F(Arena, WithADisplayItPreloadsTheShopsSkinsInTheBackground) {
    const std::string mago = "assets/models/duelo/skins/ouro_1/mago.glb";
    const std::string golem = "assets/models/duelo/skins/natal/golem.glb";
    // The fixture's arena was built with the display off. Preloading is looked for right after
    // construction, so a new arena is needed, added once the shop is in the tree and the display
    // flag is on.
    arena_->queue_free();
    arvore_.step(0.016);
    auto* loja = arvore_.root().add<LojaFalsa>();
    // Only the natal golem is usable here. The unknown target, the bare number and the id with a
    // path in it are there to be passed over without upsetting the rest.
    loja->catalogo_ = base::Json::parse(R"({"skins": [{"id": "natal", "alvos": ["golem", "nao_existe"]}, 7,
                                                      {"id": "../x", "alvos": ["mago"]}]})");
    Recursos3D::definir_tela(true);
    arena_ = arvore_.root().add<Arena3D>();
    EXPECT_TRUE(arena_->pendentes().contains(golem));
    EXPECT_FALSE(arena_->pendentes().contains(mago));
    // The shop changes: what it now equips is asked for too.
    loja->equipadas_ = {{"mago", "ouro_1"}};
    // Setting the field tells no one; the signal makes the arena look again. The check follows
    // without a step, so the handler must run during emit.
    loja->mudou.emit();
    EXPECT_TRUE(arena_->pendentes().contains(mago));
    for (const std::string& p : arena_->pendentes()) EXPECT_TRUE(p.starts_with("assets/models/duelo/")) << p;
    // Asking for a model that is still pending takes it off the pending set and hands it over; the
    // next request gets the same object.
    auto m = arena_->modelo(mago);
    ASSERT_TRUE(m);
    EXPECT_FALSE(arena_->pendentes().contains(mago));
    EXPECT_EQ(arena_->modelo(mago), m);
    // Leaving the scene collects whatever is still under way.
    arena_->queue_free();
    arvore_.step(0.016);
}

TEST_F(Arena, TheWarmUpRunsOnceBelowTheBoardAndGoesAway) {
    bool fim1 = false, fim2 = false;
    // Named, so the closures outlive the coroutines that use them.
    auto c1 = [&]() -> eng::Task<> {
        co_await arena_->aquecer_efeitos();
        fim1 = true;
    };
    auto c2 = [&]() -> eng::Task<> {
        co_await arena_->aquecer_efeitos();
        fim2 = true;
    };
    auto t1 = c1();
    auto t2 = c2();
    arvore_.step(0.016);
    // The second call finishes within one step instead of waiting for the first one's warm-up, and
    // it must not add a second Aquecimento node.
    EXPECT_TRUE(fim2);
    int libs = 0;
    for (size_t i = 0; i < arena_->child_count(); ++i) libs += arena_->child(i)->name() == "Aquecimento";
    EXPECT_EQ(libs, 1);
    auto* lib = arena_->find<Efeitos3D>("Aquecimento", false);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->position(), (eng::Vec3{0, -6, 0}));
    arvore_.run_until([&] { return fim1; }, 5);
    // The condition is never true, so this simply lets 3.1 seconds pass for the warm-up node to be
    // removed.
    arvore_.run_until([] { return false; }, 3.1);
    EXPECT_EQ(arena_->find_child("Aquecimento", false), nullptr);
}

TEST_F(Arena, TheSkyFollowsTheBiomeAndFogTheGraphicsOption) {
    // A reference, so the checks below read what each later montar writes into the same
    // environment.
    const eng::Environment& e = arena_->ambiente->environment;
    arena_->montar(mapa_com({}), cores_do_bioma(1));
    const eng::Color g2 = eng::Color::hex(cores_do_bioma(1).g2);
    // The ground's lowest colour is the biome's g2 darkened to 60 percent, channel by channel.
    EXPECT_NEAR(e.ground_bottom.r, g2.r * 0.6f, 1e-5f);
    EXPECT_NEAR(e.ground_bottom.g, g2.g * 0.6f, 1e-5f);
    EXPECT_EQ(e.sky_top, eng::Color::hex("#2f6fb3"));
    EXPECT_EQ(e.fog_color, eng::Color::hex("#a9d4f0"));
    EXPECT_EQ(arena_->sol->color(), eng::Color::hex("#fff3dc"));
    EXPECT_TRUE(e.fog);

    // A record that carries its own sky, sun and earth colours has them used.
    CoresBioma proprias = cores_do_bioma(1);
    proprias.ceu = "#d0a070";
    proprias.ceu_topo = "#403060";
    proprias.sol = "#ffd0a0";
    proprias.terra = "#302010";
    arena_->montar(mapa_com({{27, 3}}), proprias);
    // ceu sets the sky's horizon, the ground's horizon and the fog together, so the three meet in
    // one colour.
    EXPECT_EQ(e.sky_horizon, eng::Color::hex("#d0a070"));
    EXPECT_EQ(e.ground_horizon, eng::Color::hex("#d0a070"));
    EXPECT_EQ(e.fog_color, eng::Color::hex("#d0a070"));
    EXPECT_EQ(e.sky_top, eng::Color::hex("#403060"));
    EXPECT_EQ(arena_->sol->color(), eng::Color::hex("#ffd0a0"));
    // terra has to reach two separate materials, the board's and the water's. std::get throws if
    // the parameter holds something other than a colour.
    EXPECT_EQ(std::get<eng::Color>(*arena_->tabuleiro->material()->get("terra")), eng::Color::hex("#302010"));
    auto* agua = arena_->tabuleiro->find<eng::MeshInstance3D>("Agua", false);
    ASSERT_TRUE(agua);
    auto* mat_agua = dynamic_cast<const eng::ShaderMaterial*>(agua->mesh()->surface(0).material.get());
    ASSERT_TRUE(mat_agua);
    EXPECT_EQ(std::get<eng::Color>(*mat_agua->get("terra")), eng::Color::hex("#302010"));
    // Without them the defaults come back.
    arena_->montar(mapa_com({}), cores_do_bioma(1));
    EXPECT_EQ(e.sky_horizon, eng::Color::hex("#a9d4f0"));
    EXPECT_EQ(e.sky_top, eng::Color::hex("#2f6fb3"));
    EXPECT_EQ(arena_->sol->color(), eng::Color::hex("#fff3dc"));
    EXPECT_EQ(std::get<eng::Color>(*arena_->tabuleiro->material()->get("terra")), eng::Color::hex("#5c4029"));

    eng::settings().set(Graficos::SONDA, true);
    arena_->aplicar_graficos();
    // Compared with leve() rather than with a fixed value, so the check holds whatever the probe
    // setting makes it answer.
    EXPECT_EQ(e.fog, !Graficos::leve());
    // The settings are shared beyond this test, so the key is removed and the graphics applied
    // again, which must bring the fog back.
    eng::settings().erase(Graficos::SONDA);
    arena_->aplicar_graficos();
    EXPECT_TRUE(e.fog);
}

}  // namespace
