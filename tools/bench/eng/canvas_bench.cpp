// A frame of 2,000 mixed canvas items: what a busy screen records and hands
// to the device each frame, measured on the CPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "base/arquivos.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"

namespace {

using namespace eng;

// 200 cards of 10 items: shadowed panel, skin, badge, gradient, icon,
// outlined title, body text, separator line, pill and a second skin.
struct Scene {
    // Textures, fonts and text layouts are all made here, so that frame() only records drawing
    // calls and a benchmark that builds the Scene before its loop times none of this loading. The
    // device is passed on to fonts, images and canvas, so it has to outlive the Scene.
    explicit Scene(Device& d)
        : files(DUELO_RAIZ_GERADO), fonts(d, files), images(d, files), canvas(d) {
        Font title = fonts.load({.files = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                           "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}});
        Font body = fonts.load({.files = {"assets/ui/fontes/Nunito.latin.woff2",
                                          "assets/ui/fontes/Nunito.latin-ext.woff2"},
                                .weight = 700});
        // Both strings are laid out once and drawn 200 times a frame from the stored result; the
        // cost of layout itself is measured apart, in BM_TextLayoutWrapped.
        titulo = fonts.layout(title, "Cavaleiro", {.size = 22});
        corpo = fonts.layout(body, "Avança duas casas", {.size = 14});
        Image skin_img = Image::blank(48, 48);
        std::fill(skin_img.pixels.begin(), skin_img.pixels.end(), 200);
        skin = d.create_texture(std::move(skin_img));
        icone = images.get("assets/ui/icones/sword.svg", 48, 48);
    }

    // Records one whole frame without submitting it; the caller calls canvas.submit() next. The
    // logical size stays 720 by 1280 and ratio scales it to the target: the null run pairs ratio 2
    // with a 1440 by 2560 frame, the GL run ratio 1 with 720 by 1280.
    void frame(float ratio) {
        canvas.begin({720, 1280}, ratio, 0.5);
        // A scrolling list: every card inside the list's clip.
        canvas.push_clip({0, 0, 720, 1280});
        for (int i = 0; i < 200; ++i) {
            // Four columns 178 apart and fifty rows only 21 apart, so the 230-high cards overlap
            // heavily. The last card, i = 199, lands at x = 3 * 178 + 6 = 540 and y = 49 * 21 =
            // 1029 and ends at 710 by 1259, still inside the 720 by 1280 clip. Changing the
            // spacing could push cards out of the clip and change what is measured.
            const float x = float(i % 4) * 178 + 6, y = float(i / 4) * 21;
            canvas.box({x, y, 170, 230}, {.fill = painel, .radius = CornerRadii::all(14),
                                          .border = Sides::all(3), .border_color = contorno,
                                          .shadow = {.color = Color{0, 0, 0, 0.4f}, .blur = 6, .offset = {0, 4}}});
            // The 12-pixel margins leave a 24-pixel middle of the 48-pixel texture to stretch. The
            // same skin is drawn again at the end of the card with a tint, after items of other
            // kinds have come between.
            canvas.nine_patch({x + 8, y + 8, 154, 40}, skin, {12, 12, 12, 12});
            canvas.rect({x + 130, y + 4, 36, 18}, vermelho);
            canvas.gradient({x + 8, y + 52, 154, 8}, brilho, CornerRadii::all(4));
            canvas.image({x + 12, y + 64, 40, 40}, icone, branco);
            canvas.text(titulo, {x + 14, y + 12}, {.outline = 6, .outline_color = contorno});
            canvas.text(corpo, {x + 12, y + 110}, {.color = texto});
            const Vec2 linha[] = {{x + 10, y + 140}, {x + 90, y + 142}, {x + 160, y + 140}};
            canvas.polyline(linha, 2, Color{1, 1, 1, 0.3f});
            canvas.box({x + 10, y + 150, 150, 30}, {.fill = azul, .radius = CornerRadii::all(15)});
            canvas.nine_patch({x + 10, y + 190, 150, 34}, skin, {12, 12, 12, 12}, verde);
        }
        // Pairs with the push_clip above; the canvas is reused every frame, so the two must stay
        // balanced.
        canvas.pop_clip();
    }

    const Color contorno = Color::hex("#1A0F05");
    const Color painel = Color::hex("#22324A");
    const Color azul = Color::hex("#3A8DFF");
    const Color verde = Color::hex("#7BD88F");
    const Color vermelho = Color::hex("#E5484D");
    const Color texto = Color::hex("#E8F0F7");
    const Color branco = Color::hex("#FFFFFF");
    const Gradient brilho{.stops = {{0, Color::hex("#FFD54A")}, {1, Color::hex("#FF8A00")}}};
    // The order of these members matters: files is handed to fonts and images in the constructor,
    // so it must be built before them and destroyed after them.
    base::PastaFonte files;
    Fonts fonts;
    Images images;
    Canvas canvas;
    TextLayout titulo, corpo;
    Texture skin, icone;
};

// The items of the last frame are multiplied by the iterations to give a rate, which holds because
// every frame records the same scene. With 200 cards of ten items, s.items is expected to be about
// 2,000.
void report(benchmark::State& state, const CanvasStats& s) {
    state.counters["items"] = s.items;
    state.counters["draws"] = s.draws;
    state.counters["vertices"] = double(s.vertices);
    state.SetItemsProcessed(int64_t(state.iterations()) * s.items);
}

void BM_Canvas2000Items_NullDevice(benchmark::State& state) {
    Device device;
    Scene scene(device);
    CanvasStats stats;
    for (auto _ : state) {
        device.begin_frame(1440, 2560, colors::black);
        scene.frame(2);
        // Kept outside the loop so that the last frame's figures are still there for report().
        stats = scene.canvas.submit();
        benchmark::DoNotOptimize(stats.draws);
    }
    report(state, stats);
}
BENCHMARK(BM_Canvas2000Items_NullDevice)->Unit(benchmark::kMicrosecond);

// The same frame handed to GL ES (Mesa's software GL here): CPU time of the
// recording and of the driver calls that take the frame, not the rasterising.
void BM_Canvas2000Items_GlSubmit(benchmark::State& state) {
    // The final 0 keeps a value already set in the environment, so a run can choose another video
    // driver. It has to come before window.open(), which is where the driver matters.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    auto device = std::make_unique<Device>();
    // The GL context comes with the window, so attach_gl() is tried only once open() has
    // succeeded.
    if (!window.open({.width = 64, .height = 64, .resizable = false, .vsync = false}) || !device->attach_gl()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    {
        // The inner block destroys the Scene, with its textures, fonts and canvas, while the
        // device is still alive; device.reset() below then comes before the window closes.
        Scene scene(*device);
        CanvasStats stats;
        for (auto _ : state) {
            device->begin_frame(720, 1280, colors::black);
            scene.frame(1);
            stats = scene.canvas.submit();
            // Only begin_frame, the recording and submit() are timed. Ending the frame, presenting
            // it and waiting for the GL work stay outside, and the wait keeps one frame's
            // rasterising from running on into the next measurement.
            state.PauseTiming();
            device->end_frame();
            window.present();
            device->finish();  // the software rasteriser finishes outside the timing
            state.ResumeTiming();
        }
        report(state, stats);
    }
    device.reset();
}
BENCHMARK(BM_Canvas2000Items_GlSubmit)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutWrapped(benchmark::State& state) {
    Device device;
    base::PastaFonte files(DUELO_RAIZ_GERADO);
    Fonts fonts(device, files);
    Font body = fonts.load({.files = {"assets/ui/fontes/Nunito.latin.woff2",
                                      "assets/ui/fontes/Nunito.latin-ext.woff2"},
                            .weight = 700});
    const std::string texto = "Escolha uma carta e depois mova uma peça: o cavaleiro avança duas casas e ataca "
                              "quem estiver à frente, a torre resiste até o fim do duelo.";
    // The sentence is far too long for one line of 300 units at size 18, so each pass includes the
    // search for line breaks. The font is loaded before the loop and is not timed.
    for (auto _ : state) benchmark::DoNotOptimize(fonts.layout(body, texto, {.size = 18, .max_width = 300}));
}
BENCHMARK(BM_TextLayoutWrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
