#pragma once
#include <cstdint>

namespace base {

// The duel's seeded generator (PCG32, XSH-RR output over a 64-bit LCG).
// Seed and state can both be read and set: setting the seed restarts the
// sequence, setting the state continues it from that point. Every draw below
// takes exactly one step, so two clients that make the same calls agree.
class Pcg32 {
public:
    Pcg32() { set_seed(0); }
    explicit Pcg32(uint64_t seed) { set_seed(seed); }

    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    void set_state(uint64_t state) { state_ = state; }
    uint64_t state() const { return state_; }

    // Seeds from the operating system's entropy source.
    void randomize();

    uint32_t next();                          // one raw 32-bit draw
    int64_t range(int64_t a, int64_t b);      // whole number in [a, b] (either order), one draw
    double real();                            // real in [0, 1), one draw
    double real_range(double a, double b);    // real in [a, b), one draw

private:
    static constexpr uint64_t MULT = 6364136223846793005ULL;
    static constexpr uint64_t INC = 1442695040888963407ULL;
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};

// A seed from the operating system's entropy source (never a clock alone).
uint64_t entropy_seed();

}  // namespace base
