// The end-of-match overlay: the result, its buttons, the ranked and cash
// panels with the count-up, the reason lines, the tutorial-complete modal
// and the back key's choices.
#include <algorithm>
#include <cmath>
#include <functional>

#include "jogo/ui/tema/encaixe_toque.hpp"
#include "engine/gfx/image.hpp"
#include "engine/ui/image_rect.hpp"
#include "jogo/ui/duelo/hud/hud_fixture.hpp"

namespace {

using eng::Control;
using eng::Label;

// Helpers that read the overlay as a player meets it, by label text and by sounds played, plus a
// builder for the gain record that fim_cash takes.
class HudDueloFim : public HudTest {
protected:
    // A label that is missing gives "<sem Total>" or the like instead of a null dereference, so a
    // failed comparison names the node that was not found.
    std::string texto(std::string_view nome) const {
        auto* l = achar<Label>(nome);
        return l ? l->text() : "<sem " + std::string(nome) + ">";
    }
    // Matches any sound whose name contains "moeda". The list of played sounds grows until
    // clear_played, so a test that opens several overlays must clear it before each one.
    int moedas_tocadas() const {
        return int(std::count_if(audio_.played().begin(), audio_.played().end(),
                                 [](const auto& r) { return r.sound.find("moeda") != std::string::npos; }));
    }
    // "cheio" is false here; a test that needs it true builds its own record.
    static base::Json ganho(int total, base::Json linhas = base::Json::array()) {
        return base::Json{{"total", total}, {"linhas", std::move(linhas)}, {"cheio", false}};
    }
};

TEST_F(HudDueloFim, FimEscondeOHudEOVeuTomaOsToques) {
    HudDuelo& hud = abrir();
    int de_novo = 0, menu = 0;
    hud.jogar_de_novo.connect([&] { ++de_novo; });
    hud.voltar_menu.connect([&] { ++menu; });
    EXPECT_FALSE(hud.tem_fim());
    hud.fim("partida.vitoria", "Em 14 turnos", true);
    passar(1.5);
    // tem_fim answers for the overlay itself: false before fim, true while it shows, false again
    // after limpar_fim.
    EXPECT_TRUE(hud.tem_fim());
    EXPECT_FALSE(achar("Coluna")->is_visible_in_tree()) << "the in-match interface hides";
    // The point is over none of the buttons tapped below, so any control found there means the tap
    // does not fall through to the match.
    EXPECT_NE(ui_.hit_test({360, 200}), nullptr) << "the veil takes every tap";
    tocar(*achar("JogarDeNovo"));
    tocar(*achar("Menu"));
    EXPECT_EQ(de_novo, 1);
    EXPECT_EQ(menu, 1);
    // The back key leaves for the menu while the overlay shows.
    EXPECT_TRUE(hud.tratar_voltar());
    // The count goes from 1 to 2 because the key emits the same voltar_menu signal as the Menu
    // button.
    EXPECT_EQ(menu, 2);
    hud.limpar_fim();
    // The tree is checked only after a frame has run, once the removal has had time to take
    // effect.
    quadro();
    EXPECT_FALSE(hud.tem_fim());
    EXPECT_TRUE(achar("Coluna")->is_visible_in_tree());
}

TEST_F(HudDueloFim, BotaoDeNovoVazioOuDesligado) {
    HudDuelo& hud = abrir();
    // The fourth argument is the text of the play-again button, and an empty one hides the button
    // from the start.
    hud.fim("partida.derrota", "", false, "");
    quadro();
    EXPECT_FALSE(achar("JogarDeNovo")->is_visible());
    // A key brings the hidden button back, and false leaves it visible but disabled.
    hud.fim_botao("partida.revanche", false);
    // The pointer is kept across the next fim_botao call, so the test also relies on the button
    // being changed in place and not rebuilt.
    auto* b = achar<eng::Button>("JogarDeNovo");
    EXPECT_TRUE(b->is_visible());
    EXPECT_TRUE(b->disabled());
    hud.fim_botao("");
    EXPECT_FALSE(b->is_visible());
    hud.fim_sub("Outro texto");
    EXPECT_EQ(texto("Sub"), "Outro texto");
    // Without an overlay the panel calls do nothing.
    hud.limpar_fim();
    quadro();
    // These calls can arrive after the overlay was closed. None of them may create it again, which
    // the lookup of "Fim" checks after a frame.
    hud.fim_cash("conferindo");
    hud.fim_ranque(base::Json::object());
    hud.fim_sub("x");
    quadro();
    EXPECT_EQ(achar("Fim"), nullptr);
}

TEST_F(HudDueloFim, CashContaOTotalEOSaldo) {
    // saldo is the balance after the gain, figura and figura_saldo are the texts expected once the
    // count ends, and moeda tells whether a coin sound is expected.
    struct Caso {
        int total, saldo;
        std::string figura, figura_saldo;
        bool moeda;
    };
    // The first case counts the balance from 1250 to 1310. The second gains nothing, so it stays
    // at 500 with no sign and no coin. In the third, 30 - 50 would start at -20, so it starts at 0
    // and ends at 30.
    for (const Caso& c :
         {Caso{60, 1310, "+60", "1.310", true}, Caso{0, 500, "0", "500", false}, Caso{50, 30, "+50", "30", true}}) {
        HudDuelo& hud = abrir();
        audio_.clear_played();
        hud.fim("partida.vitoria", "", true);
        // The second entry of the list is a plain string where a record is expected; the panel
        // must still build and count with it there.
        hud.fim_cash("ganho", ganho(c.total, {{{"texto", "Vitória"}, {"valor", c.total}}, "não é registro"}), c.saldo);
        quadro();
        // The balance starts from before the gain (never below 0).
        const int antes = std::max(0, c.saldo - c.total);
        // Read after a single frame, while the label still holds the starting figure.
        EXPECT_EQ(texto("FiguraSaldo"), HudDuelo::cash_txt(antes)) << c.total;
        // Long enough for the count-up to reach its final figures.
        passar(3.5);
        EXPECT_EQ(texto("Total"), c.figura);
        // Green marks a real gain; a total of 0 stays white as well as losing its plus sign.
        EXPECT_EQ(achar<Label>("Total")->theme_color("font_color"),
                  c.total > 0 ? eng::Color::hex("#6dffa0") : eng::colors::white);
        EXPECT_EQ(texto("FiguraSaldo"), c.figura_saldo);
        EXPECT_EQ(moedas_tocadas() > 0, c.moeda) << c.total;
        // The old HUD goes before the next case opens its own, so lookups by name cannot find the
        // labels of the previous case.
        hud.queue_free();
        quadro();
    }
}

// A total past an int counts as none, not as what is left after wrapping.
TEST_F(HudDueloFim, CashForaDoAlcanceNaoConta) {
    HudDuelo& hud = abrir();
    hud.fim("partida.vitoria", "", true);
    // This is 2^32 + 60. Cut to 32 bits it would become 60 and show a believable "+60", which is
    // why this value tells a range check from a plain cast.
    const base::Json grande = int64_t{4294967356};
    hud.fim_cash("ganho", base::Json{{"total", grande}, {"linhas", base::Json::array()}, {"cheio", false}}, 500);
    quadro();
    passar(3.5);
    EXPECT_EQ(texto("Total"), "0");
}

// The server's reason lines: as many as a frame holds, of which the panel
// shows the first.
TEST_F(HudDueloFim, CashComLinhasDemaisMostraAsPrimeiras) {
    HudDuelo& hud = abrir();
    hud.fim("partida.vitoria", "", true);
    base::Json linhas = base::Json::array();
    for (int i = 0; i < 40000; ++i) linhas.push_back({{"texto", "Vitória"}, {"valor", 1}});
    // 40000 lines of 1 add up to the total, and a balance of 40000 makes the count start from 0.
    hud.fim_cash("ganho", ganho(40000, std::move(linhas)), 40000);
    quadro();
    // Walks the whole HUD and counts the nodes named "Linha". It is a std::function because the
    // lambda has to call itself.
    const std::function<size_t(const eng::Node&)> contar = [&](const eng::Node& n) {
        // The comparison gives 1 or 0, so the node itself is counted before its children.
        size_t k = n.name() == "Linha";
        for (size_t i = 0; i < n.child_count(); ++i) k += contar(*n.child(i));
        return k;
    };
    // Equality and not an upper bound: the list is cut exactly at the limit, and no node is built
    // for the lines beyond it.
    EXPECT_EQ(contar(hud), HudDuelo::CASH_LINHAS_MAX);
    passar(3.5);
    // The cut touches only the lines shown. The total comes from its own field, so it stays whole.
    EXPECT_EQ(texto("Total"), "+40.000");
}

TEST_F(HudDueloFim, AvisosDeCashPorEstado) {
    HudDuelo& hud = abrir();
    hud.fim("partida.vitoria", "", true);
    // The last pair is a state the panel does not know: it must fall back to the same notice as a
    // result still being checked, not to an empty panel.
    for (auto [estado, chave] : {std::pair{"guardado", "partida.cash_guardado"},
                                 {"sem_conta", "partida.cash_sem_conta"},
                                 {"ja_pago", "partida.cash_ja_pago"},
                                 {"qualquer", "partida.cash_conferindo"}}) {
        hud.fim_cash(estado);
        quadro();
        auto* painel = achar("Cash");
        ASSERT_NE(painel, nullptr);
        ASSERT_NE(painel->find<Control>("Aviso"), nullptr);
        // The whole list is compared, so the notice must hold this one label and no other.
        EXPECT_EQ(rotulos(*painel->find<Control>("Aviso")), std::vector<std::string>{chave}) << estado;
    }
    // Rebuilt every call: one cash panel at a time.
    passar(0.1);
    int paineis = 0;
    Control* coluna = achar("Fim")->find<Control>("Coluna");
    // Only direct children of the overlay's column are looked at. The four calls above would leave
    // four panels here if the old ones were not removed.
    for (size_t i = 0; i < coluna->child_count(); ++i) paineis += coluna->child(i)->name() == "Cash";
    EXPECT_EQ(paineis, 1);
}

// WCAG contrast ratio of two colours, 1 to 21.
double contraste(eng::Color a, eng::Color b) {
    // Relative luminance. The alpha is not read, so a translucent colour is measured as if it were
    // opaque.
    const auto lum = [](eng::Color c) {
        // Undoes the sRGB curve, linear near black and a power above that, because the weights
        // below apply to linear light.
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // The weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double x = lum(a), y = lum(b);
    // The lighter colour goes on top whatever the argument order. White against black gives 1.05 /
    // 0.05 = 21, and equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The muted texts and icons of the gold cash panel (the pending notice and
// its icon, a line that earned nothing, its reason, the balance caption)
// stand out from the panel's gold.
TEST_F(HudDueloFim, TextosApagadosDoPainelDeOuroSeLeem) {
    const auto bytes = arquivos_.ler("assets/ui/pele/painel_ouro.png");
    ASSERT_TRUE(bytes);
    const auto pele = eng::decode_image(*bytes);
    ASSERT_TRUE(pele);
    // The centre pixel of the skin stands for the background behind the texts, so repainting the
    // image moves the measurement with it.
    const uint8_t* m = pele->at(pele->width / 2, pele->height / 2);
    const eng::Color ouro = eng::Color::rgba8(m[0], m[1], m[2]);

    HudDuelo& hud = abrir();
    hud.fim("partida.vitoria", "", true);
    hud.fim_cash("conferindo");
    quadro();
    auto* aviso = achar("Cash")->find<Control>("Aviso");
    ASSERT_NE(aviso, nullptr);
    // The colours are copied out now, because the next fim_cash call replaces the panel they are
    // read from. The notice's children are taken by position, text at 1 and icon at 2, so a new
    // node in that row means new indices here.
    std::vector<std::pair<std::string, eng::Color>> cores = {
        {"aviso", static_cast<Label*>(aviso->child(1))->theme_color("font_color")},
        {"ícone do aviso", static_cast<eng::ImageRect*>(aviso->child(2))->self_modulate()}};
    // A total of 0 with one line of value 0 makes the panel draw its muted forms: the zero value,
    // the reason under it and the balance caption.
    hud.fim_cash("ganho", ganho(0, {{{"texto", "Partida curta (limite diário: 25%)"}, {"valor", 0}}}), 80);
    passar(0.1);
    // Finds the line at any depth and then steps up to its parent, since the reason and the
    // balance are looked up beside the line and not inside it.
    Control* lin = achar("Cash")->find<Control>("Linha")->parent_control();
    auto* linha = lin->find<Control>("Linha");
    cores.push_back({"valor zero", static_cast<Label*>(linha->child(1))->theme_color("font_color")});
    cores.push_back(
        {"motivo", static_cast<Label*>(lin->child(size_t(linha->index() + 1)))->theme_color("font_color")});
    cores.push_back(
        {"saldo", static_cast<Label*>(lin->find<Control>("Saldo")->child(0))->theme_color("font_color")});
    for (const auto& [nome, cor] : cores)
        EXPECT_GE(contraste(cor, ouro), 4.5) << nome << " " << cor.r << " " << cor.g << " " << cor.b;
}

// A ranked result with a cash panel on a landscape screen: everything fits,
// the menu button included.
TEST_F(HudDueloFim, RanqueECashCabemEmCadaTela) {
    // Set before the HUD opens, so the overlay is first laid out in landscape.
    ui_.set_viewport({1280, 720});
    HudDuelo& hud = abrir();
    hud.fim("partida.vitoria", "Você derrubou a torre inimiga em 14 turnos!", true);
    // A ranked panel with an event, together with a cash panel of three lines, one of them with a
    // reason, fills far more height than the other cases here.
    hud.fim_ranque(base::Json{{"elo", 2}, {"lp_partida", 18}, {"lp", 42}, {"evento", "sobe_div"}, {"classif", 0}});
    hud.fim_cash("ganho",
                 base::Json{{"total", 60},
                            {"cheio", true},
                            {"linhas", base::Json::array({base::Json{{"texto", "Vitória"}, {"valor", 40}},
                                                          base::Json{{"texto", "Primeira vitória do dia"}, {"valor", 20}},
                                                          base::Json{{"texto", "Partida curta (limite diário: 25%)"},
                                                                     {"valor", 0}}})}},
                 1310);
    // The sizes are measured once the entrance and the count-up are over.
    passar(3.5);
    // The rays and the glow behind the result may run past the edges.
    const auto falhas = comum::conferir_telas_toque(ui_, hud, comum::TAMANHOS_TELA, [](const Control& c) {
        return c.name() == "Raios" || c.name() == "Brilho";
    });
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
}

// A plain TEST without the fixture.
TEST(HudDueloCash, LinhasDoServidor) {
    struct Caso {
        std::string servidor, chave;
    };
    // Without a catalogue the texts come back as their keys.
    for (const Caso& c :
         {Caso{"Vitória", "partida.cash_l_vitoria"}, Caso{"Empate", "partida.cash_l_empate"},
          Caso{"Tutorial concluído", "partida.cash_l_tutorial"},
          Caso{"Vitória (limite diário: 25%)", "partida.cash_l_limite"},
          Caso{"Conquista: 1 vitória", "partida.cash_l_conquista_other"},
          Caso{"Conquista: 12 vitórias", "partida.cash_l_conquista_other"},
          Caso{"Conquista: 12 vitórias hoje", "Conquista: 12 vitórias hoje"}, Caso{"Bônus novo", "Bônus novo"}})
        EXPECT_EQ(HudDuelo::cash_linha(c.servidor), c.chave) << c.servidor;
    // This line holds both causes, and the short match wins over the daily limit. The value of 3
    // shows that a reduced gain is explained too, not only a gain of 0.
    EXPECT_EQ(HudDuelo::cash_porque("Partida curta (limite diário: 25%)", 3), "partida.cash_porque_curta");
    EXPECT_EQ(HudDuelo::cash_porque("Vitória (limite diário: 25%)", 3), "partida.cash_porque_limite");
    EXPECT_EQ(HudDuelo::cash_porque("Desistência", 0), "partida.cash_porque_desistencia");
    // A line with no reduction has no reason, and the empty text says so.
    EXPECT_EQ(HudDuelo::cash_porque("Vitória", 40), "");
}

TEST_F(HudDueloFim, LinhasTraduzidasComPlurais) {
    // With the catalogue: the limit line wraps the translated line, and the
    // achievement line takes its plural form by count.
    const std::string vitoria = Textos::t("partida.cash_l_vitoria");
    const std::string limite = HudDuelo::cash_linha("Vitória (limite diário: 25%)");
    // Looks for the translated line inside the result instead of comparing all of it, so the
    // wording of the catalogue can change freely.
    EXPECT_NE(limite.find(vitoria), std::string::npos);
    EXPECT_NE(HudDuelo::cash_linha("Conquista: 1 vitória"), HudDuelo::cash_linha("Conquista: 12 vitórias"));
    EXPECT_NE(HudDuelo::cash_linha("Conquista: 12 vitórias").find("12"), std::string::npos);
    EXPECT_EQ(HudDuelo::cash_txt(1234567), "1.234.567");
}

TEST_F(HudDueloFim, PainelRanqueadoPorEvento) {
    HudDuelo& hud = abrir();
    hud.fim("partida.vitoria", "", true);
    // An empty record means the result has not arrived yet, and the panel shows the checking
    // notice alone.
    hud.fim_ranque(base::Json::object());
    quadro();
    ASSERT_NE(achar("Ranque"), nullptr);
    EXPECT_EQ(rotulos(*achar("Ranque")), std::vector<std::string>{"partida.conferindo_resultado"});

    // Lets a moment pass and looks the panel up again, so the labels read belong to the panel of
    // the latest fim_ranque call.
    auto do_painel = [&] {
        passar(0.05);
        return rotulos(*achar("Ranque"));
    };
    // With an empty event both figures show: the 18 points of the match and the 42 points held.
    hud.fim_ranque(base::Json{{"elo", 2}, {"lp_partida", 18}, {"lp", 42}, {"evento", ""}, {"classif", 0}});
    auto r = do_painel();
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](auto& t) { return t.find("18") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](auto& t) { return t.find("  ·  42 LP") != std::string::npos; }));
    // The same points as before, so only the event and the series can account for both texts
    // disappearing.
    hud.fim_ranque(base::Json{
        {"elo", 2}, {"lp_partida", 18}, {"lp", 42}, {"evento", "sobe_elo"}, {"serie", "VV-"}, {"classif", 0}});
    r = do_painel();
    EXPECT_FALSE(std::any_of(r.begin(), r.end(), [](auto& t) { return t.find("18") != std::string::npos; }))
        << "no points line on a tier rise";
    EXPECT_FALSE(std::any_of(r.begin(), r.end(), [](auto& t) { return t.find(" LP") != std::string::npos; }))
        << "a series shows boxes, not points";
}

TEST_F(HudDueloFim, TutorialCompleto) {
    HudDuelo& hud = abrir();
    int de_novo = 0, conta = 0, pecas = 0;
    hud.jogar_de_novo.connect([&] { ++de_novo; });
    hud.pedir_conta.connect([&] { ++conta; });
    hud.abrir_pecas.connect([&] { ++pecas; });
    hud.fim("partida.vitoria", "", true);
    // The second argument tells whether the player is signed in, and it decides whether the
    // sign-in button is built.
    hud.aviso_tutorial(150, false);
    passar(0.5);
    ASSERT_NE(achar("Tutorial"), nullptr);
    ASSERT_NE(botao_com(*achar("Tutorial"), "partida.entrar_google"), nullptr);
    tocar(*botao_com(*achar("Tutorial"), "partida.entrar_google"));
    EXPECT_EQ(conta, 1);
    EXPECT_NE(achar("Tutorial"), nullptr) << "the sign-in offer keeps the modal open";
    // Signed out still: the offer stays.
    hud.conta_atualizada();
    EXPECT_NE(botao_com(*achar("Tutorial"), "partida.entrar_google"), nullptr);
    // The back key presses the close-and-play button.
    EXPECT_TRUE(hud.tratar_voltar());
    passar(0.1);
    EXPECT_EQ(de_novo, 1);
    EXPECT_EQ(achar("Tutorial"), nullptr);

    hud.aviso_tutorial(150, true);
    passar(0.5);
    EXPECT_EQ(botao_com(*achar("Tutorial"), "partida.entrar_google"), nullptr) << "signed in: no offer";
    // Opening the pieces closes the modal as well as emitting the signal.
    tocar(*achar("VerPecas"));
    passar(0.1);
    EXPECT_EQ(pecas, 1);
    EXPECT_EQ(achar("Tutorial"), nullptr);
}

TEST_F(HudDueloFim, VoltarEscolheEntreModais) {
    HudDuelo& hud = abrir();
    int menu = 0, desistiu = 0, saiu = 0;
    hud.voltar_menu.connect([&] { ++menu; });
    hud.desistir.connect([&] { ++desistiu; });
    // Nothing open in a match against the computer: the leave confirmation.
    EXPECT_TRUE(hud.tratar_voltar());
    quadro();
    ASSERT_NE(achar("Sair"), nullptr);
    // The second press answers the confirmation with its harmless choice, so two quick presses of
    // the back key never leave the match; menu stays at 0.
    EXPECT_TRUE(hud.tratar_voltar()) << "presses keep playing";
    passar(0.1);
    EXPECT_EQ(achar("Sair"), nullptr);
    EXPECT_EQ(menu, 0);
    // Online: resign, and the back key keeps playing.
    hud.pede_desistir = true;
    EXPECT_TRUE(hud.tratar_voltar());
    quadro();
    ASSERT_NE(achar("Desistir"), nullptr);
    EXPECT_TRUE(hud.tratar_voltar());
    passar(0.1);
    EXPECT_EQ(achar("Desistir"), nullptr);
    EXPECT_EQ(desistiu, 0);
    // The home button opens it too; its resign button resigns.
    tocar(*achar("Casa"));
    ASSERT_NE(achar("Desistir"), nullptr);
    tocar(*botao_com(*achar("Desistir"), "partida.desistir"));
    passar(0.1);
    EXPECT_EQ(desistiu, 1);
    // A tutorial's exit callback comes before the confirmations.
    hud.pede_desistir = false;
    hud.sair_tutorial = [&] { ++saiu; };
    EXPECT_TRUE(hud.tratar_voltar());
    EXPECT_EQ(saiu, 1);
}

}  // namespace
