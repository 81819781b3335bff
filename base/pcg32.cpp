#include "base/pcg32.hpp"

#include <random>

namespace base {

void Pcg32::set_seed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    next();
    state_ += seed;
    next();
}

void Pcg32::randomize() { set_seed(entropy_seed()); }

uint32_t Pcg32::next() {
    uint64_t old = state_;
    state_ = old * MULT + INC;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int64_t Pcg32::range(int64_t a, int64_t b) {
    if (b < a) {
        int64_t t = a;
        a = b;
        b = t;
    }
    uint64_t span = static_cast<uint64_t>(b - a) + 1;  // 0 means the whole 64-bit range
    uint64_t r = next();
    if (span == 0 || span > (1ULL << 32)) return a + static_cast<int64_t>(r);
    // Multiply-shift: unbiased enough for game use and always one draw.
    return a + static_cast<int64_t>((r * span) >> 32);
}

double Pcg32::real() { return static_cast<double>(next()) / 4294967296.0; }

double Pcg32::real_range(double a, double b) { return a + (b - a) * real(); }

uint64_t entropy_seed() {
    std::random_device dev;  // /dev/urandom on Linux and Android
    uint64_t hi = dev();
    uint64_t lo = dev();
    return (hi << 32) | lo;
}

}  // namespace base
