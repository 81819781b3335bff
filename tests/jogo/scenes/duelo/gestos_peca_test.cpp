// The gesture controller: idle scheduling, the class gestures, the bow rig,
// the gusts and the continuous motions, on hand-made models and the real ones.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/gfx/mesh_instance_3d.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "peca_fixture.hpp"

namespace {

// The tests use two kinds of subject. Those built by montar are bare models with just the named
// parts, which shows how a gesture depends on its parts; those from criar are whole pieces, with
// the state that can hold a gesture back.
class GestosTest : public PecaTest {
protected:
    // An owner standing at the origin with a model of the named parts (each
    // a mesh with the piece material), and its controller prepared.
    GestosPeca* montar(char tipo, std::initializer_list<const char*> partes, int64_t semente = 7) {
        auto* dono = pecas_->add<eng::Node3D>("Dono" + std::to_string(n_++));
        auto* modelo = dono->add<eng::Node3D>("Modelo");
        float y = 0.1f;
        for (const char* p : partes) {
            auto* m = modelo->add<eng::MeshInstance3D>(p);
            // The parts rest away from the origin, each 0.1 above the one before, so a gesture
            // that forgot the rest position would move them visibly.
            m->set_position({0.1f, y, 0.05f});
            y += 0.1f;
        }
        Peca3D::aplicar_material(*modelo, 0);
        auto* g = dono->add<GestosPeca>();
        g->preparar(dono, tipo, *modelo, semente);
        // Only the model built last is remembered. With several controllers in one test, parte
        // searches the newest, so take the nodes of an earlier model before building another.
        modelo_ = modelo;
        return g;
    }
    eng::Node3D* parte(const char* nome) { return modelo_->find<eng::Node3D>(nome); }
    int n_ = 0;
    eng::Node3D* modelo_ = nullptr;
};

TEST_F(GestosTest, MesmaSementeMesmasEsperas) {
    GestosPeca* a = montar('G', {"espada", "escudo"}, 7 * 7919 + 31 + 2);
    GestosPeca* b = montar('G', {"espada", "escudo"}, 7 * 7919 + 31 + 2);
    // The seed is 63385 here and 55466 for the two above. Equal seeds must give equal waits, and
    // another seed must give another first wait.
    GestosPeca* c = montar('G', {"espada", "escudo"}, 8 * 7919 + 31 + 2);
    EXPECT_GE(a->proxima_tentativa(), 1.5);
    EXPECT_LE(a->proxima_tentativa(), 11.0);
    EXPECT_EQ(a->proxima_tentativa(), b->proxima_tentativa());
    EXPECT_NE(a->proxima_tentativa(), c->proxima_tentativa());
    // Thirty seconds cover at least two attempts, since no wait is longer than 11 s. The
    // controllers must therefore agree on the later draws and gestures too, not only on the first
    // wait.
    for (int i = 0; i < 60 * 30; ++i) {
        tree_->step(DT);
        ASSERT_EQ(a->proxima_tentativa(), b->proxima_tentativa());
        ASSERT_EQ(a->ocupado(), b->ocupado());
    }
}

TEST_F(GestosTest, TentativaComDonoEscondidoSoReagenda) {
    GestosPeca* g = montar('G', {"espada"});
    static_cast<eng::Node3D*>(g->parent())->hide();
    double antes = g->proxima_tentativa();
    // Twelve seconds are more than the longest wait of 11, so an attempt is sure to fall within
    // the loop.
    for (int i = 0; i < 60 * 12; ++i) {
        tree_->step(DT);
        const double agora = g->proxima_tentativa();
        // The value counts down as time passes, so a rise means a new draw. The new wait is 4 to
        // 11 s, and the lower bound allows for one step already taken from it.
        if (agora > antes + DT) {  // the attempt fell and the next one was scheduled
            EXPECT_GE(agora, 4.0 - DT);
            EXPECT_LE(agora, 11.0);
            break;
        }
        antes = agora;
    }
    EXPECT_FALSE(g->ocupado());
}

TEST_F(GestosTest, TentativaComPecaOcupadaNaoGesticula) {
    Peca3D* p = criar(1, 'G', 0, {2, 8});
    bool gesticulou = false;
    // Keep the piece busy with a hit every half second for 12 s.
    for (int i = 0; i < 60 * 12; ++i) {
        if (i % 30 == 0) p->levar_dano();
        tree_->step(DT);
        gesticulou = gesticulou || p->gestos->ocupado();
    }
    EXPECT_FALSE(gesticulou);
}

TEST_F(GestosTest, EspadaGiraEVoltaAoRepouso) {
    GestosPeca* g = montar('G', {"espada", "escudo"});
    const eng::Transform3D repouso = parte("espada")->transform();
    g->gesticular();
    EXPECT_TRUE(g->ocupado());
    passar(0.5);
    EXPECT_FALSE(parte("espada")->transform() == repouso);
    // The gesture has run for 1.15 s by now and is over. The comparison is exact, so the end has
    // to write the stored rest back and not merely come near it.
    passar(0.65);
    EXPECT_FALSE(g->ocupado());
    EXPECT_TRUE(parte("espada")->transform() == repouso);
}

TEST_F(GestosTest, ArcoNasCostasEFlechaSoDuranteOTiro) {
    Peca3D* p = criar(1, 'A', 0, {2, 9});
    GestosPeca* g = p->gestos;
    ASSERT_TRUE(g->tem_arco());
    auto* arco = p->modelo()->find<eng::Node3D>("arco");
    auto* flecha = p->modelo()->find<eng::Node3D>("flecha");
    auto* corda = p->modelo()->find<eng::Node3D>("corda");
    EXPECT_NEAR(eng::distance(arco->position(), GestosPeca::ARCO_COSTAS_POS), 0, 1e-5f);
    // Both directions are normalised first because the axes of the basis may carry a scale as well
    // as a rotation.
    EXPECT_NEAR(eng::distance(eng::normalized(arco->basis().y), eng::normalized(GestosPeca::ARCO_COSTAS_DIR)), 0,
                1e-4f);
    EXPECT_NEAR(eng::length(corda->basis().x), 0.03f, 1e-4f);
    EXPECT_FALSE(flecha->visible());

    // The call starts the shot and returns the time until the arrow leaves, 0.546 s. The arrow
    // must show from 0.189 s and vanish at that same moment, when the flying one takes over.
    EXPECT_NEAR(g->golpe(), 0.546, 1e-9);
    double de = -1, ate = -1;
    for (double t = 0; t < 1.2; t += DT) {
        tree_->step(DT);
        if (flecha->is_visible_in_tree()) {
            if (de < 0) de = t;
            ate = t + DT;
        }
    }
    EXPECT_NEAR(de, 0.189, 0.02);
    EXPECT_NEAR(ate, 0.546, 0.02);
    EXPECT_FALSE(flecha->visible());
    EXPECT_NEAR(eng::distance(arco->position(), GestosPeca::ARCO_COSTAS_POS), 0, 1e-5f);
}

TEST_F(GestosTest, ArqueiroSemORigNaoTemGestoNemPreparo) {
    // The parts lack the arrow, so the rig is incomplete. The controller then answers with zero
    // times and makes no gesture, and a caller that waits for the returned time goes straight on.
    GestosPeca* g = montar('A', {"arco", "corda", "braco_d"});
    EXPECT_FALSE(g->tem_arco());
    EXPECT_EQ(g->golpe(), 0);
    EXPECT_EQ(g->giro_tiro(), 0);
    g->gesticular();
    EXPECT_FALSE(g->ocupado());
}

TEST_F(GestosTest, ConstrutorComTijoloOuMartelo) {
    GestosPeca* so_tijolo = montar('O', {"tijolo"});
    for (int i = 0; i < 20; ++i) {
        so_tijolo->gesticular();
        EXPECT_TRUE(so_tijolo->ocupado());
        // The gesture is stopped so that the next call starts from idle and is a trial of its own.
        so_tijolo->parar();
    }
    GestosPeca* so_martelo = montar('O', {"martelo"});
    int batidas = 0;
    for (int i = 0; i < 400; ++i) {
        so_martelo->gesticular();
        batidas += so_martelo->ocupado();
        so_martelo->parar();
    }
    // The tolerance accepts 112 to 168 gestures in 400 calls, about three standard deviations
    // around 0.35. The seed is fixed, so the count repeats from run to run, but changing the order
    // of the random draws may move it.
    EXPECT_NEAR(batidas / 400.0, 0.35, 0.07);
}

TEST_F(GestosTest, ObraDoGolemInterrompidaNaoSopra) {
    GestosPeca* g = montar('J', {"broto", "braco_d", "braco_e"});
    int rajadas = 0;
    // The connections are declared after the counter and so destroyed before it, while the
    // variable that the handler writes to still exists.
    base::ScopedConnections c;
    c += g->rajada.connect([&](eng::Vec3) { ++rajadas; });
    EXPECT_DOUBLE_EQ(g->construir(), 1.3);
    passar(0.7);
    // The stop comes at 0.7 s, shortly before the gust due at 0.806 s. The next 0.5 s run past
    // that time to show that the gust was dropped and not just delayed.
    g->parar();
    passar(0.5);
    EXPECT_EQ(rajadas, 0);
    g->construir();
    passar(0.78);
    EXPECT_EQ(rajadas, 0);
    passar(0.06);
    EXPECT_EQ(rajadas, 1);  // at 0.806 s
    EXPECT_EQ(montar('G', {"espada"})->construir(), 0);
}

TEST_F(GestosTest, RajadaDoDragaoAtrasadaDeOutroGestoESuprimida) {
    GestosPeca* g = montar('D', {"asa_e", "asa_d", "cauda"});
    int rajadas = 0;
    base::ScopedConnections c;
    c += g->rajada.connect([&](eng::Vec3) { ++rajadas; });
    g->gesticular();
    passar(0.3);
    // The second gesture's gust falls between 0.5 and 0.6 s after its start. A surviving one from
    // the first would come 0.3 s sooner, inside the window where the count must still be 0.
    g->gesticular();  // starts over: the first one's gust is dropped
    passar(0.5);
    EXPECT_EQ(rajadas, 0);
    passar(0.1);
    EXPECT_EQ(rajadas, 1);
}

TEST_F(GestosTest, MovimentoContinuoParaQuandoDesligado) {
    GestosPeca* g = montar('D', {"asa_e", "asa_d"});
    eng::Node3D* asa = parte("asa_e");
    passar(0.2);
    const eng::Transform3D a = asa->transform();
    passar(0.1);
    EXPECT_FALSE(asa->transform() == a);
    // Switching off leaves the wing in the pose it had at that moment; it does not go back to
    // rest.
    g->ligado = false;
    const eng::Transform3D b = asa->transform();
    passar(0.5);
    EXPECT_TRUE(asa->transform() == b);
    // Classes without continuous motion do no frame work.
    EXPECT_FALSE(montar('G', {"espada"})->is_processing());
}

TEST_F(GestosTest, PecaCongeladaNaoGesticula) {
    Peca3D* p = criar(1, 'G', 0, {2, 8});
    p->congelar(true);
    bool gesticulou = false;
    for (int i = 0; i < 60 * 12; ++i) tree_->step(DT), gesticulou = gesticulou || p->gestos->ocupado();
    EXPECT_FALSE(gesticulou);
    p->congelar(false);
    // After thawing, the piece has to gesture by itself within 12 s, which again exceeds the
    // longest wait. This shows that the freeze held the gestures back and did not end their
    // schedule.
    for (int i = 0; i < 60 * 12 && !gesticulou; ++i) tree_->step(DT), gesticulou = p->gestos->ocupado();
    EXPECT_TRUE(gesticulou);
}

TEST_F(GestosTest, PoseSobreORepouso) {
    GestosPeca* g = montar('B', {"machado"});
    eng::Node3D* m = parte("machado");
    m->set_transform({eng::Basis::from_euler({0, 0.5f, 0}), {0.2f, 0.3f, 0.1f}});
    g->preparar(m->parent_3d()->parent_3d(), 'B', *modelo_, 1);  // that transform is now its rest
    g->gesticular();
    passar(0.33);  // the axe swing is rx = -0.55 at 0.3 of 1.1 s, rising to 1.1 at 0.42
    const eng::Vec3 y = m->basis().y;
    // The pose is multiplied on the right of the rest, so the swing turns about the part's own x
    // axis. In the reverse order the y axis would end about 0.26 away, far outside the 0.03
    // allowed.
    const eng::Vec3 esperado = (eng::Basis::from_euler({0, 0.5f, 0}) * eng::Basis::from_euler({-0.55f, 0, 0})).y;
    EXPECT_NEAR(m->position().x, 0.2f, 1e-5f);
    EXPECT_LT(eng::distance(y, esperado), 0.03f);
    g->parar();
    EXPECT_NEAR(eng::distance(m->basis().y, eng::Basis::from_euler({0, 0.5f, 0}).y), 0, 1e-5f);
}

TEST_F(GestosTest, CadaClasseGesticulaComSeuModelo) {
    // Every class whose model has the parts gestures when asked; the towers,
    // the temple, the arrow tower and the barrier never.
    const std::string sem_gesto = "TQFU";
    int id = 1;
    for (auto [letra, nome] : Peca3D::ARQUIVO) {
        SCOPED_TRACE(std::string(nome));
        // Taking the id modulo 5 and modulo 11 gives a different cell for each of the first 55
        // ids, so the pieces do not share a place.
        Peca3D* p = criar(id, letra, id % 2, {id % 5, id % 11});
        ++id;
        bool gesticulou = false;
        // A call may choose no gesture, as the builder with only a hammer shows, so up to ten are
        // tried before a class is taken to have none.
        for (int i = 0; i < 10 && !gesticulou; ++i) {
            p->gestos->gesticular();
            gesticulou = p->gestos->ocupado();
        }
        EXPECT_EQ(gesticulou, sem_gesto.find(letra) == std::string::npos);
        p->gestos->parar();
    }
}

}  // namespace
