// The tower fall headless: when it returns, when each piece is knocked
// over, and how its blasts run down the tower.
#include <gtest/gtest.h>

#include "cartas_fixture.hpp"
#include "engine/gfx/particles_3d.hpp"

namespace {

using eng::Color;
using eng::Vec3;

using QuedaTorre = CartasTest;

TEST_F(QuedaTorre, SemNinguemVoltaEmOitoDecimos) {
    auto* torre = arena_->pecas ? arena_->pecas->add<Peca3D>() : arena_->add<Peca3D>();
    torre->configurar(1, 'T', 1, {2, 0}, 10, 10);
    torre->set_position({0, 0, -5});
    bool voltou = false;
    auto queda = [&]() -> eng::Task<> {
        co_await cartas().queda_torre(torre, {});
        voltou = true;
    };
    eng::Task<> t = queda();
    EXPECT_NEAR(ate([&] { return voltou; }), 0.8, 0.02);
}

TEST_F(QuedaTorre, DerrubaCadaPecaQuandoAOndaChega) {
    auto* pai = arena_->pecas ? static_cast<eng::Node*>(arena_->pecas) : arena_;
    auto nova = [&](int id, char tipo, Vec3 p) {
        auto* v = pai->add<Peca3D>();
        v->configurar(id, tipo, 1, {2, 0}, 5, 5);
        v->set_position(p);
        return v;
    };
    Peca3D* torre = nova(1, 'T', {0, 0, -5});
    Peca3D* perto = nova(2, 'G', {0, 0, -1});  // 4 units away: knocked over at 1.1 s
    Peca3D* titan = nova(3, 'Y', {0, 0, 3});   // 8 units away: at 1.6 s, lands at 2.35 s
    Peca3D* morta = nova(4, 'G', {4, 0, 3});
    morta->morta = true;
    bool voltou = false;
    const std::vector<Peca3D*> time{perto, titan, morta};
    auto queda = [&]() -> eng::Task<> {
        co_await cartas().queda_torre(torre, time);
        voltou = true;
    };
    eng::Task<> t = queda();
    EXPECT_NEAR(ate([&] { return voltou; }), 2.55, 0.02) << "0.2 s after the titan lands";
}

TEST_F(QuedaTorre, ExplosoesDescemPelaTorre) {
    auto* torre = arena_->add<Peca3D>();
    torre->configurar(1, 'T', 0, {2, 10}, 10, 10);
    torre->set_position({0, 0, 5});
    eng::Task<> t = cartas().queda_torre(torre, {});
    const Color cor = Estilo::COR_TIME[0];
    int vistas = 0;
    float altura = 99;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Rename what has gone off so far, so only this blast's parts count.
        for (size_t k = 0; k < efeitos().child_count(); ++k)
            if (efeitos().child(k)->name() != "SeguraShader") efeitos().child(k)->set_name("Visto");
        passo((i == 0 ? 0.15 : 0.13) + (i == 0 ? DT : 0));
        auto* cubos = efeitos().find<eng::Particles3D>("Cubos", false);
        ASSERT_TRUE(cubos);
        const bool pedra = i % 3 == 2;
        EXPECT_EQ(cubos->params().color == cor, !pedra);
        EXPECT_LT(cubos->position().y, altura) << "each blast lower than the last";
        altura = cubos->position().y;
        EXPECT_EQ(quantos("Faiscas"), i % 3 == 0 ? 1 : 0);
        // The shockwave's dust comes at 0.6 s, between blasts 3 and 4.
        EXPECT_EQ(quantos("Poeira"), (i % 2 == 0 ? 1 : 0) + (i == 4 ? 1 : 0));
        ++vistas;
    }
    EXPECT_EQ(vistas, 9);
}

}  // namespace
