// A stretch of a match on the null device, frame by frame, with the frame
// probe's figures: the computer plays both sides from a fixed seed (cards
// with their effects, moves and attacks, as behind the main menu), then a
// tower falls. Each figure is reported as its median and 95th percentile;
// the argument switches the renderer's merging of surfaces off (0) or on (1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/relogio.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/frame_probe.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Each search stops after its first iteration: the same moves on every run.
class RelogioDeSaltos final : public base::Relogio {
public:
    // fetch_add returns the old value, so successive reads give 0, 1000, 2000 ms. To a search, a
    // whole second has gone by between two looks at the clock, however fast the machine is, so
    // real time has no say in where it stops.
    int64_t ms() const override { return leituras_.fetch_add(1) * 1000; }
    int64_t unix_s() const override { return 0; }

private:
    // Mutable because ms() is const yet moves the clock on; atomic so that the search may read it
    // from another thread while the frame loop waits.
    mutable std::atomic<int64_t> leituras_{0};
};

void BM_TrechoDePartida(benchmark::State& state) {
    eng::PackagedFiles pacote(eng::packaged_folders());
    eng::Device nulo;
    eng::Fonts fontes(nulo, pacote);
    eng::Images imagens(nulo, pacote);
    base::RelogioVirtual relogio;
    eng::Audio audio({.backend = eng::AudioBackend::Null, .clock = &relogio});
    eng::SceneTree arvore;
    eng::Ui ui(arvore, fontes, &imagens);
    eng::Canvas tela(nulo);
    eng::Renderer3D mundo(nulo);
    // The argument decides merging for the whole run, so the two runs differ only in this.
    mundo.set_merging(state.range(0) != 0);
    // These calls hand pointers to local objects to state that outlives the function. The matching
    // calls with nullptr at the end clear them before the locals are destroyed.
    Textos::configurar(&pacote, nullptr);
    Som::configurar(&audio, &pacote, nullptr);
    Estilo::configurar(&pacote, &fontes, &imagens);
    Partida::configurar(nullptr);
    Balanco::padrao();
    // Settings are shared by the whole process, so the key is erased at the end and does not leak
    // into another benchmark.
    eng::settings().set("sonda/semente", int64_t(7));
    ui.set_viewport({720, 1280});

    // Lives outside the loop and gathers the samples of every frame; the medians and percentiles
    // are taken from it once the play is over.
    eng::FrameProbe sonda;
    for (auto _ : state) {
        auto* arena = arvore.root().add<Arena3D>();
        // The clock and the noise source belong to this iteration and the match holds their
        // addresses, so it must be removed before the iteration ends.
        RelogioDeSaltos relogio_ia;
        base::Pcg32 ruido(99);
        // Built outside the tree so that demo, arena and the search's resources are set before
        // add_child() brings the match in. Ownership then moves to the tree and only the plain
        // pointer stays.
        auto p = std::make_unique<Partida>();
        p->demo = true;
        p->arena = arena;
        p->recursos_ia = {&relogio_ia, &ruido};
        Partida* partida = arvore.root().add_child(std::move(p));
        base::Pcg32 rng(5);
        partida->iniciar(DeckDuelo::aleatorio(rng), true);
        // Plays and measures one frame. It first waits until the computer has stopped thinking, so
        // a move does not land on a different frame when the thread is slow. The stopwatch starts
        // after the wait, which is therefore in no sample.
        auto quadro = [&] {
            while (partida->pensando()) std::this_thread::sleep_for(std::chrono::microseconds(200));
            eng::Stopwatch relogio_quadro;
            arvore.step(1.0 / 60);
            const double passo = relogio_quadro.lap();
            nulo.begin_frame(720, 1280, eng::colors::black);
            mundo.draw(arvore.root(), {.time = arvore.time()});
            // The result is dropped on purpose: this lap closes the world's drawing so that it
            // does not count as interface time. The renderer reports its own gather_ms and
            // submit_ms, used below.
            relogio_quadro.lap();
            tela.begin({720, 1280}, 1, arvore.time());
            ui.draw(tela);
            const double ui_ms = relogio_quadro.lap();
            tela.submit();
            nulo.end_frame();
            const auto& r = mundo.stats();
            const auto memoria = nulo.memory();
            using F = eng::FrameSample;
            eng::FrameSample s;
            s[F::StepMs] = passo;
            s[F::UiMs] = ui_ms;
            s[F::GatherMs] = r.gather_ms;
            // Adds two parts: the renderer's own submit time, and the lap since ui_ms was taken,
            // which covers the canvas submit and the end of the frame.
            s[F::SubmitMs] = r.submit_ms + relogio_quadro.lap();
            s[F::MainDraws] = r.draws;
            s[F::MainTriangles] = r.triangles;
            s[F::ShadowDraws] = r.shadow_draws;
            s[F::ShadowTriangles] = r.shadow_triangles;
            s[F::PostDraws] = r.post_draws;
            s[F::PostTriangles] = r.post_triangles;
            s[F::CanvasDraws] = tela.stats().draws;
            s[F::TextureMb] = double(memoria.texture_bytes) / (1024.0 * 1024.0);
            s[F::BufferMb] = double(memoria.buffer_bytes) / (1024.0 * 1024.0);
            sonda.add(s);
        };
        // Twenty seconds of play: cards, moves and attacks of both sides.
        for (int i = 0; i < 60 * 20; ++i) quadro();
        // The tower falls.
        if (Peca3D* torre = arena->torre(1)) eng::spawn(torre->desabar());
        // Two more seconds, 120 frames, for the fall. With the 1,200 of play, one iteration leaves
        // 1,320 samples in the probe.
        for (int i = 0; i < 120; ++i) quadro();
        // The match goes before the arena because it holds a pointer to it.
        arvore.root().remove_child(*partida);
        arvore.root().remove_child(*arena);
        arvore.step(0);
    }
    // Each field gives two counters, named after it with _med and _p95. kNames is indexed by the
    // same number as Field, so the two must keep the same order.
    for (int f = 0; f < eng::FrameSample::kFields; ++f) {
        const auto s = sonda.spread(eng::FrameSample::Field(f));
        const std::string nome(eng::FrameSample::kNames[size_t(f)]);
        state.counters[nome + "_med"] = s.median;
        state.counters[nome + "_p95"] = s.p95;
    }
    eng::settings().erase("sonda/semente");
    Estilo::configurar(nullptr, nullptr, nullptr);
    Som::configurar(nullptr, nullptr, nullptr);
    Textos::configurar(nullptr, nullptr);
}
// One iteration is enough since it already holds 1,320 frames. The time the library prints covers
// the whole match, waits for the search included; the cost of a frame is in the counters.
BENCHMARK(BM_TrechoDePartida)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
