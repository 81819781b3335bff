/*
 * Runs tables of input and expected output through the UTF-8 decoder, the encoder and the
 * upper-case conversion. The decoder is also checked for the byte offset it reports with each code
 * point.
 */
#include "engine/gfx/unicode.hpp"

#include <gtest/gtest.h>

namespace {

using eng::decode_utf8;
using eng::encode_utf8;
using eng::to_upper;

TEST(Unicode, UpperCaseKeepsAccents) {
    // "straße" becomes longer, so the conversion can't map one character to one. "×" and "÷" lie
    // 0x20 apart, like the letter pairs around them, yet must stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"vitória", "VITÓRIA"},
        {"ação e poção", "AÇÃO E POÇÃO"},
        {"àáâãäåæçèéêëìíîïñòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝÞ"},
        {"ÿ ő ł ž ň", "Ÿ Ő Ł Ž Ň"},
        {"straße", "STRASSE"},
        {"ıi", "II"},
        {"tiếng việt", "TIẾNG VIỆT"},
        {"αβγ ς ά", "ΑΒΓ Σ Ά"},
        {"привет ё", "ПРИВЕТ Ё"},
        {"e\xCC\x81 já 10× ÷ 2", "E\xCC\x81 JÁ 10× ÷ 2"},
        {"JÁ EM MAIÚSCULAS 123", "JÁ EM MAIÚSCULAS 123"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(to_upper(in), out) << in;
}

TEST(Unicode, MalformedBytesReadAsReplacementOnePerByte) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA7", U"ç"},
        {"\xF0\x9F\x8E\xB2", U"\U0001F3B2"},
        {"\xC3", U"\uFFFD"},                      // cut short
        {"a\xC3" "b", U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\x80z", U"\uFFFDz"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(decode_utf8(in), out);
    std::u32string cps;
    std::vector<uint32_t> offsets;
    decode_utf8("aç\xFFz", cps, offsets);
    // "ç" takes bytes 1 and 2, so the bad byte is at 3 and "z" at 4. A replaced byte moves the
    // offset by one, not by the length of U+FFFD.
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1, 3, 4}));
    EXPECT_EQ(encode_utf8(U"vitória \U0001F3B2"), "vitória \xF0\x9F\x8E\xB2");
}

}  // namespace
