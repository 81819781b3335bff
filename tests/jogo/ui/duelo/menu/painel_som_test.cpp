/*
 * Opens the sound and options sheet on the navigator fixture and checks that each control changes
 * the live setting, its own look and the saved file together. Som and Graficos hold the settings
 * and the sheet is a view on them, so tests set starting values first, open the sheet, then press
 * or slide. opcao() reads opcoes.cfg again from storage, which shows what was really saved and not
 * just kept in memory. The remaining tests cover rows that depend on account or theme, the sheet's
 * position and closing, and the language buttons.
 */
#include "game/ui/duelo/menu/painel_som.hpp"

#include "base/config.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game/scripts/graficos.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/estilo.hpp"
#include "jogo/scenes/navegador_fixture.hpp"

class PainelSomTest : public NavegadorTest {
protected:
    PainelSomTest() {
        Som::configurar(&audio_, &arquivos_, &usuario_);
        Graficos::configurar(&usuario_);
    }
    ~PainelSomTest() override {
        Graficos::configurar(nullptr);
        // Sound keeps its audio and files but loses the user storage, so nothing is saved through
        // this fixture once it is gone.
        Som::configurar(&audio_, &arquivos_, nullptr);
    }
    PainelSom& abrir_sheet() {
        sheet = PainelSom::abrir(tela());
        // Runs 40 frames so the sheet is measured and pressed in its resting place, not while it
        // is still coming in.
        for (int i = 0; i < 40; ++i) quadro();
        return *sheet;
    }
    base::Json opcao(const char* secao, const char* chave) {
        base::Config c;
        c.carregar(usuario_, "opcoes.cfg");
        // A missing key comes back as a null value, so comparing it with an expected setting fails
        // the test in the normal way.
        const base::Json* v = c.valor(secao, chave);
        return v ? *v : base::Json();
    }
    PainelSom* sheet = nullptr;
};

// The master button at 50 % mutes without moving the slider and dims the
// other rows; again, it unmutes and restores everything.
// On a landscape window the sheet keeps a phone's width, in the middle.
TEST_F(PainelSomTest, LarguraDeTelefoneNaPaisagem) {
    ui_.set_viewport({1280, 720});
    PainelSom& s = abrir_sheet();
    const eng::Rect p = s.painel()->global_rect();
    // The limit is in density-independent units and is scaled before the comparison, with one unit
    // for rounding.
    EXPECT_LE(p.w, PainelSom::LARGURA_MAX_DP * Estilo::px_por_dp(&s) + 1);
    EXPECT_NEAR(p.center().x, 640, 1);
}

TEST_F(PainelSomTest, BotaoGeralCalaERestaura) {
    Som::volume("geral", 0.5);
    PainelSom& s = abrir_sheet();
    const auto& g = s.canal("geral");
    EXPECT_EQ(g.pct->text(), "50%");
    g.botao->pressed.emit();
    EXPECT_TRUE(Som::mudo());
    // Mute is a flag kept apart from the volume. The slider stays at 0.5, and that is how the
    // second press can bring back "50%".
    EXPECT_FLOAT_EQ(g.barra->value(), 0.5f);
    EXPECT_EQ(g.pct->text(), "comum.mudo");
    EXPECT_EQ(g.botao->theme_type_variation(), "BotaoCinza");
    EXPECT_EQ(g.botao->icon(), Estilo::icone("volume-x"));
    // The other channels keep their values and are only faded, to show that the master silences
    // them.
    EXPECT_FLOAT_EQ(s.canal("musica").linha->modulate().a, 0.45f);
    EXPECT_EQ(opcao("som", "mudo"), true) << "muting saves";
    g.botao->pressed.emit();
    EXPECT_FALSE(Som::mudo());
    EXPECT_EQ(g.pct->text(), "50%");
    EXPECT_EQ(g.botao->theme_type_variation(), "BotaoAzul");
    EXPECT_FLOAT_EQ(s.canal("musica").linha->modulate().a, 1.0f);
}

TEST_F(PainelSomTest, BotaoGeralEmZeroVoltaACem) {
    Som::volume("geral", 0);
    PainelSom& s = abrir_sheet();
    // At zero there is nothing to mute, so the same button raises the master to full and leaves
    // the mute flag off.
    s.canal("geral").botao->pressed.emit();
    EXPECT_FLOAT_EQ(s.canal("geral").barra->value(), 1.0f);
    EXPECT_DOUBLE_EQ(Som::volumes().at("geral"), 1.0);
    EXPECT_FALSE(Som::mudo());
}

TEST_F(PainelSomTest, ArrastarOGeralDesfazOMudo) {
    Som::definir_mudo(true);
    PainelSom& s = abrir_sheet();
    // Setting the slider's value takes the same path as dragging it: a new master volume clears
    // the mute, or the player would move the slider and hear nothing.
    s.canal("geral").barra->set_value(0.4f);
    EXPECT_FALSE(Som::mudo());
    EXPECT_NEAR(Som::volumes().at("geral"), 0.4, 1e-6);
}

// A channel button remembers the volume it switched off; with nothing
// remembered it brings the channel's default.
TEST_F(PainelSomTest, BotaoDeCanalLembraOValor) {
    // Music starts at 0.3, which its button can remember. Ambience is already at 0 when the sheet
    // opens, so there is nothing to remember and its button brings the default of 0.6.
    Som::volume("musica", 0.3);
    Som::volume("ambiente", 0);
    PainelSom& s = abrir_sheet();
    const auto& m = s.canal("musica");
    m.botao->pressed.emit();
    EXPECT_FLOAT_EQ(m.barra->value(), 0.0f);
    EXPECT_EQ(m.pct->text(), "comum.mudo");
    EXPECT_EQ(m.botao->icon(), Estilo::icone("volume-x"));
    m.botao->pressed.emit();
    EXPECT_NEAR(m.barra->value(), 0.3f, 1e-6);
    EXPECT_EQ(m.botao->icon(), Estilo::icone("music"));
    s.canal("ambiente").botao->pressed.emit();
    EXPECT_NEAR(s.canal("ambiente").barra->value(), 0.6f, 1e-6);
    EXPECT_NEAR(opcao("som", "ambiente").get<double>(), 0.6, 1e-6) << "a channel button saves";
}

// The effects slider plays its sample at most once every 180 ms; the music slider none.
TEST_F(PainelSomTest, AmostraDosEfeitosEspacada) {
    PainelSom& s = abrir_sheet();
    // Drops the sounds of opening the sheet, so only those caused by the slider are counted.
    audio_.clear_played();
    for (int i = 0; i < 10; ++i) {
        s.canal("efeitos").barra->set_value(0.1f + 0.05f * float(i));
        quadro(0.05);
    }
    int moedas = 0;
    for (const auto& p : audio_.played()) moedas += p.sound.find("moeda") != std::string::npos;
    // Moves come every 0.05 s, from 0 to 0.45 s. With 180 ms between samples the earliest plays
    // fall at 0, 0.20 and 0.40 s, so three at most; two are accepted as well.
    EXPECT_GE(moedas, 2);
    EXPECT_LE(moedas, 3) << "10 moves over 0.5 s";
    audio_.clear_played();
    for (int i = 0; i < 5; ++i) s.canal("musica").barra->set_value(0.1f * float(i + 1));
    EXPECT_TRUE(audio_.played().empty());
}

// The switches write their owners' keys; a plain account has no log row.
TEST_F(PainelSomTest, ChavesGravamNasOpcoes) {
    PainelSom& s = abrir_sheet();
    EXPECT_FALSE(s.linha_log()) << "not a team account";
    ASSERT_TRUE(s.linha_leve());
    EXPECT_FALSE(s.chave_leve());
    s._alternar_leve();
    EXPECT_TRUE(s.chave_leve());
    EXPECT_EQ(opcao("graficos", "leve"), true);
    // The file and the running setting are checked apart, since the switch has to update both.
    EXPECT_TRUE(Graficos::leve());
}

// The event-weather row only while a theme is active; its toggle stores the
// option and has the decoration dress everything again.
TEST_F(PainelSomTest, ClimaDoEventoSoComTema) {
    DecoracaoEvento::esquecer();
    DecoracaoEvento::configurar(&usuario_);
    EXPECT_FALSE(abrir_sheet().linha_clima()) << "no theme, no row";
    sheet->fechar();
    // Lets the first sheet finish leaving before the second one opens, as the row is decided when
    // a sheet is built.
    for (int i = 0; i < 30; ++i) quadro();

    eng::settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    int vestidos = 0;
    DecoracaoEvento::ouvir(tela(), [&] { ++vestidos; });
    PainelSom& s = abrir_sheet();
    ASSERT_TRUE(s.linha_clima());
    EXPECT_TRUE(s.chave_clima()) << "on by default";
    EXPECT_EQ(s.linha_clima()->name(), "Chave_snowflake") << "the theme's icon";
    std::vector<std::string> textos;
    // The lambda calls itself by name, which needs a std::function variable captured by reference.
    std::function<void(eng::Node&)> ler = [&](eng::Node& n) {
        if (auto* l = dynamic_cast<eng::Label*>(&n)) textos.push_back(l->text());
        for (size_t i = 0; i < n.child_count(); ++i) ler(*n.child(i));
    };
    ler(*s.linha_clima());
    EXPECT_EQ(textos, (std::vector<std::string>{"menu.clima_evento_titulo", "menu.clima_evento_sub_natal"}));
    s._alternar_clima();
    EXPECT_FALSE(s.chave_clima());
    EXPECT_EQ(opcao("evento", "clima_partida"), false);
    // One toggle must dress the scene once; a second notification would mean the work is done
    // twice.
    EXPECT_EQ(vestidos, 1);
    EXPECT_EQ(DecoracaoEvento::tema_tabuleiro(), "") << "the board goes bare, the menu keeps its theme";
    EXPECT_EQ(DecoracaoEvento::tema(), "natal");

    // This fixture's destructor doesn't touch the decoration, so the test removes the theme
    // itself, the setting before the remembered value.
    eng::settings().erase(DecoracaoEvento::SONDA);
    DecoracaoEvento::esquecer();
    DecoracaoEvento::configurar(nullptr);
}

TEST_F(PainelSomTest, LinhaDoLogSoParaAEquipe) {
    entrar("Ana");
    // The flag is set before the sheet opens, since the sheet chooses its rows while it is being
    // built.
    Rede::no()->equipe = true;
    PainelSom& s = abrir_sheet();
    EXPECT_TRUE(s.linha_log());
}

// When the panel itself grows (a row taller than before), it rests on the
// bottom safe margin again.
TEST_F(PainelSomTest, PainelQueCresceVoltaABase) {
    PainelSom& s = abrir_sheet();
    eng::Control* p = s.painel();
    // The line the panel rests on: the sheet's height less the bottom safe margin.
    const float base = s.size().y - Estilo::margem_base(&s);
    const float alto = p->size().y;
    EXPECT_NEAR(p->position().y + p->size().y, base, 0.5f);
    // Forces one row to 300 units. The panel is placed by its top edge, so unless it moves up as
    // it grows, its lower edge would run below the margin.
    s.linha_leve()->set_custom_minimum_size({0, 300});
    for (int i = 0; i < 3; ++i) quadro();
    EXPECT_GT(p->size().y, alto + 100);
    EXPECT_NEAR(p->position().y + p->size().y, base, 0.5f);
}

// Closing saves the sound and emits fechado once, however many ways it is asked.
TEST_F(PainelSomTest, FecharUmaVezSo) {
    PainelSom& s = abrir_sheet();
    int fechados = 0;
    s.fechado.connect([&] { ++fechados; });
    s.canal("musica").barra->set_value(0.25f);
    s.fechar();
    EXPECT_TRUE(s.tratar_voltar()) << "a back request while closing is still handled";
    s.fechar();
    // No frame has run since the first call, so the signal comes from fechar() itself and not from
    // the end of the exit. The node is freed only later.
    EXPECT_EQ(fechados, 1);
    EXPECT_NEAR(opcao("som", "musica").get<double>(), 0.25, 1e-6);
    for (int i = 0; i < 30; ++i) quadro();
    EXPECT_FALSE(tela().find_child("PainelSom", false)) << "freed after its exit";
}

// A language button switches the language and repaints the row.
TEST_F(PainelSomTest, BotoesDeLingua) {
    // Gives the texts a storage first, so the chosen language can be saved and read back.
    Textos::configurar(&arquivos_, &usuario_);
    PainelSom& s = abrir_sheet();
    ASSERT_EQ(s.botoes_lingua().size(), 2u);
    EXPECT_EQ(s.botoes_lingua()[0]->theme_type_variation(), "BotaoVerde");
    s.botoes_lingua()[1]->pressed.emit();
    EXPECT_EQ(Textos::lingua(), "en");
    // The buttons are fetched again after the press, so the check looks at the row as it stands
    // now.
    EXPECT_EQ(s.botoes_lingua()[1]->theme_type_variation(), "BotaoVerde");
    EXPECT_EQ(s.botoes_lingua()[0]->theme_type_variation(), "BotaoCinza");
    EXPECT_EQ(opcao("textos", "lingua"), "en");
}
