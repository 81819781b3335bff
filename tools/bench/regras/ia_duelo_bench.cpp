// The computer opponent: model speed, time per depth, depth within the
// demo's budgets, the whole decision per level and duels against itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/relogio.hpp"
#include "game/scripts/textos.hpp"
#include "game/regras/ia_duelo.hpp"
#include "tests/regras/partida_ia.hpp"

namespace {

// Mid-duel positions: eight seeds, each after 12 to 40 random moves.
const std::vector<EstadoDuelo>& posicoes() {
    static const std::vector<EstadoDuelo> p = [] {
        Textos::set_depuracao(false);
        std::vector<EstadoDuelo> r;
        for (int64_t s = 1; s <= 8; ++s) r.push_back(partida_ia::posicao(s, 8 + 4 * static_cast<int>(s)));
        return r;
    }();
    return p;
}

// A clock that never moves: every iteration up to the depth asked completes.
const base::RelogioVirtual parado;

void BM_NosPorSegundo(benchmark::State& state) {
    int64_t nos = 0;
    for (auto _ : state)
        for (const EstadoDuelo& e : posicoes())
            nos += IADuelo::planejar_info(e, 0, 4, 0.0, nullptr, 0, {.relogio = &parado}).nos;
    state.counters["nos/s"] = benchmark::Counter(static_cast<double>(nos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NosPorSegundo)->Unit(benchmark::kMillisecond);

// Time per position to complete every iteration up to the depth, one
// position per run, cycling through them.
void BM_Profundidade(benchmark::State& state) {
    const int prof = static_cast<int>(state.range(0));
    int64_t nos = 0;
    size_t k = 0;
    for (auto _ : state)
        nos += IADuelo::planejar_info(posicoes()[k++ % posicoes().size()], 0, prof, 0.0, nullptr, 0,
                                      {.relogio = &parado})
                   .nos;
    state.counters["nos"] = static_cast<double>(nos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Profundidade)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The depth reached on the real clock within the demo's two budgets.
void BM_ProfundidadeNoPrazo(benchmark::State& state) {
    const int ms = static_cast<int>(state.range(0));
    int64_t soma = 0, vezes = 0, menor = IADuelo::PROF_MAX;
    for (auto _ : state)
        for (const EstadoDuelo& e : posicoes()) {
            const int p = IADuelo::planejar_info(e, ms).profundidade;
            soma += p;
            menor = std::min<int64_t>(menor, p);
            ++vezes;
        }
    state.counters["profundidade"] = static_cast<double>(soma) / static_cast<double>(vezes);
    state.counters["menor"] = static_cast<double>(menor);
}
BENCHMARK(BM_ProfundidadeNoPrazo)->Arg(IADuelo::DEMO_MS_COBERTA)->Arg(IADuelo::DEMO_MS)->Unit(benchmark::kMillisecond);

// The computer's whole turn at a level, card and plan, on the real clock.
void BM_DecisaoPorNivel(benchmark::State& state) {
    const partida_ia::Ajuste a = partida_ia::do_nivel(IADuelo::NIVEIS[static_cast<size_t>(state.range(0))]);
    // The same positions at the start of the next turn, a hand dealt.
    std::vector<EstadoDuelo> na_carta;
    for (const EstadoDuelo& p : posicoes()) {
        EstadoDuelo e = p.clonar();
        e.passar_turno();
        if (e.fim < 0) na_carta.push_back(std::move(e));
    }
    for (auto _ : state)
        for (const EstadoDuelo& e : na_carta) {
            EstadoDuelo c = e.clonar();
            partida_ia::turno(c, a);
            benchmark::DoNotOptimize(c);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(na_carta.size()));
}
BENCHMARK(BM_DecisaoPorNivel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Whole duels of the computer against itself at the demo's settings.
void BM_AutoDuelos(benchmark::State& state) {
    Textos::set_depuracao(false);
    int64_t semente = 1;
    int64_t duelos = 0;
    const partida_ia::Ajuste demo;
    for (auto _ : state) {
        base::Pcg32 rng;
        EstadoDuelo e = duelo_da_semente(semente++, rng);
        for (int meio_turno = 0; e.fim < 0 && meio_turno < 400; ++meio_turno) {
            partida_ia::turno(e, demo);
            e.eventos.clear();
        }
        ++duelos;
    }
    state.counters["duelos/min"] = benchmark::Counter(static_cast<double>(duelos) * 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoDuelos)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
