// The effect library headless: how long each effect lives, what the
// travelling ones leave on arrival, the shared resources and the warm-up.
#include "game/scenes/duelo/efeitos_3d.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "efeitos_fixture.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/surface_shader.hpp"

namespace {

using eng::Color;
using eng::Vec3;

constexpr Color COR = Color::rgba8(0xff, 0x8a, 0x3d);

// Each effect is started alone and stepped until no node of its name is left, so the time returned
// by ate is its whole life in seconds. A case begins only once the previous name has gone, which
// lets several cases share a name such as Cubos.
TEST_F(EfeitosTest, CadaEfeitoViveOQueDeveESeSolta) {
    // nome must be the node name the effect gives itself, since the counting goes by name. Two
    // ways of calling the same effect therefore repeat it.
    struct Caso {
        const char* nome;
        std::function<void(Efeitos3D&)> fazer;
        double vida;
    };
    // Where an effect appears twice with different durations, the two rows pin down its fixed
    // tail. Circulo lasts dur + 0.6 (1.0 gives 1.6, 0.3 gives 0.9) and Mira lasts dur + 0.22 (0.5
    // gives 0.72, 2.0 gives 2.22).
    const Caso casos[] = {
        {"Texto", [](Efeitos3D& e) { e.texto({}, "-3", COR); }, 1.06},
        {"IconeSubindo", [](Efeitos3D& e) { e.icone_subindo({}, "shield", COR); }, 1.5},
        {"IconeSubindo", [](Efeitos3D& e) { e.icone_subindo({}, "sem-icone", COR, 0.05f, 2.0f); }, 1.25},
        {"Choque", [](Efeitos3D& e) { e.choque({}, COR, 2.0f, 0.45f); }, 0.45},
        {"Circulo", [](Efeitos3D& e) { e.circulo({}, COR, 0.6f, 1.0f); }, 1.6},
        {"Circulo", [](Efeitos3D& e) { e.circulo({}, COR, 0.6f, 0.3f, 6, -2.0f); }, 0.9},
        {"Mira", [](Efeitos3D& e) { e.mira({}, COR, 0.5f); }, 0.72},
        {"Mira", [](Efeitos3D& e) { e.mira({}, COR, 2.0f); }, 2.22},
        {"Onda", [](Efeitos3D& e) { e.onda({}, COR); }, 0.5},
        {"Corte", [](Efeitos3D& e) { e.corte({}); }, 0.3},
        {"Feixe", [](Efeitos3D& e) { e.feixe({}, COR, 0.42f, 3.2f, 0.6f); }, 1.12},
        {"Bolha", [](Efeitos3D& e) { e.bolha({}, COR); }, 1.6},
        {"Bolha", [](Efeitos3D& e) { e.bolha({}, COR, 0.3f, 0.1f); }, 0.62},
        {"Raio", [](Efeitos3D& e) { e.raio_ceu({}, COR); }, 0.48},
        {"Cubos", [](Efeitos3D& e) { e.estalo({}, COR); }, 0.5},
        {"Cubos", [](Efeitos3D& e) { e.explosao({}, {COR}); }, 0.9},
        // A burst with births spread over part of its cycle lasts that much longer.
        {"Faiscas", [](Efeitos3D& e) { e.faiscas({}, COR, 16, 0.7f); }, 0.7 * (1 + 0.25)},
        {"Poeira", [](Efeitos3D& e) { e.poeira({}); }, 0.9 * (1 + 0.05)},
        {"Fumaca", [](Efeitos3D& e) { e.fumaca_subindo({}, 12, 1.2f); }, 1.2 * (1 + 0.2)},
    };
    efeitos();
    // The library's first frame runs here, so it falls outside the measured lives.
    passo(DT);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.fazer(efeitos());
        EXPECT_EQ(quantos(c.nome), 1);
        const double vida = ate([&] { return quantos(c.nome) == 0; });
        // An emitter ends when its last particle dies, which may come a little early.
        const bool emissor = std::string_view(c.nome) == "Cubos" || std::string_view(c.nome) == "Faiscas" ||
                             std::string_view(c.nome) == "Poeira" || std::string_view(c.nome) == "Fumaca";
        EXPECT_NEAR(vida, c.vida, emissor ? 0.06 : 0.02);
    }
}

// Every class flies the same three units, so the differences in flight time come from the class
// alone. What the projectile leaves is counted inside the coroutine, right after projetil returns,
// before another frame can add to it or fade it.
TEST_F(EfeitosTest, ProjetilChegaNoTempoDaClasseEDeixaSeuEstalo) {
    struct Caso {
        char classe;
        double voo;
        bool estalo;
    };
    // The catapult's row says false for estalo, but its impact also leaves one Cubos burst; the
    // check below adds that case by testing for 'K'.
    const Caso casos[] = {{'A', 0.32, false}, {'L', 0.18, false}, {'D', 0.36, true},
                          {'M', 0.3, true},   {'S', 0.3, true},   {'N', 0.3, true},
                          {'T', 0.3, true},   {'G', 0.3, false},  {'K', 0.62, false}};
    efeitos();
    passo(DT);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.classe));
        bool chegou = false;
        // Starting at -1 makes a projectile that never arrives fail the counts below, where a zero
        // could pass for "nothing left behind".
        int estalos = -1, aneis = -1;
        // The lambda is kept in a named variable because a coroutine lambda reads its captures
        // from the closure object. Calling a temporary one would leave the references dangling
        // after the first suspension.
        auto voo = [&]() -> eng::Task<> {
            co_await efeitos().projetil(c.classe, {0, 0, 2}, {0, 0, -1});
            chegou = true;
            estalos = quantos("Cubos");
            aneis = quantos("Choque");
        };
        eng::Task<> t = voo();
        // No step has run since the call, so the projectile must already exist when the coroutine
        // first suspends.
        EXPECT_EQ(quantos(c.classe == 'K' ? "BolaCatapulta" : "Projetil"), 1);
        EXPECT_NEAR(ate([&] { return chegou; }), c.voo, 0.02);
        EXPECT_EQ(estalos, c.estalo || c.classe == 'K' ? 1 : 0);
        EXPECT_EQ(aneis, c.classe == 'K' ? 2 : 0) << "the catapult's impact";
        passo(4);
        // The hidden shader holders are permanent children, so the total is compared with their
        // number and not with zero.
        EXPECT_EQ(efeitos().child_count(), size_t(quantos("SeguraShader")) + 0) << "everything else has gone";
    }
}

// The ball starts 5 units from the target on the shooter's side, not at the shooter: with the
// target at z 0, a shooter at z 4 gives 5 and one at -4 gives -5. The position is read before any
// step, while the ball is still at its start.
TEST_F(EfeitosTest, BolaDaCatapultaCaiDoLadoDeQuemAtira) {
    for (float de_z : {4.0f, -4.0f}) {
        eng::Task<> t = efeitos().bola_catapulta({0, 0, de_z}, {1, 0, 0});
        auto* bola = efeitos().find<eng::Node3D>("BolaCatapulta", false);
        ASSERT_TRUE(bola);
        EXPECT_FLOAT_EQ(bola->position().z, de_z > 0 ? 5.0f : -5.0f);
        EXPECT_FLOAT_EQ(bola->position().y, 3.5f);
        // The flight takes 0.62 s, so a second is enough for this ball to be gone before the next
        // round looks one up by the same name.
        passo(1);
    }
}

TEST_F(EfeitosTest, FlechaQueNaoCravaSomeSemImpacto) {
    efeitos();
    passo(DT);
    efeitos().flecha_caindo({0, 0.4f, 4}, {0, 8, 0}, 0.42f, 0.1f, false, false, 0.4f);
    // Delay plus flight: 0.1 + 0.42 = 0.52 s. The counts that follow are taken as soon as the
    // arrow vanishes, when an impact started on landing would still be showing.
    EXPECT_NEAR(ate([&] { return quantos("Flecha") == 0; }), 0.52, 0.02);
    EXPECT_EQ(quantos("Faiscas") + quantos("Cubos") + quantos("Choque") + quantos("Clarao"), 0);
}

// An arrow that hits stays 0.2 s before sinking and one that misses stays 1.2 s, so the whole
// lives are 1.52 s and 2.52 s. The mark left on landing also tells them apart.
TEST_F(EfeitosTest, FlechaCravadaTremeFicaEAfunda) {
    struct Caso {
        bool acerto;
        double vida;
        const char* marca;
    };
    // atraso + voo + tremor + espera + afundar
    const Caso casos[] = {{false, 0.2 + 0.42 + 0.4 + 1.2 + 0.3, "Choque"},
                          {true, 0.2 + 0.42 + 0.4 + 0.2 + 0.3, "Clarao"}};
    efeitos();
    passo(DT);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acerto);
        const Vec3 alvo{1, 0.3f, -2};
        efeitos().flecha_caindo({0, 5, 2}, alvo, 0.42f, 0.2f, true, c.acerto);
        auto* f = efeitos().find<eng::Node3D>("Flecha", false);
        ASSERT_TRUE(f);
        // The arrow node exists from the call but stays hidden until its delay has passed.
        EXPECT_FALSE(f->visible());
        // Two frames beyond the landing, so that rounding in the step count cannot leave the arrow
        // still in the air.
        passo(0.2 + 0.42 + 2 * DT);
        EXPECT_TRUE(f->visible());
        EXPECT_EQ(quantos(c.marca), 1);
        // The tip ends about 0.12 past the aimed point, inside the target.
        const Vec3 ponta = f->transform().apply({0, 0, -Efeitos3D::FLECHA_PONTA * Efeitos3D::FLECHA_ESCALA});
        EXPECT_NEAR(eng::distance(ponta, alvo), 0.12f, 0.02f);
        passo(0.2);  // quivering on its tip
        // The tip lies along the node's local -Z. It has to stay put while the arrow quivers, so
        // the motion must pivot on the tip and not on the node's origin.
        const Vec3 ponta2 = f->transform().apply({0, 0, -Efeitos3D::FLECHA_PONTA * Efeitos3D::FLECHA_ESCALA});
        EXPECT_NEAR(eng::distance(ponta, ponta2), 0.0f, 1e-3f);
        // ate measures only what is left, so the time already stepped is added back before
        // comparing with the whole life.
        EXPECT_NEAR(ate([&] { return quantos("Flecha") == 0; }) + 0.2 + 0.42 + 2 * DT + 0.2, c.vida, 0.03);
        passo(1);
    }
}

TEST_F(EfeitosTest, OrbeSemArcoVoaRetoEVoltaNaChegada) {
    efeitos();
    passo(DT);
    bool chegou = false;
    float maior_y = 0;
    auto voo = [&]() -> eng::Task<> {
        co_await efeitos().orbe({0, 0.5f, 0}, {3, 0.5f, 0}, COR, 0.4f, 0.0f);
        chegou = true;
    };
    eng::Task<> t = voo();
    auto* o = efeitos().find<eng::Node3D>("Orbe", false);
    ASSERT_TRUE(o);
    // The height is sampled on each check until arrival. With an arc of 0 the highest value must
    // be exactly the 0.5 of both ends.
    const double voo_s = ate([&] {
        if (!chegou) maior_y = std::max(maior_y, o->position().y);
        return chegou;
    });
    EXPECT_NEAR(voo_s, 0.4, 0.02);
    EXPECT_FLOAT_EQ(maior_y, 0.5f);
    EXPECT_EQ(quantos("Orbe"), 1) << "its trail fades out first";
    // The orb node outlives its flight by another 0.4 s, about 0.8 s in all, so a caller resumes
    // on arrival while the trail is still visible.
    EXPECT_NEAR(ate([&] { return quantos("Orbe") == 0; }), 0.4, 0.02);
}

TEST_F(EfeitosTest, PedraDoCercoPousaEDeixaOImpacto) {
    efeitos();
    passo(DT);
    bool pousou = false;
    auto voo = [&]() -> eng::Task<> {
        co_await efeitos().pedra_cerco({0, 1.3f, 4}, {0, 0.9f, -4}, 0.6f);
        pousou = true;
    };
    eng::Task<> t = voo();
    // The counts after this line describe the very moment of landing: the stone has gone, and two
    // rings and the mark have taken its place.
    EXPECT_NEAR(ate([&] { return pousou; }), 0.6, 0.02);
    EXPECT_EQ(quantos("PedraCerco"), 0);
    EXPECT_EQ(quantos("Choque"), 2);
    EXPECT_EQ(quantos("Sombra"), 1) << "the scorch mark";
    passo(0.15);
    EXPECT_EQ(quantos("Choque"), 3) << "the late dust ring";
    // The mark lives 1.9 s from the landing, of which 0.15 s has already been stepped, leaving
    // 1.75 s.
    EXPECT_NEAR(ate([&] { return quantos("Sombra") == 0; }), 1.9 - 0.15, 0.03);
}

// The first colour becomes color and the second color_to; a third is ignored. With a single
// colour, color_to stays unset.
TEST_F(EfeitosTest, ExplosaoUsaSoAsDuasPrimeirasCores) {
    const Color a = Color::hex("#102030"), b = Color::hex("#405060"), c = Color::hex("#708090");
    efeitos().explosao({}, {a, b, c});
    auto* tres = efeitos().find<eng::Particles3D>("Cubos", false);
    ASSERT_TRUE(tres);
    EXPECT_EQ(tres->params().color, a);
    ASSERT_TRUE(tres->params().color_to);
    EXPECT_EQ(*tres->params().color_to, b);
    // No time passes between the two bursts, so both are alive at once. Renaming the first keeps
    // the next lookup by name from finding it again.
    tres->set_name("Feito");
    efeitos().explosao({}, {c}, 5);
    auto* uma = efeitos().find<eng::Particles3D>("Cubos", false);
    ASSERT_TRUE(uma);
    EXPECT_EQ(uma->params().color, c);
    EXPECT_FALSE(uma->params().color_to);
    EXPECT_EQ(uma->params().amount, 5);
}

TEST_F(EfeitosTest, PoeiraLimitaAQuantidadeMasNaoOTamanho) {
    struct Caso {
        float forca;
        int n;
    };
    // The counts fit 20 particles per unit of force, cut to a whole number and held between 8 and
    // 40: 0.63 gives 12.6, so 12; 0.1 would give 2 and is raised to 8; 3.0 would give 60 and is
    // lowered to 40. Speed and mesh size follow the force without limits, so 3.0 still gives a
    // speed of 6.6.
    for (const Caso& c : {Caso{0.1f, 8}, Caso{0.63f, 12}, Caso{1.0f, 20}, Caso{3.0f, 40}}) {
        efeitos().poeira({}, c.forca);
        auto* p = efeitos().find<eng::Particles3D>("Poeira", false);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->params().amount, c.n);
        EXPECT_FLOAT_EQ(p->params().speed_max, 2.2f * c.forca);
        EXPECT_FLOAT_EQ(p->mesh()->bounds().size().x, c.forca);
        p->set_name("Feita");
    }
}

// A height below zero counts as zero, and CHAO is then added: -0.06 and -3 both end at CHAO, while
// 0.5 keeps its height and gains the same offset.
TEST_F(EfeitosTest, EfeitosDeChaoNuncaFicamAbaixoDaSuperficie) {
    efeitos().choque({1, -0.06f, 2}, COR);
    efeitos().sombra({0, -3, 0});
    efeitos().circulo({0, 0.5f, 0}, COR);
    EXPECT_FLOAT_EQ(efeitos().find<eng::Node3D>("Choque", false)->position().y, Efeitos3D::CHAO);
    EXPECT_FLOAT_EQ(efeitos().find<eng::Node3D>("Sombra", false)->position().y, Efeitos3D::CHAO);
    EXPECT_FLOAT_EQ(efeitos().find<eng::Node3D>("Circulo", false)->position().y, 0.5f + Efeitos3D::CHAO);
}

TEST_F(EfeitosTest, MiraFechaEmAteQuatroDecimos) {
    for (float dur : {0.5f, 2.0f}) {
        SCOPED_TRACE(dur);
        efeitos().mira({}, COR, dur);
        auto* cruz = efeitos().find<eng::Node3D>("Cruz");
        auto* anel = efeitos().find<eng::Node3D>("Anel");
        ASSERT_TRUE(cruz && anel);
        // Closing takes 0.4 of the duration but at most 0.4 s: a dur of 0.5 closes in 0.2 s, while
        // 2.0 would need 0.8 s and is capped.
        const double fecha = std::min(0.4, 0.4 * dur);
        passo(fecha * 0.9);
        EXPECT_GT(anel->scale().x, 1.0f);
        // The last tenth plus one frame passes the end of the closing, where the scale must rest
        // at exactly 1.
        passo(fecha * 0.1 + DT);
        EXPECT_FLOAT_EQ(anel->scale().x, 1.0f);
        EXPECT_FLOAT_EQ(cruz->scale().x, 1.0f);
        // The sight lives dur + 0.22 s, so this wait removes it before the next round searches for
        // the same names.
        passo(dur + 0.5);
    }
}

TEST_F(EfeitosTest, CirculoGiraParaOLadoDoSinal) {
    for (float giro : {1.6f, -2.2f}) {
        efeitos().circulo({}, COR, 0.6f, 1.0f, 8, giro);
        auto* c = efeitos().find<eng::MeshInstance3D>("Circulo", false);
        auto m = std::static_pointer_cast<eng::ShaderMaterial>(c->material_override());
        passo(0.5);
        // giro is a rate per second, so after half a second the uniform holds half of it: 0.8 for
        // 1.6 and -1.1 for -2.2.
        EXPECT_NEAR(m->get_float("giro"), giro * 0.5f, 0.02f);
        EXPECT_NEAR(m->get_float("alfa"), 1.0f, 1e-4f) << "it fades only after its dur";
        // With the 0.5 s above this makes 1.7 s, just past the circle's life of 1.6 s, so the next
        // lookup finds the new circle.
        passo(1.2);
    }
}

// Equal bubbles share one mesh, and a further one adds nothing to the resource count. Each has its
// own material, because a shared one would make them all fade together.
TEST_F(EfeitosTest, RecursosIguaisSaoCompartilhadosEAnimadosNao) {
    efeitos();
    passo(DT);
    efeitos().bolha({}, COR, 0.4f);
    efeitos().bolha({1, 0, 0}, COR, 0.4f);
    const size_t depois_de_duas = efeitos().recursos();
    efeitos().bolha({2, 0, 0}, COR, 0.4f);
    EXPECT_EQ(efeitos().recursos(), depois_de_duas);
    std::vector<eng::MeshInstance3D*> bolhas;
    for (size_t i = 0; i < efeitos().child_count(); ++i)
        if (auto* b = dynamic_cast<eng::MeshInstance3D*>(efeitos().child(i)); b && b->name() == "Bolha")
            bolhas.push_back(b);
    ASSERT_EQ(bolhas.size(), 3u);
    EXPECT_EQ(bolhas[0]->mesh(), bolhas[1]->mesh());
    EXPECT_NE(bolhas[0]->material_override(), bolhas[1]->material_override());

    // Two flashes at once fade apart: the catapult's, then a younger one.
    eng::Task<> t1 = efeitos().bola_catapulta({0, 0, 3}, {0, 0, 0});
    passo(0.1);
    eng::Task<> t2 = efeitos().bola_catapulta({0, 0, 3}, {1, 0, 0});
    // The second ball was launched 0.1 s after the first and flies 0.62 s, so it has only just
    // landed. The first flash is 0.1 s older and must already be more transparent.
    passo(0.62 + DT);
    std::vector<std::shared_ptr<eng::StandardMaterial>> flashes;
    for (size_t i = 0; i < efeitos().child_count(); ++i)
        if (auto* q = dynamic_cast<eng::MeshInstance3D*>(efeitos().child(i)); q && q->name() == "Clarao")
            flashes.push_back(std::static_pointer_cast<eng::StandardMaterial>(q->material_override()));
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_LT(flashes[0]->albedo.a, flashes[1]->albedo.a);
}

// Four calls leave two holders: only the bare material and the mesh that carries one give
// something to hold. A curve, like a mesh without material, adds no child.
TEST_F(EfeitosTest, GuardiaoDeShaderFicaOcultoSemSombra) {
    eng::Node3D dono("Dono");
    auto mat = std::make_shared<eng::StandardMaterial>();
    Efeitos3D::segurar_shader(dono, std::shared_ptr<eng::Material>(mat));
    Efeitos3D::segurar_shader(dono, std::make_shared<eng::Mesh3D>(eng::MeshArrays{}, mat));
    Efeitos3D::segurar_shader(dono, std::make_shared<eng::Mesh3D>(eng::MeshArrays{}));  // no material: no holder
    Efeitos3D::segurar_shader(dono, std::make_shared<const eng::Curve>());
    ASSERT_EQ(dono.child_count(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto* h = dynamic_cast<eng::MeshInstance3D*>(dono.child(i));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->name(), "SeguraShader");
        EXPECT_FALSE(h->visible());
        EXPECT_FALSE(h->cast_shadow());
    }
    EXPECT_EQ(dynamic_cast<eng::MeshInstance3D*>(dono.child(0))->material_override(), mat);
}

// The shader's own error text goes into the failure message, next to the name that failed to load.
TEST_F(EfeitosTest, ShadersDosEfeitosSaoLidos) {
    for (const char* nome : {"fx_anel", "fx_sombra", "fx_feixe", "fx_bolha", "fx_brilho", "fx_pedra_brasa"}) {
        auto s = Recursos3D::shader(nome);
        EXPECT_TRUE(s->ok()) << nome << ": " << s->error();
    }
}

TEST_F(EfeitosTest, AquecimentoParaQuandoABibliotecaSai) {
    auto* e = tree_.root().add<Efeitos3D>("Aquecimento");
    eng::Task<> t = e->aquecer();
    passo(3 * DT);
    // Three frames: three projectiles (A, M and L) have started.
    std::unique_ptr<eng::Node> fora = tree_.root().remove_child(*e);
    // remove_child hands over ownership, so fora keeps the detached library alive and its children
    // can still be counted. The shader holders are left out, since they are not warm-up steps.
    auto contar = [&] {
        int n = 0;
        for (size_t i = 0; i < fora->child_count(); ++i)
            if (fora->child(i)->name() != "SeguraShader") ++n;
        return n;
    };
    EXPECT_EQ(contar(), 3);
    passo(10 * DT);
    EXPECT_EQ(contar(), 3);
    // The warm-up has to finish once its library has left the tree, not stay suspended waiting for
    // frames there.
    EXPECT_TRUE(t.done());
}

TEST_F(EfeitosTest, AquecimentoIniciaCadaPassoUmQuadroDepoisDoOutro) {
    auto* e = tree_.root().add<Efeitos3D>("Aquecimento");
    auto extra = std::make_shared<eng::StandardMaterial>();
    eng::Task<> t = e->aquecer({extra});
    int quadros = 0;
    // The limit of 100 frames turns a warm-up that never ends into a failed count instead of a
    // hang.
    while (!t.done() && quadros < 100) {
        passo(DT);
        ++quadros;
    }
    EXPECT_EQ(quadros, 15);  // fourteen effects and the extra cube
    auto* cubo = e->find<eng::MeshInstance3D>("Extra", false);
    ASSERT_TRUE(cubo);
    EXPECT_EQ(cubo->material_override(), extra);
    // The extra material is shown on a cube far below the ground level that the effects rest on.
    EXPECT_FLOAT_EQ(cubo->position().y, -6.0f);
    passo(3);
    // The warm-up cleans up after itself: once its effects have run out, the extra cube included,
    // only the shader holders remain.
    for (size_t i = 0; i < e->child_count(); ++i) EXPECT_EQ(e->child(i)->name(), "SeguraShader");
}

}  // namespace
