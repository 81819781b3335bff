#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// UTF-8 text as code points. A byte that does not start a well-formed
// sequence (overlong forms and surrogates included) reads as U+FFFD, one per
// byte, so outside text can never make a caller step past its end.
std::u32string decode_utf8(std::string_view text);
// The same, with the byte offset where each code point starts.
void decode_utf8(std::string_view text, std::u32string& code_points, std::vector<uint32_t>& offsets);
void append_utf8(std::string& out, char32_t cp);
std::string encode_utf8(std::u32string_view cps);

// Upper case for Latin (with accents and Vietnamese), Greek and Cyrillic
// letters; other code points are kept. "vitória" gives "VITÓRIA"; "ß" gives
// "SS" as in titles.
char32_t to_upper(char32_t cp);
std::string to_upper(std::string_view text);

}  // namespace eng
