/*
 * Converts between UTF-8 bytes and code points, and upper-cases text on top of that. Decoding goes
 * through read_sequence, which either accepts a whole sequence or reports 0, and the caller then
 * substitutes one replacement character and moves on a single byte. Encoding applies the same
 * limits on surrogates and range, so both directions agree on what a valid code point is. The
 * string form of to_upper decodes, maps each code point and encodes again.
 */
#include "engine/gfx/unicode.hpp"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence starting at s[i] and its code point, or 0.
int read_sequence(std::string_view s, size_t i, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int n;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        // C0 and C1 are left out because they could only begin overlong forms of ASCII.
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, or a sequence cut off by the end of the
    // text would be read past it.
    if (i + n > s.size()) return 0;
    for (int k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The minimum catches overlong forms the lead byte lets through: E0 80 80 decodes to 0, below
    // 0x800. The upper limit catches F4 90 80 80, which decodes to 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Pairs where the upper case is the even code point of the pair.
bool even_upper(char32_t c) {
    // The ranges have gaps where the even/odd pairing breaks: 0x0130 and 0x0131, for example, are
    // not a pair.
    return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) ||
           (c >= 0x01DE && c <= 0x01EF) || (c >= 0x01F8 && c <= 0x021F) || (c >= 0x0222 && c <= 0x0233) ||
           (c >= 0x0246 && c <= 0x024F) || (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
           (c >= 0x04D0 && c <= 0x052F) || (c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF);
}

// Pairs where the upper case is the odd code point.
bool odd_upper(char32_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x01CD && c <= 0x01DC) ||
           (c >= 0x04C1 && c <= 0x04CE);
}

}  // namespace

void decode_utf8(std::string_view text, std::u32string& cps, std::vector<uint32_t>& offsets) {
    cps.clear();
    offsets.clear();
    cps.reserve(text.size());
    offsets.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        int n = read_sequence(text, i, cp);
        offsets.push_back(uint32_t(i));
        // Moving one byte lets decoding resume at the next valid lead. The cut-off pair E2 82
        // gives two replacements, at offsets 0 and 1.
        if (n == 0) {
            cps.push_back(kReplacement);
            ++i;
        } else {
            cps.push_back(cp);
            i += size_t(n);
        }
    }
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string cps;
    std::vector<uint32_t> offsets;
    decode_utf8(text, cps, offsets);
    return cps;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC splits into 4, 6 and 6 bits and comes out as E2 82 AC.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string encode_utf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) append_utf8(out, c);
    return out;
}

char32_t to_upper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // 0xF7 is the division sign, not a letter. 0xFF is handled in the switch, since subtracting 32
    // would give 0xDF, the sharp s.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (even_upper(c)) return c & ~char32_t(1);
    // 0x013A becomes 0x0139, while 0x0139 is already upper case and stays.
    if (odd_upper(c)) return (c & 1) ? c : c - 1;
    // Final sigma is excluded because 0x03C2 - 32 is 0x03A2, which is no letter; the switch sends
    // it to 0x03A3.
    if (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) return c - 32;  // Greek
    if (c >= 0x0430 && c <= 0x044F) return c - 32;                 // Cyrillic
    if (c >= 0x0450 && c <= 0x045F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;  // full-width
    switch (c) {
        case 0x00B5: return 0x039C;
        case 0x00FF: return 0x0178;
        case 0x0131: return 'I';
        case 0x017F: return 'S';
        case 0x0180: return 0x0243;
        case 0x0259: return 0x018F;
        case 0x03C2: return 0x03A3;
        case 0x03AC: return 0x0386;
        case 0x03AD: return 0x0388;
        case 0x03AE: return 0x0389;
        case 0x03AF: return 0x038A;
        case 0x03CC: return 0x038C;
        case 0x03CD: return 0x038E;
        case 0x03CE: return 0x038F;
        case 0x04CF: return 0x04C0;
        default: return c;
    }
}

std::string to_upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : decode_utf8(text)) {
        // One letter becomes two here, which the single code point form cannot express; that form
        // returns 0x00DF unchanged.
        if (c == 0x00DF) {
            out += "SS";
        } else {
            append_utf8(out, to_upper(c));
        }
    }
    return out;
}

}  // namespace eng
