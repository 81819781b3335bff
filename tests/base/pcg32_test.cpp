/*
 * Holds the random generator to fixed outputs and to a fixed cost per draw. Many tests run two
 * generators side by side and compare outputs or internal state, since a replay stays in step only
 * if both match.
 */
#include "base/pcg32.hpp"

#include <gtest/gtest.h>

TEST(Pcg32, ValoresFixosDaSemente) {
    // Golden values: every duel replays from them, on every client.
    base::Pcg32 r(42);
    EXPECT_EQ(r.next(), 3270867926u);
    EXPECT_EQ(r.next(), 1795671209u);
    EXPECT_EQ(r.next(), 1924641435u);
    base::Pcg32 z(0);
    EXPECT_EQ(z.next(), 3894649422u);
    EXPECT_EQ(z.next(), 2055130073u);
}

TEST(Pcg32, DefinirSementeReiniciaEstadoContinua) {
    base::Pcg32 a(7);
    a.next();
    // Taken after one draw, so a generator restored to it must produce the second draw of seed 7.
    uint64_t meio = a.state();
    uint32_t seguinte = a.next();
    base::Pcg32 b(999);
    b.set_state(meio);
    EXPECT_EQ(b.next(), seguinte);
    b.set_seed(7);
    EXPECT_EQ(b.seed(), 7u);
    base::Pcg32 c(7);
    EXPECT_EQ(b.next(), c.next());
}

TEST(Pcg32, CadaSorteioGastaUmPasso) {
    struct Caso {
        int64_t a, b;
    };
    // Covers single-value ranges, which still use a draw, reversed bounds (10 to 2), and a span
    // wider than 32 bits.
    for (Caso k : {Caso{0, 0}, Caso{3, 3}, Caso{0, 4}, Caso{-5, 5}, Caso{10, 2}, Caso{0, 1LL << 40}}) {
        base::Pcg32 r(11), ref(11);
        for (int i = 0; i < 50; ++i) {
            int64_t v = r.range(k.a, k.b);
            EXPECT_GE(v, std::min(k.a, k.b));
            EXPECT_LE(v, std::max(k.a, k.b));
            ref.next();
            // Exactly one step per call: a range that redrew on unwanted values would move the
            // state further than the reference.
            ASSERT_EQ(r.state(), ref.state()) << k.a << ".." << k.b;
        }
    }
    base::Pcg32 r(3), ref(3);
    for (int i = 0; i < 100; ++i) {
        double d = r.real();
        ref.next();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_EQ(r.state(), ref.state());
    }
}

TEST(Pcg32, IntervaloCobreAsDuasPontas) {
    base::Pcg32 r(5);
    bool viu[5] = {};
    // Both bounds are inclusive, so 4 must turn up and the array needs five slots.
    for (int i = 0; i < 500; ++i) viu[r.range(0, 4)] = true;
    for (bool v : viu) EXPECT_TRUE(v);
}

TEST(Pcg32, SementeDeEntropiaVaria) {
    EXPECT_NE(base::entropy_seed(), base::entropy_seed());
}

// Spans wider than one 32-bit draw still reach across the whole interval:
// the draw is spread over it, not added to its low end.
TEST(Pcg32, IntervaloLargoCobreTudo) {
    struct Caso {
        int64_t a, b;
    };
    for (Caso k : {Caso{0, 1LL << 40}, Caso{-(1LL << 40), 1LL << 40}, Caso{INT64_MIN, INT64_MAX},
                   Caso{INT64_MAX, INT64_MIN + 1}}) {
        const int64_t lo = std::min(k.a, k.b), hi = std::max(k.a, k.b);
        // Halving each bound avoids hi - lo, which would overflow for the full 64-bit range.
        const int64_t meio = lo / 2 + hi / 2;
        base::Pcg32 r(9);
        int abaixo = 0, acima = 0;
        for (int i = 0; i < 2000; ++i) {
            const int64_t v = r.range(k.a, k.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            (v < meio ? abaixo : acima)++;
        }
        // About 1000 of the 2000 draws should fall on each side. If a 32-bit draw were just added
        // to the low end, 0 to 2^40 would never reach its midpoint 2^39 and the upper count would
        // be 0.
        EXPECT_GT(abaixo, 800) << k.a << ".." << k.b;
        EXPECT_GT(acima, 800) << k.a << ".." << k.b;
    }
}
