// A sample panel with every control, drawn by the real renderer (Mesa's
// software GL offscreen), checked where pixels can tell and saved for people
// to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/arquivos.hpp"
#include "comum/janela_gl.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/particles.hpp"
#include "engine/ui/progress_track.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace eng;

const Color kContorno = Color::hex("#1A0F05");

class UiRender : public comum::ComJanelaGl {
protected:
    // Runs after the test body, whose local Ui, Fonts and Images are gone by then, so the tree
    // outlives the Ui built on it. It is still freed before the fixture's base class is destroyed.
    void TearDown() override {
        tree_.reset();
    }

    std::unique_ptr<SceneTree> tree_;
};

// Skin boxes as the game's style kit makes them.
StyleRef skin(Images& images, const std::string& name, Sides borders, Sides content) {
    // The borders say where the picture is cut into nine; the content sides say how far in the
    // contents start. They are independent: a normal button is cut 39 from the bottom, while its
    // text ends 26 from it.
    NinePatch np{borders.left, borders.top, borders.right, borders.bottom};
    return StyleBox::image({.image = name, .texture = images.get("assets/ui/pele/" + name + ".png"), .patch = np},
                           content);
}

// Builds a theme, then a tree of controls that uses it, then steps, lays out and draws one frame
// and reads it back. Pixel checks take their positions from the controls' own rectangles, so they
// follow the layout instead of fixed coordinates. The same tree is then drawn again at a higher
// density.
TEST_F(UiRender, SamplePanelWithEveryControl) {
    base::PastaFonte gerado(DUELO_RAIZ_GERADO);
    Fonts fonts(gpu_, gerado);
    Images images(gpu_, gerado);
    const Font titulo = fonts.load({.files = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                              "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}});
    // The same files are loaded once per weight, giving separate fonts for body and bold text.
    auto nunito = [&](float w) {
        return fonts.load(
            {.files = {"assets/ui/fontes/Nunito.latin.woff2", "assets/ui/fontes/Nunito.latin-ext.woff2"}, .weight = w});
    };
    const Font corpo = nunito(700), forte = nunito(900);
    ASSERT_TRUE(fonts.is_valid(titulo));

    tree_ = std::make_unique<SceneTree>();
    Ui ui(*tree_, fonts, &images);
    const Vec2 size{720, 1180};
    // At ratio 1 a unit is a pixel, which lets the checks on the first frame use control
    // rectangles directly as pixel positions.
    ui.set_viewport(size, 1);

    auto tema = std::make_shared<Theme>();
    tema->set_default_font(corpo);
    tema->set_default_font_size(24);
    tema->set_color("Label", "font_outline_color", kContorno);
    tema->set_type_variation("Titulo", "Label");
    tema->set_font("Titulo", "font", titulo);
    tema->set_font_size("Titulo", "font_size", 60);
    tema->set_constant("Titulo", "outline_size", 14);
    tema->set_color("Titulo", "font_shadow_color", Color{0, 0, 0, 0.55f});
    tema->set_constant("Titulo", "shadow_offset_y", 5);
    tema->set_type_variation("Corpo", "Label");
    tema->set_color("Corpo", "font_color", Color::hex("#E8F0F7"));
    tema->set_type_variation("Pequeno", "Label");
    tema->set_font("Pequeno", "font", forte);
    tema->set_font_size("Pequeno", "font_size", 20);
    tema->set_constant("Pequeno", "outline_size", 5);
    const Sides botao_b{25, 25, 25, 39};
    auto botao = [&](const std::string& var, const std::string& cor) {
        tema->set_type_variation(var, "Button");
        tema->set_style(var, "normal", skin(images, "botao_" + cor, botao_b, {18, 12, 18, 12 + 14}));
        tema->set_style(var, "hover", skin(images, "botao_" + cor, botao_b, {18, 12, 18, 12 + 14}));
        // The pressed look moves the text down without changing the button's size: content above
        // and below is 22 + 16 = 38, as in the normal look's 12 + 26. The picture's cuts keep
        // their total too, 35 + 29 = 64 against 25 + 39.
        tema->set_style(var, "pressed", skin(images, "botao_" + cor + "_p", {25, 35, 25, 29}, {18, 22, 18, 12 + 4}));
        tema->set_style(var, "disabled", skin(images, "botao_desab", botao_b, {18, 12, 18, 12 + 14}));
    };
    tema->set_font("Button", "font", titulo);
    tema->set_font_size("Button", "font_size", 34);
    tema->set_constant("Button", "outline_size", 9);
    tema->set_color("Button", "font_outline_color", kContorno);
    tema->set_color("Button", "font_disabled_color", Color::hex("#D0D4D8"));
    tema->set_constant("Button", "h_separation", 10);
    tema->set_constant("Button", "icon_max_width", 44);
    botao("Botao", "amarelo");
    botao("BotaoAzul", "azul");
    botao("BotaoVerde", "verde");
    tema->set_style("PanelContainer", "panel",
                    skin(images, "painel_escuro", {28, 28, 28, 34}, {22, 15.4f, 22, 15.4f + 6}));
    tema->set_type_variation("Pilula", "PanelContainer");
    tema->set_style("Pilula", "panel", skin(images, "pilula", {21, 21, 21, 21}, {12, 8.4f, 12, 8.4f}));
    tema->set_font("RichText", "bold_font", forte);
    tema->set_color("RichText", "default_color", Color::hex("#E8F0F7"));
    tema->set_style("TextField", "normal",
                    StyleBox::flat({.fill = Color::hex("#0E1626"),
                                    .radius = CornerRadii::all(12),
                                    .border = Sides::all(2),
                                    .border_color = Color::hex("#3A4A66")},
                                   {14, 8, 14, 8}));
    // A border with no fill, so it cannot hide the field's background or text.
    tema->set_style("TextField", "focus",
                    StyleBox::flat({.draw_fill = false,
                                    .radius = CornerRadii::all(12),
                                    .border = Sides::all(3),
                                    .border_color = Color::hex("#FFD54A")}));
    tema->set_color("TextField", "font_placeholder_color", Color::hex("#7F8EA3"));
    // Content margins of 9 above and below make the smallest height 18, twice the radius, so the
    // ends are full half circles. The fill below also has 9 at the sides, enough width for both
    // round ends. The slider does the same with 6 and a height of 12.
    tema->set_style("ProgressTrack", "background",
                    StyleBox::flat({.fill = Color::hex("#0E1626"), .radius = CornerRadii::all(9)}, {0, 9, 0, 9}));
    tema->set_style("ProgressTrack", "fill",
                    StyleBox::flat({.fill = Color::hex("#7BD88F"), .radius = CornerRadii::all(9)}, {9, 9, 9, 9}));
    tema->set_style("Slider", "slider",
                    StyleBox::flat({.fill = Color::hex("#0E1626"), .radius = CornerRadii::all(6)}, {0, 6, 0, 6}));
    tema->set_style("Slider", "grabber_area",
                    StyleBox::flat({.fill = Color::hex("#3A8DFF"), .radius = CornerRadii::all(6)}, {0, 6, 0, 6}));
    tema->set_icon("Slider", "grabber", images.get("assets/ui/pele/gema_ouro.png"));
    tema->set_constant("Slider", "grabber_size", 44);

    auto* raiz = tree_->root().add<Control>("Raiz");
    raiz->fill_parent();
    raiz->set_theme(tema);
    raiz->set_layer(10);
    // Both points have x at 0.5, so the colours change from top to bottom and not sideways.
    auto* fundo = raiz->add<GradientRect>(Gradient{
        .stops = {{0, Color::hex("#0F1729")}, {1, Color::hex("#2B3A55")}}, .from = {0.5f, 0}, .to = {0.5f, 1}});
    fundo->fill_parent();

    auto* margem = raiz->add<MarginContainer>();
    margem->fill_parent();
    // The bottom margin is the 20 that the check on the panel's lower edge subtracts from the
    // screen height.
    margem->set_margins(20, 20, 20, 20);
    auto* painel = margem->add<PanelContainer>("Painel");
    auto* col = painel->add<VBox>();
    col->set_spacing(12);

    auto* t = col->add<Label>("VITÓRIA");
    t->set_theme_type_variation("Titulo");
    t->set_h_align(TextAlign::Center);
    auto* corpo_l = col->add<Label>("Ação em duelo: o cavaleiro avança duas casas e ataca quem estiver à frente.");
    corpo_l->set_theme_type_variation("Corpo");
    corpo_l->set_wrap(true);
    auto* corte = col->add<Label>("Um subtítulo comprido demais para caber inteiro nesta linha estreita");
    corte->set_theme_type_variation("Pequeno");
    corte->set_overrun(Overrun::Ellipsis);
    col->add<RichText>(
        "Vez de [color=#3A8DFF][b]Ana[/b][/color]: jogue [b]uma carta[/b] e mova [color=#E5484D]uma peça[/color].");

    auto* fila = col->add<HBox>();
    fila->set_spacing(10);
    auto* jogar = fila->add<Button>("JOGAR");
    jogar->set_theme_type_variation("Botao");
    // Rasterised at 88 for an icon at most 44 units wide, which leaves spare pixels for the denser
    // second drawing.
    jogar->set_icon(images.get("assets/ui/icones/swords.svg", 88, 88));
    jogar->set_h_size_flags(Fill | Expand);
    auto* azul = fila->add<Button>("DECK");
    azul->set_theme_type_variation("BotaoAzul");
    azul->set_icon(images.get("assets/ui/icones/layers.svg", 88, 88));
    auto* off = fila->add<Button>("OFF");
    off->set_theme_type_variation("BotaoVerde");
    // Disabled, so the panel also shows the botao_desab skin and the disabled text colour.
    off->set_disabled(true);

    auto* campos = col->add<HBox>();
    auto* nome = campos->add<TextField>();
    nome->set_text("Ana Duelista");
    nome->set_h_size_flags(Fill | Expand);
    auto* vazio = campos->add<TextField>();
    vazio->set_placeholder("Apelido");
    vazio->set_h_size_flags(Fill | Expand);

    auto* deslizar = col->add<Slider>();
    deslizar->set_range(0, 1, 0.01f);
    deslizar->set_value(0.6f);
    auto* barra = col->add<ProgressTrack>();
    barra->set_value(0.35f);

    auto* grade = col->add<GridContainer>(4);
    grade->add_constant_override("h_separation", 10);
    auto* estrela = grade->add<ImageRect>(images.get("assets/ui/icones/star.svg", 64, 64));
    estrela->set_custom_minimum_size({64, 64});
    estrela->set_stretch(Stretch::KeepAspectCentered);
    estrela->set_self_modulate(Color::hex("#FFD54A"));
    auto* cor = grade->add<ColorRect>(Color::hex("#E5484D"));
    cor->set_custom_minimum_size({64, 64});
    cor->set_radius(CornerRadii::all(10));
    cor->set_name("Vermelho");
    auto* brilho = grade->add<ImageRect>(images.get("assets/ui/pele/moeda.png"));
    brilho->set_custom_minimum_size({64, 64});
    brilho->set_stretch(Stretch::KeepAspectCentered);
    // Factors above 1 brighten the picture beyond its own colours, while alpha stays at 1.
    brilho->set_modulate(Color{1.5f, 1.5f, 1.5f, 1});
    auto* desenho = grade->add<Control>("Desenho");
    desenho->set_custom_minimum_size({140, 64});
    // The points run from 8 to 136 across and from 10 to 56 down, so the drawing fits the 140 by
    // 64 minimum size. The triangle follows the control's modulation; the line is plain white.
    desenho->set_draw_hook([](Canvas& c, const Control& self) {
        const Vec2 tri[] = {{8, 56}, {40, 8}, {72, 56}};
        c.polygon(tri, Color::hex("#7BD88F") * self.draw_modulate());
        const Vec2 linha[] = {{80, 50}, {100, 14}, {116, 40}, {136, 10}};
        c.polyline(linha, 4, Color::hex("#FFFFFF"));
    });

    auto* pilula = col->add<PanelContainer>();
    pilula->set_theme_type_variation("Pilula");
    auto* rolagem = pilula->add<ScrollArea>("Lista");
    rolagem->set_custom_minimum_size({0, 130});
    auto* itens = rolagem->add<VBox>();
    for (int i = 0; i < 6; ++i) {
        // Even rows are blue and odd rows green, so a pixel's colour tells which row is there. Six
        // rows of 40 are at least 240 tall, more than the area's minimum of 130, so there is
        // something to scroll and clip.
        auto* item = itens->add<ColorRect>(i % 2 ? Color::hex("#2ECC71") : Color::hex("#3A8DFF"));
        item->set_custom_minimum_size({0, 40});
    }
    rolagem->set_scroll(20);

    // Where the sine is not negative the step gives 1 and the colour becomes tinta; elsewhere it
    // stays. The pattern repeats every 2π / 0.4, about 15.7 along LOCAL.x, so a stripe is about
    // 7.9 wide. Alpha is left alone.
    CanvasShader listras = gpu_.create_canvas_shader(R"(
uniform vec4 tinta;
void fragment() { COLOR.rgb = mix(COLOR.rgb, tinta.rgb, step(0.0, sin(LOCAL.x * 0.4))); }
)");
    auto* sombreado = col->add<PanelContainer>("Listras");
    sombreado->set_theme_type_variation("Pilula");
    // The name must match the shader's uniform, and the count of 4 its vec4.
    sombreado->set_shader(listras, {{.name = "tinta", .value = {1, 0, 1, 1}, .count = 4}});
    auto* dentro = sombreado->add<Label>("Sombreado");
    dentro->set_h_align(TextAlign::Center);

    // Rotated and scaled about its centre.
    auto* inclinado = raiz->add<Button>("!");
    inclinado->set_theme_type_variation("BotaoVerde");
    inclinado->set_position({600, 1060});
    inclinado->set_size({80, 80});
    // Half of the 80 by 80 size, so the centre stays at 640, 1100 while the button turns and
    // shrinks to 72 across.
    inclinado->set_pivot({40, 40});
    inclinado->set_rotation(0.3f);
    inclinado->set_scale({0.9f, 0.9f});

    // Both ends of the lifetime are 1, so the sparks all last one second and none has died when
    // the frame is taken at 0.25.
    ParticleBurst chispas{.amount = 40,
                          .lifetime = {1, 1},
                          .speed = {60, 220},
                          .gravity = {0, 120},
                          .damping = {150, 150},
                          .spin = {-4, 4},
                          .scale = {0.6f, 1.4f},
                          .size = 14};
    chispas.ramp.stops = {{0, Color::hex("#FFF3B0")}, {1, Color::hex("#FF8A00")}};
    chispas.texture = images.get("assets/ui/pele/faisca.png");
    // The burst is moved into the control; chispas must not be used after this.
    auto* faiscas = raiz->add<Particles>(std::move(chispas));
    faiscas->set_position({120, 1080});
    faiscas->emit({0, 0});
    tree_->step(0.25);

    // Rectangles come from the layout, so it runs before the drawing and before the checks that
    // read them.
    ui.layout();
    // Focus makes this field show the focus style, while the empty one beside it shows its
    // placeholder.
    nome->grab_focus();
    Canvas canvas(gpu_);
    gpu_.begin_frame(int(size.x), int(size.y), colors::black);
    canvas.begin(size, 1, tree_->time());
    ui.draw(canvas);
    canvas.submit();
    // Read once the canvas has been submitted, or the picture would lack the panel, and before the
    // frame is closed.
    auto frame = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(frame);
    // No pixel check below looks at the stripes, so this is what catches a shader that did not
    // work.
    EXPECT_FALSE(gpu_.shader_failed(listras));
    auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
    std::filesystem::create_directories(dir);
    // Saved before the pixel checks, so there is a picture to look at when one of them fails.
    EXPECT_TRUE(save_png(*frame, (dir / "ui_painel.png").string()));

    auto px = [&](Vec2 p) {
        const uint8_t* q = frame->at(int(p.x), int(p.y));
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    // The colour rectangle, its rounded corner showing the panel behind it.
    const Rect vermelho = cor->global_rect();
    EXPECT_EQ(px(vermelho.center()), (std::array<int, 3>{0xE5, 0x48, 0x4D}));
    // The radius is 10, so the corner's arc is centred 10 in from both edges. A point 1 in lies
    // 9√2, about 12.7, from that centre and falls outside the rounding.
    EXPECT_NE(px({vermelho.x + 1, vermelho.y + 1}), (std::array<int, 3>{0xE5, 0x48, 0x4D}));
    // The scroll area clips its items: scrolled by 20, the first item starts above its top.
    const Rect lista = rolagem->global_rect();
    // 2 below the top plus 20 of scroll is 22 into the first row, which is blue.
    EXPECT_EQ(px({lista.center().x, lista.y + 2}), (std::array<int, 3>{0x3A, 0x8D, 0xFF}));
    // The first row has 20 left to show, so 30 down is already the green second row. Without the
    // scroll this would still be blue, so the check also proves the offset set before the layout
    // was kept.
    EXPECT_EQ(px({lista.center().x, lista.y + 30}), (std::array<int, 3>{0x2E, 0xCC, 0x71}));
    // The first row reaches 20 above the area, so without clipping this point would be blue.
    EXPECT_NE(px({lista.center().x, lista.y - 3}), (std::array<int, 3>{0x3A, 0x8D, 0xFF}));
    // Later rows run on past the bottom edge, and either colour could be the one leaking there, so
    // both are ruled out.
    EXPECT_NE(px({lista.center().x, lista.bottom() + 2}), (std::array<int, 3>{0x2E, 0xCC, 0x71}));
    EXPECT_NE(px({lista.center().x, lista.bottom() + 2}), (std::array<int, 3>{0x3A, 0x8D, 0xFF}));
    // Every control found its place inside the screen.
    EXPECT_LE(painel->global_rect().bottom(), size.y - 20);

    // The same panel on a phone's density: 2.625 pixels per unit.
    const float ratio = 2.625f;
    gpu_.begin_frame(int(size.x * ratio), int(size.y * ratio), colors::black);
    canvas.begin(size, ratio, tree_->time());
    // No new layout is needed: sizes stay in units and the ratio just gives them more pixels, so
    // the rectangle taken earlier still holds.
    ui.draw(canvas);
    canvas.submit();
    auto denso = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(denso);
    EXPECT_TRUE(save_png(*denso, (dir / "ui_painel_denso.png").string()));
    // Units become pixels here by the ratio, unlike in px, which takes them one to one.
    const uint8_t* q = denso->at(int(vermelho.center().x * ratio), int(vermelho.center().y * ratio));
    EXPECT_EQ((std::array<int, 3>{q[0], q[1], q[2]}), (std::array<int, 3>{0xE5, 0x48, 0x4D}));
}

}  // namespace
