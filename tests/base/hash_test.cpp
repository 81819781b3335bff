/*
 * Pins the 32-bit FNV-1a text hash to fixed values and ties the map hash to it.
 */
#include "base/hash.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(Hash32, VetoresFnv1a) {
    // Wire protocol: these values never change.
    EXPECT_EQ(base::hash32(""), 0x811c9dc5u);
    EXPECT_EQ(base::hash32("a"), 0xe40c292cu);
    EXPECT_EQ(base::hash32("foobar"), 0xbf9cf968u);
    EXPECT_EQ(base::hash32("vitória"), base::hash32(std::string_view("vit\xc3\xb3ria")));
}

TEST(HashMapa, UmBytePorCodigo) {
    std::vector<uint8_t> bytes = {0, 1, 2, 3, 0};
    std::vector<int> codigos = {0, 1, 2, 3, 0};
    // Each code feeds one byte whatever the element type; hashing whole ints would mix in their
    // zero bytes and give another value.
    EXPECT_EQ(base::hash_mapa(bytes), base::hash_mapa(codigos));
    EXPECT_EQ(base::hash_mapa(std::vector<uint8_t>{}), 0x811c9dc5u);
    EXPECT_EQ(base::hash_mapa(std::vector<uint8_t>{'a'}), base::hash32("a"));
    EXPECT_NE(base::hash_mapa(bytes), base::hash_mapa(std::vector<uint8_t>{0, 1, 2, 3, 1}));
}
