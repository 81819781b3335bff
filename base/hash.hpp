#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace base {

// The fixed hashes every client and server computes alike: FNV-1a over 32 bits.
// They are part of the wire protocol; never replace them with std::hash.
uint32_t hash32(std::string_view text);

// A map as its terrain codes, one byte each.
uint32_t hash_mapa(std::span<const uint8_t> codes);
uint32_t hash_mapa(std::span<const int> codes);

}  // namespace base
