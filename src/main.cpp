// The program: reads its arguments, sets up the file roots and settings, opens
// the window (or runs headless) and steps the scene tree once a frame.
#include <chrono>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/launch_args.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "engine/io/user_data.hpp"
#include "game/scripts/textos.hpp"

int main(int argc, char** argv) {
    const eng::LaunchArgs& args = eng::set_launch_args(eng::LaunchArgs::parse(argc, argv));
    base::PastaArmazem usuario(eng::user_data_folder(args.user_data));
    eng::PackagedFiles pacote(eng::packaged_folders());
    eng::settings().load_build();
    eng::settings().load_probes(usuario, args);
    Textos::configurar(&pacote, &usuario);

    eng::SceneTree arvore;
    eng::Window janela;
    if (!args.headless && !janela.open({})) base::aviso("duelo", "sem janela: seguindo sem desenhar");

    using Clock = std::chrono::steady_clock;
    auto antes = Clock::now();
    for (int frame = 0; args.frames < 0 || frame < args.frames; ++frame) {
        if (janela.is_open()) {
            if (!janela.poll()) break;
            auto agora = Clock::now();
            arvore.step(std::chrono::duration<double>(agora - antes).count());
            antes = agora;
            janela.clear(0.06f, 0.09f, 0.16f);
            janela.present();
        } else if (args.frames < 0) {
            break;  // nothing to wait for without a window
        } else {
            arvore.step(1.0 / 60.0);  // headless frames run on the virtual clock
        }
        if (arvore.quit_requested()) break;
    }
    janela.close();
    return arvore.exit_code();
}
