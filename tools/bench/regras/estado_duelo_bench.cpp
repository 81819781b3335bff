// The copies the computer makes per decision and the setup of whole duels.
#include <benchmark/benchmark.h>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

// A mid-duel state of 30 pieces with a log and an undo snapshot.
EstadoDuelo estado_de_30() {
    Textos::set_depuracao(false);
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", true, 12);
    for (int i = 0; i < 6; ++i) {
        e.mao.clear();
        e.fase = Fase::acao;
        e.passar_turno();
    }
    for (int i = 0; i < 10; ++i) e.adicionar_peca('G', i % 2, i % 5, 4 + i / 5);
    e._guardar_antes();
    return e;
}

void BM_Clonar30Pecas(benchmark::State& state) {
    const EstadoDuelo e = estado_de_30();
    for (auto _ : state) {
        EstadoDuelo c = e.clonar();
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Clonar30Pecas);

void BM_Montar10000Duelos(benchmark::State& state) {
    Textos::set_depuracao(false);
    for (auto _ : state) {
        for (int64_t s = 0; s < 10000; ++s) {
            EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", s % 2 ? "" : "AAABBBDOO", s % 2, s);
            benchmark::DoNotOptimize(e);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Montar10000Duelos)->Unit(benchmark::kMillisecond);

}  // namespace
