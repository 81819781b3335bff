// Writes the board's packaged models and its noise texture into the
// generated tree: cenario <root>.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/gfx/image.hpp"
#include "engine/gfx/noise.hpp"
#include "glb.hpp"
#include "modelos.hpp"

namespace {

// Three independent seamless noises in r, g and b, broad to fine, for the
// board, water and ground shaders.
eng::Image ruido_tabuleiro() {
    // Frequencies are written against the 256-pixel side, and separate seeds keep the channels
    // from repeating one another. The loop below reads 256 * 256 values from each noise, so its
    // default size has to cover that.
    const eng::NoiseDesc canais[3] = {
        {.frequency = 4.0f / 256, .octaves = 4, .seed = 11},
        {.frequency = 8.0f / 256, .octaves = 4, .seed = 23},
        {.frequency = 32.0f / 256, .octaves = 2, .seed = 37},
    };
    eng::Image img = eng::Image::blank(256, 256);
    for (int c = 0; c < 3; ++c) {
        const std::vector<float> v = eng::Noise(canais[c]).values();
        // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The values must lie
        // in [0, 1] to fit a byte.
        for (int i = 0; i < 256 * 256; ++i)
            img.pixels[size_t(i) * 4 + size_t(c)] = uint8_t(v[size_t(i)] * 255.0f + 0.5f);
    }
    for (int i = 0; i < 256 * 256; ++i) img.pixels[size_t(i) * 4 + 3] = 255;
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: cenario <pasta>\n");
        return 2;
    }
    const std::filesystem::path raiz = argv[1];
    const auto modelos = raiz / "assets/models/duelo";
    const auto texturas = raiz / "assets/textures";
    // Comes before the writes because opening an ofstream does not create missing folders.
    std::filesystem::create_directories(modelos);
    std::filesystem::create_directories(texturas);
    // Failures are counted instead of ending the run, so one run names each output it could not
    // write. The exit code is then 1, against 2 for a missing argument.
    int falhas = 0;
    for (const Modelo& m : modelos_do_cenario())
        if (!gravar_glb((modelos / (m.nome + ".glb")).string(), m.nome, m.malha)) {
            std::fprintf(stderr, "cenario: %s não gravado\n", m.nome.c_str());
            ++falhas;
        }
    if (!eng::save_png(ruido_tabuleiro(), (texturas / "ruido_tabuleiro.png").string())) {
        std::fprintf(stderr, "cenario: ruido_tabuleiro.png não gravado\n");
        ++falhas;
    }
    std::ofstream(raiz / "assets/models/duelo/.cenario") << "ok\n";
    return falhas ? 1 : 0;
}
