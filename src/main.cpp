// The program: reads its arguments, sets up the file roots and settings, opens
// the window (or runs headless) and steps the scene tree once a frame.
#include <chrono>
#include <tuple>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/frame_probe.hpp"
#include "engine/gfx/frame_pacer.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/launch_args.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "engine/io/user_data.hpp"
#include "engine/os/app_events.hpp"
#include "engine/ui/sdl_input.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/balanco.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/ui/tema/recursos_3d.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scenes/tela_boot.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/guia_duelo.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/graficos.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/online/fluxo_partidas.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/scenes/telas_online.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/estilo.hpp"

int main(int argc, char** argv) {
    const eng::LaunchArgs& args = eng::set_launch_args(eng::LaunchArgs::parse(argc, argv));
    base::PastaArmazem usuario(eng::user_data_folder(args.user_data));
    eng::PackagedFiles pacote(eng::packaged_folders());
    eng::settings().load_build();
    eng::settings().load_probes(usuario, args);
    {
        const eng::StartupPart textos("texts");
        Textos::configurar(&pacote, &usuario);
    }
    Graficos::configurar(&usuario);
    DecoracaoEvento::configurar(&usuario);
    RanqueUI::configurar(&usuario);
    PainelTeste::configurar(&usuario);  // the tester match sends its result
    HudDuelo::configurar(&usuario);  // the HUD's log switch
    // Online play: the connection, the device, the server's texts, the match
    // counts, and the lockstep that every online match gets.
    Balanco::configurar(&usuario);
    Rede::configurar(&usuario);
    Aparelho::configurar(&usuario);
    ErrosServidor::configurar(&pacote);
    FluxoPartidas::configurar(&usuario);
    FluxoPartidas::instalar();
    ControleOnline::instalar();
    // The player's decks and wallet.
    ArquivoDecks::configurar(&usuario);
    Carteira::configurar(&usuario);
    TelasOnline::instalar();
    Partida::configurar(&usuario);
    GuiaDuelo::configurar(&usuario);  // the tutorial and the piece training on the match's seam
    TelaBoot::configurar(&pacote, &usuario);

    // Made before the tree, so the sound node can still stop its players when
    // the tree closes.
    eng::Audio audio({.backend = args.headless ? eng::AudioBackend::Null : eng::AudioBackend::Auto});
    Som::configurar(&audio, &pacote, &usuario);
    eng::SceneTree arvore;
    Cash::instalar(arvore);  // the wallet node, before the first screen
    eng::Window janela;
    eng::WindowDesc desc;
    if (args.window) std::tie(desc.width, desc.height) = *args.window;
    if (!args.headless && !janela.open(desc)) base::aviso("duelo", "sem janela: seguindo sem desenhar");
    eng::Device gpu;  // the null device until the window's context is attached; freed before the window
    const bool desenha = janela.is_open() && gpu.attach_gl();
    if (janela.is_open() && !desenha) base::aviso("duelo", "GL ES 3 inutilizável: seguindo sem desenhar");
    eng::FramePacer ritmo(janela.has_vsync() ? 0 : 60);

    // The interface: input first, text keys through the catalogue (again on
    // every change of language), the back request through its handler
    // (SdlInput hands it on).
    eng::Fonts fontes(gpu, pacote);
    eng::Images imagens(gpu, pacote);
    eng::Canvas tela(gpu);
    eng::Ui ui(arvore, fontes, &imagens);
    Estilo::configurar(&pacote, &fontes, &imagens);
    Recursos3D::definir_tela(desenha);  // headless, the arena preloads no models
    // The shop lives for the whole run, directly under the root.
    Loja::configurar(&pacote, &usuario);
    arvore.root().add<Loja>();
    ui.set_translator(
        [](std::string_view chave) { return Textos::tem(chave) ? Textos::t(chave) : std::string(chave); });
    base::ScopedConnections conexoes;
    conexoes += Textos::aviso().mudou.connect([&ui] { ui.notify_language_changed(); });
    auto medir = [&] {
        if (janela.is_open()) ui.set_viewport(janela.size(), janela.pixel_ratio());
    };
    medir();
    conexoes += janela.resized.connect(medir);
    eng::SdlInput entrada(ui);
    eng::Renderer3D mundo(gpu);
    // --sonda/fundir=0 draws every surface by itself, to compare with the merged draws.
    if (eng::settings().has("sonda/fundir"))
        mundo.set_merging(eng::settings().integer("sonda/fundir", 1) != 0 && eng::settings().boolean("sonda/fundir", true));
    Navegador::definir_renderer(&mundo);

    // The start-up screen checks for a content update, then opens the navigator.
    arvore.root().add<TelaBoot>();

    // --sonda/quadro=1: the frame probe, a line a second and the spread at the end.
    const bool sondar = eng::settings().integer(eng::FrameProbe::SETTING, 0) > 0 ||
                        eng::settings().boolean(eng::FrameProbe::SETTING, false);
    eng::FrameProbe sonda;
    auto amostra = [&](double passo, double ui_ms, double envio) {
        const auto& r = mundo.stats();
        const auto memoria = gpu.memory();
        eng::FrameSample s;
        using F = eng::FrameSample;
        s[F::StepMs] = passo;
        s[F::UiMs] = ui_ms;
        s[F::GatherMs] = r.gather_ms;
        s[F::SubmitMs] = r.submit_ms + envio;
        s[F::MainDraws] = r.draws;
        s[F::MainTriangles] = r.triangles;
        s[F::ShadowDraws] = r.shadow_draws;
        s[F::ShadowTriangles] = r.shadow_triangles;
        s[F::PostDraws] = r.post_draws;
        s[F::PostTriangles] = r.post_triangles;
        s[F::CanvasDraws] = tela.stats().draws;
        s[F::TextureMb] = double(memoria.texture_bytes + r.target_bytes) / (1024.0 * 1024.0);
        s[F::BufferMb] = double(memoria.buffer_bytes) / (1024.0 * 1024.0);
        sonda.add(s);
        const std::string linha = sonda.tick(eng::StartupTimes::since_start() / 1000.0);
        if (!linha.empty()) base::info("sonda", linha);
    };
    // Start-up ends with the first frame that shows the main menu: the
    // navigator is ready (`pronto`, the start-up screen's cover lifts) and
    // the menu is open.
    auto arranque = [&] {
        if (eng::StartupTimes::is_closed()) return;
        eng::StartupTimes::mark("first_frame");
        if (!eng::StartupTimes::moments().count("pronto")) return;
        for (size_t i = 0; i < arvore.root().child_count(); ++i)
            if (auto* nav = dynamic_cast<Navegador*>(arvore.root().child(i)); nav && nav->menu_atual()) {
                eng::StartupTimes::mark("menu");
                eng::StartupTimes::close();
                if (sondar) base::info("sonda", eng::StartupTimes::summary());
            }
    };

    using Clock = std::chrono::steady_clock;
    auto antes = Clock::now();
    for (int frame = 0; args.frames < 0 || frame < args.frames; ++frame) {
        if (janela.is_open()) {
            const bool aberta = janela.poll([&](const SDL_Event& e) {
                eng::app_events().handle(e);
                entrada.feed(e, janela.size());
            });
            if (!aberta) break;
            auto agora = Clock::now();
            eng::Stopwatch relogio;
            arvore.step(std::chrono::duration<double>(agora - antes).count());
            antes = agora;
            const double passo = relogio.lap();
            gpu.begin_frame(janela.pixel_width(), janela.pixel_height(), eng::Color::hex("#0F1729"));
            mundo.draw(arvore.root(), {.pixel_ratio = janela.pixel_ratio(), .time = arvore.time()});
            relogio.lap();
            tela.begin(janela.size(), janela.pixel_ratio(), arvore.time());
            ui.draw(tela);
            const double ui_ms = relogio.lap();
            tela.submit();
            gpu.end_frame();
            const double envio = relogio.lap();
            janela.present();
            if (sondar) amostra(passo, ui_ms, envio);
            arranque();
            ritmo.wait();
        } else if (args.frames < 0) {
            break;  // nothing to wait for without a window
        } else {
            arvore.step(1.0 / 60.0);  // headless frames run on the virtual clock
            ui.layout();
        }
        if (arvore.quit_requested()) break;
    }
    if (sondar && sonda.count() > 0) base::info("sonda", sonda.summary());
    int saida = arvore.exit_code();
    Navegador::definir_renderer(nullptr);
    // --screenshot=PATH: the last frame drawn, as PNG.
    if (auto captura = args.value("--screenshot")) {
        auto quadro = gpu.read_pixels();
        if (!quadro || !eng::save_png(*quadro, *captura)) {
            base::erro("duelo", "captura não gravada (sem janela?): " + *captura);
            if (saida == 0) saida = 1;
        }
    }
    return saida;
}
