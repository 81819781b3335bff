/*
 * Rebuilds duels from JSON records and checks the result against duels built directly. Most tests
 * hand a parsed record to JogadaOnline::estado_de and compare its hash with that of a novo_estado
 * given the expected decks, seed and forms, so a wrong reading of the record shows up as a
 * different hash. The active balance table is shared by the whole process, and estado_de sets it
 * as a side effect. The tests that check this table read it after the rebuild.
 */
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/jogada_online.hpp"
#include "regras_teste.hpp"

namespace {

using base::Json;

Json json(std::string_view texto) {
    auto j = base::parse_json(texto);
    EXPECT_TRUE(j.has_value()) << texto;
    return j.value_or(Json());
}

uint32_t hash_de(const EstadoDuelo& e) {
    return JogadaOnline::hash_estado(e);
}

}  // namespace

TEST(JogadaOnlineReplay, NovoEstadoEhUmDueloOnline) {
    const EstadoDuelo e = JogadaOnline::novo_estado("GGLLAACMS", "AAABBBDOO", 9, {"AATAAAAAAA", ""});
    EXPECT_EQ(e.morte_subita, DadosDuelo::MORTE_SUBITA);
    EXPECT_FALSE(e.contra_ia);
    const EstadoDuelo local = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", false, 9);
    EXPECT_EQ(e.rng.state(), local.rng.state());
    EXPECT_EQ(e.mapa, local.mapa);
}

TEST(JogadaOnlineReplay, SemNadaUsaOsPadroes) {
    BalancoRestaurado restaura;
    // A table is put in force first, so the default table found after estado_de must have been set
    // by it and not merely left alone.
    Balanco::aplicar(json(R"({"versao":2,"valores":{"vida.G":9}})"));
    const EstadoDuelo e = JogadaOnline::estado_de(json("{}"));
    EXPECT_EQ(Balanco::ativo(), TabelaBalanco{});
    EXPECT_EQ(hash_de(e), hash_de(JogadaOnline::novo_estado("", "", 1)));
    EXPECT_EQ(e.morte_subita, 60);
    EXPECT_TRUE(e.eventos.empty());
    // Anything but a table is a record without usable parts.
    EXPECT_EQ(hash_de(JogadaOnline::estado_de(json("[1,2]"))), hash_de(e));
}

TEST(JogadaOnlineReplay, BalancoDoRegistroFicaEmVigor) {
    BalancoRestaurado restaura;
    const EstadoDuelo e = JogadaOnline::estado_de(
        json(R"({"balanco":{"versao":3,"valores":{"vida.G":9}},"decks":[["G"],["G"]],"semente":4})"));
    // The record's table is still active when novo_estado runs below, so both duels are built
    // under vida.G = 9. Building the second one before estado_de would use whatever table was
    // active then.
    const TabelaBalanco esperado{3, {{"vida.G", 9}}};
    EXPECT_EQ(Balanco::ativo(), esperado);
    EXPECT_EQ(e.ajustes->versao, 3);
    EXPECT_EQ(e.ajustes->vida_de('G'), 9);
    EXPECT_EQ(hash_de(e), hash_de(JogadaOnline::novo_estado("G", "G", 4)));
}

TEST(JogadaOnlineReplay, DecksSementeEFormasDeFora) {
    const std::string nove = R"(["G","G","L","L","A","A","C","M","S"])";
    struct Caso {
        std::string registro;
        std::string deck0, deck1;
        int64_t semente;
        std::array<std::string, 2> formas;
    };
    // One deck alone empties both sides, while a third is ignored. Seeds are cut toward zero (7.9
    // gives 7, -0.5 gives 0), non-numbers fall back to 1, and values past the int64 range stop at
    // INT64_MAX. The last row keeps a form of 10 characters and drops one of 11.
    const Caso casos[] = {
        {R"({"decks":[["G","x","GG",5,"A"],"AAA"],"semente":3})", "GA", "", 3, {}},
        {R"({"decks":[["G"]],"semente":3})", "", "", 3, {}},
        {R"({"decks":"GGLLAACMS","semente":3})", "", "", 3, {}},
        {R"({"decks":[["G"],["L"],["A"]],"semente":3})", "G", "L", 3, {}},
        {R"({"decks":[["G"],["L"]],"semente":7.9})", "G", "L", 7, {}},
        {R"({"decks":[["G"],["L"]],"semente":-0.5})", "G", "L", 0, {}},
        {R"({"decks":[["G"],["L"]],"semente":"7"})", "G", "L", 1, {}},
        {R"({"decks":[["G"],["L"]],"semente":true})", "G", "L", 1, {}},
        {R"({"decks":[["G"],["L"]],"semente":1e300})", "G", "L", INT64_MAX, {}},
        {R"({"decks":[["G"],["L"]],"semente":18446744073709551615})", "G", "L", INT64_MAX, {}},
        {R"({"decks":[["G"],["L"]],"semente":9223372036854775808})", "G", "L", INT64_MAX, {}},
        {R"({"decks":[["G"],["L"]],"semente":9223372036854775807})", "G", "L", INT64_MAX, {}},
        {R"({"decks":[)" + nove + "," + nove + R"(],"semente":2,"formas":["GGTLLAACMS","GGTLLAACMSX"]})",
         "GGLLAACMS",
         "GGLLAACMS",
         2,
         {"GGTLLAACMS", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        EXPECT_EQ(hash_de(JogadaOnline::estado_de(json(c.registro))),
                  hash_de(JogadaOnline::novo_estado(c.deck0, c.deck1, c.semente, c.formas)));
    }
}

// Broken entries and refused moves are passed over; the replay goes on.
TEST(JogadaOnlineReplay, PulaOQueNaoServeESegue) {
    // Three entries count: the first, the third and the last. The second repeats side 0 after the
    // turn has gone to side 1. A "srv" of "true" or 1 is not the boolean true, and 0.5 is not a
    // side, but 0.0 is read as side 0.
    const Json registro = json(R"({"decks":[["G","L"],["G","L"]],"semente":11,"jogadas":[
        {"j":{"k":"tempo"},"de":0,"srv":true},
        {"j":{"k":"tempo"},"de":0,"srv":true},
        {"j":{"k":"tempo"},"de":1,"srv":true},
        "lixo", 5, null,
        {"j":"tempo","de":0,"srv":true},
        {"j":{"k":"tempo"},"srv":true},
        {"j":{"k":"tempo"},"de":2,"srv":true},
        {"j":{"k":"tempo"},"de":-1,"srv":true},
        {"j":{"k":"tempo"},"de":0.5,"srv":true},
        {"j":{"k":"tempo"},"de":"0","srv":true},
        {"j":{"k":"tempo"},"de":0,"srv":"true"},
        {"j":{"k":"tempo"},"de":0,"srv":1},
        {"j":{"k":"tempo"},"de":0},
        {"j":{"k":"tempo","p":1},"de":0,"srv":true},
        {"j":{"k":"passar"},"de":0,"srv":true},
        {"j":{"k":"tempo"},"de":0.0,"srv":true}
    ]})");
    const EstadoDuelo e = JogadaOnline::estado_de(registro);

    EstadoDuelo vivo = JogadaOnline::novo_estado("GL", "GL", 11);
    // The accepted moves alone, applied in turn order, give side 0 two timeouts and side 1 one.
    for (int de : {0, 1, 0}) ASSERT_TRUE(JogadaOnline::aplicar(vivo, json(R"({"k":"tempo"})"), de, true));
    EXPECT_EQ(hash_de(e), hash_de(vivo));
    EXPECT_EQ(e.estouros, (std::array<int, 2>{2, 1}));
    EXPECT_EQ(e.turno, 1);
    EXPECT_TRUE(e.eventos.empty());
}
