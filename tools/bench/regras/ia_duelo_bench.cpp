// The computer opponent: model speed, time per depth, depth within the
// demo's budgets, the whole decision per level and duels against itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
// position per run, cycling through them; "pior_ms" is the slowest position.
void BM_Profundidade(benchmark::State& state) {
    const int prof = static_cast<int>(state.range(0));
    int64_t nos = 0;
    double pior = 0.0;
    size_t k = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        nos += IADuelo::planejar_info(posicoes()[k++ % posicoes().size()], 0, prof, 0.0, nullptr, 0,
                                      {.relogio = &parado})
                   .nos;
        pior = std::max(pior, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["nos"] = static_cast<double>(nos) / static_cast<double>(state.iterations());
    state.counters["pior_ms"] = pior;
}
BENCHMARK(BM_Profundidade)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The depth reached on the real clock within the demo's two budgets, over
// the positions not already won (a found win ends the deepening early).
void BM_ProfundidadeNoPrazo(benchmark::State& state) {
    const int ms = static_cast<int>(state.range(0));
    int64_t soma = 0, vezes = 0, menor = IADuelo::PROF_MAX, ganhas = 0;
    for (auto _ : state)
        for (const EstadoDuelo& e : posicoes()) {
            const InfoPlano info = IADuelo::planejar_info(e, ms);
            if (info.valor >= IADuelo::VITORIA) {
                ++ganhas;
                continue;
            }
            soma += info.profundidade;
            menor = std::min<int64_t>(menor, info.profundidade);
            ++vezes;
        }
    state.counters["profundidade"] = vezes ? static_cast<double>(soma) / static_cast<double>(vezes) : 0.0;
    state.counters["menor"] = static_cast<double>(menor);
    state.counters["ganhas"] = static_cast<double>(ganhas) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProfundidadeNoPrazo)->Arg(IADuelo::DEMO_MS_COBERTA)->Arg(IADuelo::DEMO_MS)->Unit(benchmark::kMillisecond);

// The computer's whole turn at a level, card and plan, on the real clock:
// one position per run, at the start of a turn with a hand dealt.
void BM_DecisaoPorNivel(benchmark::State& state) {
    const partida_ia::Ajuste a = partida_ia::do_nivel(IADuelo::NIVEIS[static_cast<size_t>(state.range(0))]);
    std::vector<EstadoDuelo> na_carta;
    for (const EstadoDuelo& p : posicoes()) {
        EstadoDuelo e = p.clonar();
        e.passar_turno();
        if (e.fim < 0) na_carta.push_back(std::move(e));
    }
    size_t k = 0;
    for (auto _ : state) {
        EstadoDuelo c = na_carta[k++ % na_carta.size()].clonar();
        partida_ia::turno(c, a);
        benchmark::DoNotOptimize(c);
    }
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
    // Duels per minute: a rate per second of sixty times the count.
    state.counters["duelos_por_minuto"] =
        benchmark::Counter(static_cast<double>(duelos) * 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoDuelos)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
