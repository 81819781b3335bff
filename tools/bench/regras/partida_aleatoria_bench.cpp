// Whole random duels in memory: playouts per second, and the legal moves
// listed per second along the way.
#include <benchmark/benchmark.h>

#include "game/scripts/textos.hpp"
#include "tests/regras/partida_aleatoria.hpp"

namespace {

void BM_PartidaAleatoria(benchmark::State& state) {
    Textos::set_depuracao(false);
    int64_t semente = 1, lances = 0, legais = 0;
    for (auto _ : state) {
        const ResultadoPartida r = jogar_partida(semente);
        semente = semente % 1000 + 1;
        lances += r.lances;
        legais += r.legais;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["lances/s"] = benchmark::Counter(static_cast<double>(lances), benchmark::Counter::kIsRate);
    state.counters["legais/s"] = benchmark::Counter(static_cast<double>(legais), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PartidaAleatoria)->Unit(benchmark::kMicrosecond);

}  // namespace
