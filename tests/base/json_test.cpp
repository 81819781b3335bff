/*
 * Checks the JSON reader, which returns an empty optional instead of throwing, and the typed
 * getters that read values from its result. The reader is held to size and nesting limits and
 * compared with the library's own parser on both good and bad text. The getters then show what
 * counts as each type and when the caller's default is used.
 */
#include "base/json.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using base::Json;

TEST(Json, LeituraSemExcecaoComLimites) {
    EXPECT_TRUE(base::parse_json(R"({"a":[1,2,{"b":null}]})"));
    EXPECT_FALSE(base::parse_json("{\"a\":"));
    EXPECT_FALSE(base::parse_json(""));
    // Balanced and valid JSON, so only the nesting limit can refuse these 100 levels.
    EXPECT_FALSE(base::parse_json(std::string(100, '[') + std::string(100, ']')));
    // Brackets inside a string are not nesting; a reader that merely counted them would refuse
    // this text.
    EXPECT_TRUE(base::parse_json(R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])"));
    // The text is 5001 bytes against a limit of 100; the padding counts although it is only
    // spaces.
    EXPECT_FALSE(base::parse_json(std::string(5000, ' ') + "1", {.max_bytes = 100}));
}

TEST(Json, OrdemDasChavesMantida) {
    auto j = base::parse_json(R"({"z":1,"a":2,"m":3})");
    ASSERT_TRUE(j);
    EXPECT_EQ(base::to_text(*j), R"({"z":1,"a":2,"m":3})");
}

// The reader builds each value as the library's own parser would, keys in
// order and a repeated key in its first place with its last value, also for
// objects of tens of thousands of keys.
TEST(Json, LeituraIgualADaBiblioteca) {
    for (const char* texto :
         {R"({"z":1,"a":2,"z":{"x":[1,2]},"m":3})", R"([{"a":{"b":{"a":1,"a":2}}},[],{},[[{}]],"\u00e9\ud83d\ude00"])",
          R"({"n":[-0,0.5,1e300,-9223372036854775808,18446744073709551615,1e-400]})", R"("só")", "true", " null ",
          R"({"":1,"":[2]})", R"({"a":1,})", R"([1,2)", R"({"a" 1})", "[1] 2", "01", R"("\x")", "", "nul"}) {
        SCOPED_TRACE(texto);
        // The false turns off exceptions: a syntax error gives a discarded value, which the check
        // below matches with an empty optional.
        const Json esperado = Json::parse(texto, nullptr, false);
        const auto lido = base::parse_json(texto);
        ASSERT_EQ(lido.has_value(), !esperado.is_discarded());
        if (lido) {
            EXPECT_EQ(lido->dump(), esperado.dump());
        }
    }
    std::string texto = "{";
    for (int i = 0; i < 60000; ++i) texto += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Every key in the loop left a trailing comma, so this repeated k7 closes the object. The size
    // stays 60000 and k7 keeps place 7 with the new value.
    texto += R"("k7":"último"})";
    const auto lido = base::parse_json(texto);
    ASSERT_TRUE(lido);
    ASSERT_EQ(lido->size(), 60000u);
    EXPECT_EQ(lido->begin().key(), "k0");
    EXPECT_EQ(std::next(lido->begin(), 7).value(), "último");
    EXPECT_EQ((std::prev(lido->end())).key(), "k59999");
}

TEST(Json, InteiroConfereTipoEIntervalo) {
    struct Caso {
        const char* texto;
        int64_t esperado;
    };
    // Default -7 for anything that is not a whole number in [-100, 100].
    const Caso casos[] = {
        {R"({"n": 5})", 5},          {R"({"n": -100})", -100},     {R"({"n": 101})", -7},
        {R"({"n": 2.9})", 2},        {R"({"n": -2.9})", -2},       {R"({"n": 1e300})", -7},
        {R"({"n": -1e300})", -7},    {R"({"n": true})", -7},       {R"({"n": "5"})", -7},
        {R"({"n": null})", -7},      {R"({"n": [5]})", -7},        {R"({"x": 5})", -7},
        {R"({"n": 18446744073709551615})", -7},                    {R"([5])", -7},
    };
    for (const auto& c : casos) {
        auto j = base::parse_json(c.texto);
        ASSERT_TRUE(j) << c.texto;
        // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Out-of-range numbers
        // are not clamped: 101 gives the default -7, not 100. The last case has a list as its
        // root, where no key can be found.
        EXPECT_EQ(base::inteiro(*j, "n", -7, -100, 100), c.esperado) << c.texto;
    }
    // 9.3e18 is above the int64_t maximum of about 9.22e18, so converting it would be undefined
    // behaviour.
    EXPECT_FALSE(base::inteiro(Json(9.3e18)));
    // The strict form goes by the stored type: 3.0 is a floating-point value and is refused even
    // though it is whole.
    EXPECT_FALSE(base::inteiro_estrito(Json(3.0)));
    EXPECT_EQ(base::inteiro_estrito(Json(3)), 3);
}

TEST(Json, OutrosGetters) {
    auto j = *base::parse_json(R"({"s":"oi","b":true,"r":1.5,"i":2,"o":{},"l":[]})");
    EXPECT_EQ(base::texto(j, "s"), "oi");
    EXPECT_EQ(base::texto(j, "b", "x"), "x");
    EXPECT_TRUE(base::booleano(j, "b", false));
    // The integer 2 is not taken as true; the default comes back.
    EXPECT_FALSE(base::booleano(j, "i", false));
    EXPECT_DOUBLE_EQ(base::real(j, "r", 0), 1.5);
    EXPECT_DOUBLE_EQ(base::real(j, "i", 0), 2.0);
    EXPECT_DOUBLE_EQ(base::real(j, "b", -1), -1.0);
    EXPECT_TRUE(base::objeto(j, "o"));
    EXPECT_FALSE(base::objeto(j, "l"));
    EXPECT_TRUE(base::lista(j, "l"));
    // Looking up a key in a value that is not an object finds nothing instead of throwing.
    EXPECT_FALSE(base::campo(Json(3), "s"));
}
