// The piece view's animations on the virtual clock: their paths, lengths,
// busy times and what they leave behind.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/task.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "peca_fixture.hpp"

namespace {

constexpr float PI = eng::kPi;

// Time advances only in whole steps of DT, so measured durations are compared with a slack of
// 0.035 s.
class Peca3DAnim : public PecaTest {
protected:
    // Steps until the task is done (or `limite` s); answers the time it took.
    double ate_fim(eng::Task<>& t, double limite = 3) {
        // The count starts at this call; a caller that has already stepped the clock adds that
        // time itself.
        const double t0 = agora();
        while (!t.done() && agora() - t0 < limite) tree_->step(DT);
        return agora() - t0;
    }
};

TEST_F(Peca3DAnim, AndarUmaCasa) {
    Peca3D* p = criar(1, 'G', 0, {2, 8});
    const eng::Vec3 destino = mundo({2, 7});
    eng::Task<> t = p->andar(destino, {2, 7});
    // The logical cell changes at the call, before any step; only the drawn position takes time to
    // follow.
    EXPECT_EQ(p->casa, (Casa{2, 7}));
    float mais_alto = 0;
    const double t0 = agora();
    while (!t.done() && agora() - t0 < 2) {
        tree_->step(DT);
        mais_alto = std::max(mais_alto, p->position().y);
        if (agora() - t0 < 0.95) {
            EXPECT_FALSE(p->pode_gesticular());
        }
    }
    EXPECT_NEAR(agora() - t0, 0.70, 0.035);
    EXPECT_NEAR(mais_alto, 0.57f, 0.01f);
    EXPECT_NEAR(eng::distance(p->global_position(), destino), 0, 1e-4f);
    // The body must be back at full height, with no squash left over from the walk.
    EXPECT_NEAR(p->corpo()->scale().y, 1, 1e-4f);
    // That makes about 1.05 s since the start: the piece stays busy for a while after the walk
    // ends near 0.70 s, and is free by now.
    passar(0.35);
    EXPECT_TRUE(p->pode_gesticular());
}

TEST_F(Peca3DAnim, TitaLentoERajadaAoPousar) {
    Peca3D* p = criar(1, 'Y', 1, {2, 2});
    int rajadas = 0;
    eng::Vec3 de;
    // Declared after the counters the handler writes to, so it is destroyed, and the handler
    // disconnected, before they are.
    base::ScopedConnections c;
    c += p->gestos->rajada.connect([&](eng::Vec3 o) { ++rajadas, de = o; });
    eng::Task<> t = p->andar(mundo({2, 3}), {2, 3});
    float mais_alto = 0;
    // Thirty steps are the 0.5 s added back below. The titan is still on its way then, so no gust
    // may have gone out yet.
    for (int i = 0; i < 30; ++i) tree_->step(DT), mais_alto = std::max(mais_alto, p->position().y);
    EXPECT_EQ(rajadas, 0);
    EXPECT_NEAR(ate_fim(t) + 0.5, 0.88, 0.035);
    EXPECT_NEAR(mais_alto, 0.1f, 0.005f);
    EXPECT_EQ(rajadas, 1);
    EXPECT_NEAR(eng::distance(de, mundo({2, 3})), 0, 1e-3f);
    // 0.88 + 0.1 = 0.98 s, just short of the end of the busy time.
    passar(0.1);
    EXPECT_FALSE(p->pode_gesticular());  // busy for 1.0 s
}

TEST_F(Peca3DAnim, ArqueiroAtiraComAtrasoERecuo) {
    Peca3D* p = criar(1, 'A', 0, {2, 9});
    ASSERT_TRUE(p->gestos->tem_arco());
    const eng::Vec3 ini = p->global_position();
    eng::Task<> t = p->investir(mundo({2, 7}), false);
    // The shot's delay is set at the call, so it can be read before any step runs.
    EXPECT_NEAR(p->atraso_tiro, 0.546, 1e-9);
    EXPECT_NEAR(p->ocupada_ate(), agora() + 1.246, 1e-6);
    passar(0.3);
    // std::remainder wraps the difference into -PI to PI, so headings a full turn apart count as
    // equal.
    EXPECT_NEAR(std::remainder(p->rumo_modelo() - (PI + p->gestos->giro_tiro()), 2 * PI), 0, 0.02f);
    EXPECT_NEAR(eng::distance(p->global_position(), ini), 0, 1e-5f);  // no move before the shot
    // Dated back by the 0.3 s already stepped, so the length below counts from the call: 0.546 s
    // of delay plus 0.17 s, the length of a melee blow, gives 0.716 s.
    const double t0 = agora() - 0.3;
    float recuo = 0;
    while (!t.done() && agora() - t0 < 2) {
        tree_->step(DT);
        recuo = std::max(recuo, p->global_position().z - ini.z);
    }
    EXPECT_NEAR(agora() - t0, 0.716, 0.035);
    passar(0.45);                       // squaring up ends at 0.84 + 0.25 s
    EXPECT_NEAR(recuo, 0.07f, 0.005f);  // backwards (+z, away from the target), a distant target
    EXPECT_NEAR(std::remainder(p->rumo_modelo() - PI, 2 * PI), 0, 0.02f);  // squared up
    EXPECT_NEAR(eng::distance(p->global_position(), ini), 0, 1e-4f);
}

TEST_F(Peca3DAnim, GolpeCorpoACorpoVaiEVolta) {
    Peca3D* p = criar(1, 'G', 0, {2, 8});
    const eng::Vec3 ini = p->global_position();
    eng::Task<> t = p->investir(mundo({2, 7}), true);
    EXPECT_EQ(p->atraso_tiro, 0);
    float mais = 0;
    // The task ends at the blow, not at the return. The piece is still lunging, so the reach is
    // measured over the 40 steps that follow.
    const double dur = ate_fim(t);
    EXPECT_NEAR(dur, 0.17, 0.035);
    for (int i = 0; i < 40; ++i) tree_->step(DT), mais = std::max(mais, ini.z - p->global_position().z);
    EXPECT_NEAR(mais, 0.42f, 0.01f);
    EXPECT_NEAR(eng::distance(p->global_position(), ini), 0, 1e-4f);
}

TEST_F(Peca3DAnim, DanoNaTorreSemRecuoEInclinacaoPequena) {
    Peca3D* t = criar(1, 'T', 0, {2, 10});
    const eng::Vec3 ini = t->global_position();
    t->levar_dano(mundo({2, 9}), 1.0f, true);
    float inclina = 0;
    for (int i = 0; i < 45; ++i) {
        tree_->step(DT);
        // The body's up axis: the arc cosine of its y is the tilt from vertical in radians. The
        // clamp keeps rounding just above 1 from turning acos into NaN.
        const eng::Vec3 y = eng::normalized(t->corpo()->basis().y);
        inclina = std::max(inclina, std::acos(std::clamp(y.y, -1.0f, 1.0f)));
        // Checked at each step, because a knockback that came and went would not show at the end.
        EXPECT_NEAR(eng::distance(t->global_position(), ini), 0, 1e-5f);
    }
    EXPECT_NEAR(inclina, 0.147f, 0.005f);
    EXPECT_NEAR(t->corpo()->basis().y.y, 1, 1e-4f);
}

// With no origin given, the id picks the side: even 2 is pushed toward +x, odd 3 toward -x.
TEST_F(Peca3DAnim, DanoSemOrigemEmpurraPeloId) {
    Peca3D* par = criar(2, 'G', 0, {1, 8});
    Peca3D* impar = criar(3, 'G', 0, {3, 8});
    const eng::Vec3 a = par->global_position(), b = impar->global_position();
    par->levar_dano();
    impar->levar_dano();
    passar(0.3);
    EXPECT_GT(par->global_position().x - a.x, 0.1f);
    EXPECT_GT(par->global_position().z - a.z, 0.02f);
    EXPECT_LT(impar->global_position().x - b.x, -0.1f);
    // The piece tips away from the blow: its top leans toward +x.
    EXPECT_GT(par->corpo()->basis().y.x, 0.1f);
    passar(0.5);
    EXPECT_NEAR(eng::distance(par->global_position(), a), 0, 1e-4f);
}

TEST_F(Peca3DAnim, NovaAcaoCortaODanoEVoltaAoLugar) {
    Peca3D* p = criar(2, 'G', 0, {1, 8});
    const eng::Vec3 a = p->global_position();
    p->levar_dano();
    passar(0.15);
    p->curar();
    // No step has run since curar(), so the new action itself puts the piece back. The later check
    // shows that the cut knockback does not resume.
    EXPECT_NEAR(eng::distance(p->global_position(), a), 0, 1e-5f);
    passar(0.1);
    EXPECT_NEAR(eng::distance(p->global_position(), a), 0, 1e-5f);
}

TEST_F(Peca3DAnim, CongelarDuasVezesEDescongelarSemAnimar) {
    Peca3D* p = criar(1, 'G', 0, {1, 8});
    p->congelar(true);
    EXPECT_TRUE(p->congelada);
    EXPECT_FALSE(p->gestos->ligado);
    passar(0.2);
    const float meio = param(*p, "gelo");
    p->congelar(true);  // nothing: already frozen
    passar(0.3);
    EXPECT_GT(meio, 0.2f);
    // Full ice 0.5 s after the first call; the repeated call in between must not disturb the fade.
    EXPECT_FLOAT_EQ(param(*p, "gelo"), 1);
    const float y = p->corpo()->position().y;
    passar(0.5);
    EXPECT_FLOAT_EQ(p->corpo()->position().y, y);  // the bob holds
    // The second argument turns the animation off, so the ice is gone without a single step.
    p->congelar(false, false);
    EXPECT_FLOAT_EQ(param(*p, "gelo"), 0);
    EXPECT_TRUE(p->gestos->ligado);
    passar(1.6);
    EXPECT_NE(p->corpo()->position().y, y);
}

TEST_F(Peca3DAnim, BalancoDuranteMovimentoEIgnorado) {
    Peca3D* p = criar(1, 'G', 0, {1, 8});
    eng::Task<> t = p->andar(mundo({1, 7}), {1, 7});
    passar(0.2);
    p->balancar(mundo({2, 7}), 0.2f);
    passar(0.2);
    EXPECT_NEAR(p->corpo()->rotation().z, 0, 1e-5f);
    EXPECT_NEAR(p->corpo()->rotation().x, 0, 1e-5f);
    // Lets the walk and its busy time run out. The same sway must now tilt the body, which shows
    // that the walk was what blocked it before.
    passar(1);
    p->balancar(mundo({2, 7}), 0.2f);
    passar(0.15);
    EXPECT_GT(eng::length(p->corpo()->rotation()), 0.05f);
    passar(1);
    EXPECT_NEAR(eng::length(p->corpo()->rotation()), 0, 1e-5f);
}

TEST_F(Peca3DAnim, DerrubarObraPersonagemEMorta) {
    Peca3D* obra = criar(1, 'F', 0, {1, 9});
    Peca3D* guerreiro = criar(2, 'G', 0, {3, 9});
    const eng::Vec3 torre = mundo({2, 10});
    // derrubar() answers where the piece will come to rest. A building falls on its own cell,
    // while a character is thrown 0.75 away from the tower: from {2, 10} to {3, 9} that is along
    // +x and -z.
    EXPECT_NEAR(eng::distance(obra->derrubar(torre, 0.5), mundo({1, 9})), 0, 1e-5f);
    const eng::Vec3 d = eng::normalized(eng::Vec3{1, 0, -1});
    EXPECT_NEAR(eng::distance(guerreiro->derrubar(torre, 0), mundo({3, 9}) + d * 0.75f), 0, 1e-4f);
    EXPECT_TRUE(obra->morta && guerreiro->morta);
    EXPECT_NEAR(eng::distance(guerreiro->derrubar(torre, 0), mundo({3, 9})), 0, 1e-5f);  // already dead
    auto vivos = [this] { return pecas_->child_count(); };
    // Neither is gone at 1.72 s. At 1.82 s the warrior is, and at 2.12 s the arrow tower too, past
    // its 2.1 s.
    passar(1.72);
    EXPECT_EQ(vivos(), 2u);
    passar(0.1);
    EXPECT_EQ(vivos(), 1u);  // the warrior after 1.77 s; the arrow tower after 0.5 + 1.6 s
    passar(0.3);
    EXPECT_EQ(vivos(), 0u);
}

TEST_F(Peca3DAnim, MorrerMarcaNaHoraESomeEm1_2s) {
    Peca3D* p = criar(1, 'G', 0, {1, 8});
    // Shows the ring first, so that morrer() has a mark to hide.
    p->marcar(eng::colors::white, true);
    eng::Task<> t = p->morrer(false);
    EXPECT_TRUE(p->morta);
    EXPECT_FALSE(p->barra()->visible() || p->anel()->visible() || p->rotulo_hp()->visible());
    EXPECT_FALSE(p->pode_gesticular());
    passar(0.8);
    ASSERT_EQ(pecas_->child_count(), 1u);
    EXPECT_EQ(p->malhas()[0]->material_override(), Peca3D::MAT_MORRENDO());
    // 0.8 + 0.45 = 1.25 s, past the end of the death. The piece has been freed, so `p` must not be
    // used from here on.
    passar(0.45);
    EXPECT_EQ(pecas_->child_count(), 0u);
}

TEST_F(Peca3DAnim, ConverterTrocaDonoECor) {
    Peca3D* p = criar(1, 'G', 0, {1, 5});
    eng::Task<> t = p->converter(1);
    // The owner changes at the call; the colours and heading are checked once the task is done.
    EXPECT_EQ(p->dono, 1);
    EXPECT_NEAR(ate_fim(t), 0.85, 0.035);
    EXPECT_EQ(std::get<eng::Color>(*p->parametro("time_cor")), Estilo::COR_TIME[1]);
    // Side 1 faces heading 0, where side 0 faces PI.
    EXPECT_NEAR(p->rumo_modelo(), 0, 1e-5f);
    EXPECT_EQ(std::get<eng::Color>(*p->barra()->instance_param("cor_time")), Estilo::COR_TIME[1]);
    EXPECT_NEAR(p->corpo()->rotation().y, 0, 1e-5f);
}

TEST_F(Peca3DAnim, SurgirPularCurarReforcar) {
    Peca3D* p = criar(1, 'G', 0, {1, 5});
    eng::Task<> t = p->surgir();
    EXPECT_NEAR(p->corpo()->scale().x, 0.05f, 1e-6f);
    EXPECT_NEAR(ate_fim(t), 0.5, 0.035);
    EXPECT_NEAR(p->corpo()->scale().x, 1, 1e-4f);
    p->pular(0.3f, 0.1);
    float alto = 0;
    // The jump lifts the model inside the piece, so the model's position is read, not the piece's.
    // Its resting scale is ESCALA, not 1.
    for (int i = 0; i < 40; ++i) tree_->step(DT), alto = std::max(alto, p->modelo()->position().y);
    EXPECT_NEAR(alto, 0.3f, 0.01f);
    EXPECT_NEAR(p->modelo()->position().y, 0, 1e-5f);
    EXPECT_NEAR(p->modelo()->scale().y, Peca3D::ESCALA, 1e-4f);
    p->reforcar(eng::Color::hex("#ff8a8a"));
    passar(0.05);
    EXPECT_GT(param(*p, "brilho"), 1.2f);
    passar(0.7);
    EXPECT_FLOAT_EQ(param(*p, "brilho"), 0);
    Peca3D* torre = criar(2, 'T', 0, {2, 10});
    torre->pular();
    passar(0.2);
    EXPECT_FLOAT_EQ(torre->modelo()->position().y, 0);  // towers do not jump
}

TEST_F(Peca3DAnim, DesabarAfundaESeSolta) {
    Peca3D* t = criar(1, 'T', 1, {2, 0});
    eng::Task<> tarefa = t->desabar(1.5);
    EXPECT_TRUE(t->morta);
    // Two thirds of the way through the 1.5 s collapse the tower is still there, but already sunk.
    // At 1.55 s it has been removed, so only the child count is read.
    passar(1.0);
    EXPECT_LT(t->corpo()->position().y, -0.3f);
    passar(0.55);
    EXPECT_EQ(pecas_->child_count(), 0u);
}

}  // namespace
