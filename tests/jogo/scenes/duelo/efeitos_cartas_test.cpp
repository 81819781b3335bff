// The card choreography headless: how long each card holds the playback,
// what a cancel stops and what it leaves running, the dimming of the light
// and what the sequences aim at.
#include <gtest/gtest.h>

#include <cmath>

#include "cartas_fixture.hpp"
#include "engine/gfx/particles_3d.hpp"

namespace {

using eng::Color;
using eng::Vec3;

// The last two rows cover the fallback: a name with no colour of its own and the empty name both
// give the same lilac, so a caller need not check the name first.
TEST(EfeitosCartasCor, CadaCartaTemASuaEOutrasOLilas) {
    EXPECT_EQ(EfeitosCartas::cor("grito"), Color::hex("#ffa630"));
    EXPECT_EQ(EfeitosCartas::cor("kayma"), Color::hex("#7dffb0"));
    EXPECT_EQ(EfeitosCartas::cor("cura"), Color::hex("#8dffb0"));
    EXPECT_EQ(EfeitosCartas::cor("nada"), Color::hex("#c79bff"));
    EXPECT_EQ(EfeitosCartas::cor(""), Color::hex("#c79bff"));
}

// Each card is played at ritmo 1.0 and 0.5 and its hold is compared with the table, in seconds.
// Seventeen of the eighteen rows simply halve. The exception is cerco, 1.4 against 0.85, because
// its flight shrinks from 0.9 to 0.6 and not to 0.45: 0.32 + 0.9 leaves 0.18 after the landing,
// 0.16 + 0.6 leaves 0.09.
TEST_F(CartasTest, CadaCartaSemAlvoSeguraAReproducaoSeuTempo) {
    struct Caso {
        const char* carta;
        double inteiro, metade;
    };
    // Target cards without a target view only wait 0.2.
    const Caso casos[] = {
        {"grito", 1.0, 0.5},    {"chuva", 1.25, 0.625},     {"reforco", 0.9, 0.45}, {"formacao", 0.9, 0.45},
        {"muro", 0.95, 0.475},  {"cerco", 1.4, 0.85},       {"emerg", 0.7, 0.35},   {"extra", 0.55, 0.275},
        {"volta", 0.6, 0.3},    {"conv", 0.55, 0.275},      {"resu", 0.7, 0.35},    {"templo", 0.7, 0.35},
        {"golem", 0.45, 0.225}, {"kayma", 0.45, 0.225},     {"cura", 0.2, 0.1},     {"sac", 0.2, 0.1},
        {"tele", 0.2, 0.1},     {"desconhecida", 0.2, 0.1},
    };
    for (const Caso& c : casos)
        for (double ritmo : {1.0, 0.5}) {
            SCOPED_TRACE(std::string(c.carta) + " " + std::to_string(ritmo));
            const std::optional<double> d = duracao(c.carta, ritmo);
            ASSERT_TRUE(d);
            EXPECT_NEAR(*d, ritmo == 1.0 ? c.inteiro : c.metade, 0.02);
            // The hold ends before the visuals do, so the leftovers get 2.5 s to run out before
            // the next card is timed in the same tree.
            passo(2.5);
        }
}

TEST_F(CartasTest, CartasNoAlvoSeguramSeuTempo) {
    // The piece has id 7, which is what the calls to duracao below pass as the target. It stays
    // for the whole table, so no card may remove it.
    Peca3D* alvo = peca(7, 'G', 1, {2, 3});
    ASSERT_TRUE(alvo);
    struct Caso {
        const char* carta;
        double inteiro, metade;
    };
    // Two rows do not halve at ritmo 0.5: sac drops only from 0.9 to 0.75 and dreno keeps 0.6 at
    // both paces. An unknown card holds 0.3 here, against 0.2 when it has no target, while grito
    // takes 1.0 either way.
    const Caso casos[] = {
        {"furia", 0.55, 0.275}, {"esc", 0.45, 0.225},   {"cura", 0.55, 0.275},  {"armadura", 0.5, 0.25},
        {"raio", 0.51, 0.255},  {"vendaval", 0.4, 0.2}, {"protecao", 0.6, 0.3}, {"raizes", 0.55, 0.275},
        {"maldicao", 0.6, 0.3}, {"gelo", 0.65, 0.325},  {"fraq", 0.6, 0.3},     {"exec", 0.6, 0.3},
        {"cata", 0.35, 0.175},  {"sac", 0.9, 0.75},     {"dreno", 0.6, 0.6},    {"tele", 0.3, 0.15},
        {"grito", 1.0, 0.5},    {"outra", 0.3, 0.15},
    };
    for (const Caso& c : casos)
        for (double ritmo : {1.0, 0.5}) {
            SCOPED_TRACE(std::string(c.carta) + " " + std::to_string(ritmo));
            const std::optional<double> d = duracao(c.carta, ritmo, 7);
            ASSERT_TRUE(d);
            EXPECT_NEAR(*d, ritmo == 1.0 ? c.inteiro : c.metade, 0.02);
            passo(2.5);
        }
}

TEST_F(CartasTest, CercoNoRitmoDaDemoCarregaEVoaMaisDepressa) {
    for (double ritmo : {1.0, 0.5}) {
        SCOPED_TRACE(ritmo);
        cartas().ritmo = ritmo;
        eng::Task<> t = tocar("cerco");
        // Only the charge scales with ritmo. The flight has two fixed lengths, so at 0.5 the
        // boulder leaves after 0.16 s and flies for 0.6 s, which makes it 0.76 s from the play to
        // the impact.
        const double carga = 0.32 * ritmo, voo = ritmo < 1 ? 0.6 : 0.9;
        EXPECT_EQ(quantos("PedraCerco"), 0);
        // The wait advances in steps of 5 ms, so the tolerance of 0.01 allows the launch to be
        // seen two steps early or late.
        const double lancada = ate([&] { return quantos("PedraCerco") == 1; });
        EXPECT_NEAR(lancada, carga, 0.01);
        auto* pedra = efeitos().find<eng::Node3D>("PedraCerco", false);
        ASSERT_TRUE(pedra);
        // From above the player's tower point (the back row's middle) to the enemy's.
        EXPECT_NEAR(pedra->position().z, 5.0f, 0.2f);
        EXPECT_NEAR(ate([&] { return quantos("PedraCerco") == 0; }), voo, 0.02);
        passo(3);
    }
}

TEST_F(CartasTest, CanceladaASequenciaNuncaVoltaENemSuasChamadas) {
    eng::Task<> t = tocar("grito");
    passo(0.1);  // the first of its three rings has started
    EXPECT_EQ(quantos("Choque"), 1);
    cartas().cancelar();
    passo(2);
    // A cancelled sequence stays suspended and does not finish: code that waits for it is not
    // resumed by the cancel and must not count on done().
    EXPECT_FALSE(t.done());
    EXPECT_EQ(quantos("Choque"), 0) << "the later rings were dropped";

    // A new card after the cancel plays as usual.
    eng::Task<> outra = tocar("extra");
    EXPECT_NEAR(ate([&] { return outra.done(); }), 0.55, 0.02);
}

TEST_F(CartasTest, CanceladoComAPedraNoArElaCaiMasNaoHaExplosaoNaTorre) {
    eng::Task<> t = tocar("cerco");
    ate([&] { return quantos("PedraCerco") == 1; });
    passo(0.3);
    cartas().cancelar();
    // The shake is read after the cancel and before the landing. The check further down that it
    // has not grown shows that the tower blast added no shake of its own.
    const float tremor = arena_->camera->tremor();
    ate([&] { return quantos("PedraCerco") == 0; });
    // The boulder's own impact: its rings and its blocks, and no blast above the tower.
    EXPECT_EQ(quantos("Choque"), 2);
    // One further step gives a blast that followed the impact time to appear among the children
    // before they are searched.
    passo(DT);
    bool explosao_na_torre = false;
    // Particles named Cubos may also come from the boulder's own impact, so the name alone proves
    // nothing. Only the colour of team 1, the owner of the tower that is hit, marks the blast
    // looked for.
    for (size_t i = 0; i < efeitos().child_count(); ++i)
        if (auto* p = dynamic_cast<eng::Particles3D*>(efeitos().child(i)); p && p->name() == "Cubos")
            explosao_na_torre |= p->params().color == Estilo::COR_TIME[1];
    EXPECT_FALSE(explosao_na_torre);
    EXPECT_LE(arena_->camera->tremor(), tremor);
    passo(2);
    EXPECT_FALSE(t.done());
}

TEST_F(CartasTest, EscurecimentoVoltaAsBasesESeRecomecaDelas) {
    eng::Task<> a = tocar("emerg");  // 0.7 of the sun, brightness × 0.82
    // The fade takes 0.15 s and the extra 0.1 s lands inside the hold, where the values stand
    // still: 1.4 × 0.7 = 0.98 for the sun.
    passo(0.15 + 0.1);
    EXPECT_NEAR(sol(), 1.4f * 0.7f, 1e-3f);
    EXPECT_NEAR(brilho(), 0.82f, 1e-3f);
    // A second dimming while the first holds: back to the bases, then dimmer.
    eng::Task<> b = tocar("volta");
    passo(DT);
    // The wide tolerance leaves room for the first step of the new fade. From 1.4 down to 0.49 in
    // 0.15 s, an even fade loses about 0.03 in 5 ms. Starting from the dimmed 0.98 would fail
    // clearly.
    EXPECT_NEAR(sol(), 1.4f, 0.05f);
    passo(0.15 + 0.1 - DT);
    EXPECT_NEAR(sol(), 1.4f * 0.35f, 1e-3f);
    EXPECT_NEAR(brilho(), 0.61f, 1e-3f);
    passo(0.7 + 0.4 + 0.1);
    // The comparison is exact to float precision because the dimming must end on the saved bases
    // themselves. A small remainder would add up from card to card.
    EXPECT_FLOAT_EQ(sol(), 1.4f);
    EXPECT_FLOAT_EQ(brilho(), 1.0f);

    // The next dimming saves the bases again; a cancel puts them back at once.
    arena_->sol->set_energy(2.0f);
    eng::Task<> c = tocar("volta");
    passo(0.3);
    // The target is 0.7, taken from the new base of 2.0. Bases kept from the earlier cards would
    // give 1.4 × 0.35 = 0.49.
    EXPECT_NEAR(sol(), 2.0f * 0.35f, 1e-3f);
    cartas().cancelar();
    EXPECT_FLOAT_EQ(sol(), 2.0f);
    EXPECT_FLOAT_EQ(brilho(), 1.0f);
    // Steps past the time the fade back would have taken, to show that nothing left over from the
    // cancelled dimming still writes to the sun.
    passo(1.5);
    EXPECT_FLOAT_EQ(sol(), 2.0f);
}

TEST_F(CartasTest, CancelarSemEscurecimentoNaoMexeNaLuz) {
    // Both values differ from the usual 1.4 and 1.0, so a cancel that wrote back defaults or old
    // bases would be noticed.
    arena_->sol->set_energy(0.9f);
    arena_->ambiente->environment.brightness = 1.2f;
    cartas().cancelar();
    EXPECT_FLOAT_EQ(sol(), 0.9f);
    EXPECT_FLOAT_EQ(brilho(), 1.2f);
    // Nor after a dimming that ended by itself, when the light has since changed.
    eng::Task<> t = tocar("emerg");
    passo(1.5);
    arena_->sol->set_energy(0.5f);
    cartas().cancelar();
    EXPECT_FLOAT_EQ(sol(), 0.5f);
}

TEST_F(CartasTest, ChuvaContraUmaTorreSozinhaSoAcertaOChao) {
    eng::Task<> t = tocar("chuva", 0);
    // All nineteen arrows exist as soon as the card is played, before the first step. The next
    // test finds ten of them still there at 1.25 s.
    EXPECT_EQ(quantos("Flecha"), 9 + 10);
    passo(2.2);
    EXPECT_EQ(quantos("Clarao"), 0) << "no arrow hit a piece";
    EXPECT_TRUE(t.done());
    passo(3);
    EXPECT_EQ(quantos("Flecha"), 0);
}

TEST_F(CartasTest, ChuvaCaiNaMetadeDoInimigo) {
    for (int jogador : {0, 1}) {
        SCOPED_TRACE(jogador);
        eng::Task<> t = tocar("chuva", jogador);
        // Wait for every arrow to have taken off, then read where the falling ones land.
        passo(0.05);
        // The sign folds both halves into one check. Player 0 aims at negative z, so an arrow at z
        // = -3 gives -3 × -1 = 3; for player 1 the landing z is already positive.
        const float f = jogador == 0 ? -1.0f : 1.0f;
        int caindo = 0;
        passo(1.2);
        for (size_t i = 0; i < efeitos().child_count(); ++i) {
            auto* n = dynamic_cast<eng::Node3D*>(efeitos().child(i));
            // An arrow that is done remains a child until the tree frees it, so those queued for
            // deletion are left out of the count.
            if (!n || n->name() != "Flecha" || n->is_queued_for_deletion()) continue;
            ++caindo;
            EXPECT_GT(n->position().z * f, 0.0f);
        }
        EXPECT_EQ(caindo, 10);
        passo(3);
    }
}

TEST_F(CartasTest, InvocacaoForaDoTabuleiroSoEspera) {
    // The board has five columns, 0 to 4, so column 7 is outside. The card then shows no circle
    // and no beam but still holds its 0.45 s, which keeps the playback in time.
    eng::Task<> t = tocar("golem", 0, -1, {7, 2});
    EXPECT_EQ(quantos("Circulo") + quantos("Feixe"), 0);
    EXPECT_NEAR(ate([&] { return t.done(); }), 0.45, 0.02);
    eng::Task<> dentro = tocar("kayma", 1, -1, {1, 4});
    EXPECT_EQ(quantos("Circulo"), 1);
    auto* c = efeitos().find<eng::Node3D>("Circulo", false);
    // A cell becomes a world point by subtracting the board's centre, column 2 and row 5: {1, 4}
    // gives x = 1 - 2 = -1 and z = 4 - 5 = -1.
    EXPECT_NEAR(c->position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(c->position().z, -1.0f, 1e-4f);
}

TEST_F(CartasTest, SurgidosRecebemSeusEfeitosAteAProximaCarta) {
    const int a = estado_.adicionar_peca('G', 0, 1, 8).id;
    const int b = estado_.adicionar_peca('L', 0, 3, 9).id;
    const int c = estado_.adicionar_peca('A', 1, 0, 0).id;
    // The card looks ahead in the events that follow it. The healing between two arrivals does not
    // end the search, the id 999 matches no piece and adds no beam, and the next card closes the
    // list before c.
    eng::Task<> t = tocar("resu", 0, -1, {-1, -1},
                          {evento::surgir(a), evento::cura(a, 2), evento::surgir(b), evento::surgir(999),
                           evento::carta(1, "grito", -1, {-1, -1}), evento::surgir(c)});
    passo(DT);
    EXPECT_EQ(quantos("Feixe"), 1);
    // The beams are staggered: the first shows after one step and the second must have started by
    // 0.125 s.
    passo(0.12);
    EXPECT_EQ(quantos("Feixe"), 2);
    passo(0.3);
    EXPECT_EQ(quantos("Feixe"), 2) << "the piece after the next card is not this card's";
    std::vector<Vec3> lugares;
    for (size_t i = 0; i < efeitos().child_count(); ++i)
        if (auto* n = dynamic_cast<eng::Node3D*>(efeitos().child(i)); n && n->name() == "Feixe")
            lugares.push_back(n->position());
    // Children keep the order in which they were added, so the first place belongs to a, in cell
    // {1, 8}, and the second to b, in cell {3, 9}.
    ASSERT_EQ(lugares.size(), 2u);
    EXPECT_NEAR(lugares[0].x, -1.0f, 1e-4f);
    EXPECT_NEAR(lugares[0].z, 3.0f, 1e-4f);
    EXPECT_NEAR(lugares[1].x, 1.0f, 1e-4f);
    EXPECT_NEAR(lugares[1].z, 4.0f, 1e-4f);

    // No place at all: the player's tower point.
    passo(2);
    eng::Task<> u = tocar("conv", 1);
    passo(DT);
    auto* f = efeitos().find<eng::Node3D>("Feixe", false);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->position().z, -5.0f, 1e-4f);
}

TEST_F(CartasTest, DrenoSemCuraVoaParaATorreDoJogador) {
    Peca3D* alvo = peca(7, 'G', 1, {2, 3});
    ASSERT_TRUE(alvo);
    // The healed piece stands at x = 2, z = 4, away from the tower point at x = 0, z = 5, so the
    // two destinations cannot be confused within the 0.05 tolerance.
    Peca3D* curada = peca(8, 'S', 0, {4, 9});
    ASSERT_TRUE(curada);
    for (bool com_cura : {false, true}) {
        SCOPED_TRACE(com_cura);
        std::vector<EventoDuelo> seguintes;
        if (com_cura)
            seguintes = {evento::dano(7, 2, 0, 3), evento::cura(8, 2)};
        else
            seguintes = {evento::dano(7, 2, 0, 3), evento::carta(1, "extra", -1, {-1, -1}), evento::cura(8, 2)};
        eng::Task<> t = tocar("dreno", 0, 7, {-1, -1}, seguintes);
        // Stops one step before the 0.6 s flight ends: the orb still exists and is practically at
        // its destination. In the case without healing, the card event comes before the cure,
        // which therefore belongs to that later card.
        passo(0.6 - DT);
        auto* orbe = efeitos().find<eng::Node3D>("Orbe", false);
        ASSERT_TRUE(orbe);
        const Vec3 destino = com_cura ? curada->global_position() : Vec3{0, 0, 5};
        EXPECT_NEAR(orbe->position().x, destino.x, 0.05f);
        EXPECT_NEAR(orbe->position().z, destino.z, 0.05f);
        passo(2);
    }
}

}  // namespace
