// The online clock in the turn pill, the skip-tutorial confirmation and the
// tutorial's aids: guided cards, the guide panel and the learned toast.
#include <algorithm>

#include "game/scripts/som.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "jogo/ui/duelo/hud/hud_fixture.hpp"

namespace {

using eng::Control;
using eng::Label;

// Drives the HUD's clock, guided cards, guide panel and skip confirmation by public calls, steps
// frames by hand, and reads back what the named nodes show and which sounds were played. A clock
// record goes in through relogio() together with the number of the local side, and the helpers
// here build such a record and read the "Relogio" node. Time moves only when a test steps it, so
// checks come after a frame or after a stretch chosen around the moment under test.
class HudDueloOnline : public HudTest {
protected:
    std::string relogio() const { return achar("Relogio")->find<Label>("Label")->text(); }
    eng::Color cor_relogio() const { return achar("Relogio")->find<Label>("Label")->theme_color("font_color"); }
    // Counts since the last clear_played(), by a part of the sound's name, so a test that played
    // other sounds first has to clear the list.
    int tiques() const {
        return int(std::count_if(audio_.played().begin(), audio_.played().end(),
                                 [](const auto& r) { return r.sound.find("selecionar") != std::string::npos; }));
    }
    // Reserves are listed by side. Side 0 gets the argument and side 1 a fixed 50, so a record
    // with vez 0 runs on the reserve passed in.
    static base::Json registro(int vez, double resta, double reserva, bool corre = true) {
        return base::Json{{"vez", vez}, {"resta", resta}, {"reserva", {reserva, 50}}, {"corre", corre}};
    }
};

TEST_F(HudDueloOnline, RelogioPassaParaAReserva) {
    HudDuelo& hud = abrir();
    EXPECT_FALSE(achar("Relogio")->is_visible());
    hud.relogio(registro(0, 3, 100), 0);
    quadro();
    EXPECT_TRUE(achar("Relogio")->is_visible());
    EXPECT_EQ(relogio(), "0:03");
    EXPECT_EQ(cor_relogio(), eng::colors::white);
    // The 3 s of the turn run out first, then the reserve. Seconds round up: about 99.9 left still
    // reads 1:40, and one second later 98.9 reads 1:39.
    passar(3.1);
    EXPECT_EQ(relogio(), "1:40");
    EXPECT_EQ(cor_relogio(), eng::Color::hex("#ffb347"));
    passar(1.0);
    EXPECT_EQ(relogio(), "1:39");
    EXPECT_EQ(tiques(), 0) << "no ticks with 100 s left";
}

TEST_F(HudDueloOnline, UrgenteTicaSoNoRelogioDoJogador) {
    Som::tocar("clique");  // the sound node comes in at the end of the first frame
    quadro();
    for (int local : {0, 1}) {
        HudDuelo& hud = abrir();
        // Drops the ticks of the round before, so each round counts from zero.
        audio_.clear_played();
        hud.relogio(registro(0, 3, 5), local);
        quadro();
        EXPECT_EQ(cor_relogio(), eng::Color::hex("#ff5a5a"));
        // Nine seconds outlast the 3 of the turn and the 5 of the reserve, so the whole countdown
        // falls inside.
        passar(9.0);
        EXPECT_EQ(tiques(), local == 0 ? 5 : 0) << "5, 4, 3, 2 and 1 on the local side's own clock";
        hud.queue_free();
        quadro();
    }
}

TEST_F(HudDueloOnline, RelogioParadoOuInvalido) {
    HudDuelo& hud = abrir();
    // With corre false, six seconds pass over a turn of four and the text stays, on a dimmed pill.
    hud.relogio(registro(0, 4, 100, false), 0);
    passar(6.0);
    EXPECT_EQ(relogio(), "0:04");
    EXPECT_FLOAT_EQ(achar("Relogio")->modulate().a, 0.6f);
    EXPECT_EQ(tiques(), 0);
    hud.relogio(base::Json{{"vez", -1}, {"resta", 3}, {"reserva", {1, 2}}, {"corre", true}}, 0);
    quadro();
    EXPECT_FALSE(achar("Relogio")->is_visible());
    // A reserve list without an entry for both sides hides the clock, as a side of -1 does.
    hud.relogio(base::Json{{"vez", 0}, {"resta", 3}, {"reserva", {1}}, {"corre", true}}, 0);
    quadro();
    EXPECT_FALSE(achar("Relogio")->is_visible());
}

// Server values past any real clock are held to a day.
TEST_F(HudDueloOnline, RelogioComValoresAbsurdos) {
    HudDuelo& hud = abrir();
    struct Caso {
        double resta, reserva;
        const char* texto;
    };
    // A day is 86400 s, or 1440 minutes, and the text has no hours. A negative turn counts as
    // spent, so the reserve of 100 shows as 1:40.
    const Caso casos[] = {
        {1e300, 100, "1440:00"},
        {0, 1e300, "1440:00"},
        {-1e300, 100, "1:40"},
        {0, -1e300, "0:00"},
        {3e9, 0, "1440:00"},
    };
    for (const Caso& c : casos) {
        hud.relogio(registro(0, c.resta, c.reserva, false), 0);
        quadro();
        EXPECT_EQ(relogio(), c.texto) << c.resta << " " << c.reserva;
    }
    // A side past an int is no side, not side 0.
    hud.relogio(base::Json{{"vez", 4294967296LL}, {"resta", 3}, {"reserva", {1, 2}}, {"corre", true}}, 0);
    // 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0, a valid side, and the clock
    // would stay up.
    quadro();
    EXPECT_FALSE(achar("Relogio")->is_visible());
}

TEST_F(HudDueloOnline, CartasGuiadas) {
    HudDuelo& hud = abrir();
    hud.cartas_guiadas = {"c1"};
    hud.mostrar_mao(mao(3));
    passar(1.5);
    for (auto& ref : hud.cartas_mao()) {
        const CartaUI* c = ref.get();
        const bool livre = c->id == "c1";
        EXPECT_EQ(c->mouse_filter() == eng::MouseFilter::Ignore, !livre) << c->id;
        EXPECT_NEAR(c->modulate().r, livre ? 1.0f : 0.42f, 1e-3f) << c->id;
    }
    // The allowed card pulses.
    float maior = 1;
    // The scale swings, so the largest of many frames is kept; a single sample could fall on a low
    // point.
    for (int i = 0; i < 90; ++i) {
        quadro();
        maior = std::max(maior, hud.cartas_mao()[1]->scale().x);
    }
    EXPECT_GT(maior, 1.03f);

    hud.cartas_guiadas.clear();
    hud.mostrar_mao(mao(3));
    passar(1.5);
    for (auto& ref : hud.cartas_mao()) {
        EXPECT_NE(ref->mouse_filter(), eng::MouseFilter::Ignore);
        EXPECT_FLOAT_EQ(ref->modulate().r, 1.0f);
    }
}

TEST_F(HudDueloOnline, PainelDoGuiaEAprendeu) {
    HudDuelo& hud = abrir();
    int pulou = 0;
    hud.pular_tutorial.connect([&] { ++pulou; });
    hud.guia_chamar();  // before the first guia: nothing
    EXPECT_EQ(achar("Guia"), nullptr);
    hud.guia("Toque no arqueiro", "hand", true);
    passar(0.4);
    ASSERT_NE(achar("Guia"), nullptr);
    EXPECT_TRUE(achar("Guia")->is_visible());
    tocar(*achar("Pular"));
    EXPECT_EQ(pulou, 1);
    hud.guia("");
    EXPECT_FALSE(achar("Guia")->is_visible());
    hud.guia_chamar();
    passar(0.1);
    EXPECT_FLOAT_EQ(achar("Guia")->scale().x, 1.0f) << "hidden: no bump";

    bool acabou = false;
    // The lambda must outlive its coroutine, because the captures live in the lambda object and
    // are read again after the co_await.
    auto espera = [&]() -> eng::Task<> {
        co_await hud.aprendeu("Você aprendeu a mover");
        acabou = true;
    };
    auto tarefa = espera();
    eng::spawn(std::move(tarefa));
    passar(2.6);
    EXPECT_FALSE(acabou);
    passar(0.4);
    EXPECT_TRUE(acabou) << "the call ends 2.8 s after the toast shows";
}

TEST_F(HudDueloOnline, PularTutorialSemPremio) {
    HudDuelo& hud = abrir();
    int pulou = 0;
    hud.confirmar_pular_tutorial(0, [&] { ++pulou; });
    quadro();
    ASSERT_NE(achar("PularTutorial"), nullptr);
    EXPECT_EQ(achar("PularTutorial")->find<Control>("Premio"), nullptr);
    EXPECT_TRUE(hud.tratar_voltar()) << "the back key keeps the tutorial";
    passar(0.1);
    EXPECT_EQ(pulou, 0);
    // Asked again after the back key closed the first one, so the single call counted below comes
    // from this second confirmation.
    hud.confirmar_pular_tutorial(40, [&] { ++pulou; });
    quadro();
    EXPECT_NE(achar("PularTutorial")->find<Control>("Premio"), nullptr);
    tocar(*botao_com(*achar("PularTutorial"), "partida.pular_tut_sim"));
    passar(0.1);
    EXPECT_EQ(pulou, 1);
}

}  // namespace
