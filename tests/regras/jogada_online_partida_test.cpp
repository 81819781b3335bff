// Whole duels played with random legal moves: the replay of every prefix of
// the record reaches the live state, and the referee agrees with the clients.
#include <gtest/gtest.h>

#include "game/regras/juiz.hpp"
#include "jogadas_aleatorias.hpp"
#include "regras_teste.hpp"
#include "veredito_teste.hpp"

namespace {

using base::Json;

const Json BALANCO = {{"versao", 5}, {"valores", {{"vida.G", 8}, {"dmg.A", 3}, {"torre_tiro", 2}, {"qty.furia", 5}}}};

Json com_jogadas(const Json& registro, size_t n) {
    Json r = registro;
    r["jogadas"] = Json::array();
    for (size_t i = 0; i < n; ++i) r["jogadas"].push_back(registro["jogadas"][i]);
    return r;
}

// Every third duel is played under a balance of its own.
PartidaGravada partida(uint64_t semente) {
    return partida_gravada(semente, 220, semente % 3 == 0 ? BALANCO : Json(nullptr));
}

}  // namespace

TEST(JogadaOnlinePartida, ReplayDeCadaPrefixoTemOHashDoVivo) {
    BalancoRestaurado restaura;
    for (uint64_t s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        const PartidaGravada p = partida(s);
        ASSERT_EQ(p.recusadas, 0);
        const Json& jogadas = p.registro["jogadas"];
        ASSERT_EQ(jogadas.size(), p.hashes.size());
        Balanco::padrao();
        for (size_t n = 0; n <= jogadas.size(); ++n) {
            const uint32_t vivo = n == 0 ? p.inicial : p.hashes[n - 1];
            ASSERT_EQ(JogadaOnline::hash_estado(JogadaOnline::estado_de(com_jogadas(p.registro, n))), vivo) << n;
        }
        // Every accepted move leaves a different state behind.
        for (size_t n = 1; n < p.hashes.size(); ++n) EXPECT_NE(p.hashes[n], p.hashes[n - 1]) << jogadas[n];
    }
}

// A copy given the same moves stays in step with its source.
TEST(JogadaOnlinePartida, CopiaAcompanhaAOriginal) {
    const PartidaGravada p = partida(31);
    EstadoDuelo a = JogadaOnline::estado_de(com_jogadas(p.registro, 0));
    for (const auto& reg : p.registro["jogadas"]) {
        EstadoDuelo b = a.clonar();
        ASSERT_EQ(JogadaOnline::hash_estado(b), JogadaOnline::hash_estado(a));
        const bool srv = reg.contains("srv");
        ASSERT_TRUE(JogadaOnline::aplicar(a, reg["j"], reg["de"].get<int>(), srv));
        ASSERT_TRUE(JogadaOnline::aplicar(b, reg["j"], reg["de"].get<int>(), srv));
        ASSERT_EQ(JogadaOnline::texto_canonico(b), JogadaOnline::texto_canonico(a)) << reg;
    }
}

// Refused and broken entries spread through a record change nothing.
TEST(JogadaOnlinePartida, ReplayPulaJogadasRecusadas) {
    const PartidaGravada p = partida(7);
    base::Pcg32 rng(7);
    const Json ruido[] = {
        Json::parse(R"({"j":{"k":"passar"},"de":9})"),
        Json::parse(R"({"j":{"k":"mover","p":1,"x":2},"de":0})"),
        Json::parse(R"({"j":{"k":"agir","p":9999,"q":1},"de":0})"),
        Json::parse(R"({"j":{"k":"carta","id":"nenhuma"},"de":1})"),
        Json::parse(R"({"j":{"k":"tempo"},"de":0})"),
        Json::parse(R"({"j":{"k":"passar","x":1},"de":1})"),
        Json::parse(R"("lixo")"),
    };
    Json registro = com_jogadas(p.registro, 0);
    for (const auto& reg : p.registro["jogadas"]) {
        if (rng.range(0, 2) == 0) {
            // The side that is not to move tries to pass.
            Json fora = Json::parse(R"({"j":{"k":"passar"}})");
            fora["de"] = 1 - reg["de"].get<int>();
            registro["jogadas"].push_back(rng.range(0, 1) ? fora : ruido[rng.range(0, std::size(ruido) - 1)]);
        }
        registro["jogadas"].push_back(reg);
    }
    EXPECT_EQ(JogadaOnline::hash_estado(JogadaOnline::estado_de(registro)), JogadaOnline::hash_estado(p.vivo));
}

// Seeds past the 64-bit range are read alike by the replay and the referee:
// both play the duel of the largest seed.
TEST(JogadaOnlinePartida, SementeForaDoAlcanceLidaIgual) {
    BalancoRestaurado restaura;
    const PartidaGravada p = partida_gravada(INT64_MAX, 40);
    ASSERT_EQ(p.recusadas, 0);
    for (const char* semente : {"9223372036854775807", "9223372036854775808", "18446744073709551615", "1e300",
                                "9.3e18"}) {
        SCOPED_TRACE(semente);
        Json r = p.registro;
        r["semente"] = Json::parse(semente);
        Balanco::padrao();
        EXPECT_EQ(JogadaOnline::hash_estado(JogadaOnline::estado_de(r)), JogadaOnline::hash_estado(p.vivo));
        Balanco::padrao();
        const Veredito v = Juiz::julgar(r);
        EXPECT_EQ(v.motivo, "");
        EXPECT_EQ(v.hash_diverge, std::nullopt);
        EXPECT_EQ(v.jogadas, static_cast<int>(p.hashes.size()));
    }
}

TEST(JogadaOnlinePartida, JuizConcordaComOsClientes) {
    BalancoRestaurado restaura;
    int terminadas = 0;
    for (uint64_t s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        const PartidaGravada p = partida(s);
        Balanco::padrao();
        const Veredito v = Juiz::julgar(p.registro);
        EXPECT_EQ(defeito_veredito(v), "");
        EXPECT_EQ(v.motivo, "");
        EXPECT_EQ(v.hash_diverge, std::nullopt);
        EXPECT_EQ(v.fim, p.vivo.fim);
        EXPECT_EQ(v.por, p.vivo.fim_por);
        EXPECT_EQ(v.rodada, p.vivo.rodada);
        EXPECT_EQ(v.jogadas, static_cast<int>(p.hashes.size()));
        EXPECT_EQ(v.bioma, std::string(p.vivo.bioma->nome));
        EXPECT_EQ(Balanco::ativo(), TabelaBalanco{});
        terminadas += p.vivo.fim >= 0;
    }
    EXPECT_GT(terminadas, 0);
}
