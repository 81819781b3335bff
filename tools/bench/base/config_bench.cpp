// Parsing a settings file, 1 MB and 2 MB: the time per byte stays the same,
// so a bloated file costs in proportion to its size and never more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "base/config.hpp"

namespace {

// One section of distinct keys, each line about 45 bytes, up to `bytes`.
std::string arquivo(size_t bytes) {
    std::string t = "[decks]\n";
    for (size_t i = 0; t.size() < bytes; ++i)
        t += "chave_" + std::to_string(i) + "={\"deck\":\"GGLLAACMS\",\"n\":" + std::to_string(i) + "}\n";
    return t;
}

void BM_LerConfig(benchmark::State& state) {
    const std::string texto = arquivo(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        base::Config c;
        if (c.ler_texto(texto) != base::Carga::Ok) state.SkipWithError("not read");
        benchmark::DoNotOptimize(c);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
    state.counters["chaves"] = static_cast<double>(std::count(texto.begin(), texto.end(), '\n') - 1);
}
BENCHMARK(BM_LerConfig)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
