// The program: reads its arguments, opens the window (or runs headless) and
// drives the main loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/log.hpp"
#include "engine/gfx/window.hpp"

namespace {

struct Argumentos {
    bool headless = false;
    int frames = -1;  // -1: until the window closes
};

Argumentos ler_argumentos(int argc, char** argv) {
    Argumentos a;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg.starts_with("--frames=")) {
            a.frames = std::atoi(argv[i] + 9);
        } else if (arg == "--frames" && i + 1 < argc) {
            a.frames = std::atoi(argv[++i]);
        }
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    Argumentos args = ler_argumentos(argc, argv);
    eng::Window janela;
    if (!args.headless && !janela.open({})) {
        base::aviso("duelo", "sem janela: seguindo sem desenhar");
        args.headless = true;
    }
    for (int frame = 0; args.frames < 0 || frame < args.frames; ++frame) {
        if (janela.is_open()) {
            if (!janela.poll()) break;
            janela.clear(0.06f, 0.09f, 0.16f);
            janela.present();
        } else if (args.frames < 0) {
            break;  // nothing to wait for without a window
        }
    }
    janela.close();
    return 0;
}
