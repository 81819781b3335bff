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
    const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a) + 1;  // 0: the whole 64-bit range
    const uint64_t r = next();
    // Multiply-shift, r * span / 2^32: unbiased enough for game use and always
    // one draw. A span past 32 bits is split so the product never overflows;
    // its values then fall on a grid of span / 2^32, spread over all of it.
    uint64_t desvio;
    if (span == 0)
        desvio = r << 32;
    else if (span <= (1ULL << 32))
        desvio = (r * span) >> 32;
    else
        desvio = r * (span >> 32) + ((r * (span & 0xffffffffULL)) >> 32);
    return static_cast<int64_t>(static_cast<uint64_t>(a) + desvio);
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
