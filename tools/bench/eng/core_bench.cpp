/*
 * Measures the engine's core on the CPU alone: emitting a signal, advancing tweens, creating and
 * freeing nodes, and walking the tree. Each benchmark builds its own objects, and the three that
 * use a scene tree drive it through step(), which stands for one frame. The item counts passed to
 * the library are worked out by hand from the loop sizes, so a changed loop needs its count
 * changed too.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/sinal.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace {

void SignalEmit(benchmark::State& state) {
    base::Signal<int> signal;
    int sum = 0;
    // Each listener adds to the same sum, so the calls have a visible effect and cannot be dropped
    // by the optimiser.
    for (int64_t i = 0; i < state.range(0); ++i) signal.connect([&sum](int v) { sum += v; });
    for (auto _ : state) signal.emit(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SignalEmit)->Arg(1)->Arg(100);

struct Moving : eng::Node {
    double x = 0;
};

// One frame of 1,000 running tweens, each on its own node.
void TweenUpdate(benchmark::State& state) {
    eng::SceneTree tree;
    std::vector<std::shared_ptr<eng::Tween>> tweens;
    for (int i = 0; i < 1000; ++i) {
        auto* n = tree.root().add<Moving>();
        // Processing is switched off here and on the root below so that the step spends its time
        // on the tweens and not on per-node process calls.
        n->set_process(false);
        auto t = n->create_tween();
        t->to(&Moving::x, 1.0, 1.0).trans(eng::Trans::Cubic).ease(eng::Ease::Out);
        t->loops(0);
        tweens.push_back(std::move(t));
    }
    tree.root().set_process(false);
    for (auto _ : state) tree.step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TweenUpdate);

// 10,000 nodes made under one parent in the tree, then freed at frame end.
void CreateFreeNodes(benchmark::State& state) {
    eng::SceneTree tree;
    for (auto _ : state) {
        auto* pai = tree.root().add<eng::Node>("Pai");
        for (int i = 0; i < 10000; ++i) pai->add<eng::Node>();
        // The step that follows carries out the queued frees inside the timed loop; without it the
        // parents would pile up under the root from one iteration to the next.
        pai->queue_free();
        tree.step(0);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(CreateFreeNodes);

// The per-frame walk over 10,000 nodes, each running an empty process.
void ProcessWalk(benchmark::State& state) {
    eng::SceneTree tree;
    // 100 groups with 99 children each make 100 + 9,900 = 10,000 nodes, the number used for the
    // item rate.
    for (int i = 0; i < 100; ++i) {
        auto* grupo = tree.root().add<eng::Node>();
        for (int j = 0; j < 99; ++j) grupo->add<Moving>();
    }
    for (auto _ : state) tree.step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(ProcessWalk);

}  // namespace
