// Reading an object of 16,000 to 64,000 keys, as a frame from the server may
// hold: the time grows with the keys (the fit to N is printed), not with their
// square as it did when every key was searched for among those before it.
#include <benchmark/benchmark.h>

#include <string>

#include "base/json.hpp"

namespace {

std::string objeto(int64_t chaves) {
    std::string t = R"({"t":"ranque")";
    for (int64_t i = 0; i < chaves; ++i) t += ",\"b" + std::to_string(i) + "\":[1,1]";
    return t + "}";
}

void BM_LerJsonDeMuitasChaves(benchmark::State& state) {
    const std::string texto = objeto(state.range(0));
    for (auto _ : state) {
        auto j = base::parse_json(texto);
        if (!j) state.SkipWithError("not read");
        benchmark::DoNotOptimize(j);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
}
BENCHMARK(BM_LerJsonDeMuitasChaves)->RangeMultiplier(2)->Range(16000, 64000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
