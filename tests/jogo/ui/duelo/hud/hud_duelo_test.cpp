// The frame of the HUD: layout, signals, the tower and turn pills, the hand
// and its generations, the buttons and the message pill.
#include <gtest/gtest.h>

#include "jogo/ui/tema/encaixe_toque.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/ui/duelo/hud/hud_fixture.hpp"

namespace {

using eng::Control;
using eng::Label;

// Exercises the HUD through its public calls and signals, then checks the resulting nodes by name
// after stepping frames. Hands need the most care: they are measured some frames after
// mostrar_mao(), dealt with an animation, and replaced or hidden while earlier work may still be
// pending. Texts are compared as their keys, such as "partida.vez_ia". The tests at the end put
// the HUD in each listed phase and check its fit over a range of screen sizes.
class HudDueloFrame : public HudTest {};

TEST_F(HudDueloFrame, EntraNoGrupoVoltarSobreAArena) {
    HudDuelo& hud = abrir();
    EXPECT_TRUE(hud.is_in_group("voltar"));
    EXPECT_EQ(hud.layer(), HudDuelo::CAMADA);
    EXPECT_EQ(achar("Historico"), nullptr) << "no history button for a plain account";
    EXPECT_EQ(achar("Log"), nullptr);
    // A touch on the empty middle reaches the board below.
    EXPECT_EQ(ui_.hit_test({360, 700}), nullptr);
}

// The history button is decided when the HUD is built. A later change of account leaves the open
// HUD as it is and shows in the next one.
TEST_F(HudDueloFrame, ContaDaEquipeTemHistoricoSoNoHudSeguinte) {
    auto* rede = tree_.root().add<Rede>();
    HudDuelo& hud = abrir();
    EXPECT_EQ(achar("Historico"), nullptr);
    rede->equipe = true;  // signs in as a team account mid-match
    quadro();
    EXPECT_EQ(achar("Historico"), nullptr);
    // The old HUD has to be gone before the next opens, or a search by name could find its nodes
    // instead.
    hud.queue_free();
    quadro();
    abrir();
    EXPECT_NE(achar("Historico"), nullptr);
    EXPECT_NE(achar("Log"), nullptr);
}

TEST_F(HudDueloFrame, VidaDasTorresSoPulsaQuandoMuda) {
    HudDuelo& hud = abrir();
    auto* azul = achar("TorreAzul");
    auto* vida_vermelha = achar("TorreVermelha")->find<Label>("Label");
    // Blue already stands at 8, so only red changes. A life below zero is shown as 0.
    hud.vida_torres(8, -3);
    EXPECT_EQ(vida_vermelha->text(), "0");
    quadro();
    EXPECT_FLOAT_EQ(azul->scale().x, 1.0f) << "an unchanged life does not pop";
    EXPECT_GT(achar("TorreVermelha")->scale().x, 1.0f);
    hud.vida_torres(5, 0);
    quadro();
    EXPECT_GT(azul->scale().x, 1.0f);
}

TEST_F(HudDueloFrame, VezDuranteOPensarSoGuardaOTexto) {
    HudDuelo& hud = abrir();
    auto* texto = achar("Vez")->find<Label>("Label");
    hud.pensando(true);
    quadro();
    EXPECT_EQ(texto->text(), "partida.ia_pensando");
    EXPECT_EQ(achar("Vez")->theme_type_variation(), "PilulaVermelha");
    // A turn announced while the computer thinks is kept and not shown; pensando(false) brings it
    // out below.
    hud.vez("partida.vez_ia", 1);
    EXPECT_EQ(texto->text(), "partida.ia_pensando");
    // A second thinking text swaps text, icon and pill without restarting the rocking.
    passar(0.2);
    const float giro = achar("Vez")->find<eng::ImageRect>("Icone")->rotation();
    EXPECT_NE(giro, 0.0f);
    hud.pensando(true, "partida.nick_jogando", "user", 0);
    EXPECT_EQ(texto->text(), "partida.nick_jogando");
    EXPECT_EQ(achar("Vez")->theme_type_variation(), "PilulaAzul");
    // No frame runs between the two readings, so the angle must match exactly; a restarted
    // animation would have put it back.
    EXPECT_EQ(achar("Vez")->find<eng::ImageRect>("Icone")->rotation(), giro);
    hud.pensando(false);
    EXPECT_EQ(texto->text(), "partida.vez_ia");
    EXPECT_EQ(achar("Vez")->theme_type_variation(), "Pilula");
    EXPECT_FALSE(achar("Pontos")->child(0) && static_cast<Control*>(achar("Pontos")->child(0))->is_visible());
}

// The turn text kept through the thinking comes back whole, also when it is
// too long to live inside the string itself.
TEST_F(HudDueloFrame, VezLongaVoltaInteiraDepoisDoPensar) {
    HudDuelo& hud = abrir();
    auto* texto = achar("Vez")->find<Label>("Label");
    const std::string longo = "Vez de Bartolomeu de Gusmão Albuquerque";
    hud.vez(longo, 1);
    hud.pensando(true);
    hud.pensando(false);
    EXPECT_EQ(texto->text(), longo);
}

// One hand to lay out: its width, the number of cards, the distance between the left edges of
// neighbours, and the left edge of the first card.
struct CasoMao {
    float largura;
    int n;
    float passo, x0;
};

class HudDueloMao : public HudTest, public ::testing::WithParamInterface<CasoMao> {};

TEST_P(HudDueloMao, CartasPorPosicao) {
    const CasoMao c = GetParam();
    // The hand is 24 units narrower than the screen, so the viewport is widened by that much to
    // give it the width of the case.
    ui_.set_viewport({c.largura + 24, 1280});
    HudDuelo& hud = abrir();
    int medidas = 0;
    hud.mao_medida.connect([&] { ++medidas; });
    hud.mostrar_mao(mao(c.n));
    // The hand is measured over several frames, not inside mostrar_mao(). By the third one the
    // signal must have come, and just once.
    quadro();
    quadro();
    quadro();
    ASSERT_EQ(medidas, 1);
    ASSERT_EQ(hud.cartas_mao().size(), size_t(c.n));
    passar(1.2);  // every deal has landed
    for (int i = 0; i < c.n; ++i) {
        const CartaUI* carta = hud.cartas_mao()[size_t(i)].get();
        // Layout keeps whole units.
        EXPECT_NEAR(carta->position().x, c.x0 + c.passo * float(i), 0.5f) << i;
        EXPECT_NEAR(carta->position().y, 4, 0.5f);
        EXPECT_TRUE(carta->ativa());
    }
}

// The numbers follow from a card 206 wide. Five in 720 overlap: (720 - 206) / 4 = 128.5 apart,
// from 0. Three in 1200 fit with gaps of 12: 3 * 206 + 2 * 12 = 642, so they start at (1200 - 642)
// / 2 = 279. One alone starts at (720 - 206) / 2 = 257.
INSTANTIATE_TEST_SUITE_P(Larguras, HudDueloMao,
                         ::testing::Values(CasoMao{720, 5, 128.5f, 0}, CasoMao{1200, 3, 218, 279},
                                           CasoMao{720, 1, 0, 257}));

// An empty hand must still emit mao_medida, or code waiting for that signal would never go on.
TEST_F(HudDueloFrame, MaoVaziaAindaMede) {
    HudDuelo& hud = abrir();
    // A leftover from a taller hand, set so the test can see it return to 0.
    hud.mao_extra = 40;
    int medidas = 0;
    hud.mao_medida.connect([&] { ++medidas; });
    hud.mostrar_mao({});
    passar(0.1);
    EXPECT_EQ(medidas, 1);
    EXPECT_EQ(hud.mao_extra, 0);
    EXPECT_TRUE(achar("Mao")->is_visible());
}

TEST_F(HudDueloFrame, MaoAltaDaAlturaATodas) {
    HudDuelo& hud = abrir();
    auto cartas = mao(3);
    cartas[1].desc =
        std::string(400, 'x') + " muito texto para caber na carta de tamanho normal " + std::string(200, 'y');
    // Plain words, which can wrap, make sure the text needs more lines than a card of normal
    // height holds.
    for (int i = 0; i < 12; ++i) cartas[1].desc += " palavra comprida demais";
    hud.mostrar_mao(cartas);
    passar(0.1);
    EXPECT_GT(hud.mao_extra, 0);
    // Only the middle card has the long text, yet all share the extra height, so the row stays
    // even.
    for (auto& c : hud.cartas_mao()) EXPECT_FLOAT_EQ(c->size().y, HudDuelo::ALTURA_CARTA + hud.mao_extra);
    // The 8 units on top leave room around the cards, which sit 4 below the top of the hand.
    EXPECT_FLOAT_EQ(achar("Mao")->custom_minimum_size().y, HudDuelo::ALTURA_CARTA + hud.mao_extra + 8);
}

// The second hand replaces the first before it was measured. The pending work of the first must
// end without a signal and without leaving its two cards among the children.
TEST_F(HudDueloFrame, DuasMaosNoMesmoQuadroDistribuemSoASegunda) {
    HudDuelo& hud = abrir();
    int medidas = 0;
    hud.mao_medida.connect([&] { ++medidas; });
    hud.mostrar_mao(mao(2));
    hud.mostrar_mao(mao(4));
    passar(0.1);
    EXPECT_EQ(medidas, 1);
    EXPECT_EQ(hud.cartas_mao().size(), 4u);
    EXPECT_EQ(achar("Mao")->child_count(), 4u);
}

TEST_F(HudDueloFrame, EsconderAnimadoNaoApagaAMaoNova) {
    HudDuelo& hud = abrir();
    hud.mostrar_mao(mao(2));
    passar(0.1);
    hud.esconder_mao();
    // The new hand arrives while the old one is still being hidden. When that hiding ends, it must
    // neither hide the row nor remove the three new cards.
    hud.mostrar_mao(mao(3));
    passar(0.5);
    EXPECT_TRUE(achar("Mao")->is_visible());
    EXPECT_EQ(achar("Mao")->child_count(), 3u);
}

TEST_F(HudDueloFrame, CartaTocadaSaiDepoisDaEspera) {
    HudDuelo& hud = abrir();
    std::vector<std::string> escolhas;
    hud.carta_escolhida.connect([&](const std::string& id) { escolhas.push_back(id); });
    hud.mostrar_mao(mao(3));
    passar(0.1);
    tocar(*hud.cartas_mao()[1].get());
    EXPECT_TRUE(escolhas.empty()) << "a card is not ready before its deal ends";
    // This brings the hand to 0.9 s, past the deal, so the same tap now counts.
    passar(0.8);
    tocar(*hud.cartas_mao()[1].get());
    passar(0.4);
    EXPECT_TRUE(escolhas.empty());
    // The signal comes between 0.4 and 0.5 s after the tap, and the hand is hidden by then.
    passar(0.1);
    EXPECT_EQ(escolhas, std::vector<std::string>{"c1"});
    EXPECT_FALSE(achar("Mao")->is_visible());
}

TEST_F(HudDueloFrame, MaoEscondidaNaEsperaNaoEscolhe) {
    HudDuelo& hud = abrir();
    int escolhas = 0;
    hud.carta_escolhida.connect([&](const std::string&) { ++escolhas; });
    hud.mostrar_mao(mao(2));
    passar(0.9);
    tocar(*hud.cartas_mao()[0].get());
    passar(0.2);
    // Hidden 0.2 s into the wait that follows a tap, without animation. The choice is dropped for
    // good: half a second more would have been enough for it to arrive.
    hud.esconder_mao(false);
    passar(0.5);
    EXPECT_EQ(escolhas, 0);
}

TEST_F(HudDueloFrame, FilaDeBotoesSegueOPassarEOPoder) {
    HudDuelo& hud = abrir();
    auto* fila = achar("Botoes");
    auto* passar_b = achar<eng::Button>("Passar");
    hud.botao_construir(1, "partida.erguer_barreira", "brick-wall");
    hud.pode_passar(false);
    EXPECT_FALSE(fila->is_visible()) << "pode_passar(false) hides the row even with the power shown";
    // The latest call decides the row: mode 2 shows it again after pode_passar(false) hid it, now
    // with the text for going back to the move.
    hud.botao_construir(2);
    EXPECT_TRUE(fila->is_visible());
    EXPECT_EQ(achar<eng::Button>("Poder")->text(), "partida.voltar_mover");
    EXPECT_FLOAT_EQ(passar_b->custom_minimum_size().x, 290);
    hud.pode_passar(true, "partida.nao_atacar", "hand");
    EXPECT_EQ(passar_b->text(), "partida.nao_atacar");
    EXPECT_FALSE(passar_b->disabled());
    hud.botao_construir(0);
    // Mode 0 takes the power button away, and the pass button widens from 290 to 340 while the row
    // stays.
    EXPECT_FLOAT_EQ(passar_b->custom_minimum_size().x, 340);
    EXPECT_TRUE(fila->is_visible());
}

TEST_F(HudDueloFrame, MensagemLongaQuebraEm560) {
    HudDuelo& hud = abrir();
    auto* pilula = achar("Mensagem");
    auto* rotulo = pilula->find<Label>("Label");
    // 34 letters is the longest text kept on one line; from 35 on the label wraps at a fixed
    // width.
    hud.mensagem(std::string(34, 'a'));
    EXPECT_FALSE(rotulo->wrap());
    EXPECT_TRUE(pilula->is_visible());
    hud.mensagem("á" + std::string(34, 'a'));  // 35 letters, 36 bytes
    EXPECT_TRUE(rotulo->wrap());
    EXPECT_FLOAT_EQ(rotulo->custom_minimum_size().x, 560);
    hud.mensagem("");
    EXPECT_FALSE(pilula->is_visible());
}

// The settings pile up through the test, which shows their order: pede_desistir wins over
// sair_tutorial, and that wins over the voltar_menu signal. The menu count staying at 1 proves the
// later presses did not emit it too.
TEST_F(HudDueloFrame, BotaoCasaEscolheOCaminho) {
    HudDuelo& hud = abrir();
    int menu = 0, tutorial = 0;
    hud.voltar_menu.connect([&] { ++menu; });
    auto* casa = achar<eng::Button>("Casa");
    casa->press();
    EXPECT_EQ(menu, 1);
    hud.sair_tutorial = [&] { ++tutorial; };
    casa->press();
    EXPECT_EQ(tutorial, 1);
    hud.pede_desistir = true;
    casa->press();
    quadro();
    EXPECT_NE(achar("Desistir"), nullptr);
    EXPECT_EQ(menu, 1);
}

}  // namespace

namespace {

TEST_F(HudDueloFrame, CabeEmCadaTela) {
    // Buttons, message, piece panel and log line are all filled together, so they compete for room
    // on the smallest screens.
    HudDuelo& hud = abrir(true);
    hud.pode_passar(true);
    hud.botao_construir(1);
    hud.mensagem("Uma mensagem comprida que precisa quebrar em duas linhas na pílula");
    hud.info_peca({.titulo = "Seu Construtor",
                   .cor = Estilo::COR_TIME[0],
                   .classe = 'O',
                   .hp = 3,
                   .mx = 4,
                   .sh = 1,
                   .ab = 1,
                   .estado = "",
                   .dica = "Toque no martelo para erguer uma torre.",
                   .descricao = "x"});
    hud.registrar({.texto = "Arqueiro atacou (-2)", .time = 1, .tipo = "ataque", .quem = "IA", .rodada = 2});
    passar(0.5);
    auto falhas = comum::conferir_telas_toque(ui_, hud);
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
}

// Each phase of a match, its sheets and confirmations, at every size: all fits,
// and every touch button is hit over 48 dp.
TEST_F(HudDueloFrame, CabeEmCadaFase) {
    // Each entry brings a freshly opened HUD into one phase. The lambdas that deal a hand capture
    // the fixture, because mao() belongs to it.
    const struct {
        const char* nome;
        std::function<void(HudDuelo&)> montar;
    } fases[] = {
        {"cartas", [&](HudDuelo& h) { h.mostrar_mao(mao(4)); h.mensagem("partida.escolha_carta"); }},
        {"ação", [](HudDuelo& h) { h.pode_passar(true); h.botao_construir(1); }},
        {"vez da IA", [](HudDuelo& h) { h.pensando(true); }},
        {"tutorial",
         [&](HudDuelo& h) {
             h.mostrar_mao(mao(2));
             h.guia("Toque na carta de andar para mover uma peça.", "hand", true);
         }},
        {"ajuda", [](HudDuelo& h) { h.coach("Toque numa peça sua para ver o que ela faz."); }},
        {"histórico", [](HudDuelo& h) { h.abrir_historico(); }},
        {"desistir",
         [](HudDuelo& h) {
             // Must be set before the button's signal, which otherwise would leave for the menu
             // instead of opening the confirmation.
             h.pede_desistir = true;
             h.find<eng::Button>("Casa")->pressed.emit();
         }},
        {"pular o tutorial", [](HudDuelo& h) { h.confirmar_pular_tutorial(100, [] {}); }},
    };
    // Set before the loop because each HUD looks at the account only while it is being built.
    tree_.root().add<Rede>()->equipe = true;  // the history button and sheet too
    for (const auto& f : fases) {
        SCOPED_TRACE(f.nome);
        HudDuelo& hud = abrir();
        hud.registrar({.texto = "Arqueiro atacou (-2)", .time = 1, .tipo = "ataque", .quem = "IA", .rodada = 2});
        f.montar(hud);
        // Lets deals and opening animations settle, so the check measures resting positions and
        // not cards in flight.
        passar(1.5);
        // The glow around a card may run past the screen's edge.
        const auto falhas = comum::conferir_telas_toque(ui_, hud, comum::TAMANHOS_TELA, [](const Control& c) {
            // Both conditions matter: the name alone would also excuse a glow that belongs to
            // something other than a card.
            return c.name() == "Brilho" && dynamic_cast<const CartaUI*>(c.parent_control());
        });
        EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
        // Removes this phase's HUD before the next opens, so no sheet or confirmation carries
        // over.
        hud.queue_free();
        quadro();
    }
}

}  // namespace
