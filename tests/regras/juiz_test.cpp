/*
 * Builds small duel records as JSON text, has Juiz::julgar judge them and checks the verdict field
 * by field. The helpers assemble the text: com_decks puts two fixed decks before the rest of a
 * record, por_tempo adds a run of timeouts, and json parses the result. The tests cover the ways a
 * judgement can end: broken data, decks or formations against the rules, an open or finished duel,
 * and a refused move. The last two check that judging leaves the balance in force alone and how a
 * verdict is written as JSON.
 */
#include "game/regras/juiz.hpp"

#include <gtest/gtest.h>

#include "base/json.hpp"
#include "game/regras/balanco.hpp"
#include "regras_teste.hpp"

namespace {

using base::Json;

// Text that does not parse fails the test but still yields a null value, so the caller runs on.
Json json(std::string_view texto) {
    auto j = base::parse_json(texto);
    EXPECT_TRUE(j.has_value()) << texto;
    return j.value_or(Json());
}

// The same decks as the strings GGLLAACMS and AAABBBDOO, from which JogadaForaDaVezOuMalFormada
// builds its own duel, so they must change together.
constexpr const char* DECKS = R"([["G","G","L","L","A","A","C","M","S"],["A","A","A","B","B","B","D","O","O"]])";

// resto follows the decks inside the same object, so it has to bring its own leading comma.
std::string com_decks(std::string_view resto) {
    return std::string(R"({"decks":)") + DECKS + std::string(resto) + "}";
}

// Side 0 runs out of time three turns running; side 1 in between.
std::string por_tempo(std::string_view depois = "") {
    // depois lands inside the move list after the fifth timeout, so it needs a leading comma too.
    std::string j = R"(,"semente":5,"jogadas":[)";
    for (int i = 0; i < 5; ++i)
        j += std::string(i ? "," : "") + R"({"j":{"k":"tempo"},"de":)" + std::to_string(i % 2) + R"(,"srv":true})";
    return com_decks(j + std::string(depois) + "]");
}

}  // namespace

TEST(Juiz, RegistroQuebrado) {
    struct Caso {
        std::string registro;
        bool bioma;  // whether the duel was set up before the fault
    };
    // Faults in decks, formas or semente show before the duel is set up; faults in the moves, or
    // an absent move list, show after it.
    const Caso casos[] = {
        {R"({"semente":1,"jogadas":[]})", false},
        {R"({"decks":"GGLLAACMS","semente":1,"jogadas":[]})", false},
        {R"({"decks":[["G"]],"semente":1,"jogadas":[]})", false},
        {R"({"decks":[[],[],[]],"semente":1,"jogadas":[]})", false},
        {com_decks(R"(,"formas":"","semente":1,"jogadas":[])"), false},
        {com_decks(R"(,"formas":[""],"semente":1,"jogadas":[])"), false},
        {com_decks(R"(,"formas":["",null],"semente":1,"jogadas":[])"), false},
        {com_decks(R"(,"formas":null,"semente":1,"jogadas":[])"), false},
        {com_decks(R"(,"jogadas":[])"), false},
        {com_decks(R"(,"semente":-1,"jogadas":[])"), false},
        {com_decks(R"(,"semente":"1","jogadas":[])"), false},
        {com_decks(R"(,"semente":true,"jogadas":[])"), false},
        {com_decks(R"(,"semente":1)"), true},
        {com_decks(R"(,"semente":1,"jogadas":{})"), true},
        {com_decks(R"(,"semente":1,"jogadas":[5])"), true},
        {com_decks(R"(,"semente":1,"jogadas":[{"j":{"k":"tempo"},"srv":true}])"), true},
        {com_decks(R"(,"semente":1,"jogadas":[{"j":{"k":"tempo"},"de":2,"srv":true}])"), true},
        {com_decks(R"(,"semente":1,"jogadas":[{"j":{"k":"tempo"},"de":"0","srv":true}])"), true},
        {"[]", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        const Veredito v = Juiz::julgar(json(c.registro));
        EXPECT_EQ(v.motivo, "registro");
        // A broken record blames nobody: no winner, no side and no move.
        EXPECT_EQ(v.fim, -1);
        EXPECT_FALSE(v.de);
        EXPECT_FALSE(v.invalida);
        EXPECT_EQ(v.bioma.has_value(), c.bioma);
    }
}

TEST(Juiz, DecksEFormacoes) {
    struct Caso {
        std::string registro;
        int fim;
        std::optional<int> de;
    };
    const std::string barato = R"(["G","G","G","G","G","G","L","L","L"])";  // 27 points
    const std::string caro = R"(["G","G","L","L","A","A","C","M","S"])";    // 29 points
    // A budget of 28 lies between the two decks, 27 and 29, so only caro exceeds it.
    const std::string orcamento = R"(,"balanco":{"valores":{"orcamento":28}},"semente":1,"jogadas":[])";
    // The side at fault loses; with both at fault, fim is 2 and no side is named. Some records
    // lack a seed or moves and still end in "deck", so the decks are judged before those are
    // required.
    const Caso casos[] = {
        {"{\"decks\":[" + barato + "," + caro + "]" + orcamento + "}", 0, 1},
        {"{\"decks\":[" + caro + "," + barato + "]" + orcamento + "}", 1, 0},
        {"{\"decks\":[" + caro + "," + caro + "]" + orcamento + "}", 2, std::nullopt},
        {R"({"decks":[["G"],["G","G","G","G","G","G","L","L","L"]],"semente":1})", 1, 0},
        {R"({"decks":[["G","G","G","G","G","G","L","L","X1"],["G","G","G","G","G","G","L","L","L"]]})", 1, 0},
        {R"({"decks":[["G","G","G","G","G","G","L","L","L"],["S","S","G","G","G","G","L","L","L"]]})", 0, 1},
        {"{\"decks\":[" + barato + "," + barato + R"(],"formas":["GGTGGGGLLL","GGGGGGLLLT"]})", 0, 1},
        {"{\"decks\":[" + barato + "," + barato + R"(],"formas":["GGTGGGGLLA",""]})", 1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        const Veredito v = Juiz::julgar(json(c.registro));
        EXPECT_EQ(v.motivo, "deck");
        EXPECT_EQ(v.fim, c.fim);
        EXPECT_EQ(v.de, c.de);
        EXPECT_FALSE(v.bioma);
    }
    // The same decks under the built-in budget are fine.
    const Veredito v = Juiz::julgar(json("{\"decks\":[" + caro + "," + caro + R"(],"semente":1,"jogadas":[]})"));
    EXPECT_EQ(v.motivo, "");
    EXPECT_EQ(v.fim, -1);
    EXPECT_EQ(v.rodada, 1);
    EXPECT_TRUE(v.bioma);
}

TEST(Juiz, FimPorTempoEDesistencia) {
    Veredito v = Juiz::julgar(json(por_tempo()));
    EXPECT_EQ(v.motivo, "");
    EXPECT_EQ(v.fim, 1);
    EXPECT_EQ(v.por, "tempo");
    EXPECT_EQ(v.jogadas, 5);
    // The counter starts at 1 and the first four timeouts raise it to 5; the fifth ends the duel
    // and adds nothing.
    EXPECT_EQ(v.rodada, 5);
    EXPECT_FALSE(v.hash_diverge);

    // What comes after the end is neither looked at nor counted.
    EXPECT_EQ(Juiz::julgar(json(por_tempo(R"(,"lixo",{"j":{"k":"passar"},"de":7})"))), v);

    v = Juiz::julgar(json(com_decks(R"(,"semente":5,"jogadas":[{"j":{"k":"desistir"},"de":1,"srv":true}])")));
    EXPECT_EQ(v.fim, 0);
    EXPECT_EQ(v.por, "desistiu");
    EXPECT_EQ(v.jogadas, 1);

    // A server move that fails its shape is skipped but counted.
    v = Juiz::julgar(json(com_decks(R"(,"semente":5,"jogadas":[{"j":{"k":"desistir","p":1},"de":1,"srv":true},
        {"j":{"k":"mover","p":1,"x":1,"y":1},"de":1,"srv":true}])")));
    // A player's bad move would end the duel with "jogada"; a server move does not, so the duel
    // stays open.
    EXPECT_EQ(v.motivo, "");
    EXPECT_EQ(v.fim, -1);
    EXPECT_EQ(v.jogadas, 2);
}

TEST(Juiz, JogadaForaDaVezOuMalFormada) {
    // Built from the same decks and seed as the records below, so the card is one the opening hand
    // really holds.
    const EstadoDuelo e = JogadaOnline::novo_estado("GGLLAACMS", "AAABBBDOO", 5);
    const std::string carta(DadosDuelo::id_carta(e.mao[0]));
    struct Caso {
        std::string jogada;
        int de;
    };
    // In order: side 1 moving on side 0's turn, two card plays with an extra field, a timeout
    // without srv, and a move that is not an object.
    const Caso casos[] = {
        {R"({"k":"carta","id":")" + carta + R"("})", 1},
        {R"({"k":"carta","id":")" + carta + R"(","x":1})", 0},
        {R"({"k":"carta","id":")" + carta + R"(","id2":")" + carta + R"("})", 0},
        {R"({"k":"tempo"})", 0},
        {R"("carta")", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.jogada);
        const Veredito v = Juiz::julgar(json(com_decks(R"(,"semente":5,"jogadas":[{"j":)" + c.jogada + R"(,"de":)" +
                                                       std::to_string(c.de) + R"(,"v":0}])")));
        EXPECT_EQ(v.motivo, "jogada");
        EXPECT_EQ(v.invalida, 0);
        EXPECT_EQ(v.de, c.de);
        EXPECT_EQ(v.fim, 1 - c.de);
        // invalida is the index of the bad move and jogadas counts those before it, so both are 0
        // here.
        EXPECT_EQ(v.jogadas, 0);
        EXPECT_EQ(v.rodada, 1);
    }
}

// The referee judges under the record's balance and leaves the one in force alone.
TEST(Juiz, BalancoEmVigorNaoMuda) {
    BalancoRestaurado restaura;
    // The decks below cost 29, over this budget of 28, so judging them under the tables in force
    // would end in "deck".
    Balanco::aplicar(json(R"({"versao":4,"valores":{"orcamento":28,"vida.T":9}})"));
    const TabelaBalanco antes = Balanco::ativo();
    const auto ajustes = Ajustes::atual();
    const std::string caro = R"(["G","G","L","L","A","A","C","M","S"])";
    // No balance, one of its own, and one of the wrong type, which does not make the record
    // broken.
    for (const char* balanco : {"", R"(,"balanco":{"versao":9,"valores":{"vida.G":2}})", R"(,"balanco":7)"}) {
        const Veredito v =
            Juiz::julgar(json("{\"decks\":[" + caro + "," + caro + "]" + balanco + R"(,"semente":1,"jogadas":[]})"));
        EXPECT_EQ(v.motivo, "") << balanco;
        EXPECT_EQ(Balanco::ativo(), antes);
        EXPECT_EQ(Ajustes::atual(), ajustes);
    }
}

TEST(Juiz, VereditoEmJson) {
    // No duel was set up, so the bioma key is left out, while the other empty optionals are
    // written as null.
    Veredito v = Juiz::julgar(json("{}"));
    EXPECT_EQ(base::to_text(v.para_json()),
              R"({"fim":-1,"invalida":null,"de":null,"motivo":"registro","por":"","rodada":0,"jogadas":0,)"
              R"("hash_diverge":null})");
    v = Juiz::julgar(json(por_tempo()));
    // Set by hand to see the optional fields written as numbers; null is covered above.
    v.invalida = 3;
    v.de = 0;
    v.hash_diverge = 2;
    const Json j = v.para_json();
    ASSERT_EQ(j.size(), 9u);
    EXPECT_EQ(j["invalida"], 3);
    EXPECT_EQ(j["de"], 0);
    EXPECT_EQ(j["hash_diverge"], 2);
    EXPECT_EQ(j["por"], "tempo");
    EXPECT_TRUE(j["bioma"].is_string());
    EXPECT_EQ(j["bioma"], *v.bioma);
}
