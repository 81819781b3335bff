/*
 * Reads real time from the steady and system clocks, and moves a virtual clock forward by hand.
 */
#include "base/relogio.hpp"

#include <chrono>

namespace base {

int64_t RelogioReal::ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t RelogioReal::unix_s() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

const Relogio& relogio_real() {
    static const RelogioReal real;
    return real;
}

void RelogioVirtual::avancar(int64_t ms) {
    ms_.fetch_add(ms, std::memory_order_relaxed);
    // Carries the part below a second to the next call: 1500 ms twice adds 1 s with 500 left over,
    // then 2 s with 0 left.
    int64_t total = resto_.load(std::memory_order_relaxed) + ms;
    unix_.fetch_add(total / 1000, std::memory_order_relaxed);
    resto_.store(total % 1000, std::memory_order_relaxed);
}

}  // namespace base
