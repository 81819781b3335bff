// The real renderer on whatever GL ES 3 the machine has (Mesa's software GL
// with SDL's offscreen driver in CI): draws a screen's worth of items,
// checks pixels and saves the frame for people to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/arquivos.hpp"
#include "comum/janela_gl.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"
#include "log_capture.hpp"

namespace {

using namespace eng;

// One pixel of a frame, its channels widened from bytes to int, 0 to 255.
struct Rgba {
    int r, g, b, a;
};

// The window and the device, janela_ and gpu_, come from the base fixture. A test here draws a
// frame, reads it back into frame_ and looks at its pixels.
class Render : public comum::ComJanelaGl {
protected:
    static constexpr float kRatio = 2;  // a phone-like density: two pixels per unit
    static constexpr Vec2 kSize{400, 300};

    void SetUp() override {
        comum::ComJanelaGl::SetUp();
        // A skip raised inside the base's SetUp returns from that function alone, so anything
        // added here must stay below this check.
        if (IsSkipped()) return;
    }

    // Takes interface units and truncates to a pixel: at(21.5f, 70) reads pixel (43, 140). It
    // holds for frames drawn at kRatio; a frame drawn at another ratio has to be read in pixels.
    Rgba at(float x, float y) const {
        const uint8_t* p = frame_.at(int(x * kRatio), int(y * kRatio));
        return {p[0], p[1], p[2], p[3]};
    }

    void save(const std::string& name) {
        comum::gravar(frame_, name);
    }

    // Empty until a test moves the pixels it read back into it, so at() and save() come after
    // that.
    Image frame_;
};

// Evaluates px once and prints its text on a failure. Alpha is not compared. The do/while makes
// the three checks a single statement.
#define EXPECT_RGB_NEAR(px, R, G, B, tol)  \
    do {                                   \
        Rgba p_ = (px);                    \
        EXPECT_NEAR(p_.r, R, tol) << #px;  \
        EXPECT_NEAR(p_.g, G, tol) << #px;  \
        EXPECT_NEAR(p_.b, B, tol) << #px;  \
    } while (0)

TEST_F(Render, ScreenOfItems) {
    base::PastaFonte gerado(DUELO_RAIZ_GERADO);
    Fonts fonts(gpu_, gerado);
    Images images(gpu_, gerado);
    Font titulo = fonts.load({.files = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                        "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}});
    // The same two files serve different weights; the caller picks one, such as 700 for body text
    // or 900 for small bold labels.
    auto nunito = [&](float w) {
        return fonts.load({.files = {"assets/ui/fontes/Nunito.latin.woff2",
                                     "assets/ui/fontes/Nunito.latin-ext.woff2"},
                           .weight = w});
    };
    // Stops here without the title font, since the layouts and letter counts below depend on it.
    ASSERT_TRUE(fonts.is_valid(titulo));

    Image grey = Image::blank(4, 4);
    // Every fourth byte is alpha, so this makes an opaque picture of grey 128.
    for (size_t i = 0; i < grey.pixels.size(); ++i) grey.pixels[i] = (i % 4 == 3) ? 255 : 128;
    Texture cinza = gpu_.create_texture(std::move(grey));
    // step() gives 1 where the sine is not negative and 0 elsewhere, so half of each wave takes
    // tinta's colour and the other half keeps its own. A wave is 4 pi, about 12.6, of LOCAL.x
    // long.
    CanvasShader listras = gpu_.create_canvas_shader(R"(
uniform vec4 tinta;
void fragment() { COLOR.rgb = mix(COLOR.rgb, tinta.rgb, step(0.0, sin(LOCAL.x * 0.5 + TIME))); }
)");

    Canvas canvas(gpu_);
    // The frame is sized in pixels, 800 x 600, while the canvas below is told 400 x 300 units and
    // the ratio between them.
    gpu_.begin_frame(int(kSize.x * kRatio), int(kSize.y * kRatio), Color::hex("#808080"));
    canvas.begin(kSize, kRatio, 0.0);

    // Covers 20..180 x 20..120 in units. The samples further down are worked out from these edges,
    // the 16 radius, the 4 border and the shadow's offset of 8, so they change together.
    canvas.box({20, 20, 160, 100}, {.fill = Color::hex("#3A8DFF"),
                                    .radius = CornerRadii::all(16),
                                    .border = Sides::all(4),
                                    .border_color = Color::hex("#1A0F05"),
                                    .shadow = {.color = Color{0, 0, 0, 0.55f}, .blur = 8, .offset = {0, 8}}});
    // The first radius is the top-left corner and the second the top-right, which is how the two
    // corner checks below read them.
    canvas.box({190, 140, 60, 40}, {.fill = Color::hex("#E5484D"), .radius = {20, 0, 20, 0}});
    canvas.gradient({200, 20, 180, 40}, {.stops = {{0, Color::hex("#FF0000")}, {1, Color::hex("#0000FF")}}});
    // Tint channels may go above 1: 128 x 1.5 is 192, which the check below meets within its
    // tolerance.
    canvas.image({20, 140, 40, 40}, cinza, Color{1.5f, 1.5f, 1.5f, 1});
    // Asked for at 96 x 96 because 48 units cover 96 pixels at this ratio.
    canvas.image({70, 140, 48, 48}, images.get("assets/ui/icones/star.svg", 96, 96), Color::hex("#FFD700"));

    TextLayout vitoria = fonts.layout(titulo, "VITÓRIA", {.size = 40});
    canvas.text(vitoria, {200, 70}, {.color = colors::white, .outline = 8, .outline_color = Color::hex("#1A0F05"),
                                     .shadow_color = Color{0, 0, 0, 0.55f}, .shadow_offset = {0, 4}});
    TextLayout corpo = fonts.layout(nunito(700), "Ação em duelo: peças, cartas e torres.", {.size = 14, .max_width = 150});
    canvas.text(corpo, {20, 200}, {.color = Color::hex("#E8F0F7")});
    TextLayout forte = fonts.layout(nunito(900), "PEQUENO 900", {.size = 20});
    canvas.text(forte, {200, 190}, {.color = colors::white, .outline = 5, .outline_color = Color::hex("#1A0F05")});

    // The green box covers 250..350 x 130..230 and so overhangs the clip on all four sides.
    // Without the clip it would cover both of the grey samples taken around it.
    canvas.push_clip({260, 140, 40, 40});
    canvas.rect({250, 130, 100, 100}, Color::hex("#2ECC71"));
    canvas.pop_clip();

    const Vec2 zigue[] = {{320, 150}, {340, 180}, {360, 150}, {380, 180}};
    canvas.polyline(zigue, 3, Color::hex("#FFFFFF"));
    // Outer and inner points take turns, so the outline is concave and a fill meant for convex
    // shapes would not do.
    const Vec2 estrela[] = {{340, 230}, {348, 250}, {370, 252}, {352, 265}, {358, 288},
                            {340, 274}, {322, 288}, {328, 265}, {310, 252}, {332, 250}};
    canvas.polygon(estrela, Color::hex("#FFD700"));

    // Sets tinta to magenta. The rectangle is white, so the pixels between the stripes can be told
    // from both the stripes and the grey background.
    canvas.push_shader(listras, {{.name = "tinta", .value = {1, 0, 1, 1}, .count = 4}});
    canvas.rect({200, 240, 80, 40}, colors::white);
    canvas.pop_shader();

    canvas.submit();
    // The pixels are read after submit() has drawn the items and before end_frame() closes the
    // frame.
    auto frame = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(frame);
    frame_ = std::move(*frame);
    // Saved ahead of the pixel checks, so there is a picture to look at when one of them fails.
    save("render_2d.png");
    // A custom shader that does not compile still draws its items plainly, so the failure has to
    // be asked for.
    EXPECT_FALSE(gpu_.shader_failed(listras));

    // A #808080 fill reads back as 128.
    EXPECT_RGB_NEAR(at(5, 5), 128, 128, 128, 0);
    // The box: fill inside, border at its edge, background past its rounded corner, shadow below.
    EXPECT_RGB_NEAR(at(100, 70), 0x3A, 0x8D, 0xFF, 1);
    // 1.5 units in from the left edge at 20, within the border's 4.
    EXPECT_RGB_NEAR(at(21.5f, 70), 0x1A, 0x0F, 0x05, 2);
    // The corner's circle is centred on (36, 36) with radius 16. This point is 15 units away on
    // both axes, about 21.2 in all, and so outside it.
    EXPECT_RGB_NEAR(at(21, 21), 128, 128, 128, 2);
    // Four units below the box, whose shadow is moved down by 8. Black at 0.55 over 128 gives
    // about 58 and bare background 128; the range leaves room for the blur.
    EXPECT_LT(at(100, 124).r, 110);
    EXPECT_GT(at(100, 124).r, 40);
    // Per-corner radius: round top-left, square top-right.
    EXPECT_RGB_NEAR(at(190.5f, 140.5f), 128, 128, 128, 2);
    EXPECT_RGB_NEAR(at(249.5f, 140.5f), 0xE5, 0x48, 0x4D, 2);
    // The gradient, mixed in sRGB.
    EXPECT_RGB_NEAR(at(201, 40), 255, 0, 0, 3);
    EXPECT_RGB_NEAR(at(379, 40), 0, 0, 255, 3);
    // Halfway between 200 and 380, where both ends give half of 255.
    EXPECT_RGB_NEAR(at(290, 40), 128, 0, 128, 4);
    // Grey 128 tinted 1.5: brighter than the picture itself.
    EXPECT_RGB_NEAR(at(40, 160), 194, 194, 194, 2);
    // The clip keeps the green box inside 260..300 x 140..180.
    EXPECT_RGB_NEAR(at(280, 160), 0x2E, 0xCC, 0x71, 1);
    EXPECT_RGB_NEAR(at(255, 160), 128, 128, 128, 0);
    EXPECT_RGB_NEAR(at(305, 185), 128, 128, 128, 0);

    // Counts the pixels of a rectangle, given in units, that satisfy pred. The right and bottom
    // edges are left out: {200, 240, 80, 40} visits 160 x 80 = 12800 pixels.
    auto count = [&](Rect r, auto&& pred) {
        int n = 0;
        for (int y = int(r.y * kRatio); y < int(r.bottom() * kRatio); ++y)
            for (int x = int(r.x * kRatio); x < int(r.right() * kRatio); ++x) {
                const uint8_t* p = frame_.at(x, y);
                n += pred(Rgba{p[0], p[1], p[2], p[3]}) ? 1 : 0;
            }
        return n;
    };
    // The title: white letters inside a dark outline.
    Rect titulo_r{200, 70, vitoria.size.x, vitoria.size.y};
    // Minimum counts, not exact ones, so that small differences in how letters are smoothed do not
    // matter.
    EXPECT_GT(count(titulo_r, [](Rgba p) { return p.r > 250 && p.g > 250 && p.b > 250; }), 400);
    EXPECT_GT(count(titulo_r, [](Rgba p) { return p.r < 40 && p.g < 30 && p.b < 20; }), 400);
    // The icon is stroked in the tint's gold.
    EXPECT_GT(count({70, 140, 48, 48}, [](Rgba p) { return p.r > 240 && p.g > 200 && p.b < 30; }), 300);
    // The star polygon and the custom shader's stripes of the uniform colour.
    EXPECT_RGB_NEAR(at(340, 262), 0xFF, 0xD7, 0x00, 1);
    // Both colours must be plentiful: magenta alone would mean the stripes never switch off, white
    // alone that the shader had no effect.
    EXPECT_GT(count({200, 240, 80, 40}, [](Rgba p) { return p.r > 250 && p.g < 5 && p.b > 250; }), 1000);
    EXPECT_GT(count({200, 240, 80, 40}, [](Rgba p) { return p.r > 250 && p.g > 250 && p.b > 250; }), 1000);
}

// The look of the game's screens at desktop density: nine-patch skins with
// outlined labels in every style of the theme. A procedural skin checks the
// nine-patch pixels; the generated skins, when built, are there to look at.
TEST_F(Render, SkinsAndLabelsAtOnePixelPerUnit) {
    base::PastaFonte gerado(DUELO_RAIZ_GERADO);
    Fonts fonts(gpu_, gerado);
    Images images(gpu_, gerado);
    Font titulo = fonts.load({.files = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                        "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}});
    auto nunito = [&](float w) {
        return fonts.load({.files = {"assets/ui/fontes/Nunito.latin.woff2", "assets/ui/fontes/Nunito.latin-ext.woff2"},
                           .weight = w});
    };
    const Font corpo = nunito(700), forte = nunito(900);
    const Color contorno = Color::hex("#1A0F05");
    const Color sombra{0, 0, 0, 0.55f};

    // 12 x 12: a red ring 4 pixels wide around blue.
    Image ring = Image::blank(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Leaves a blue centre of 4 x 4, from 4 to 7 on both axes.
            const bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
            uint8_t* p = ring.at(x, y);
            p[0] = edge ? 255 : 0, p[2] = edge ? 0 : 255, p[3] = 255;
        }
    Texture anel = gpu_.create_texture(std::move(ring));

    const Vec2 size{480, 400};
    Canvas canvas(gpu_);
    // Units and pixels are the same here, so this test reads through px below; at() would double
    // the coordinates.
    gpu_.begin_frame(int(size.x), int(size.y), Color::hex("#2B3A55"));
    canvas.begin(size, 1);
    canvas.nine_patch({10, 10, 100, 40}, anel, {4, 4, 4, 4});

    // Draws one label with its top left at the given point. A sombra_y of 0 also makes the
    // shadow's colour transparent, so no shadow shows directly behind the letters.
    auto rotulo = [&](Font f, std::string_view texto, float tamanho, float contorno_w, float sombra_y, Vec2 at,
                      Color cor = colors::white) {
        TextLayout l = fonts.layout(f, texto, {.size = tamanho});
        canvas.text(l, at, {.color = cor, .outline = contorno_w, .outline_color = contorno,
                            .shadow_color = sombra_y > 0 ? sombra : colors::transparent,
                            .shadow_offset = {0, sombra_y}});
        return l.size;
    };
    rotulo(titulo, "DUELO", 60, 14, 5, {130, 0});
    rotulo(titulo, "Subtítulo", 36, 9, 3, {300, 20});
    rotulo(corpo, "Corpo: o cavaleiro avança duas casas.", 24, 0, 0, {10, 80}, Color::hex("#E8F0F7"));
    rotulo(forte, "PEQUENO 900", 20, 5, 0, {10, 115});
    rotulo(titulo, "1.250", 30, 8, 2, {200, 110});

    const char* skins[] = {"botao_amarelo", "botao_azul", "botao_verde", "botao_vermelho"};
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string("assets/ui/pele/") + skins[i] + ".png";
        Texture skin = images.get(path);
        // Steps of 115 for skins 110 wide leave gaps of 5; the last one ends at 465, inside the
        // 480 of the canvas.
        const Rect r{10 + float(i) * 115, 160, 110, 64};
        canvas.nine_patch(r, skin, {25, 25, 25, 39});
        TextLayout l = fonts.layout(titulo, "JOGAR", {.size = 28});
        // Centred across by the measured width: a label 70 wide starts (110 - 70) / 2 = 20 into
        // the skin. Its height is a fixed 8 from the top.
        canvas.text(l, {r.x + (r.w - l.size.x) / 2, r.y + 8}, {.outline = 7, .outline_color = contorno});
    }
    Texture painel = images.get("assets/ui/pele/painel.png");
    canvas.nine_patch({10, 240, 220, 150}, painel, {24, 24, 24, 24});
    rotulo(corpo, "Um painel com texto", 20, 0, 0, {30, 260}, Color::hex("#3B2A12"));
    canvas.image({250, 240, 150, 150}, images.get("assets/ui/pele/brilho.png"), Color{1.6f, 1.4f, 0.8f, 1});
    canvas.image({300, 290, 48, 48}, images.get("assets/ui/icones/trophy.svg", 48, 48), Color::hex("#FFD54A"));

    canvas.submit();
    auto frame = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(frame);
    frame_ = std::move(*frame);
    auto px = [&](int x, int y) {
        const uint8_t* p = frame_.at(x, y);
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Borders keep their 4 pixels, the middle stretches.
    EXPECT_RGB_NEAR(px(11, 30), 255, 0, 0, 0);
    // The patch starts at x = 10, so its left border is columns 10 to 13 and this is the last of
    // them.
    EXPECT_RGB_NEAR(px(13, 30), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(px(60, 30), 0, 0, 255, 0);
    EXPECT_RGB_NEAR(px(60, 12), 255, 0, 0, 0);
    // Inside the bottom right corner, which covers 106..109 x 46..49.
    EXPECT_RGB_NEAR(px(108, 48), 255, 0, 0, 0);
    // Goes to a folder beside the generated root, created when it does not exist yet.
    auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(save_png(frame_, (dir / "render_kit.png").string()));
}

TEST_F(Render, TexturesUploadOnFirstUseAndAfterEdits) {
    Texture t = gpu_.create_texture(Image::blank(8, 8));
    EXPECT_FALSE(gpu_.is_uploaded(t));
    Canvas canvas(gpu_);
    // Draws a whole frame, with or without t, so that uploads can be counted frame by frame.
    auto frame = [&](bool with_t = true) {
        gpu_.begin_frame(64, 64, colors::black);
        canvas.begin({64, 64});
        canvas.rect({0, 0, 8, 8}, colors::white);
        if (with_t) canvas.image({0, 0, 8, 8}, t);
        canvas.submit();
        gpu_.end_frame();
    };
    frame(false);  // the device's own textures
    // Counted after a frame without t, so that the uploads the device makes for itself stay out of
    // the differences below.
    const int before = gpu_.stats().texture_uploads;
    EXPECT_FALSE(gpu_.is_uploaded(t));
    frame();
    EXPECT_TRUE(gpu_.is_uploaded(t));
    frame();
    // Two frames have used t by now, but the second found it uploaded already.
    EXPECT_EQ(gpu_.stats().texture_uploads - before, 1);
    // Taking the image for editing makes the texture count as not uploaded; the next frame that
    // draws it sends it again, once.
    gpu_.edit_texture(t, 2, 3)->at(0, 2)[0] = 9;
    EXPECT_FALSE(gpu_.is_uploaded(t));
    frame();
    EXPECT_TRUE(gpu_.is_uploaded(t));
    EXPECT_EQ(gpu_.stats().texture_uploads - before, 2);
}

// nada is not declared, so the shader cannot compile. That comes to light when it is drawn with,
// and the capture has to be listening by then.
TEST_F(Render, ABrokenCustomShaderWarnsOnceAndDrawsPlainly) {
    LogCapture log;
    CanvasShader broken = gpu_.create_canvas_shader("void fragment() { COLOR = nada; }");
    Canvas canvas(gpu_);
    // Drawn twice, since a warning repeated with every use would be counted twice.
    for (int i = 0; i < 2; ++i) {
        gpu_.begin_frame(32, 32, colors::black);
        canvas.begin({32, 32});
        canvas.push_shader(broken);
        canvas.rect({0, 0, 32, 32}, Color::hex("#808080"));
        canvas.pop_shader();
        canvas.submit();
    }
    auto img = gpu_.read_pixels();
    gpu_.end_frame();
    EXPECT_TRUE(gpu_.shader_failed(broken));
    EXPECT_EQ(log.count("custom shader"), 1);
    ASSERT_TRUE(img);
    // The rectangle's own grey over a black frame: 0 here would mean that the item was dropped
    // along with its shader.
    EXPECT_EQ(img->at(16, 16)[0], 128);
}

TEST_F(Render, WindowFollowsResizes) {
    int signals = 0;
    // Declared after signals, so it is destroyed before the counter that its slot refers to.
    base::ScopedConnections c;
    c += janela_.resized.connect([&] { ++signals; });
    SDL_SetWindowSize(janela_.sdl_window(), 120, 90);
    // The window's size and its signal are checked after a poll, which is where it hears of the
    // change.
    janela_.poll();
    // Still at 64 x 64 means the driver did nothing, which says nothing about the window class, so
    // the test is skipped.
    if (janela_.size() == (Vec2{64, 64})) GTEST_SKIP() << "this video driver ignores resizes";
    EXPECT_EQ(janela_.size(), (Vec2{120, 90}));
    EXPECT_EQ(janela_.pixel_width(), 120);
    EXPECT_EQ(signals, 1);
    EXPECT_FLOAT_EQ(janela_.pixel_ratio(), 1);
}

}  // namespace
