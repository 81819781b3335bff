// The referee on records of real play: one small fixture record and its
// variants, and random edits of records and moves.
#include <gtest/gtest.h>

#include "game/regras/deck_duelo.hpp"
#include "game/regras/juiz.hpp"
#include "jogadas_aleatorias.hpp"
#include "regras_teste.hpp"
#include "veredito_teste.hpp"

namespace {

using base::Json;

// Seed 7 raises a barrier within its first moves; side 1 resigns at the end.
// Placement is automatic: the record has no "formas".
struct Fixture {
    Json registro;
    std::vector<int> de_jogador;  // positions of the players' own moves
    int barreira = -1;            // position of the first barrier move
};

// Plays the duel on the first call and returns the same object afterwards, so a test copies the
// record before editing it. That first call also leaves the built-in balance in force, because
// partida_gravada sets the tables without putting them back.
const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture r;
        PartidaGravada p = partida_gravada(7, 24);
        r.registro = p.registro;
        r.registro.erase("formas");
        // The 24 moves may leave the duel open, and the tests need a finished one.
        if (p.vivo.fim < 0) {
            const Json desistir{{"k", "desistir"}};
            EXPECT_TRUE(JogadaOnline::aplicar(p.vivo, desistir, 1, true));
            // Recorded only after aplicar, because v and h describe the state after the move.
            r.registro["jogadas"].push_back(registrar_jogada(p.vivo, desistir, 1, true));
        }
        const Json& jogadas = r.registro["jogadas"];
        for (size_t i = 0; i < jogadas.size(); ++i) {
            // The cases below need a move that a side sent itself and can be blamed for.
            if (jogadas[i].contains("srv")) continue;
            r.de_jogador.push_back(static_cast<int>(i));
            if (r.barreira < 0 && jogadas[i]["j"]["k"] == "barreira") r.barreira = static_cast<int>(i);
        }
        return r;
    }();
    return f;
}

// The half-turn counter after the first n recorded moves.
int rodada_apos(const Json& registro, size_t n) {
    // Replays a copy of the record cut to its first n moves, so n = 0 gives the opening state. n
    // must not exceed the length of the list.
    Json r = registro;
    r["jogadas"] = Json::array();
    for (size_t i = 0; i < n; ++i) r["jogadas"].push_back(registro["jogadas"][i]);
    return JogadaOnline::estado_de(r).rodada;
}

}  // namespace

TEST(JuizPartida, CasosSobreUmRegistro) {
    const Fixture& f = fixture();
    ASSERT_GE(f.barreira, 0) << "the fixture lost its barrier move";
    // Indices 5 and 7 of de_jogador are read below, so it needs at least eight entries.
    ASSERT_GE(f.de_jogador.size(), 8u);
    const Json& jogadas = f.registro["jogadas"];
    const int n = static_cast<int>(jogadas.size());
    const Veredito limpo = Juiz::julgar(f.registro);
    ASSERT_EQ(limpo.motivo, "");
    EXPECT_EQ(limpo.hash_diverge, std::nullopt);
    EXPECT_GE(limpo.fim, 0);
    EXPECT_EQ(limpo.jogadas, n);
    // The move that ends the duel carries the mark -1.
    EXPECT_EQ(jogadas.back()["v"], -1);

    // pa comes before pb in the record, so when both hashes are spoiled pa is the one reported.
    const int pa = f.de_jogador[5], pb = f.de_jogador[7];
    const int lado_a = jogadas[pa]["de"];
    using Editar = void (*)(Json & jogadas, int a, int b);
    struct Caso {
        const char* nome;
        // A plain function pointer cannot capture, so pa and pb come in as a and b.
        Editar editar;
        Veredito esperado;
    };
    auto com = [&](auto mudar) {
        Veredito v = limpo;
        mudar(v);
        return v;
    };
    // Expected verdict for a move that loses the duel: the win goes to the other side, 1 - lado.
    // Moves 0 to i - 1 went through and the bad one is not counted, so the count equals its index.
    const auto culpado = [&](int i, int lado, const char* motivo, int rodada) {
        return Veredito{.fim = 1 - lado,
                        .invalida = i,
                        .de = lado,
                        .motivo = motivo,
                        .rodada = rodada,
                        .jogadas = i,
                        .bioma = limpo.bioma};
    };
    // A refused move leaves the counter where it stood before a. A wrong mark is found only once
    // the move has been played, so those cases expect the counter after it.
    const int antes_de_a = rodada_apos(f.registro, static_cast<size_t>(pa));
    const int depois_de_a = rodada_apos(f.registro, static_cast<size_t>(pa) + 1);
    // A wrong hash is only noted and the duel is still judged to its end, while a wrong or absent
    // mark costs the side the duel. A repeated move is blamed at pa + 1, since its first copy is
    // still good.
    const Caso casos[] = {
        {"hash errado em a e b",
         [](Json& j, int a, int b) {
             // Read as 64 bits, so adding 1 to the largest 32-bit hash gives 4294967296 instead of
             // wrapping to 0.
             j[a]["h"] = j[a]["h"].get<int64_t>() + 1;
             j[b]["h"] = 0;
         },
         com([&](Veredito& v) { v.hash_diverge = pa; })},
        {"hash enorme", [](Json& j, int a, int) { j[a]["h"] = 1e300; }, com([&](Veredito& v) { v.hash_diverge = pa; })},
        {"hash que nao eh numero", [](Json& j, int a, int) { j[a]["h"] = "123"; }, limpo},
        {"sem hash", [](Json& j, int a, int) { j[a].erase("h"); }, limpo},
        {"marca errada", [](Json& j, int a, int) { j[a]["v"] = 1 - j[a]["v"].get<int>(); },
         culpado(pa, lado_a, "marca", depois_de_a)},
        {"marca enorme", [](Json& j, int a, int) { j[a]["v"] = 1e300; }, culpado(pa, lado_a, "marca", depois_de_a)},
        {"sem marca", [](Json& j, int a, int) { j[a].erase("v"); }, culpado(pa, lado_a, "marca", depois_de_a)},
        {"primeira jogada pelo lado 1", [](Json& j, int, int) { j[0]["de"] = 1; }, culpado(0, 1, "jogada", 1)},
        {"campo a mais", [](Json& j, int a, int) { j[a]["j"]["z"] = 1; }, culpado(pa, lado_a, "jogada", antes_de_a)},
        {"campo fora da faixa",
         [](Json& j, int a, int) {
             // The edit depends on the kind of move found at a. A move without p gets an id of 17
             // letters, which is also a field too many if that kind has no id.
             Json& m = j[a]["j"];
             if (m.contains("p"))
                 m["p"] = 10000;
             else
                 m["id"] = std::string(17, 'a');
         },
         culpado(pa, lado_a, "jogada", antes_de_a)},
        {"jogada repetida", [](Json& j, int a, int) { j.insert(j.begin() + a, j[a]); },
         culpado(pa + 1, lado_a, "jogada", depois_de_a)},
        {"depois do fim",
         [](Json& j, int, int) {
             // The duel is over by now, so neither a bare string nor a move without a mark changes
             // the verdict, and the count stays n.
             j.push_back("lixo");
             j.push_back(Json{{"j", {{"k", "passar"}}}, {"de", 0}});
         },
         limpo},
        {"lado quebrado", [](Json& j, int a, int) { j[a]["de"] = "0"; },
         Veredito{.motivo = "registro",
                  .rodada = rodada_apos(f.registro, static_cast<size_t>(f.de_jogador[4])),
                  .bioma = limpo.bioma}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Json r = f.registro;
        c.editar(r["jogadas"], pa, pb);
        const Veredito v = Juiz::julgar(r);
        EXPECT_EQ(v.para_json(), c.esperado.para_json());
        EXPECT_EQ(defeito_veredito(v), "");
    }

    // Placement by formations the clients did not use shows from the first move.
    Json formado = f.registro;
    // Guards the premise: the formation below has the same ten letters as the automatic one in
    // another order, so it fits the deck but gives another opening position.
    ASSERT_EQ(DeckDuelo::formacao_auto("GGLLAACMS"), "MATASLGGLC");
    formado["formas"] = {"LGTGLAACMS", ""};
    const Veredito v = Juiz::julgar(formado);
    EXPECT_EQ(v.hash_diverge, 0);
    formado["formas"] = {"", ""};
    EXPECT_EQ(Juiz::julgar(formado), limpo);
    formado["semente"] = -1;
    EXPECT_EQ(Juiz::julgar(formado).motivo, "registro");
}

// The side a recorded move names reads alike in the clients' replay and in
// the referee: a real counts by its whole part; a move without a side is
// replayed without the side check, and the referee calls that record broken.
TEST(JuizPartida, LadoDaJogadaIgualNoReplayENoJuiz) {
    // fixture() and the reset in the loop both change the tables in force, which must not leak
    // into other tests.
    BalancoRestaurado restaura;
    const Fixture& f = fixture();
    const int pa = f.de_jogador[5];
    const int lado = f.registro["jogadas"][pa]["de"];
    const Veredito limpo = Juiz::julgar(f.registro);
    const uint32_t replay_limpo = JogadaOnline::hash_estado(JogadaOnline::estado_de(f.registro));
    struct Caso {
        const char* nome;
        Json de;  // null: no "de" at all
        // juiz_toma expects the clean verdict, otherwise a broken record; replay_igual expects the
        // replay to end in the same state as the clean one.
        bool juiz_toma, replay_igual;
    };
    // For side 0 the second case sends 0.99 and for side 1 it sends 1.99. Cutting the fraction
    // keeps the side, while rounding would turn 0 into 1 and 1 into 2.
    const Caso casos[] = {
        {"fracao", lado + 0.5, true, true},  {"quase o outro lado", lado + 0.99, true, true},
        {"sem lado", nullptr, false, true},  {"texto", std::to_string(lado), false, false},
        {"fora dos lados", 2, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Json r = f.registro;
        if (c.de.is_null())
            r["jogadas"][pa].erase("de");
        else
            r["jogadas"][pa]["de"] = c.de;
        const Veredito v = Juiz::julgar(r);
        if (c.juiz_toma)
            EXPECT_EQ(v.para_json(), limpo.para_json());
        else
            EXPECT_EQ(v.motivo, "registro");
        // Compared as a yes or no, so a false entry demands that the replay end differently.
        EXPECT_EQ(JogadaOnline::hash_estado(JogadaOnline::estado_de(r)) == replay_limpo, c.replay_igual);
        // The next case starts from the built-in tables, whatever this replay left in force.
        Balanco::padrao();
    }
}

// Random edits of valid records and moves never crash, never change the
// tables in force and always give a well-formed verdict; a refused move
// leaves the duel as it was.
TEST(JuizPartida, MutacoesAleatorias) {
    BalancoRestaurado restaura;
    // Many of these sit at the edge of a range or type: 9999 next to 10000, 1e300 beyond any
    // 64-bit integer, and 18446744073709551615, which fits an unsigned 64-bit integer but not a
    // signed one.
    const Json valores[] = {nullptr,
                            true,
                            false,
                            -2,
                            -1,
                            0,
                            1,
                            2,
                            3,
                            9999,
                            10000,
                            3.5,
                            1e300,
                            -1e300,
                            Json(18446744073709551615ull),
                            "x",
                            "",
                            "G",
                            "passar",
                            Json::array(),
                            Json::object(),
                            Json::array({1, 2}),
                            Json{{"k", "passar"}}};
    // Only the second record carries its own balance, so edits can reach that part too.
    std::vector<Json> registros = {fixture().registro,
                                   partida_gravada(9, 60, {{"valores", {{"orcamento", 40}}}}).registro,
                                   partida_gravada(13, 60).registro};
    Balanco::padrao();
    // The fixed seed repeats the same edits on each run; adding or moving a draw changes the ones
    // after it.
    base::Pcg32 rng(2024);
    // decltype(auto) keeps the reference that indexing returns. The list must not be empty, or the
    // range would run from 0 to -1.
    auto qualquer = [&](const auto& lista) -> decltype(auto) {
        return lista[static_cast<size_t>(rng.range(0, static_cast<int64_t>(std::size(lista)) - 1))];
    };
    // A random value somewhere inside a record: the record itself, a top-level
    // entry, a recorded move or its move.
    auto alvo = [&](Json& r) -> Json& {
        // Earlier edits may have replaced the record or its parts, so types are checked at each
        // level, with r as the fallback.
        if (!r.is_object()) return r;
        auto escolher = [&](Json& lista) -> Json& {
            return lista[static_cast<size_t>(rng.range(0, static_cast<int64_t>(lista.size()) - 1))];
        };
        const auto decks = r.find("decks");
        const auto jogadas = r.find("jogadas");
        // Draws 2 to 4, three in five, go to the moves.
        switch (rng.range(0, 4)) {
            case 0:
                return r;
            case 1:
                return decks != r.end() && decks->is_array() && !decks->empty() ? escolher(*decks) : r;
            default: {
                if (jogadas == r.end() || !jogadas->is_array() || jogadas->empty()) return r;
                Json& reg = escolher(*jogadas);
                const auto j = reg.is_object() ? reg.find("j") : reg.end();
                return rng.range(0, 1) && j != reg.end() ? *j : reg;
            }
        }
    };
    for (int i = 0; i < 600; ++i) {
        Json r = qualquer(registros);
        // The edits pile up on one copy, so a later one can hit what an earlier one left behind.
        for (auto m = rng.range(1, 4); m > 0; --m) {
            Json& t = alvo(r);
            if (!t.is_object() && !t.is_array()) continue;
            // An empty container has no element to pick, so it is replaced whole; others are
            // replaced one time in four.
            if (t.empty() || rng.range(0, 3) == 0) {
                t = qualquer(valores);
                continue;
            }
            const size_t k = static_cast<size_t>(rng.range(0, static_cast<int64_t>(t.size()) - 1));
            auto it = std::next(t.begin(), static_cast<std::ptrdiff_t>(k));
            switch (rng.range(0, 3)) {
                case 0:
                    if (t.is_object())
                        t.erase(std::string(it.key()));
                    else
                        t.erase(k);
                    break;
                case 1:
                    *it = qualquer(valores);
                    break;
                case 2:
                    // An array doubles the element at k. An object gets one of six keys,
                    // overwriting the member if it is already there.
                    if (t.is_array())
                        t.insert(it, *it);
                    else
                        t[qualquer(std::array<const char*, 6>{"k", "p", "x", "y2", "v", "extra"})] = qualquer(valores);
                    break;
                default:
                    // Swaps with the mirror element: in an array of 5, element 1 trades with 3 and
                    // element 2 stays put. Objects and one-element arrays are left unchanged.
                    if (t.is_array() && t.size() > 1) std::swap(t[k], t[t.size() - 1 - k]);
            }
        }
        SCOPED_TRACE(base::to_text(r));
        const TabelaBalanco antes = Balanco::ativo();
        const Veredito v = Juiz::julgar(r);
        ASSERT_EQ(defeito_veredito(v), "");
        ASSERT_EQ(Balanco::ativo(), antes);
        const EstadoDuelo e = JogadaOnline::estado_de(r);
        ASSERT_TRUE(e.eventos.empty());
        // The moves below are tried under the built-in tables, even when the record carries its
        // own balance.
        Balanco::padrao();

        // The same edits on single moves, against a duel in play.
        if (const Json* jogadas = base::lista(r, "jogadas"))
            for (const auto& reg : *jogadas) {
                const Json* j = base::campo(reg, "j");
                if (!j) continue;
                // Each move gets its own copy of the replayed state, so accepted moves do not
                // build on one another.
                EstadoDuelo d = e.clonar();
                const std::string texto = JogadaOnline::texto_canonico(d);
                // The value -1 names neither side.
                const int de = static_cast<int>(rng.range(-1, 1));
                if (!JogadaOnline::aplicar(d, *j, de, rng.range(0, 3) == 0)) {
                    ASSERT_EQ(JogadaOnline::texto_canonico(d), texto) << *j;
                }
            }
    }
}
