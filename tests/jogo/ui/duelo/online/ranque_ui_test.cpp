/*
 * Checks the static helpers of RanqueUI, which turn the server's Json into tier names, event
 * texts, season lines, reward frames and match boxes, and the count of wins against the computer
 * kept in opcoes.cfg. The fixture points RanqueUI and Partida at one store in a temporary folder,
 * so the counter and ver_tutorial work on the same file. Expected texts are mostly built with
 * Textos::t from the same keys, so a reworded translation breaks nothing while a wrong key or
 * variable does. Widgets are either returned by a helper and inspected directly, or placed under
 * tela() and stepped with quadro().
 */
#include "game/ui/duelo/online/ranque_ui.hpp"

#include <gtest/gtest.h>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/particles.hpp"
#include "engine/ui/style_box.hpp"
#include "game/comum/fachadas_partida.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

using base::Json;

// RanqueUI and Partida keep a pointer to the store in static state, so the fixture sets it for
// each test and clears it again before the store goes away.
class RanqueUITest : public TemaTest {
protected:
    RanqueUITest() : usuario_(pasta_.caminho()) {
        RanqueUI::configurar(&usuario_);
        Partida::configurar(&usuario_);
    }
    // The destructor body runs before the members are destroyed, so both static pointers are
    // cleared while usuario_ still exists and never dangle.
    ~RanqueUITest() override {
        RanqueUI::configurar(nullptr);
        Partida::configurar(nullptr);
    }
    // Edits the file in place instead of writing a new one: the wins already counted stay, which
    // the unlocking test relies on when it calls this after three wins.
    void ver_tutorial() {
        base::editar_config(usuario_, "opcoes.cfg", [](base::Config& c) { c.definir("tutorial", "visto", true); });
    }
    static std::string t(std::string_view k, const Textos::Vars& v = {}) { return Textos::t(k, v); }

    // Must stay declared above usuario_: members are initialised in this order, and the store's
    // constructor argument is this folder's path.
    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
};

TEST_F(RanqueUITest, NomeDoEloEDivisao) {
    // The server's text wins over the number: "OURO I" with 9 is still gold. The number serves
    // only when the text is empty, as "" with 3 gives gold, and an unknown word passes through
    // unchanged. Case and extra spaces or words are ignored, and mestre and lenda drop their
    // division.
    struct Caso {
        const char* servidor;
        int elo;
        std::string esperado;
    } casos[] = {
        {"mestre I", 6, t("online.elo.mestre")},
        {"naoelo", -1, "naoelo"},
        {"", 3, t("online.elo.ouro")},
        {"  Prata   II extra ", -1, t("online.elo.prata") + " II"},
        {"OURO I", 9, t("online.elo.ouro") + " I"},
        {"lenda I", 7, t("online.elo.lenda")},
        {"", -1, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(RanqueUI::nome_elo(c.servidor, c.elo), c.esperado) << c.servidor;

    // Placing (also when classif is missing) shows the unranked name.
    EXPECT_EQ(RanqueUI::nome(Json::object()), t("online.elo.sem_elo"));
    // With classif at 0 the placement is over, so the name counts. The text says prata III and
    // agrees with elo 2.
    EXPECT_EQ(RanqueUI::nome(Json{{"classif", 0}, {"elo", 2}, {"nome", "prata III"}}), t("online.elo.prata") + " III");
    // The count is of matches still to play, and a floating-point 1.0 is accepted as a number.
    EXPECT_TRUE(RanqueUI::classificando(Json{{"classif", 1.0}}));
    EXPECT_FALSE(RanqueUI::classificando(Json{{"classif", 0}}));
    EXPECT_TRUE(RanqueUI::classificando(Json{{"classif", "0"}}));  // wrong type: the default 5
}

TEST_F(RanqueUITest, CoresEEmblemasPresosAosOitoElos) {
    // Out-of-range tiers are clamped to 0..7 rather than rejected: -4 takes the first colour, 12
    // the last, and 99 below takes the last emblem.
    EXPECT_EQ(RanqueUI::cor(-4), RanqueUI::CORES[0]);
    EXPECT_EQ(RanqueUI::cor(12), RanqueUI::CORES[7]);
    EXPECT_EQ(RanqueUI::caminho_emblema(5), "assets/ui/emblemas/diamante.png");
    EXPECT_EQ(RanqueUI::caminho_emblema(99), "assets/ui/emblemas/lenda.png");
    for (int e = 0; e < 8; ++e) EXPECT_TRUE(RanqueUI::emblema(e)) << "emblema em falta: " << RanqueUI::ELOS[e];
    // Tier 3 loaded in the loop just above, so the false result also shows that an earlier success
    // does not hide a file that has since gone.
    arquivos_.ocultos.insert("assets/ui/emblemas/ouro.png");
    EXPECT_FALSE(RanqueUI::emblema(3));  // a missing picture leaves the widget empty
}

TEST_F(RanqueUITest, TextoDosEventos) {
    const std::string prata = t("online.elo.prata") + " I";
    // classif counts down while the text counts up: 2 left of 5 shows 5 - 2 = 3. Without the field
    // the text shows 5 of 5. The tier comes from nome, with or without elo beside it, and an
    // unknown or non-text evento gives an empty string.
    struct Caso {
        Json d;
        std::string esperado;
    } casos[] = {
        {{{"evento", "classificando"}}, t("online.ranq.ev_classificando", {{"n", 5}, {"total", 5}})},
        {{{"evento", "classificando"}, {"classif", 2}}, t("online.ranq.ev_classificando", {{"n", 3}, {"total", 5}})},
        {{{"evento", "sobe_div"}, {"nome", "prata I"}, {"elo", 2}}, t("online.ranq.ev_subiu", {{"elo", prata}})},
        {{{"evento", "sobe_elo"}, {"nome", "prata I"}}, t("online.ranq.ev_subiu", {{"elo", prata}})},
        {{{"evento", "cai_elo"}, {"nome", "prata I"}}, t("online.ranq.ev_caiu", {{"elo", prata}})},
        {{{"evento", "classificado"}, {"nome", "prata I"}}, t("online.ranq.ev_classificado", {{"elo", prata}})},
        {{{"evento", "serie_perdeu"}}, t("online.ranq.ev_serie_perdeu")},
        {{{"evento", "quase_cai"}}, t("online.ranq.ev_quase_cai")},
        {{{"evento", "outro"}}, ""},
        {{{"evento", 3}}, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(RanqueUI::texto_evento(c.d), c.esperado) << c.d.dump();
    // Only a gain takes the lp_mais key. Zero and losses share the plain one, where the minus sign
    // comes from the number itself.
    EXPECT_EQ(RanqueUI::texto_lp(12), t("online.ranq.lp_mais", {{"n", 12}}));
    EXPECT_EQ(RanqueUI::texto_lp(0), t("online.ranq.lp", {{"n", 0}}));
    EXPECT_EQ(RanqueUI::texto_lp(-8), t("online.ranq.lp", {{"n", -8}}));
}

TEST_F(RanqueUITest, LinhaENomeDaTemporada) {
    // Builds the expected line for a season without a name; quando is the already translated time
    // left.
    const auto termina = [&](int n, const std::string& quando) {
        return t("online.ranq.temporada_termina", {{"n", n}, {"quando", quando}});
    };
    EXPECT_EQ(RanqueUI::texto_temporada(Json::object()), "");
    EXPECT_EQ(RanqueUI::texto_temporada(Json::array()), "");
    // 172799 seconds is one day, 23 hours and some minutes; the hours are cut, not rounded, so 23
    // is shown. With no numero the season counts as 1.
    EXPECT_EQ(RanqueUI::texto_temporada(Json{{"resta", 2 * 86400 - 1}}),
              termina(1, t("online.ranq.dia_e_horas", {{"h", 23}})));
    EXPECT_EQ(RanqueUI::texto_temporada(Json{{"resta", 3599}, {"numero", 4}}), termina(4, t("online.ranq.menos_1h")));
    // Past a single day the hours are dropped: the extra 100 seconds leave the text at 5 days.
    EXPECT_EQ(RanqueUI::texto_temporada(Json{{"resta", 5 * 86400 + 100}}),
              termina(1, t("online.ranq.dias", {{"n", 5}})));
    // The spaces around the name are trimmed before it goes into the text, and 7200 seconds is
    // exactly 2 hours.
    EXPECT_EQ(RanqueUI::texto_temporada(Json{{"resta", 7200}, {"numero", 2}, {"nome", {{"pt", " Inverno "}}}}),
              t("online.ranq.temporada_nome_termina",
                {{"n", 2}, {"nome", "Inverno"}, {"quando", t("online.ranq.horas", {{"h", 2}})}}));

    // The lookups below depend on the current language, so a different one must stop the test here
    // rather than fail line by line.
    ASSERT_EQ(Textos::lingua(), "pt_BR");
    EXPECT_EQ(RanqueUI::nome_temporada(Json{{"nome", {{"pt", "Gelo"}}}}), "Gelo");
    // A name in another language alone is not used as a fallback. Next, the exact pt_BR beats
    // pt_PT, and a plain string in place of the language map gives no name.
    EXPECT_EQ(RanqueUI::nome_temporada(Json{{"nome", {{"en", "Ice"}}}}), "");
    EXPECT_EQ(RanqueUI::nome_temporada(Json{{"nome", {{"pt_PT", "A"}, {"pt_BR", "B"}}}}), "B");
    EXPECT_EQ(RanqueUI::nome_temporada(Json{{"nome", "Gelo"}}), "");
}

TEST_F(RanqueUITest, RecompensaTituloEMoldura) {
    EXPECT_FALSE(RanqueUI::tem_recompensa(Json::object()));
    EXPECT_FALSE(RanqueUI::tem_recompensa(Json{{"elo", -1}}));
    EXPECT_FALSE(RanqueUI::tem_recompensa(Json::array()));
    // Tier 0 is a real reward; only a negative or missing tier, or a value that is not an object,
    // means there is none.
    EXPECT_TRUE(RanqueUI::tem_recompensa(Json{{"elo", 0}}));
    // A title sent by the server is used as it is; without one, the text is put together from tier
    // and season.
    EXPECT_EQ(RanqueUI::titulo(Json{{"elo", 2}, {"temporada", 0}, {"titulo", "Pioneiro"}}), "Pioneiro");
    EXPECT_EQ(RanqueUI::titulo(Json{{"elo", 2}, {"temporada", 4}}),
              t("online.ranq.titulo_temporada", {{"elo", t("online.elo.prata")}, {"n", 4}}));

    for (int e = 0; e < 8; ++e) {
        // The frame gets heavier from OURO_ELO upwards: the border goes from 6 to 8 and the glow
        // from 6 to 12.
        const RanqueUI::Moldura m = RanqueUI::medidas_moldura(Json{{"elo", e}});
        EXPECT_EQ(m.largura_borda, e < RanqueUI::OURO_ELO ? 6 : 8) << e;
        EXPECT_EQ(m.brilho, e < RanqueUI::OURO_ELO ? 6 : 12) << e;
    }

    auto& painel = *tela().add<eng::PanelContainer>();
    RanqueUI::moldura(painel, Json{{"elo", 4}});
    const eng::FlatBox* b = painel.theme_style("panel")->as_flat();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->border_color, RanqueUI::cor(4));
    EXPECT_EQ(painel.theme_style("panel")->expand_margins().left, 2);
    RanqueUI::moldura(painel, Json::object());  // no reward: back to the theme's look
    auto& outro = *tela().add<eng::PanelContainer>();
    // The panel is compared with one that was never framed, which shows that the override is gone
    // and not merely restyled.
    EXPECT_EQ(painel.theme_style("panel"), outro.theme_style("panel"));

    // Seals are tagged, so a second call replaces the first and none removes it.
    RanqueUI::selo_moldura(painel, Json{{"elo", 1}});
    RanqueUI::selo_moldura(painel, Json{{"elo", 2}}, 64);
    int selos = 0;
    // The comparison adds 0 or 1, so this counts the children that carry the seal's name.
    for (size_t i = 0; i < painel.child_count(); ++i) selos += painel.child(i)->name() == "SeloMoldura";
    EXPECT_EQ(selos, 1);
    RanqueUI::selo_moldura(painel, Json{{"elo", -1}});
    EXPECT_EQ(painel.child_count(), 0u);

    // The row holds only what the data gives: nothing for a non-object, the seal alone for
    // participation, and seal then label when there is a tier too. The label is therefore child 1
    // in the full case.
    auto vazio = RanqueUI::titulo_rotulo(Json::array());
    EXPECT_EQ(vazio->child_count(), 0u);
    auto so_selo = RanqueUI::titulo_rotulo(Json{{"participacao", true}});
    EXPECT_EQ(so_selo->child_count(), 1u);
    auto cheio = RanqueUI::titulo_rotulo(Json{{"elo", 3}, {"temporada", 2}, {"participacao", true}}, 24, false);
    ASSERT_EQ(cheio->child_count(), 2u);
    auto* l = dynamic_cast<eng::Label*>(cheio->child(1));
    ASSERT_NE(l, nullptr);
    // The label's text is already final, so it must not be looked up again as a translation key.
    EXPECT_FALSE(l->auto_translate());
}

TEST_F(RanqueUITest, CaixasDaSerieEBolinhas) {
    // Collects the fill of each child. It casts without checking, so it suits only rows whose
    // children are all controls with a flat panel style.
    const auto cores = [](const eng::HBox& f) {
        std::vector<eng::Color> r;
        for (size_t i = 0; i < f.child_count(); ++i)
            r.push_back(static_cast<eng::Control*>(f.child(i))->theme_style("panel")->as_flat()->fill);
        return r;
    };
    const eng::Color verde = eng::Color::rgba8(0x1f, 0x7a, 0x3e), vermelho = eng::Color::rgba8(0x8a, 0x24, 0x30);
    auto vazia = RanqueUI::caixas_serie("");
    EXPECT_EQ(vazia->child_count(), 3u);
    // The row is a temporary that lives until the end of the full expression; cores returns
    // copies, so nothing refers to it afterwards.
    EXPECT_EQ(cores(*RanqueUI::caixas_serie("VDV")), (std::vector{verde, vermelho, verde}));
    // Five results still give three boxes, the first of them from the start of the text.
    auto longa = cores(*RanqueUI::caixas_serie("DDVVV"));
    EXPECT_EQ(longa.size(), 3u);
    EXPECT_EQ(longa[0], vermelho);

    auto dots = RanqueUI::pontos_classif(Json::object());
    auto c = cores(*dots);
    ASSERT_EQ(c.size(), 5u);
    // A missing count means five matches left, so no dot is gold yet. With 3 left, 5 - 3 = 2 are
    // played: dots 0 and 1 are gold and dot 2 is not.
    EXPECT_NE(c[0], RanqueUI::OURO);
    c = cores(*RanqueUI::pontos_classif(Json{{"classif", 3}}));
    EXPECT_EQ(c[1], RanqueUI::OURO);
    EXPECT_NE(c[2], RanqueUI::OURO);
}

TEST_F(RanqueUITest, VitoriasContraOComputadorLiberamARanqueada) {
    // RanqueUI::configurar in the fixture also installs this hook, through which a match can
    // report a win without calling RanqueUI directly.
    EXPECT_EQ(FachadasPartida::atuais().somar_vitoria_ia != nullptr, true);
    EXPECT_EQ(RanqueUI::vitorias_ia(), 0);
    RanqueUI::somar_vitoria_ia(0);  // the easiest level does not count
    EXPECT_EQ(RanqueUI::vitorias_ia(), 0);
    // Runs through levels 1, 2 and 3, each of which adds one win.
    for (int i = 0; i < 3; ++i) FachadasPartida::atuais().somar_vitoria_ia(1 + i % 3);
    EXPECT_EQ(RanqueUI::vitorias_ia(), 3);
    EXPECT_FALSE(RanqueUI::liberada());  // the tutorial is still due
    ver_tutorial();
    EXPECT_TRUE(RanqueUI::liberada());
    // The tutorial stays seen, so the lock returning shows that both conditions are needed.
    RanqueUI::definir_vitorias_ia(0);
    EXPECT_FALSE(RanqueUI::liberada());

    // An unreadable file reads as no wins; the next win moves it aside and starts over.
    ASSERT_TRUE(usuario_.gravar("opcoes.cfg", "[ranqueada\nlixo"));
    EXPECT_EQ(RanqueUI::vitorias_ia(), 0);
    EXPECT_FALSE(RanqueUI::liberada());
    RanqueUI::somar_vitoria_ia(2);
    EXPECT_EQ(RanqueUI::vitorias_ia(), 1);
    EXPECT_TRUE(usuario_.existe("opcoes.cfg.corrompido"));

    // Clearing the store removes the hook too. The fixture's destructor repeats the call, so it
    // has to work twice in a row.
    RanqueUI::configurar(nullptr);
    EXPECT_FALSE(FachadasPartida::atuais().somar_vitoria_ia);
}

TEST_F(RanqueUITest, FestaDaVitoria) {
    // The top tier gets the bigger burst, 64 pieces against 36. The second round also needs the
    // first party to be gone, because both use the same node name.
    for (int elo : {7, 2}) {
        auto& pai = tela();
        RanqueUI::festa_vitoria(pai, elo, {200, 300});
        quadro();
        auto* festa = pai.find<eng::Control>("FestaVitoria");
        ASSERT_NE(festa, nullptr);
        // The party covers the screen only for the eye: touches must still reach what lies below.
        EXPECT_EQ(festa->mouse_filter(), eng::MouseFilter::Ignore);
        auto* confete = festa->find<eng::Particles>("Confete");
        ASSERT_NE(confete, nullptr);
        EXPECT_EQ(confete->burst().amount, elo == 7 ? 64 : 36);
        // About 2.4 seconds pass here and half a second more below, so the party must remove
        // itself between the two checks.
        for (double t = 0; t < 2.4; t += 0.1) quadro(0.1);
        EXPECT_NE(pai.find_child("FestaVitoria"), nullptr);  // still fading out
        for (int i = 0; i < 5; ++i) quadro(0.1);
        EXPECT_EQ(pai.find_child("FestaVitoria"), nullptr);
    }
}

}  // namespace
