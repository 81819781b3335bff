/*
 * Exercises the rules for a deck of nine pieces: validity, cost, editing, random building,
 * completion around pinned classes, and formations. A deck appears as a JSON object of counts, as
 * a Contagem or as a string with one letter per piece, and contar and para_lista convert between
 * the last two. Random functions draw from a generator the caller passes in, so a twin with the
 * same seed shows how many draws were spent. The expected costs hold for the built-in balance.
 */
#include "game/regras/deck_duelo.hpp"

#include <gtest/gtest.h>

#include "base/json.hpp"
#include "game/regras/balanco.hpp"
#include "game/scripts/textos.hpp"
#include "regras_teste.hpp"

namespace {

using base::Json;

// The text must be valid JSON, since the parse result is dereferenced at once.
Json json(const char* texto) {
    return *base::parse_json(texto);
}

}  // namespace

TEST(DeckDuelo, ValidoEBemFormado) {
    struct Caso {
        const char* deck;
        bool valido, bem_formado;
    };
    // Well formed means an object of nine pieces, all deck classes with usable counts; valid adds
    // the class limits and the budget of 36 points. A T with count 0 already spoils the shape, and
    // 11 with -2 is refused although it sums to 9. In the row with true, the other classes make
    // nine pieces without G, so it is the type that is refused.
    const Caso casos[] = {
        {R"({"G":2,"L":2,"A":2,"C":1,"M":1,"S":1})", true, true},
        {R"({"G":1,"L":2,"A":2,"C":1,"M":1,"S":2})", false, true},  // S is limited to 1
        {R"({"D":4,"G":5})", false, true},                          // 43 points
        {R"({"G":2,"L":2,"A":2,"C":1,"M":1,"S":1,"T":0})", false, false},
        {R"({"G":2.9,"L":2,"A":2,"C":1,"M":1,"S":1})", true, true},  // whole parts
        {R"({"G":true,"L":2,"A":2,"C":1,"M":1,"S":1,"O":2})", false, false},
        {R"({"G":"2","L":2,"A":2,"C":1,"M":1,"S":1})", false, false},
        {R"({"G":1e300,"L":2})", false, false},
        {R"({"G":11,"L":-2})", false, false},
        {R"({"GL":9})", false, false},
        {R"({"G":2,"L":2,"A":2,"C":1,"M":1})", false, false},  // 8 pieces
        {R"(["G","G","L","L","A","A","C","M","S"])", false, false},
        {R"(null)", false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DeckDuelo::valido(json(c.deck)), c.valido) << c.deck;
        EXPECT_EQ(DeckDuelo::bem_formado(json(c.deck)), c.bem_formado) << c.deck;
    }
    EXPECT_TRUE(DeckDuelo::valido(DeckDuelo::deck_equilibrado()));
    EXPECT_EQ(DeckDuelo::custo(DeckDuelo::deck_equilibrado()), 29);
    // The list form is refused by valido above and has this check of its own, which in turn
    // refuses the object form.
    EXPECT_TRUE(DeckDuelo::lista_valida(json(R"(["G","G","L","L","A","A","C","M","S"])")));
    EXPECT_FALSE(DeckDuelo::lista_valida(json(R"(["G","G","L","L","A","A","C","M","T"])")));
    EXPECT_FALSE(DeckDuelo::lista_valida(json(R"(["G","G","L","L","A","A","C","M",1])")));
    EXPECT_FALSE(DeckDuelo::lista_valida(json(R"({"G":9})")));
}

TEST(DeckDuelo, MotivoFora) {
    // D costs 7 and G costs 3, so 4 * 7 + 5 * 3 = 43 against a budget of 36.
    EXPECT_EQ(DeckDuelo::motivo_fora({{'D', 4}, {'G', 5}}),
              Textos::t("menu.deck_balanco_pontos", {{"n", 43}, {"total", 36}}));
    EXPECT_EQ(DeckDuelo::motivo_fora({{'S', 2}, {'N', 2}, {'G', 5}}),
              Textos::t("menu.deck_balanco_limite", {{"classe", "Clérigo"}, {"n", 1}}) + " " +
                  Textos::t("menu.deck_balanco_limite", {{"classe", "Monge"}, {"n", 1}}));
    // With both rules broken the points sentence comes first, then one sentence for each class
    // over its limit, joined by a space.
    EXPECT_EQ(DeckDuelo::motivo_fora({{'Y', 2}, {'D', 3}, {'E', 4}}),
              Textos::t("menu.deck_balanco_pontos", {{"n", 53}, {"total", 36}}) + " " +
                  Textos::t("menu.deck_balanco_limite", {{"classe", "Titã"}, {"n", 1}}));
    EXPECT_EQ(DeckDuelo::motivo_fora(DeckDuelo::deck_equilibrado()), "");
    EXPECT_EQ(DeckDuelo::motivo_fora({{'D', 4}}), "");  // not a deck at all
    // The checks above build both sides from the same texts, so a text that dropped its number
    // would still match. This one looks for the number itself.
    EXPECT_NE(DeckDuelo::motivo_fora({{'D', 4}, {'G', 5}}).find("43"), std::string::npos);
}

TEST(DeckDuelo, SomarRespeitaLimitesEOrcamento) {
    struct Caso {
        Contagem deck;
        char letra;
        int delta;
        bool pode;
    };
    // With D at 7 and G at 3, four D and a G make 31 and pass, five D and a G make 38 and fail,
    // and four D with two G stand at 34, where a third G would make 37. Other rows hit the limit
    // of one S, a count below zero and a tenth piece. A change of 0 is allowed.
    const Caso casos[] = {
        {{}, 'G', 1, true},           {{}, 'S', 2, false},         {{{'S', 1}}, 'S', -1, true},
        {{{'S', 1}}, 'S', -2, false}, {{{'G', 9}}, 'L', 1, false}, {{{'D', 4}}, 'G', 1, true},
        {{{'D', 5}}, 'G', 1, false},  {{{'D', 5}}, 'D', 1, false}, {{{'D', 4}, {'G', 2}}, 'G', 1, false},
        {{}, 'G', 0, true},
    };
    for (const auto& c : casos) {
        // somar changes its argument, so it works on a copy, and pode_somar has to be asked first,
        // while the copy is still untouched.
        Contagem d = c.deck;
        EXPECT_EQ(DeckDuelo::pode_somar(d, c.letra, c.delta), c.pode) << c.letra << c.delta;
        EXPECT_EQ(DeckDuelo::somar(d, c.letra, c.delta), c.pode);
        // A refused change must leave the count as it was, not apply part of it.
        int esperado = DeckDuelo::copias(c.deck, c.letra) + (c.pode ? c.delta : 0);
        EXPECT_EQ(DeckDuelo::copias(d, c.letra), esperado);
    }
}

TEST(DeckDuelo, FormasDoDeck) {
    EXPECT_EQ(DeckDuelo::contar("AABAO"), (Contagem{{'A', 3}, {'B', 1}, {'O', 1}}));
    // para_lista keeps the order it is given and drops zero counts; sorting is the work of
    // na_ordem.
    EXPECT_EQ(DeckDuelo::para_lista({{'O', 2}, {'A', 0}, {'B', 1}}), "OOB");
    // Deck classes come first in class order, zero counts disappear, and letters that are no deck
    // class stay, at the end.
    EXPECT_EQ(DeckDuelo::na_ordem({{'O', 2}, {'T', 1}, {'A', 0}, {'G', 1}, {'?', 2}}),
              (Contagem{{'G', 1}, {'O', 2}, {'T', 1}, {'?', 2}}));
    // More lenient than bem_formado: a bad entry is dropped and the rest survive. 2.7 becomes 2,
    // 0.5 becomes 0 and goes, and the boolean, the string, the negative, the huge number and T go
    // too.
    EXPECT_EQ(DeckDuelo::so_conhecidas(json(R"({"G":2.7,"L":0.5,"A":true,"T":3,"M":"2","C":-1,"D":1e300,"S":1})")),
              (Contagem{{'G', 2}, {'S', 1}}));
    EXPECT_TRUE(DeckDuelo::so_conhecidas(json("[1]")).empty());
    EXPECT_EQ(DeckDuelo::so_conhecidas(Contagem{{'G', 2}, {'T', 1}, {'L', 0}}), (Contagem{{'G', 2}}));
}

TEST(DeckDuelo, DecksFortesEQuedaParaAleatorio) {
    for (auto d : DeckDuelo::DECKS_FORTES) {
        // The strong decks spend the whole budget, which is why the balance change further down
        // can break all of them.
        EXPECT_EQ(DeckDuelo::custo(DeckDuelo::contar(d)), 36) << d;
        EXPECT_TRUE(DeckDuelo::valido(DeckDuelo::contar(d))) << d;
    }
    base::Pcg32 a(11), b(11);
    std::string forte = DeckDuelo::forte(a);
    EXPECT_NE(std::find(DeckDuelo::DECKS_FORTES.begin(), DeckDuelo::DECKS_FORTES.end(), forte),
              DeckDuelo::DECKS_FORTES.end());
    b.next();
    EXPECT_EQ(a.state(), b.state());  // one draw

    BalancoRestaurado r;
    // One more point for D takes each strong deck from 36 to at least 37, as each holds a D. With
    // none valid, forte must give what aleatorio gives from the same seed.
    Balanco::aplicar(Json{{"valores", {{"co.D", 8}}}});
    for (auto d : DeckDuelo::DECKS_FORTES) EXPECT_FALSE(DeckDuelo::valido(DeckDuelo::contar(d))) << d;
    base::Pcg32 c(5), d(5);
    EXPECT_EQ(DeckDuelo::forte(c), DeckDuelo::aleatorio(d));
}

TEST(DeckDuelo, AleatorioDaNoveDrawsEDecksLegais) {
    for (uint64_t s = 0; s < 300; ++s) {
        base::Pcg32 rng(s), conta(s);
        std::string deck = DeckDuelo::aleatorio(rng);
        ASSERT_TRUE(DeckDuelo::valido(DeckDuelo::contar(deck))) << deck;
        // One draw for each of the nine pieces, whatever the seed. Code that replays a generator
        // depends on this number staying fixed.
        for (int i = 0; i < 9; ++i) conta.next();
        ASSERT_EQ(rng.state(), conta.state());
        base::Pcg32 r2(s);
        std::string liberado = DeckDuelo::aleatorio_liberado(r2);
        ASSERT_EQ(liberado.find_first_not_of("GLACMS"), std::string::npos) << liberado;
        ASSERT_TRUE(DeckDuelo::valido(DeckDuelo::contar(liberado))) << liberado;
    }
    // A pool of one limited class breaks its limit rather than stop short.
    base::Pcg32 rng(1);
    EXPECT_EQ(DeckDuelo::aleatorio_entre(rng, "S"), "SSSSSSSSS");
    // An empty pool means every class; letters that are no deck class are ignored.
    base::Pcg32 x(3), y(3);
    // Neither T nor '?' is a deck class, so the pool ends up empty and counts as every class.
    EXPECT_EQ(DeckDuelo::aleatorio_entre(x, "T?"), DeckDuelo::aleatorio(y));
}

TEST(DeckDuelo, CompletarExemplos) {
    struct Caso {
        const char* fixas;
        const char* liberadas;
        bool ok;
        const char* motivo;
        Contagem automatico;
        std::string tirar;
    };
    const std::string todas(DadosDuelo::ORDEM_CLASSES);
    // The columns are the pins, the unlocked classes, then the expected answer. With G5 and D2
    // pinned and G unlocked, two more G make nine pieces for 35 points. When the pins cannot
    // stand, tirar names the copies to remove: ten pieces give one letter, eleven give two, and
    // three S with two N, limited to one each, give "SSN". Nine pinned pieces need no unlocked
    // class.
    const Caso casos[] = {
        {"{}", "GLACMS", true, "", {{'G', 1}, {'L', 1}, {'A', 1}, {'C', 3}, {'M', 2}, {'S', 1}}, ""},
        {R"({"D":1})",
         todas.c_str(),
         true,
         "",
         {{'L', 1}, {'A', 1}, {'C', 1}, {'M', 1}, {'S', 1}, {'P', 1}, {'N', 1}, {'Z', 1}},
         ""},
        {R"({"S":2})", todas.c_str(), false, "limite", {}, "S"},
        {R"({"D":3,"Y":1})", todas.c_str(), false, "pontos", {}, "DD"},
        {R"({"G":5,"D":2})", "G", true, "", {{'G', 2}}, ""},
        {R"({"G":5,"A":2,"D":2,"L":1})", todas.c_str(), false, "pecas", {}, "D"},
        {R"({"G":4,"A":2,"D":2,"L":1,"M":2})", todas.c_str(), false, "pecas", {}, "DD"},
        {R"({"G":4,"A":2,"D":1,"L":1,"M":2,"O":1})", todas.c_str(), false, "pecas", {}, "DO"},
        {R"({"S":3,"N":2})", todas.c_str(), false, "limite", {}, "SSN"},
        {R"({"G":9})", "", true, "", {}, ""},
    };
    for (const auto& c : casos) {
        auto r = DeckDuelo::completar(json(c.fixas), c.liberadas);
        EXPECT_EQ(r.ok, c.ok) << c.fixas;
        EXPECT_EQ(r.motivo, c.motivo) << c.fixas;
        EXPECT_EQ(r.automatico, c.automatico) << c.fixas;
        EXPECT_EQ(r.tirar, c.tirar) << c.fixas;
        if (r.ok) {
            EXPECT_TRUE(DeckDuelo::valido(r.deck)) << c.fixas;
        } else {
            // On failure the deck holds just the recognised pins in class order, with no filling.
            EXPECT_EQ(r.deck, DeckDuelo::na_ordem(DeckDuelo::so_conhecidas(json(c.fixas)))) << c.fixas;
        }
    }
    auto d1 = DeckDuelo::completar(json(R"({"D":1})"), todas);
    EXPECT_EQ(DeckDuelo::custo(d1.deck), 36);
    auto g = DeckDuelo::completar(json(R"({"G":5,"D":2})"), "G");
    EXPECT_EQ(g.deck, (Contagem{{'G', 7}, {'D', 2}}));
    EXPECT_EQ(DeckDuelo::custo(DeckDuelo::completar(json("{}"), "GLACMS").automatico), 32);
    // In JSON the filling is called "auto", and tirar becomes an array where the struct has a
    // string.
    EXPECT_EQ(g.para_json(), json(R"({"ok":true,"deck":{"G":7,"D":2},"auto":{"G":2},"motivo":"","tirar":[]})"));
}

// When the unlocked classes cannot supply enough copies, the answer says so
// instead of stripping every pin for points.
TEST(DeckDuelo, CompletarSemClassesSuficientes) {
    struct Caso {
        const char* fixas;
        const char* liberadas;
        const char* motivo;
        std::string tirar;
    };
    // S, N and Y allow one copy each. Two G therefore lack seven pieces and the three classes can
    // give three. Five D cost 35, and the E breaks the budget before the pool matters, so that row
    // answers "pontos". An empty pool supplies nothing here, whereas aleatorio_entre reads it as
    // every class.
    const Caso casos[] = {
        {"{}", "S", "classes", ""},
        {R"({"G":5,"D":2})", "N", "classes", ""},
        {R"({"G":2})", "SNY", "classes", ""},
        {R"({"D":5,"E":1})", "S", "pontos", "D"},  // over the budget on its own pins
        {"{}", "", "classes", ""},
    };
    for (const auto& c : casos) {
        auto r = DeckDuelo::completar(json(c.fixas), c.liberadas);
        EXPECT_FALSE(r.ok) << c.fixas << c.liberadas;
        EXPECT_EQ(r.motivo, c.motivo) << c.fixas << c.liberadas;
        EXPECT_EQ(r.tirar, c.tirar) << c.fixas << c.liberadas;
        EXPECT_TRUE(r.automatico.empty());
    }
}

TEST(DeckDuelo, CompletarPropriedades) {
    // A fixed seed makes the 400 cases the same on each run, so a failure can be repeated.
    base::Pcg32 rng(2024);
    const std::string todas(DadosDuelo::ORDEM_CLASSES);
    for (int i = 0; i < 400; ++i) {
        std::string liberadas;
        for (char k : todas)
            if (rng.range(0, 2) > 0) liberadas += k;
        Contagem fixas;
        int n = static_cast<int>(rng.range(0, 4));
        for (int j = 0; j < n; ++j) fixas.emplace_back(todas[static_cast<size_t>(rng.range(0, 16))], 0);
        for (auto& [k, c] : fixas) c = static_cast<int>(rng.range(1, 3));
        // The draws may pin the same class twice. Writing the pins out as letters and counting
        // them again merges such entries: G 2 and G 1 become "GGG" and then G 3.
        fixas = DeckDuelo::contar(DeckDuelo::para_lista(fixas));
        int variante = static_cast<int>(rng.range(0, 5));

        auto r = DeckDuelo::completar(fixas, liberadas, variante);
        SCOPED_TRACE(DeckDuelo::para_lista(fixas) + " / " + liberadas);
        if (r.ok) {
            ASSERT_TRUE(DeckDuelo::valido(r.deck));
            ASSERT_TRUE(r.tirar.empty());
            // Filling may use unlocked classes only, while the pins themselves may be locked ones.
            for (auto [k, c] : r.automatico) ASSERT_NE(liberadas.find(k), std::string::npos) << k;
            Contagem soma = DeckDuelo::contar(DeckDuelo::para_lista(fixas) + DeckDuelo::para_lista(r.automatico));
            ASSERT_EQ(r.deck, DeckDuelo::na_ordem(soma));
        } else {
            ASSERT_FALSE(r.motivo.empty());
            ASSERT_TRUE(r.automatico.empty());
            // Holds in both directions: lacking classes cannot be cured by removing pins, so
            // nothing is named, and each other reason must name at least one copy.
            ASSERT_EQ(r.tirar.empty(), r.motivo == "classes");
        }
        // The same arguments give the same answer.
        ASSERT_EQ(DeckDuelo::completar(fixas, liberadas, variante).automatico, r.automatico);
    }
}

TEST(DeckDuelo, OutraVarianteMudaOPreenchimento) {
    const std::string todas(DadosDuelo::ORDEM_CLASSES);
    Contagem vazio;
    int v = DeckDuelo::outra_variante(vazio, todas, 0);
    EXPECT_GT(v, 0);
    EXPECT_LE(v, 39);
    EXPECT_NE(DeckDuelo::completar(vazio, todas, v).automatico, DeckDuelo::completar(vazio, todas, 0).automatico);
    // outra_variante must stop at the first variant that changes the filling. If it answered 3,
    // variants 1 and 2 would have to fill exactly as 0 does.
    for (int w = 1; w < v; ++w)
        EXPECT_EQ(DeckDuelo::completar(vazio, todas, w).automatico, DeckDuelo::completar(vazio, todas, 0).automatico);
    // Nothing to fill: every variant is the same, so the current one stays.
    EXPECT_EQ(DeckDuelo::outra_variante({{'G', 9}}, todas, 4), 4);
    // Variant 0 gives the plain weight, and the others move it by at most half either way: for A,
    // from 1.75 to 5.25.
    EXPECT_DOUBLE_EQ(DeckDuelo::peso('A', 0), 3.5);
    for (int w = 1; w < 50; ++w) {
        double p = DeckDuelo::peso('A', w);
        EXPECT_GE(p, 3.5 * 0.5);
        EXPECT_LE(p, 3.5 * 1.5);
    }
}

TEST(DeckDuelo, Formacoes) {
    // A formation has ten places: the nine pieces of the deck and one T.
    EXPECT_EQ(DeckDuelo::formacao_auto("GGLLAACMS"), "MATASLGGLC");
    EXPECT_EQ(DeckDuelo::formacao_auto("AAABBBDOO"), "AATAOBBOBD");
    // A saved formation is repaired with few changes: X is not in this deck and one B has no
    // place, so B takes the place of X and the rest stays.
    EXPECT_EQ(DeckDuelo::formacao_para("AAABBBDOO", "BBTDAAAOOX"), "BBTDAAAOOB");
    EXPECT_EQ(DeckDuelo::formacao_para("AAABBBDOO", ""), "");
    // An eight-piece deck, like an empty or non-text formation, gives an empty answer. A text with
    // nothing usable, such as "XY", gives the automatic formation instead.
    EXPECT_EQ(DeckDuelo::formacao_para("AAABBBDO", "BBTDAAAOOX"), "");
    EXPECT_EQ(DeckDuelo::formacao_para("AAABBBDOO", json("12")), "");
    EXPECT_EQ(DeckDuelo::formacao_para("AAABBBDOO", json(R"("XY")")), "AATAOBBOBD");

    struct Caso {
        const char* deck;
        const char* forma;
        bool valida;
    };
    // The letters must be the deck's own plus one T. The refused rows have no T, a foreign X, nine
    // or eleven places, a deck of eight, or, in the last one, ten places with a fourth B standing
    // where an O is due.
    const Caso casos[] = {
        {"AAABBBDOO", "AATAOBBOBD", true},   {"AAABBBDOO", "BBTDAAAOOB", true},  {"AAABBBDOO", "BBADAAAOOB", false},
        {"AAABBBDOO", "BBTDAAAOOX", false},  {"AAABBBDOO", "BBTDAAAOO", false},  {"AAABBBDO", "BBTDAAAOOB", false},
        {"AAABBBDOO", "AATAOBBOBDD", false}, {"AAABBBDOO", "AATAOBBBBD", false},
    };
    for (const auto& c : casos) EXPECT_EQ(DeckDuelo::formacao_valida(c.deck, c.forma), c.valida) << c.forma;
    // Ten digits have the right length, but this is a JSON number and not a string, so it is
    // refused by type.
    EXPECT_FALSE(DeckDuelo::formacao_valida("AAABBBDOO", json("1234567890")));
    EXPECT_TRUE(DeckDuelo::formacao_valida("AAABBBDOO", json(R"("AATAOBBOBD")")));
    // Every automatic formation of a legal deck is valid for it.
    for (uint64_t s = 0; s < 100; ++s) {
        base::Pcg32 rng(s);
        std::string deck = DeckDuelo::aleatorio(rng);
        EXPECT_TRUE(DeckDuelo::formacao_valida(deck, DeckDuelo::formacao_auto(deck))) << deck;
    }
}
