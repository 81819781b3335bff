/*
 * Computes 32-bit FNV-1a over text or terrain codes, one byte at a time, wrapping on overflow.
 */
#include "base/hash.hpp"

namespace base {

namespace {
constexpr uint32_t OFFSET = 2166136261u;
constexpr uint32_t PRIME = 16777619u;
}  // namespace

uint32_t hash32(std::string_view text) {
    uint32_t h = OFFSET;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= PRIME;
    }
    return h;
}

uint32_t hash_mapa(std::span<const uint8_t> codes) {
    uint32_t h = OFFSET;
    for (uint8_t c : codes) {
        h ^= c;
        h *= PRIME;
    }
    return h;
}

uint32_t hash_mapa(std::span<const int> codes) {
    uint32_t h = OFFSET;
    for (int c : codes) {
        // Only the low byte counts, so codes from 0 to 255 hash the same as in the byte version.
        h ^= static_cast<uint8_t>(c);
        h *= PRIME;
    }
    return h;
}

}  // namespace base
