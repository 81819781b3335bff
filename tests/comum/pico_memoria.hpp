#pragma once
#include <sys/resource.h>

// The most memory this process has held so far, in KB.
inline long pico_memoria_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
