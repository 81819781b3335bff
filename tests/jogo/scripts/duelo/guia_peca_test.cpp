/*
 * Plays the class trainings through the HUD and the board, checking the guide's step, the match
 * state and what is shown on screen. Each match-playing test hands the class letter to the
 * controller through criar_guiada, calls iniciar, takes the guide from `_guia`, and waits with
 * ate_a_vez before acting. Taps then drive the guide, which moves from step to step and rejects a
 * tap that does not fit. One test plays no match and instead compares the guides' text keys with
 * the language files.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "base/json.hpp"
#include "engine/ui/label.hpp"

#include "jogo/scripts/duelo/guia_fixture.hpp"

namespace {

// Null when the match has no guide or a guide of another type, such as the tutorial's GuiaDuelo,
// so callers test the result before using it.
GuiaPeca* guia_de(Partida& p) {
    return dynamic_cast<GuiaPeca*>(p._guia);
}

}  // namespace

// A training played through as a player follows the guide: a tap on the
// pulse cell for every step, the power button for "botao", the pass
// button for the steps that pass; it ends with the end overlay's summary.
class TreinoTest : public GuiaTest, public ::testing::WithParamInterface<char> {
protected:
    // Plays the training of the class to its end; answers the steps seen.
    std::vector<std::string> jogar(char k) {
        // The letter is handed over before iniciar runs, which then starts this training.
        // `std::string(1, k)` builds the one-letter string from the char.
        Partida& p = criar_guiada([k](Partida& c) { c.treino = std::string(1, k); });
        p.iniciar("", true);
        GuiaPeca* g = guia_de(p);
        EXPECT_NE(g, nullptr);
        if (!g) return {};
        EXPECT_TRUE(p.e->sem_cartas);
        EXPECT_EQ(p.e->fase, Fase::acao) << "sem cartas, o turno começa na ação";
        std::vector<std::string> vistos;
        // ate_a_vez goes first because its frames can bring the guide to its end, so concluido
        // must be read after them. It also ends the loop when the end was shown or its time limit
        // ran out.
        while (ate_a_vez() && !g->concluido()) {
            // Each pass adds one entry, so a guide that stops advancing fails here with 41 steps
            // seen instead of looping forever.
            if (vistos.size() > 40) {
                ADD_FAILURE() << "o treino de " << k << " não acaba";
                break;
            }
            const std::string passo = g->passo();
            vistos.push_back(passo);
            // The script entry is found by index, because the name from `passo` can carry a
            // suffix, as in "0sel" and "0botao". The index equals the size once the guide is done,
            // where `at` would throw, so this relies on the concluido check in the loop condition.
            const auto& s = GuiaPeca::ROTEIROS().at(k).passos.at(static_cast<size_t>(g->indice()));
            EXPECT_TRUE(visivel("Guia")) << k << " " << passo;
            // Checked in both directions: the pass button must show on a passing step and stay
            // hidden on the others.
            EXPECT_EQ(visivel("Passar") != nullptr, s.f == "passar") << k << " " << passo;
            if (passo.ends_with("botao")) {
                auto* poder = dynamic_cast<eng::Button*>(visivel("Poder"));
                if (!poder) {
                    ADD_FAILURE() << k << ": sem o botão de construir";
                    break;
                }
                poder->pressed.emit();
            } else if (s.f == "passar") {
                // A passing step must mark no cell, so the panel and the board never ask for two
                // different things.
                EXPECT_TRUE(g->alvo().nenhuma());
                static_cast<eng::Button*>(visivel("Passar"))->pressed.emit();
            } else if (!g->alvo().nenhuma()) {
                tocar_casa(g->alvo());
            } else {
                // A step that offers no button, no pass and no cell would leave the player stuck,
                // so it counts as a failure.
                ADD_FAILURE() << k << ": o passo " << passo << " não marca casa";
                break;
            }
        }
        EXPECT_TRUE(g->concluido()) << k << " parou no passo " << g->indice();
        // A finished guide stands one past its last step, which shows that it went through the
        // whole script and did not stop early.
        EXPECT_EQ(g->indice(), static_cast<int>(GuiaPeca::ROTEIROS().at(k).passos.size()));
        // The condition is never true, so this runs the full 4 seconds of virtual time, enough for
        // the end overlay to come up before it is checked.
        tree_.run_until([] { return false; }, 4.0, 1.0 / 30);
        EXPECT_TRUE(hud->tem_fim()) << "o fim mostra o resumo da classe";
        EXPECT_FALSE(visivel("Guia"));
        EXPECT_TRUE(p._ocupado) << "o tabuleiro não aceita mais toques";
        EXPECT_FALSE(Partida::tutorial_visto()) << "o treino não mexe na marca do tutorial";
        // Both counters only go up, so a sum of 0 proves that neither was touched.
        EXPECT_EQ(carteira->tutoriais + carteira->resultados, 0) << "o treino não tem cash";
        return vistos;
    }
};

TEST_P(TreinoTest, TreinoAteOFimPorToques) {
    const char k = GetParam();
    const auto vistos = jogar(k);
    EXPECT_FALSE(vistos.empty());
    if (k == 'O') {
        // Step 0 takes three actions: a tap on the piece, the power button, then a tap on the
        // cell. Odd numbers are absent because jogar records a step only when the controller is
        // free on the player's turn.
        const std::vector<std::string> esperados{"0sel", "0botao", "0", "2", "4", "6"};
        EXPECT_EQ(vistos, esperados);
    }
    if (k == 'A') {
        const std::vector<std::string> esperados{"0sel", "0", "1", "3", "5sel", "5"};
        EXPECT_EQ(vistos, esperados);
    }
}

// Every scenario of the table, each a few frames of virtual time.
INSTANTIATE_TEST_SUITE_P(Classes, TreinoTest,
                         ::testing::ValuesIn(std::vector<char>(DadosDuelo::ORDEM_CLASSES.begin(),
                                                               DadosDuelo::ORDEM_CLASSES.end())));

// Every deck class has a training that starts: the player's piece of that
// class on the board, the guide waiting on its first step on the player's turn.
TEST_F(GuiaTest, TodaClasseDeDeckTemRoteiro) {
    // One fixture serves all classes, so each pass after the first must take down the previous
    // match and its HUD before building the next.
    for (char k : DadosDuelo::ORDEM_CLASSES) {
        ASSERT_TRUE(GuiaPeca::tem_roteiro(k)) << k;
        if (partida) {
            tree_.root().remove_child(*partida);
            hud->queue_free();
        }
        Partida& p = criar_guiada([k](Partida& c) { c.treino = std::string(1, k); });
        p.iniciar("", true);
        GuiaPeca* g = guia_de(p);
        // The null test comes first and short-circuits, so no frames are spent waiting when the
        // training has no guide.
        ASSERT_TRUE(g && ate_a_vez()) << k;
        EXPECT_TRUE(std::any_of(p.e->pecas.begin(), p.e->pecas.end(),
                                [k](const PecaDuelo& q) { return q.viva() && q.o == 0 && q.t == k; }))
            << k;
        EXPECT_FALSE(g->passo().empty()) << k;
        EXPECT_EQ(p.e->turno, 0) << k;
    }
    // Letters without a training get a plain false, so a caller can ask before looking a class up
    // in the table.
    for (char k : {'T', 'J', 'F', '?'}) EXPECT_FALSE(GuiaPeca::tem_roteiro(k)) << k;
}

// A tap on anything but the acting piece during "sel" is refused and changes nothing.
TEST_F(GuiaTest, TreinoRecusaToqueForaDoPasso) {
    Partida& p = criar_guiada([](Partida& c) { c.treino = "C"; });
    p.iniciar("", true);
    GuiaPeca* g = guia_de(p);
    ASSERT_TRUE(g && ate_a_vez());
    ASSERT_EQ(g->passo(), "0sel");
    // The hash shows that the match state did not move, and `_sel` at -1 shows that no piece was
    // picked up either, which the hash alone might not reveal.
    for (Casa c : {Casa{2, 7}, Casa{3, 7}, Casa{3, 6}, Casa{3, 5}}) {
        const uint32_t antes = hash();
        tocar_casa(c);
        EXPECT_EQ(hash(), antes);
        EXPECT_EQ(p._sel, -1) << c.x << "," << c.y;
        EXPECT_EQ(g->passo(), "0sel");
    }
    // The acting piece stands here, so this tap is accepted and the guide goes from "0sel" to "0".
    tocar_casa({2, 8});
    EXPECT_EQ(g->passo(), "0");
    // Only the cell of the step: another knight's jump is refused.
    const uint32_t antes = hash();
    tocar_casa({1, 6});
    EXPECT_EQ(hash(), antes);
    EXPECT_EQ(g->passo(), "0");
}

// Skip, home and back leave a training at once, without a confirmation.
TEST_F(GuiaTest, TreinoPularESairVoltamNaHora) {
    Partida& p = criar_guiada([](Partida& c) { c.treino = "G"; });
    p.iniciar("", true);
    ASSERT_TRUE(ate_a_vez());
    // The fixture forwards this signal to pular_tutorial on the controller, and `menu` counts the
    // voltar_menu signals that come back, so 1 means that a single skip was enough.
    hud->pular_tutorial.emit();
    EXPECT_EQ(menu, 1);
    // Checked before the call because this is a callback that can be unset.
    ASSERT_TRUE(hud->sair_tutorial);
    hud->sair_tutorial();
    EXPECT_EQ(menu, 2);
    EXPECT_FALSE(Partida::tutorial_visto());
}

// Every text the guides show has an entry in both catalogues.
TEST_F(GuiaTest, TextosDosGuiasNasDuasLinguas) {
    std::set<std::string> chaves;
    for (const auto& s : GuiaDuelo::PASSOS) chaves.emplace(s.texto);
    // These keys are not in the step tables walked below, so they are listed by hand; a new text
    // of this kind has to be added here to be covered.
    for (std::string_view k : {"partida.aprendeu_andar",     "partida.aprendeu_atacar",     "partida.aprendeu_pedra",
                               "partida.aprendeu_vendaval",  "partida.aprendeu_raizes",     "partida.aprendeu_golem",
                               "partida.aprendeu_teleporte", "partida.inimigo_maldicao",    "partida.inimigo_protecao",
                               "partida.inimigo_kayma",      "partida.campo_treino",        "partida.mapa_treino",
                               "partida.guia_fim_sub",       "partida.jogar_pra_valer",     "regras.bioma_treino",
                               "regras.guia_toque_no_seu",   "regras.guia_toque_construir", "regras.guia_ver_de_novo",
                               "regras.guia_voltar_deck",    "regras.guia_voltar_arsenal"})
        chaves.emplace(k);
    for (const auto& [k, r] : GuiaPeca::ROTEIROS()) {
        // Index -1 asks for a text of the whole class instead of one step. "ultima" is required
        // only for the classes whose script sets it.
        chaves.insert(GuiaPeca::chave(k, -1, "resumo"));
        if (r.ultima) chaves.insert(GuiaPeca::chave(k, -1, "ultima"));
        for (size_t i = 0; i < r.passos.size(); ++i)
            for (std::string_view campo : r.passos[i].campos)
                chaves.insert(GuiaPeca::chave(k, static_cast<int>(i), campo));
    }
    for (std::string_view lingua : {"pt_BR", "en"}) {
        // A language is split over several JSON files, so their keys are merged before the
        // comparison. A key with an empty text is left out and is therefore reported as missing.
        std::set<std::string> tem;
        const std::filesystem::path pasta = std::filesystem::path(DUELO_RAIZ_FONTE) / "i18n" / lingua;
        for (const auto& arq : std::filesystem::directory_iterator(pasta)) {
            if (arq.path().extension() != ".json") continue;
            std::ifstream f(arq.path());
            const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            const auto json = base::parse_json(texto);
            ASSERT_TRUE(json && json->is_object()) << arq.path();
            for (const auto& [c, v] : json->items())
                if (v.is_string() && !v.get<std::string>().empty()) tem.insert(c);
        }
        // A non-fatal check, so one run lists all the missing keys.
        for (const std::string& c : chaves) EXPECT_TRUE(tem.count(c)) << lingua << ": " << c;
    }
}

// A panel text composed with the class name follows a change of language
// under the same step.
TEST_F(GuiaTest, TreinoRefazTextoComposto) {
    Partida& p = criar_guiada([](Partida& c) { c.treino = "G"; });
    p.iniciar("", true);
    GuiaPeca* g = guia_de(p);
    ASSERT_TRUE(g && ate_a_vez());
    // Two taps make the player's move; the wait after them lets the enemy play, so the guide is
    // read when the turn is back.
    tocar_casa({2, 7});
    tocar_casa({1, 6});
    ASSERT_TRUE(ate_a_vez());
    ASSERT_EQ(g->passo(), "2sel") << "a vez volta ao jogador com o passo sem texto de seleção";
    auto* texto = hud->find<eng::Label>("Texto");
    ASSERT_NE(texto, nullptr);
    // The language is set explicitly so the first text is known to be Portuguese, and a frame runs
    // after each switch so the label can be rebuilt.
    Textos::trocar("pt_BR");
    quadro();
    const std::string pt = texto->text();
    EXPECT_NE(pt.find(DadosDuelo::nome_classe('G')), std::string::npos) << pt;
    Textos::trocar("en");
    quadro();
    EXPECT_EQ(g->passo(), "2sel");
    EXPECT_NE(texto->text(), pt);
    // The class name is looked up again after the switch, so it is the name in the new language
    // that must appear in the text.
    EXPECT_NE(texto->text().find(DadosDuelo::nome_classe('G')), std::string::npos) << texto->text();
    // The language is shared by the whole program, so it is put back for the tests that run later.
    Textos::trocar("pt_BR");
}
