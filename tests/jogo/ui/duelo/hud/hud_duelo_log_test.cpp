// The action log with its switch and history sheet, the banners, the
// toasts and the coach panel.
#include <gtest/gtest.h>

#include "base/config.hpp"
#include "engine/ui/rich_text.hpp"
#include "jogo/ui/duelo/hud/hud_fixture.hpp"

namespace hud {
// Declared by hand, so a change to the parameters of the definition must be repeated here or the
// test no longer links.
std::string realcar_log(std::string_view texto, std::string_view caiu);
}

namespace {

using eng::Control;

// Builds numbered log entries and reads the log's texts back without their colour markup.
class HudDueloLog : public HudTest {
protected:
    static EntradaHistorico entrada(int n) {
        // Three entries share a half-turn: 0 to 2 are in 1, 3 to 5 in 2, and 60 is in 21. The
        // author alternates with each entry and the turn's owner with each half-turn.
        const int rodada = 1 + n / 3;
        return {.texto = "linha " + std::to_string(n),
                .time = n % 2,
                .tipo = "mover",
                .quem = n % 2 ? "IA" : "Você",
                .rodada = rodada,
                .dono_turno = (rodada + 1) % 2,
                .quem_turno = "Alguém"};
    }
    // Must run before abrir in tests that need the HUD to open with these options.
    void gravar_opcoes(std::string_view texto) { armazem_.gravar(HudDuelo::OPCOES, texto); }
    std::vector<std::string> textos(const Control& c) {
        std::vector<std::string> r;
        // Collects in tree order, so at(0) is the first text under the control, and it throws when
        // there is none.
        std::function<void(const eng::Node&)> ver = [&](const eng::Node& n) {
            if (auto* t = dynamic_cast<const eng::RichText*>(&n)) r.push_back(t->plain_text());
            for (size_t i = 0; i < n.child_count(); ++i) ver(*n.child(i));
        };
        ver(c);
        return r;
    }
};

TEST_F(HudDueloLog, RealceDosNumeros) {
    struct Caso {
        std::string_view de, para;
    };
    // A sign is coloured only when it touches both the bracket and the digit. Square brackets in
    // the text become round ones so they cannot act as markup. The word passed as the second
    // argument is coloured only when it stands alone.
    const Caso casos[] = {
        {"Golpe (-2) e cura (+3)", "Golpe [color=#ff7b7b](-2)[/color] e cura [color=#7dff9b](+3)[/color]"},
        {"Sem cor ( -2) nem (+ 3)", "Sem cor ( -2) nem (+ 3)"},
        {"Marca [b]forte[/b]", "Marca (b)forte(/b)"},
        {"A torre caiu", "A torre [color=#ffd23f]caiu[/color]"},
        {"Ninguémcaiu", "Ninguémcaiu"},
    };
    for (const Caso& c : casos) EXPECT_EQ(hud::realcar_log(c.de, "caiu"), c.para) << c.de;
}

TEST_F(HudDueloLog, HistoricoGuardaOsUltimos60DoMaisNovo) {
    // Marks a team account, without which the history sheet does not open.
    gravar_opcoes("[online]\nequipe=true\nsessao=\"x\"\n");
    HudDuelo& hud = abrir();
    // One more than the log holds: entry 0 falls out and entry 1 becomes the oldest.
    for (int i = 0; i < 61; ++i) hud.registrar(entrada(i));
    ASSERT_EQ(hud.historico().size(), 60u);
    EXPECT_EQ(hud.historico().front().texto, "linha 1");
    hud.abrir_historico();
    passar(0.3);
    auto* lista = achar("FolhaHistorico")->find<Control>("Lista");
    ASSERT_NE(lista, nullptr);
    // Newest first, a separator above the newest entry of each half-turn.
    std::vector<std::string> ordem;
    for (size_t i = 0; i < lista->child_count(); ++i) ordem.push_back(lista->child(i)->name());
    ASSERT_FALSE(ordem.empty());
    EXPECT_EQ(ordem[0], "Turno");
    // Child 0 is the separator, so the newest entry is child 1; 60 is even, which makes its author
    // "Você".
    EXPECT_EQ(textos(*static_cast<Control*>(lista->child(1))).at(0), "Você  linha 60");
    const size_t turnos = size_t(std::count(ordem.begin(), ordem.end(), "Turno"));
    EXPECT_EQ(turnos, 21u);  // half-turns 1..21 (entry 0 was dropped, 1 and 2 share half-turn 1)
    EXPECT_EQ(ordem.size(), 60u + turnos);
    EXPECT_TRUE(hud.tratar_voltar());
    passar(0.2);
    EXPECT_EQ(achar("FolhaHistorico"), nullptr);
}

TEST_F(HudDueloLog, TickerDesligadoGuardaELigarMostraOsDois) {
    // Opened as a team account, with no options saved.
    HudDuelo& hud = abrir(true);
    auto* pilula = achar("Log");
    ASSERT_NE(pilula, nullptr);
    for (int i = 0; i < 3; ++i) hud.registrar(entrada(i));
    EXPECT_FALSE(pilula->is_visible()) << "a team account with no options file starts with the log off";
    hud.abrir_historico();
    passar(0.3);
    // One press turns the log on, shows the pill and saves the choice.
    achar<eng::Button>("Resumo")->press();
    EXPECT_TRUE(HudDuelo::log_ligado());
    EXPECT_TRUE(pilula->is_visible());
    auto* ticker = pilula->find<Control>("Ticker");
    // The entries arrived while the log was off, yet the last two of the three appear: recording
    // does not depend on the switch.
    ASSERT_EQ(ticker->child_count(), 2u);
    EXPECT_EQ(textos(*static_cast<Control*>(ticker->child(0))).at(0), "Você  linha 2");
    // The older of the two lines is dimmed.
    EXPECT_FLOAT_EQ(static_cast<Control*>(ticker->child(1))->modulate().a, 0.55f);
    // The switch was saved with whatever else the file held.
    base::Config cfg;
    ASSERT_EQ(cfg.carregar(armazem_, HudDuelo::OPCOES), base::Carga::Ok);
    // The default is false, so a missing key fails the test as much as a wrong value.
    EXPECT_TRUE(cfg.booleano("hud", "log", false));
    hud.registrar(entrada(3));
    // A new entry pushes the older line out at once, with no frame in between.
    EXPECT_EQ(ticker->child_count(), 2u);
}

TEST_F(HudDueloLog, ContaComumNuncaVeOLog) {
    // The saved option alone is not enough: the account decides first.
    gravar_opcoes("[hud]\nlog=true\n");
    HudDuelo& hud = abrir();
    EXPECT_FALSE(HudDuelo::log_ligado());
    hud.registrar(entrada(0));
    EXPECT_EQ(hud.historico().size(), 1u) << "the log is still recorded";
    hud.abrir_historico();
    EXPECT_EQ(achar("FolhaHistorico"), nullptr);
}

TEST_F(HudDueloLog, DoisAvisosSeguidos) {
    HudDuelo& hud = abrir();
    hud.aviso("primeiro", "refresh-cw");
    quadro();
    hud.aviso("segundo");
    quadro();
    // Counts by name instead of just finding one, since a leftover first toast would go unnoticed
    // by a lookup.
    size_t toasts = 0;
    for (size_t i = 0; i < achar("Banners")->child_count(); ++i)
        toasts += achar("Banners")->child(i)->name() == "Toast";
    EXPECT_EQ(toasts, 1u);
    passar(3.5);
    EXPECT_EQ(achar("Toast"), nullptr);
}

// With the hand away a toast stands where it would above a hand, whether
// the button row shows (the action phase) or not (the opponent's turn).
TEST_F(HudDueloLog, AvisoNaAlturaDaMaoSemAMao) {
    HudDuelo& hud = abrir();
    const auto topo_do_aviso = [&] {
        hud.aviso("Cartas repostas", "refresh-cw");
        passar(0.4);
        auto* t = achar("Toast");
        // The -1 marks a missing toast. Two missing ones would be equal, so the last check of the
        // test demands a positive position.
        return t ? t->global_rect().y : -1.0f;
    };
    hud.pode_passar(true);
    passar(0.1);
    ASSERT_TRUE(achar("Botoes")->is_visible_in_tree());
    const float com_botoes = topo_do_aviso();
    // The opponent's turn hides the button row, which must not shift the toast.
    hud.pensando(true);
    passar(0.1);
    ASSERT_FALSE(achar("Botoes")->is_visible_in_tree());
    EXPECT_NEAR(topo_do_aviso(), com_botoes, 0.5f);
    EXPECT_GT(com_botoes, 0);
}

TEST_F(HudDueloLog, FaixaTraduzAntesDeMaiusculas) {
    HudDuelo& hud = abrir();
    hud.banner("partida.vez_sua", "azul", "swords");
    quadro();
    auto* faixa = achar("Banner");
    ASSERT_NE(faixa, nullptr);
    // The key is translated first and then put in capitals; a capitalised key would match nothing
    // in the catalogue.
    EXPECT_EQ(faixa->find<eng::Label>("Label")->text(), "SUA VEZ");
    passar(1.6);
    EXPECT_EQ(achar("Banner"), nullptr);
}

TEST_F(HudDueloLog, CoachComOMesmoTextoNaoReentra) {
    HudDuelo& hud = abrir();
    int pulos = 0;
    hud.pular_tutorial.connect([&] { ++pulos; });
    hud.coach("Mova uma peça.", "partida.fechar");
    passar(0.5);
    auto* painel = achar("Coach");
    ASSERT_TRUE(painel->is_visible());
    // Repeating the text must not restart the entrance. Two frames later a restarted one would
    // show as a scale other than 1.
    hud.coach("Mova uma peça.", "partida.fechar");
    quadro();
    quadro();
    EXPECT_FLOAT_EQ(painel->scale().x, 1.0f);
    painel->find<eng::Button>("Botao")->press();
    EXPECT_EQ(pulos, 1);
    // An empty text closes the panel at once, with no frame needed.
    hud.coach("");
    EXPECT_FALSE(painel->is_visible());
}

}  // namespace
