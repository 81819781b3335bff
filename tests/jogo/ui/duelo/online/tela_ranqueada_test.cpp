/*
 * Drives TelaRanqueada from both sides: server data arrives through rede_->ranque_dados, its
 * signals or servidor, and the player's part through taps, tab changes and the main button. A test
 * first sets the unlocking state, deck hooks and data, then opens the screen with abrir, steps
 * frames and looks nodes up by name to read their text or meta. Changes made after opening show
 * only once a signal is emitted or a tab changed and a frame has passed. The last tests check the
 * layout on narrow and varied screens and feed extreme numbers into every tab.
 */
#include "game/ui/duelo/online/tela_ranqueada.hpp"

#include <gtest/gtest.h>

#include "jogo/ui/tema/encaixe_toque.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "jogo/ui/duelo/online/online_fixture.hpp"
#include "comum/valores_hostis.hpp"
#include "jogo/ui/tema/texto_cabe.hpp"

namespace {

using base::Json;

// Searches depth first, starting with the node itself, and returns the first label in child order,
// or null when there is none.
eng::Label* primeiro_rotulo(eng::Node& c) {
    if (auto* l = dynamic_cast<eng::Label*>(&c)) return l;
    for (size_t i = 0; i < c.child_count(); ++i)
        if (auto* l = primeiro_rotulo(*c.child(i))) return l;
    return nullptr;
}

// Adds to the online fixture the handle to the open screen and a small deck store made of
// DecksOnline hooks.
class TelaRanqueadaTest : public TelasOnlineTest {
protected:
    // Opens a new screen and keeps it in tela_ranq_, which principal, no and texto use unchecked,
    // so this must come first. After a queue_free the pointer is stale until the next call.
    TelaRanqueada& abrir() {
        tela_ranq_ = tela().add<TelaRanqueada>();
        quadro();
        return *tela_ranq_;
    }
    // Gives the raw text of the button, which is the translation key, unlike texto below, which
    // gives what is shown.
    std::string principal() { return tela_ranq_->principal()->text(); }
    eng::Control* no(std::string_view nome) { return achar(*tela_ranq_, nome); }
    std::string texto(std::string_view nome) {
        auto* l = achar<eng::Label>(*tela_ranq_, nome);
        // A missing label yields a marker with its name, so a comparison fails with a readable
        // message instead of following a null pointer.
        return l ? l->shown_text() : "<sem " + std::string(nome) + ">";
    }
    // Replaces the deck hooks. An empty string stands for an empty slot. The lambdas take decks by
    // value because they outlive this call, and they take this for ativo_, so they are valid only
    // while the test object lives.
    void slots(std::vector<std::string> decks, int ativo) {
        auto& d = DecksOnline::atuais();
        d.slots = [decks] {
            std::vector<Json> r;
            // Empty slots stay in the list as empty objects, so a position here is the same index
            // that escolher and ativo use.
            for (const std::string& s : decks) r.push_back(s.empty() ? Json::object() : Json{{"deck", s}});
            return r;
        };
        ativo_ = ativo;
        d.ativo = [this] { return ativo_; };
        d.escolher = [this, decks](int i) {
            // The range is checked before indexing. A refused choice leaves ativo_ as it was, and
            // only a saved deck can become active.
            if (i < 0 || i >= int(decks.size()) || decks[size_t(i)].empty()) return false;
            ativo_ = i;
            return true;
        };
        d.nome = [](int i) { return "Deck " + std::to_string(i + 1); };
    }
    // Requests of a kind: sent, or waiting for the socket to open.
    size_t pedidos(std::string_view tipo) {
        // A request made before the socket opens waits in fila_abertura, so counting only the sent
        // ones would miss it.
        size_t n = linha_.de(tipo).size();
        for (const Json& m : rede_->fila_abertura()) n += base::texto(m, "t") == tipo;
        return n;
    }
    TelaRanqueada* tela_ranq_ = nullptr;
    int ativo_ = 0;
};

TEST_F(TelaRanqueadaTest, TravadaMostraOQueFalta) {
    // One win with the tutorial seen: one requirement is met and the other is not.
    liberar(1, true);
    TelaRanqueada& t = abrir();
    auto* tut = no("ReqTutorial");
    auto* vit = no("ReqVitorias");
    ASSERT_NE(tut, nullptr);
    ASSERT_NE(vit, nullptr);
    // The fallback given to meta_or is the opposite of the expected value, here and in the other
    // checks of this kind, so a mark that was never set fails the test instead of passing by luck.
    EXPECT_TRUE(tut->meta_or("feito", false));
    EXPECT_FALSE(vit->meta_or("feito", true));
    EXPECT_EQ(achar<eng::Label>(*vit, "Contagem")->shown_text(),
              Textos::t("online.ranq.n_de", {{"n", 1}, {"total", 3}}));
    // While locked, neither the season nor the deck selector is shown, and the main button leads
    // to training.
    EXPECT_FALSE(no("Temporada")->is_visible());
    EXPECT_FALSE(no("Deck")->is_visible());
    EXPECT_EQ(principal(), "online.ranq.jogar_ia");
    int treino = 0;
    t.treino.connect([&] { ++treino; });
    t.tocar_principal();
    EXPECT_EQ(treino, 1);

    // The old screen has to be gone before the second opens under the same parent; the deletion is
    // queued, so a frame must pass.
    tela_ranq_->queue_free();
    quadro();
    // The reverse case. Four wins are shown as 3 of 3: the count stops at the total.
    liberar(4, false);
    abrir();
    EXPECT_FALSE(no("ReqTutorial")->meta_or("feito", true));
    EXPECT_TRUE(no("ReqVitorias")->meta_or("feito", false));
    EXPECT_EQ(achar<eng::Label>(*no("ReqVitorias"), "Contagem")->shown_text(),
              Textos::t("online.ranq.n_de", {{"n", 3}, {"total", 3}}));
}

TEST_F(TelaRanqueadaTest, DeckComClasseBloqueada) {
    liberar();
    // Reports class D as locked whatever the deck holds, so the test does not depend on the rules
    // for unlocking classes.
    DecksOnline::atuais().bloqueadas = [](const Contagem&) { return std::string("D"); };
    DecksOnline::atuais().aviso_bloqueadas = [](std::string_view b) { return "bloqueadas: " + std::string(b); };
    TelaRanqueada& t = abrir();
    EXPECT_NE(no("ClasseBloqueada"), nullptr);
    EXPECT_EQ(principal(), "online.ranq.trocar_deck");
    std::vector<std::string> avisos;
    t.trocar_deck.connect([&](const std::string& a) { avisos.push_back(a); });
    t.tocar_principal();
    // The warning text travels with the signal, so whoever opens the deck editor can show the
    // reason.
    EXPECT_EQ(avisos, (std::vector<std::string>{"bloqueadas: D"}));

    DecksOnline::atuais().bloqueadas = [](const Contagem&) { return std::string(); };
    int procurar = 0;
    t.procurar.connect([&] { ++procurar; });
    // Replacing the hook notifies nobody; this signal makes the open screen check the deck again.
    // Its list is empty because only the hook's answer matters here.
    rede_->decks_conta.emit(Json::array());
    quadro();
    EXPECT_EQ(principal(), "online.ranq.procurar");
    t.tocar_principal();
    EXPECT_EQ(procurar, 1);
}

TEST_F(TelaRanqueadaTest, SeletorDeDecks) {
    liberar();
    // Three slots, but only the first holds a deck.
    slots({"GGGLLLAAM", "", ""}, 0);
    abrir();
    EXPECT_EQ(no("DeckProximo"), nullptr);  // one valid slot: no arrows
    EXPECT_EQ(texto("SlotsDeck"), Textos::t("online.ranq.salve_ate", {{"n", 5}}));
    EXPECT_EQ(achar(*no("Retratos"), "Retrato_A")->custom_minimum_size().x, 60);
    tela_ranq_->queue_free();
    quadro();

    // Decks sit in slots 0, 2 and 4, with 4 active. The arrows move between saved decks only and
    // wrap around: next goes from 4 to 0, previous from 0 back to 4.
    slots({"GGGLLLAAM", "", "AAABBBDOO", "", "AASBBBDOO"}, 4);
    TelaRanqueada& t = abrir();
    int trocas = 0;
    t.deck_trocado.connect([&] { ++trocas; });
    // The position counts saved decks and not slots: slot 4 is the third of three.
    EXPECT_EQ(texto("SlotsDeck"), Textos::t("online.ranq.salvos_de", {{"n", 3}, {"total", 3}}));
    tocar(no("DeckProximo"));
    quadro();
    EXPECT_EQ(ativo_, 0);
    // One tap gives one signal, though escolher and the redraw both follow from it.
    EXPECT_EQ(trocas, 1);
    tocar(no("DeckAnterior"));
    quadro();
    EXPECT_EQ(ativo_, 4);
}

TEST_F(TelaRanqueadaTest, HeroiConformeOPayload) {
    liberar();
    TelaRanqueada& t = abrir();
    // Until a payload arrives the hero shows the unranked name together with the loading mark.
    EXPECT_EQ(texto("NomeElo"), Textos::t("online.elo.sem_elo"));
    EXPECT_NE(no("Carregando"), nullptr);
    EXPECT_GE(pedidos("ranque"), 1u);  // unlocked: a fresh payload is asked for

    // A master has LP without an upper bound to fill, so a pill stands in place of the bar; tier 1
    // at the end of this test gets the bar.
    const Json base = {{"elo", 6}, {"nome", "mestre"}, {"classif", 0}, {"pos", 18}, {"lp", 240}, {"reclass", 2}};
    rede_->ranque.emit(base);
    quadro();
    EXPECT_NE(no("PilulaLP"), nullptr);
    EXPECT_EQ(no("BarraLP"), nullptr);
    EXPECT_NE(no("Reclassificacao"), nullptr);
    // The counter is read after the first payload has been drawn, so that only a redraw caused by
    // the repeated one could change it.
    const int renders = t.renders();
    rede_->ranque.emit(base);  // the same payload renders once
    quadro();
    EXPECT_EQ(t.renders(), renders);

    // A running series takes the place of the LP pill; all other fields stay equal, so the
    // difference comes from serie alone.
    Json serie = base;
    serie["serie"] = "V";
    rede_->ranque.emit(serie);
    quadro();
    EXPECT_NE(no("Serie"), nullptr);
    EXPECT_EQ(no("PilulaLP"), nullptr);

    // Two placement matches left of five means the third is the one shown: 5 - 2 = 3. The reclass
    // field is sent along on purpose to check which of the two wins.
    rede_->ranque.emit(Json{{"elo", 2}, {"classif", 2}, {"reclass", 2}});
    quadro();
    EXPECT_EQ(texto("Classificacao"), Textos::t("online.ranq.classificacao_de", {{"n", 3}, {"total", 5}}));
    EXPECT_EQ(no("Reclassificacao"), nullptr);  // placing hides re-placement

    rede_->ranque.emit(Json{{"elo", 1}, {"classif", 0}, {"pos", 4}, {"lp", 35}, {"bloqueio", 3601}});
    quadro();
    EXPECT_NE(no("BarraLP"), nullptr);
    EXPECT_EQ(texto("TextoBloqueio"), TelaRanqueada::tempo_bloqueio(3601));
}

TEST_F(TelaRanqueadaTest, TempoDaFilaFechada) {
    // These build the whole expected sentence, with the time nested inside it as an already
    // translated value.
    const auto min = [](int n) {
        return Textos::t("online.ranq.fila_fechada", {{"quando", Textos::t("online.ranq.minutos", {{"n", n}})}});
    };
    const auto h = [](int n) {
        return Textos::t("online.ranq.fila_fechada", {{"quando", Textos::t("online.ranq.horas", {{"h", n}})}});
    };
    // Time is rounded up, so the wait is never understated: 1 second shows 1 minute, and 3601
    // seconds shows 2 hours. At exactly 3600 the unit changes and 1 hour is shown.
    EXPECT_EQ(TelaRanqueada::tempo_bloqueio(1), min(1));
    EXPECT_EQ(TelaRanqueada::tempo_bloqueio(59 * 60), min(59));
    EXPECT_EQ(TelaRanqueada::tempo_bloqueio(3600), h(1));
    EXPECT_EQ(TelaRanqueada::tempo_bloqueio(3601), h(2));
    // Percentages round to the nearest: 2 of 3 is 66.7 and shows 67%, 1 of 3 is 33.3 and shows
    // 33%. With no matches there is nothing to divide by, so a dash is shown.
    EXPECT_EQ(TelaRanqueada::porcento(2, 3), "67%");
    EXPECT_EQ(TelaRanqueada::porcento(1, 2), "50%");
    EXPECT_EQ(TelaRanqueada::porcento(1, 3), "33%");
    EXPECT_EQ(TelaRanqueada::porcento(0, 0), "-");
}

TEST_F(TelaRanqueadaTest, AbasDeLendasEstatisticasEHistorico) {
    liberar();
    // Each pair is matches played, then won. The "?" class and the text in place of L's pair are
    // there to check how odd entries are treated. The data is set before opening, so the first
    // draw has it.
    rede_->ranque_dados = {
        {"elo", 3},
        {"classif", 0},
        {"pos", 10},
        {"estat",
         {{"classes", {{"A", {3, 2}}, {"G", {2, 1}}, {"M", {3, 1}}, {"?", {1, 1}}, {"L", "x"}}},
          {"biomas", {{"Vulcão", {2, 2}}}}}},
        {"historico", Json::array({{{"resultado", "V"}, {"evento", "sobe_elo"}}, {{"resultado", ""}, {"lp", 0}}})}};
    TelaRanqueada& t = abrir();
    // History: the series pill with the promotion line; an empty result is a draw.
    auto* area = achar<eng::ScrollArea>(*t.conteudo_aba(), "Area");
    ASSERT_NE(area, nullptr) << "even two lines are in the scroll area";
    // Lines keep the order of the payload, so child 0 is the win and child 1 the entry with the
    // empty result.
    auto* linhas = area->content();
    auto* l1 = static_cast<eng::Control*>(linhas->child(0));
    EXPECT_NE(achar(*l1, "Subiu"), nullptr);
    EXPECT_EQ(achar<eng::Label>(*achar(*l1, "PilulaHistorico"), "Texto")->shown_text(),
              Textos::t("online.ranq.serie_curto"));
    auto* l2 = static_cast<eng::Control*>(linhas->child(1));
    EXPECT_EQ(achar<eng::Label>(*l2, "Resultado")->shown_text(), Textos::t("online.ranq.empate"));
    // In the tier path, elo 3 marks gold as current. Platinum above it is dimmed, and silver,
    // already passed, is not.
    EXPECT_TRUE(achar(*t.conteudo_aba(), "Elo_ouro")->meta_or("atual", false));
    EXPECT_TRUE(achar(*t.conteudo_aba(), "Elo_platina")->meta_or("apagado", false));
    EXPECT_FALSE(achar(*t.conteudo_aba(), "Elo_prata")->meta_or("apagado", false));

    t.trocar_aba("estat");
    quadro();
    auto* est = t.conteudo_aba();
    const auto pct = [&](const char* nome) { return achar<eng::Label>(*achar(*est, nome), "Porcento")->shown_text(); };
    EXPECT_EQ(pct("Classe_A"), "67%");
    EXPECT_EQ(pct("Classe_G"), "50%");
    EXPECT_EQ(pct("Classe_M"), "33%");
    // The malformed entry keeps its row, since L is a real class, but it reads as no matches and
    // shows a dash.
    EXPECT_EQ(pct("Classe_L"), "-");
    EXPECT_TRUE(achar(*est, "Classe_A")->meta_or("bom", false));
    // Exactly half already counts as good: G with 1 of 2 is marked, M with 1 of 3 is not.
    EXPECT_TRUE(achar(*est, "Classe_G")->meta_or("bom", false));
    EXPECT_FALSE(achar(*est, "Classe_M")->meta_or("bom", true));
    EXPECT_EQ(achar(*est, "Classe_?"), nullptr);  // not a class of the rule tables
    // Equal wins (M and G have one each) keep letter order: G before M.
    const auto* col = achar(*est, "Estatisticas");
    int ig = -1, im = -1;
    for (size_t i = 0; i < col->child_count(); ++i) {
        if (col->child(i)->name() == "Classe_G") ig = int(i);
        if (col->child(i)->name() == "Classe_M") im = int(i);
    }
    EXPECT_LT(ig, im);

    t.trocar_aba("lenda");
    quadro();
    // Legends are asked for when their tab is first opened, and the tab shows the loading mark
    // until the answer comes.
    EXPECT_EQ(pedidos("lendas"), 1u);
    EXPECT_NE(achar(*t.conteudo_aba(), "Carregando"), nullptr);
    // The stray 7 is not an object and is dropped. The other six are numbered without a gap, so
    // Lenda_2 exists although the second place in the array held the bad entry.
    Json lendas = Json::array(
        {{{"nick", "A"}}, 7, {{"nick", "B"}}, {{"nick", "C"}}, {{"nick", "D"}}, {{"nick", "E"}}, {{"nick", "F"}}});
    rede_->lendas.emit(lendas, Json::object());
    quadro();
    EXPECT_NE(achar(*t.conteudo_aba(), "Lenda_2"), nullptr);
    EXPECT_NE(achar(*t.conteudo_aba(), "Lenda_6"), nullptr);
    EXPECT_NE(achar<eng::ScrollArea>(*t.conteudo_aba(), "Area"), nullptr);  // six are scrolled
    // Leaving the tab and coming back must reuse the list already received.
    t.trocar_aba("partidas");
    quadro();
    t.trocar_aba("lenda");
    quadro();
    EXPECT_EQ(pedidos("lendas"), 1u);  // asked once
    rede_->lendas.emit(Json::array({{{"nick", "A"}}, {{"nick", "B"}}}), Json::object());
    quadro();
    EXPECT_EQ(achar<eng::ScrollArea>(*t.conteudo_aba(), "Area"), nullptr);  // few are not
    EXPECT_NE(achar(*t.conteudo_aba(), "CartaoLenda"), nullptr);
}

// A server may send lists as long as a frame holds: the history and the
// legends show their first entries only.
TEST_F(TelaRanqueadaTest, ListasEnormesMostramAsPrimeiras) {
    liberar();
    Json historico = Json::array({{{"resultado", "V"}, {"contra", "Primeira"}}});
    Json lendas = Json::array({{{"nick", "Primeira"}}});
    Json biomas = Json::object();
    // 60000 entries are far more than a screen can hold as widgets, so a missing limit shows up in
    // the counts below.
    for (int i = 0; i < 60000; ++i) {
        historico.push_back(Json::object());
        lendas.push_back(Json::object());
        // Starting at 100000 gives every name six digits, so text order and number order agree and
        // b100000 is surely the first.
        biomas["b" + std::to_string(100000 + i)] = Json::array({1, 1});
    }
    rede_->ranque_dados = {{"elo", 3},
                           {"classif", 0},
                           {"historico", historico},
                           {"estat", {{"classes", {{"A", {1, 1}}}}, {"biomas", biomas}}}};
    TelaRanqueada& t = abrir();
    // Counts direct children with exactly this name; deeper nodes are not visited.
    const auto contar = [](const eng::Node& n, std::string_view nome) {
        size_t k = 0;
        for (size_t i = 0; i < n.child_count(); ++i) k += n.child(i)->name() == nome;
        return k;
    };
    const auto* col = achar(*t.conteudo_aba(), "Historico");
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(contar(*col, "LinhaHistorico"), TelaRanqueada::HISTORICO_MAX);
    EXPECT_NE(achar(*col, "Caminho"), nullptr) << "the tier path still follows the lines";

    t.trocar_aba("estat");
    quadro();
    const auto* est = achar(*t.conteudo_aba(), "Estatisticas");
    ASSERT_NE(est, nullptr);
    size_t linhas_bioma = 0;
    // Each biome row is named after its biome, so the rows are counted by their prefix.
    for (size_t i = 0; i < est->child_count(); ++i) linhas_bioma += est->child(i)->name().starts_with("Bioma_");
    EXPECT_EQ(linhas_bioma, TelaRanqueada::BIOMAS_MAX);
    EXPECT_NE(achar(*est, "Bioma_b100000"), nullptr) << "the first in text order";

    t.trocar_aba("lenda");
    quadro();
    rede_->lendas.emit(lendas, Json::object());
    quadro();
    EXPECT_NE(achar(*t.conteudo_aba(), "Lenda_1"), nullptr);
    // Checking the last allowed number and the one after it pins the limit from both sides.
    EXPECT_NE(achar(*t.conteudo_aba(), "Lenda_" + std::to_string(TelaRanqueada::LENDAS_MAX)), nullptr);
    EXPECT_EQ(achar(*t.conteudo_aba(), "Lenda_" + std::to_string(TelaRanqueada::LENDAS_MAX + 1)), nullptr);
}

TEST_F(TelaRanqueadaTest, CabeEmCadaTela) {
    liberar();
    // Turns on the optional parts of the hero together, such as series, closed queue, protection,
    // reward and season, so that the tabs are measured with little room left.
    const Json base = {{"elo", 3},
                       {"classif", 0},
                       {"pos", 10},
                       {"lp", 40},
                       {"serie", "VD"},
                       {"bloqueio", 60},
                       {"protecao", 1},
                       {"recompensa", {{"elo", 1}, {"participacao", true}}},
                       {"temporada", {{"resta", 90000}}}};
    // A short history and statistics without classes sit in the tab's
    // scroll area too, so on a short screen they shrink instead of pushing
    // the deck selector and the main button down.
    Json curto = base;
    curto["historico"] = Json::array({{{"resultado", "V"}, {"contra", "Ana"}, {"bioma", "floresta"}, {"deck", "GLA"}},
                                      {{"resultado", "D"}, {"contra", "Bia"}, {"bioma", "rio"}}});
    Json sem_classes = base;
    sem_classes["estat"] = {{"classes", Json::object()}};
    Json com_classes = base;
    com_classes["estat"] = {{"classes", {{"A", {3, 2}}, {"G", {2, 1}}, {"M", {3, 1}}, {"C", {5, 4}}, {"S", {1, 0}}}},
                            {"biomas", {{"Vulcão", {2, 2}}, {"Pântano", {4, 1}}}}};
    // Eight legends are enough for the list to scroll; the two of the earlier test were shown
    // without a scroll area.
    Json lendas = Json::array();
    for (int i = 0; i < 8; ++i)
        lendas.push_back({{"nick", "Jogadora" + std::to_string(i)}, {"lp", 900 - 10 * i}, {"partidas", 40 + i},
                          {"retrato", "mago"}});
    // Each case opens its own screen on one tab. An empty lendas is a null Json, so is_array is
    // false and the steps for legends are skipped.
    const struct {
        const char* nome;
        Json dados;
        const char* aba;
        Json lendas;
    } casos[] = {{"sem histórico", base, "partidas", {}},
                 {"histórico curto", curto, "partidas", {}},
                 {"estatísticas sem classes", sem_classes, "estat", {}},
                 {"estatísticas com classes", com_classes, "estat", {}},
                 {"lendas", base, "lenda", lendas}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        rede_->ranque_dados = c.dados;
        TelaRanqueada& t = abrir();
        t.trocar_aba(c.aba);
        if (c.lendas.is_array()) {
            // The tab is drawn once before the list arrives, as it would be with a real answer.
            quadro();
            rede_->lendas.emit(c.lendas, Json::object());
        }
        quadros(1);
        if (c.lendas.is_array()) {
            // Makes sure that the list itself is measured and not the loading state, which would
            // fit easily.
            EXPECT_NE(achar(*t.conteudo_aba(), "Lenda_7"), nullptr);
        }
        // Json compares by value, so this holds only for the case that carries the class
        // statistics.
        if (c.dados == com_classes) {
            EXPECT_NE(achar(*t.conteudo_aba(), "Classe_C"), nullptr);
        }
        ASSERT_NE(achar<eng::ScrollArea>(*t.conteudo_aba(), "Area"), nullptr);
        // The glow behind the main button may run past the screen's edge.
        auto falhas = comum::conferir_telas_toque(ui_, t, comum::TAMANHOS_TELA,
                                                  [](const eng::Control& k) { return k.name() == "HaloBotao"; });
        EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
        // Each case needs the previous screen gone, because the next one opens under the same
        // parent.
        t.queue_free();
        quadro();
    }
}

// On a 360-wide phone, in both languages, the short tags of the history rows
// show their whole text inside their row.
TEST_F(TelaRanqueadaTest, EtiquetasDoHistoricoCabemNumCelularEstreito) {
    liberar();
    ui_.set_viewport({360, 640});
    // The first entry is a win that ends the placement and carries the Subiu tag; the second is a
    // drop of division and carries Caiu. Between them they cover the tags checked below.
    rede_->ranque_dados = {
        {"elo", 3},
        {"classif", 0},
        {"historico", Json::array({{{"resultado", "V"}, {"evento", "classificado"}, {"contra", "Ana"}, {"bioma", "floresta"}},
                                   {{"resultado", "D"}, {"evento", "cai_div"}, {"contra", "Bia"}, {"bioma", "rio"}}})}};
    for (const char* lingua : {"pt_BR", "en"}) {
        SCOPED_TRACE(lingua);
        // The language changes before the screen is opened, so its texts are built in that
        // language from the start.
        Textos::trocar(lingua);
        TelaRanqueada& t = abrir();
        quadros(2);
        auto* area = achar<eng::ScrollArea>(*t.conteudo_aba(), "Area");
        ASSERT_NE(area, nullptr);
        auto* linhas = area->content();
        // Both lines are fetched by index next, so fewer than two must stop the test here.
        ASSERT_GE(linhas->child_count(), 2u);
        auto* l1 = static_cast<eng::Control*>(linhas->child(0));
        auto* l2 = static_cast<eng::Control*>(linhas->child(1));
        const struct {
            eng::Control* linha;
            const char* etiqueta;
        } casos[] = {{l1, "PilulaHistorico"}, {l1, "Subiu"}, {l2, "Caiu"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.etiqueta);
            eng::Control* e = achar(*c.linha, c.etiqueta);
            ASSERT_NE(e, nullptr);
            // The tag is found by name as a control of any kind; the text to measure is in the
            // first label at or below it.
            auto* rotulo = primeiro_rotulo(*e);
            ASSERT_NE(rotulo, nullptr);
            // An empty result means that the text fits in its row and in the 360 width; otherwise
            // the string is shown in the failure.
            EXPECT_EQ(comum::texto_cabe(fontes_, *rotulo, *c.linha, 360), "");
        }
        t.queue_free();
        quadro();
    }
    // The language is static state that outlives this test, and other tests expect pt_BR.
    Textos::trocar("pt_BR");
}

// Counts the server sends, however far out of range, read as sane numbers
// on every tab: the season, LP, placement, streaks and the legends' lines.
// A history line's LP is a change and keeps its sign.
TEST_F(TelaRanqueadaTest, NumerosHostisDoServidor) {
    liberar();
    // Puts the same number into every count of the payload at once, nested ones included, so one
    // pass per value covers the whole screen.
    const auto payload = [](const Json& n, bool serie) {
        Json d = {{"t", "ranque"}, {"elo", 3}, {"classif", n}, {"pos", n}, {"lp", n}, {"reclass", n},
                  {"protecao", n}, {"bloqueio", n}, {"maior_seq", n}, {"vitorias", n}, {"derrotas", n}, {"seq", n},
                  {"recompensa", {{"elo", 2}, {"temporada", n}}},
                  {"temporada", {{"numero", n}, {"resta", n}}},
                  {"historico", Json::array({{{"resultado", "V"}, {"contra", "Ana"}, {"lp", n}},
                                             {{"resultado", "D"}, {"evento", "classificando"}, {"lp", n}}})},
                  {"estat", {{"classes", {{"A", {n, n}}}}, {"biomas", {{"rio", {n, n}}}}}}};
        if (serie) d["serie"] = "VD";
        return d;
    };
    const auto insano = [](const std::string& s) { return comum::numero_insano(s); };
    // Each number runs twice. With placing the extreme value stays in classif; without it classif
    // is set to 0, which leads to the tier and LP view instead.
    for (const Json& n : comum::numeros_hostis())
        for (bool placing : {false, true}) {
            SCOPED_TRACE(base::to_text(n) + (placing ? " classificando" : ""));
            Json d = payload(n, false);
            if (!placing) d["classif"] = 0;
            servidor(d);
            TelaRanqueada& t = abrir();
            for (const char* aba : {"partidas", "estat", "lenda"}) {
                SCOPED_TRACE(aba);
                t.trocar_aba(aba);
                // aba is a plain char pointer, so it is turned into a string to compare the
                // letters and not the addresses.
                if (std::string(aba) == "lenda") {
                    Json l = Json::array();
                    for (int i = 0; i < 3; ++i) l.push_back({{"nick", "Bia"}, {"lp", n}, {"partidas", n}});
                    // The legends come in a message of their own and only after their tab is open,
                    // once the screen has had a reason to ask for them.
                    servidor({{"t", "lendas"}, {"lista", l}});
                }
                quadros(0.3);
                std::vector<std::string> ruins;
                // Each entry holds the label's path, so the signed LP can be exempted by the pill
                // it sits in while the rest of the history line is still checked.
                for (const std::string& r : comum::rotulos_com(t, insano))
                    if (r.find("/PilulaHistorico/") == std::string::npos) ruins.push_back(r);
                EXPECT_TRUE(ruins.empty()) << ::testing::PrintToString(ruins);
            }
            // The next number must start with a fresh screen, so that no label from this round is
            // collected again.
            t.queue_free();
            quadro();
        }
}

}  // namespace
