// The arena's costs on the CPU: building the board for a match (cells,
// water, props, frame, surroundings), painting highlights, and a steady
// frame of the arena with a duel on it (the tree's step and the renderer
// gathering, culling and sorting on the null device).
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

struct Cena {
    Cena() : pacote(eng::packaged_folders()) {
        Estilo::configurar(&pacote, nullptr, nullptr);
        arena = arvore.root().add<Arena3D>();
        const int biomas[] = {0};
        e = EstadoDuelo::novo("GGLAACMSB", "GLLAACXPD", true, 41, -1, biomas);
        arena->montar(e.mapa, e.bioma->cores);
        for (const PecaDuelo& p : e.pecas)
            if (p.viva()) arena->criar_peca(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
        arvore.step(1.0 / 60);
    }
    ~Cena() { Estilo::configurar(nullptr, nullptr, nullptr); }

    eng::PackagedFiles pacote;
    eng::SceneTree arvore;
    Arena3D* arena = nullptr;
    EstadoDuelo e;
};

void BM_MontarTabuleiro(benchmark::State& state) {
    Cena c;
    for (auto _ : state) {
        c.arena->tabuleiro->montar(c.e.mapa, c.e.bioma->cores);
        c.arvore.step(0);  // the previous build goes
    }
}
BENCHMARK(BM_MontarTabuleiro)->Unit(benchmark::kMicrosecond);

void BM_Pintar(benchmark::State& state) {
    Cena c;
    Destaques d;
    for (int y = 3; y < 8; ++y) d[{y % 5, y}] = Tabuleiro3D::MOVER;
    d[{2, 8}] = Tabuleiro3D::SELECIONADA;
    for (auto _ : state) c.arena->tabuleiro->pintar(d);
}
BENCHMARK(BM_Pintar);

void BM_QuadroArena(benchmark::State& state) {
    Cena c;
    eng::Device nulo;
    eng::Renderer3D renderer(nulo);
    for (auto _ : state) {
        c.arvore.step(1.0 / 60);
        nulo.begin_frame(720, 1280, eng::colors::black);
        renderer.draw(c.arvore.root(), {.time = c.arvore.time()});
        nulo.end_frame();
    }
    state.counters["superficies"] = double(renderer.stats().items);
}
BENCHMARK(BM_QuadroArena)->Unit(benchmark::kMicrosecond);

}  // namespace
