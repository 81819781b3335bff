/*
 * Checks the game's look from the bare numbers up to live controls. The TEST cases feed plain
 * structs and colours to static functions and need no scene, while the TEST_F cases build controls
 * under tela(), run frames with quadro() and read back what the theme resolved. Sizes follow from
 * the viewport and the simulated safe area, so those tests change one or both and then either ask
 * again or run a frame. Missing assets are imitated by adding paths to arquivos_.ocultos, and that
 * has to come before the lookup it should affect, since icons stay cached by name.
 */
#include "game/ui/tema/estilo.hpp"

#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/margem_segura.hpp"
#include "tema_fixture.hpp"

namespace {

using eng::Sides;
using eng::Vec2;

// Compares with a tolerance, as the sides come out of float scaling such as 90 x 1600 / 2400 and
// need not match a literal bit for bit.
bool iguais(const Sides& a, const Sides& b) {
    return std::fabs(a.left - b.left) < 1e-3f && std::fabs(a.top - b.top) < 1e-3f &&
           std::fabs(a.right - b.right) < 1e-3f && std::fabs(a.bottom - b.bottom) < 1e-3f;
}

// Spells the four sides out for failure messages, in the same left, top, right, bottom order as
// the expected values in the tables.
std::string lados(const Sides& s) {
    return std::to_string(s.left) + ", " + std::to_string(s.top) + ", " + std::to_string(s.right) + ", " +
           std::to_string(s.bottom);
}

TEST(EstiloMetricas, DensidadeEAlvoDeToque) {
    struct Caso {
        Estilo::Tela tela;
        float px;
    };
    // Off a phone the density is the visible width over 411, kept between 0.8 and 2.6. The width
    // is capped at that of a 9:16 frame of the same height, so 1920 x 1080 counts as 1080 x 9 / 16
    // = 607.5. The phone case gives 1600 / 2400 x 420 / 160 = 1.75. The last two cases each lack
    // one thing, the dpi or the phone flag, and fall back on the width.
    const Caso casos[] = {
        {{.visivel = {720, 1280}}, 720.0f / 411},
        {{.visivel = {1920, 1080}}, 607.5f / 411},  // landscape: the width of a 9:16 frame
        {{.visivel = {320, 480}}, 0.8f},            // below the floor
        {{.visivel = {4000, 8000}}, 2.6f},          // above the ceiling
        {{.visivel = {411, 800}}, 1.0f},
        // A phone: visible height over screen height, times dpi over 160.
        {{.visivel = {900, 1600}, .largura = 1350, .altura = 2400, .dpi = 420, .telefone = true}, 1.75f},
        {{.visivel = {900, 1600}, .largura = 1350, .altura = 2400, .dpi = 0, .telefone = true}, 900.0f / 411},
        {{.visivel = {900, 1600}, .largura = 1350, .altura = 2400, .dpi = 420}, 900.0f / 411},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tela.visivel.x) + "x" + std::to_string(c.tela.visivel.y));
        EXPECT_NEAR(Estilo::px_por_dp(c.tela), c.px, 1e-4);
    }
    // The 48 dp target in pixels: 48 x 720 / 411 = 84.09, 48 x 607.5 / 411 = 70.95, and 48 x 0.8 =
    // 38.4 at the floor.
    EXPECT_NEAR(Estilo::TOQUE_DP * Estilo::px_por_dp(casos[0].tela), 84.09, 0.01);
    EXPECT_NEAR(Estilo::TOQUE_DP * Estilo::px_por_dp(casos[1].tela), 70.95, 0.01);
    EXPECT_NEAR(Estilo::TOQUE_DP * Estilo::px_por_dp(casos[2].tela), 38.4, 0.01);
}

TEST(EstiloMetricas, RecortesEMargensSeguras) {
    struct Caso {
        const char* nome;
        Estilo::Tela tela;
        Sides minimos;
        Sides recortes, margens;
    };
    // A margin is the largest of three values: the base one (14, 26, 14, 56), the caller's
    // minimum, and the cut-out plus a gap of 8 at the sides, 6 at the top and 16 at the bottom.
    // Cut-outs come in physical pixels and are scaled to visible units first: 120 x 900 / 1350 =
    // 80, then 80 + 8 = 88. Insets that leave no room, 1300 + 1300 out of 2400, are dropped whole,
    // and so are those of a screen with no physical size.
    const Caso casos[] = {
        {"sem recortes", {.visivel = {720, 1280}, .largura = 720, .altura = 1280}, {}, {}, {14, 26, 14, 56}},
        {"mínimos", {.visivel = {720, 1280}, .largura = 720, .altura = 1280}, {30, 40, 30, 0}, {}, {30, 40, 30, 56}},
        // 90 physical pixels at top and bottom of 2400, shown 1600 high.
        {"telefone",
         {.visivel = {900, 1600}, .largura = 1350, .altura = 2400, .area = {0, 90, 0, 90}, .telefone = true},
         {},
         {0, 60, 0, 60},
         {14, 66, 14, 76}},
        {"entalhe de lado",
         {.visivel = {1600, 900}, .largura = 2400, .altura = 1350, .area = {120, 0, 30, 0}, .telefone = true},
         {},
         {80, 0, 20, 0},
         {88, 26, 28, 56}},
        {"área segura vazia",
         {.visivel = {900, 1600}, .largura = 1350, .altura = 2400, .area = {0, 1300, 0, 1300}, .telefone = true},
         {},
         {},
         {14, 26, 14, 56}},
        {"sem altura", {.visivel = {900, 1600}, .area = {0, 90, 0, 90}}, {}, {}, {14, 26, 14, 56}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cut-outs are checked apart from the margins, because a small one can hide under the
        // base margin and would go unnoticed there.
        EXPECT_TRUE(iguais(Estilo::recortes(c.tela), c.recortes)) << lados(Estilo::recortes(c.tela));
        EXPECT_TRUE(iguais(Estilo::margens(c.tela, c.minimos), c.margens)) << lados(Estilo::margens(c.tela, c.minimos));
    }
}

using EstiloTest = TemaTest;

TEST_F(EstiloTest, MetricasDoNoSeguemSuaTela) {
    auto& t = tela();
    // The fixture's screen is 411 units wide, which makes one dp one unit and lets the expected
    // numbers be read straight off the constants.
    EXPECT_FLOAT_EQ(Estilo::alvo_toque(&t), 48);
    // The result is the touch target less the second argument, rounded up, and at least the third:
    // 48 - 10 = 38 gives way to 72 here and stands on the next line. 48 - 10.5 = 37.5 becomes 38,
    // since rounding down would leave the target short.
    EXPECT_EQ(Estilo::largura_toque(&t, 10, 72), 72);
    EXPECT_EQ(Estilo::largura_toque(&t, 10), 38);
    EXPECT_EQ(Estilo::largura_toque(&t, 10.5f), 38) << "raised to the next whole number";
    // Under a root shown at half size the target is twice as many own units.
    auto* metade = t.add<eng::Control>("Metade");
    metade->set_scale({0.5f, 0.5f});
    auto* dentro = metade->add<eng::Control>("Dentro");
    EXPECT_FLOAT_EQ(Estilo::alvo_toque(dentro), 96);
    // Here the target wins over the minimum: 96 - 8 = 88 is more than 62.
    EXPECT_EQ(Estilo::largura_toque(dentro, 8, 62), 88);
    metade->queue_free();
    EXPECT_FLOAT_EQ(Estilo::margem_esq(&t), 14);
    EXPECT_FLOAT_EQ(Estilo::margem_topo(&t), 26);
    EXPECT_FLOAT_EQ(Estilo::margem_dir(&t), 14);
    EXPECT_FLOAT_EQ(Estilo::margem_base(&t), 56);
    ui_.set_viewport({720, 1280});
    EXPECT_NEAR(Estilo::alvo_toque(&t), 84.09, 0.01) << "computed anew on every call";
    // A desktop faking a phone's notch and home bar, in window pixels at two pixels per unit.
    ui_.set_viewport({400, 800}, 2);
    eng::set_simulated_safe_area(eng::Insets{0, 88, 0, 68});
    // Window pixels are divided by the two pixels per unit: 88 becomes 44 and 68 becomes 34.
    EXPECT_TRUE(iguais(Estilo::recortes(&t), {0, 44, 0, 34}));
    // The top cut-out decides, 44 + 6 = 50 against 26. At the bottom 34 + 16 = 50 stays under the
    // base margin of 56, which therefore holds.
    EXPECT_FLOAT_EQ(Estilo::margem_topo(&t), 50);
    EXPECT_FLOAT_EQ(Estilo::margem_base(&t), 56);
    EXPECT_TRUE(iguais(Estilo::margens(&t, {0, 0, 0, 70}), {14, 50, 14, 70}));
}

TEST_F(EstiloTest, EncaixarEMargemSeguraSeguemATela) {
    auto* painel = tela().add<eng::Control>("Painel");
    painel->fill_parent();
    Estilo::encaixar_seguro(*painel, {20, 0, 0, 0});
    quadro();
    // Only the left minimum of 20 exceeds its base margin of 14. The zeros do not shrink the other
    // sides, which keep 26, 14 and 56.
    EXPECT_EQ(painel->rect(), (eng::Rect{20, 26, 411 - 20 - 14, 800 - 26 - 56}));

    MargemSegura* m = tela().add_child(MargemSegura::cheia({30, 40, 30, 0}));
    // The container covers the whole screen, so it must let taps through to whatever lies under
    // its empty margins.
    EXPECT_EQ(m->mouse_filter(), eng::MouseFilter::Ignore);
    auto* dentro = m->add<eng::Control>("Dentro");
    quadro();
    EXPECT_TRUE(iguais(m->margins(), {30, 40, 30, 56}));
    EXPECT_EQ(dentro->rect(), (eng::Rect{30, 40, 411 - 60, 800 - 96}));
    // Re-applied when the window changes, in whole units.
    eng::set_simulated_safe_area(eng::Insets{0, 101, 0, 90});
    ui_.set_viewport({400, 800}, 2);
    quadro();
    // In units the insets are 50.5 and 45. The top comes to 50.5 + 6 = 56.5, cut to 56, and the
    // bottom to 45 + 16 = 61. The sides keep the caller's minimum of 30.
    EXPECT_TRUE(iguais(m->margins(), {30, 56, 30, 61}));
    // Out of the scene it no longer follows.
    auto solto = tela().remove_child(*m);
    eng::set_simulated_safe_area(eng::Insets{});
    ui_.set_viewport({411, 800}, 1);
    // Both the insets and the viewport have changed by now, yet the old margins remain. A
    // container that still listened would be back at 30, 40, 30, 56.
    EXPECT_TRUE(iguais(static_cast<MargemSegura&>(*solto).margins(), {30, 56, 30, 61}));
}

TEST_F(EstiloTest, VariacoesDoTema) {
    const auto& tema = Estilo::tema();
    ASSERT_TRUE(tema);
    EXPECT_EQ(tema->default_font(), Estilo::fonte_corpo());
    EXPECT_EQ(tema->default_font_size(), 24);
    EXPECT_TRUE(fontes_.is_valid(Estilo::fonte_titulo()));
    EXPECT_TRUE(fontes_.is_valid(Estilo::fonte_corpo()));
    EXPECT_NE(Estilo::fonte_corpo(), Estilo::fonte_corpo_forte()) << "two weights";
    // Different font handles could still lead to the same face. A narrower measure for the same
    // word at the same size shows that the two weights really differ.
    EXPECT_LT(fontes_.measure(Estilo::fonte_corpo(), "Duelo", 24),
              fontes_.measure(Estilo::fonte_corpo_forte(), "Duelo", 24));

    struct Rotulo {
        const char* variacao;
        eng::Font fonte;
        float tamanho, contorno;
        eng::Color cor;
        float sombra;
    };
    const eng::Color branco = eng::colors::white;
    // Each row is what a label ends up with after the theme is resolved. The last one has no
    // variation name and has to get the plain label defaults: body font, white, no outline and no
    // shadow.
    const Rotulo rotulos[] = {
        {"Titulo", Estilo::fonte_titulo(), 60, 14, branco, 5},
        {"Subtitulo", Estilo::fonte_titulo(), 36, 9, branco, 3},
        {"Corpo", Estilo::fonte_corpo(), 24, 0, eng::Color::hex("#E8F0F7"), 0},
        {"CorpoEscuro", Estilo::fonte_corpo(), 24, 0, eng::Color::hex("#3B2A12"), 0},
        {"Pequeno", Estilo::fonte_corpo_forte(), 20, 5, branco, 0},
        {"Numero", Estilo::fonte_titulo(), 30, 8, branco, 2},
        {"", Estilo::fonte_corpo(), 24, 0, branco, 0},
    };
    for (const Rotulo& r : rotulos) {
        SCOPED_TRACE(r.variacao);
        auto* l = tela().add<eng::Label>("Duelo");
        l->set_theme_type_variation(r.variacao);
        EXPECT_EQ(l->font(), r.fonte);
        EXPECT_EQ(l->font_size(), r.tamanho);
        EXPECT_EQ(l->outline_size(), r.contorno);
        EXPECT_EQ(l->theme_color("font_color"), r.cor);
        EXPECT_EQ(l->theme_color("font_outline_color"), Estilo::COR_CONTORNO);
        EXPECT_EQ(l->theme_constant("shadow_offset_y"), r.sombra);
        // Transparent is the fallback for variations that set no shadow colour, so their alpha
        // reads 0. Those with a shadow offset have to carry 0.55.
        EXPECT_EQ(l->theme_color("font_shadow_color", eng::colors::transparent).a, r.sombra > 0 ? 0.55f : 0.0f);
    }

    // The row with an empty name stands for a button with no variation, which wears the same
    // yellow skin as "Botao".
    const std::pair<const char*, const char*> botoes[] = {
        {"Botao", "amarelo"},      {"BotaoAzul", "azul"}, {"BotaoVerde", "verde"}, {"BotaoVermelho", "vermelho"},
        {"BotaoRoxo", "roxo"},     {"BotaoRosa", "rosa"}, {"BotaoCinza", "cinza"}, {"BotaoOuro", "ouro"},
        {"BotaoNeutro", "neutro"}, {"", "amarelo"}};
    using Look = eng::Button::Look;
    for (auto [variacao, cor] : botoes) {
        SCOPED_TRACE(variacao);
        auto* b = tela().add<eng::Button>("Jogar");
        b->set_theme_type_variation(variacao);
        // Skins are found by file name: the colour picks the base and "_p" marks the pressed face.
        // Hover reuses the normal picture, and the disabled picture is one for all the colours.
        const std::string pele = std::string("assets/ui/pele/botao_") + cor;
        EXPECT_EQ(b->style(Look::Normal)->image_name(), pele + ".png");
        EXPECT_EQ(b->style(Look::Hover)->image_name(), pele + ".png");
        EXPECT_EQ(b->style(Look::Pressed)->image_name(), pele + "_p.png");
        EXPECT_EQ(b->style(Look::HoverPressed)->image_name(), pele + "_p.png");
        EXPECT_EQ(b->style(Look::Disabled)->image_name(), "assets/ui/pele/botao_desab.png");
        // The pressed face lowers the content by 10 and keeps the height.
        const Sides n = b->style(Look::Normal)->content_margins(), p = b->style(Look::Pressed)->content_margins();
        // The bottom margin is 12 plus the 14 of the skin's lip. Pressed, 10 moves from bottom to
        // top: 12 + 26 and 22 + 16 both make 38, so the button does not change height under the
        // finger.
        EXPECT_TRUE(iguais(n, {18, 12, 18, 12 + 14})) << lados(n);
        EXPECT_TRUE(iguais(p, {18, 22, 18, 12 + 14 - 10})) << lados(p);
        const eng::NinePatch& np = b->style(Look::Normal)->as_image()->patch;
        // The lip also belongs to the slice that must not stretch: 25 + 14 = 39 at the bottom
        // against 25 on the other three sides.
        EXPECT_EQ((std::array<float, 4>{np.left, np.top, np.right, np.bottom}), (std::array<float, 4>{25, 25, 25, 39}));
        EXPECT_TRUE(b->style(Look::Normal)->as_image()->texture);
        EXPECT_EQ(b->font(), Estilo::fonte_titulo());
        EXPECT_EQ(b->font_size(), 34);
        EXPECT_EQ(b->theme_constant("outline_size"), 9);
        // An empty name is skipped here, so these four values are required of the named variations
        // only.
        if (*variacao) {
            EXPECT_EQ(b->theme_color("font_pressed_color"), eng::Color::hex("#F4F4F4"));
            EXPECT_EQ(b->theme_color("font_disabled_color"), eng::Color::hex("#D0D4D8"));
            EXPECT_EQ(b->icon_separation(), 10);
            EXPECT_EQ(b->icon_max_width(), 44);
        }
    }

    // The number is the side margin, from which the others follow: 0.7 of it at the top, and the
    // same plus the lip at the bottom. For 22 that is 15.4 and 21.4, for "Carta" with 14 it is 9.8
    // and 15.8.
    const std::tuple<const char*, const char*, float> paineis[] = {{"Painel", "painel", 22},
                                                                   {"PainelOuro", "painel_ouro", 22},
                                                                   {"PainelEscuro", "painel_escuro", 22},
                                                                   {"PainelCreme", "painel_creme", 22},
                                                                   {"Carta", "carta", 14},
                                                                   {"CartaOuro", "carta_ouro", 14},
                                                                   {"Pilula", "pilula", 12},
                                                                   {"PilulaOuro", "pilula_ouro", 12},
                                                                   {"PilulaRosa", "pilula_rosa", 12},
                                                                   {"PilulaAzul", "pilula_azul", 12},
                                                                   {"PilulaVermelha", "pilula_vermelha", 12},
                                                                   {"", "painel", 22}};
    for (auto [variacao, pele, c] : paineis) {
        SCOPED_TRACE(variacao);
        auto* p = tela().add<eng::PanelContainer>();
        p->set_theme_type_variation(variacao);
        const eng::StyleRef caixa = p->theme_style("panel");
        EXPECT_EQ(caixa->image_name(), std::string("assets/ui/pele/") + pele + ".png");
        // The lip is 4 for the coloured pills, none for the plain one and 6 for the rest. The
        // underscore in the prefix is what keeps "pilula" itself out of the first case.
        const float lip = std::string(pele).starts_with("pilula_") ? 4 : std::string(pele) == "pilula" ? 0 : 6;
        EXPECT_TRUE(iguais(caixa->content_margins(), {c, 0.7f * c, c, 0.7f * c + lip}))
            << lados(caixa->content_margins());
    }
    // A bare Panel is a different class from PanelContainer and needs its own entry in the theme
    // to get the same skin.
    EXPECT_EQ(tela().add<eng::Panel>()->theme_style("panel")->image_name(), "assets/ui/pele/painel.png");
}

TEST_F(EstiloTest, PeleSemMargensUsaVinteEQuatroSemLabio) {
    // Hidden before the button asks for its style. Without the measured margins the slices fall
    // back to 24 on all sides and the lip counts as 0, so the bottom content margin is 12 and not
    // 12 + 14.
    arquivos_.ocultos.insert("assets/ui/pele/margens.json");
    auto* b = tela().add<eng::Button>("Jogar");
    const eng::StyleRef normal = b->style(eng::Button::Look::Normal);
    const eng::NinePatch& np = normal->as_image()->patch;
    EXPECT_EQ((std::array<float, 4>{np.left, np.top, np.right, np.bottom}), (std::array<float, 4>{24, 24, 24, 24}));
    EXPECT_TRUE(iguais(normal->content_margins(), {18, 12, 18, 12}));
}

TEST_F(EstiloTest, FontesNomeadasECadaArquivoDaFace) {
    // One face name expands to several files, each covering part of the alphabet. The comparison
    // is ordered: latin comes first and latin-ext after it.
    EXPECT_EQ(
        Estilo::arquivos_fonte(Estilo::FONTE_CORPO),
        (std::vector<std::string>{"assets/ui/fontes/Nunito.latin.woff2", "assets/ui/fontes/Nunito.latin-ext.woff2"}));
    EXPECT_EQ(Estilo::arquivos_fonte(Estilo::FONTE_TITULO),
              (std::vector<std::string>{"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                        "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}));
    // With the latin file out of the way, the full path of the latin-ext file has to come back
    // alone, neither expanded to its sibling nor rejected.
    arquivos_.ocultos.insert("assets/ui/fontes/Nunito.latin.woff2");
    EXPECT_EQ(Estilo::arquivos_fonte("assets/ui/fontes/Nunito.latin-ext.woff2"),
              std::vector<std::string>{"assets/ui/fontes/Nunito.latin-ext.woff2"})
        << "a packaged file is its own face";
}

TEST_F(EstiloTest, RotuloContornoESombra) {
    struct Caso {
        int tamanho;
        bool titulo;
        int contorno;
        float contorno_visto, sombra;
    };
    // An outline of -1 asks for one fifth of the font size, cut to a whole number: 28 gives 5.6
    // and so 5, 60 gives 12. Zero is a real value and means no outline, and 7 is taken as given.
    // The shadow is about a twelfth of the size: 60 gives 5, 36 gives 3, and 20 comes to 1.67 and
    // shows 2.
    const Caso casos[] = {
        {28, true, -1, 5, 2}, {20, true, -1, 4, 2}, {60, false, -1, 12, 5}, {36, true, 0, 0, 3}, {24, false, 7, 7, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        eng::Label* l =
            tela().add_child(Estilo::rotulo("comum.voltar", c.tamanho, Estilo::COR_MUTED, c.titulo, c.contorno));
        // The flag picks between the title face and the strong body face. The regular body weight
        // is not used for these labels.
        EXPECT_EQ(l->font(), c.titulo ? Estilo::fonte_titulo() : Estilo::fonte_corpo_forte());
        EXPECT_EQ(l->font_size(), c.tamanho);
        EXPECT_EQ(l->outline_size(), c.contorno_visto);
        // These values are set on the label itself, as no theme variation is named here, and they
        // are read back through the same lookup the theme uses.
        EXPECT_EQ(l->theme_constant("shadow_offset_y"), c.sombra);
        EXPECT_EQ(l->theme_constant("shadow_offset_x"), 0);
        EXPECT_EQ(l->theme_color("font_shadow_color"), (eng::Color{0, 0, 0, 0.55f}));
        EXPECT_EQ(l->theme_color("font_color"), Estilo::COR_MUTED);
        EXPECT_EQ(l->shown_text(), "Voltar") << "a text key is translated";
    }
}

// Every icon name the game's screens ask for, as the icon set names them.
const char* const ICONES_USADOS[] = {"arrow-right-left",
                                     "award",
                                     "axe",
                                     "bird",
                                     "bomb",
                                     "bot",
                                     "bow-arrow",
                                     "brick-wall",
                                     "bug",
                                     "calendar-check",
                                     "calendar-clock",
                                     "castle",
                                     "chart-column",
                                     "check",
                                     "chess-knight",
                                     "chevron-down",
                                     "chevron-left",
                                     "chevron-right",
                                     "chevron-up",
                                     "circle-check",
                                     "circle-dot",
                                     "circle-help",
                                     "clipboard-paste",
                                     "cloud-rain",
                                     "coins",
                                     "copy",
                                     "cross",
                                     "crosshair",
                                     "crown",
                                     "door-open",
                                     "droplet",
                                     "eraser",
                                     "eye",
                                     "fast-forward",
                                     "feather",
                                     "flag",
                                     "flame",
                                     "flame-kindling",
                                     "footprints",
                                     "gem",
                                     "ghost",
                                     "gift",
                                     "globe",
                                     "google",
                                     "hammer",
                                     "hand",
                                     "hand-helping",
                                     "hard-hat",
                                     "hash",
                                     "heart",
                                     "heart-plus",
                                     "heart-pulse",
                                     "history",
                                     "home",
                                     "hot-air-balloon",
                                     "hourglass",
                                     "info",
                                     "landmark",
                                     "layers",
                                     "list",
                                     "loader-circle",
                                     "lock",
                                     "lock-open",
                                     "log-out",
                                     "map",
                                     "megaphone",
                                     "minus",
                                     "moon",
                                     "mountain",
                                     "mountain-snow",
                                     "move",
                                     "move-up",
                                     "music",
                                     "package",
                                     "pencil",
                                     "pickaxe",
                                     "pin",
                                     "play",
                                     "plus",
                                     "refresh-cw",
                                     "rewind",
                                     "rotate-ccw",
                                     "scale",
                                     "server",
                                     "settings",
                                     "shield",
                                     "shield-check",
                                     "shield-half",
                                     "shield-plus",
                                     "shirt",
                                     "shopping-bag",
                                     "shuffle",
                                     "siren",
                                     "skip-forward",
                                     "skull",
                                     "slice",
                                     "snowflake",
                                     "sparkles",
                                     "sprout",
                                     "star",
                                     "stethoscope",
                                     "sun",
                                     "sword",
                                     "swords",
                                     "tower-control",
                                     "trash-2",
                                     "tree-deciduous",
                                     "trees",
                                     "trending-down",
                                     "trophy",
                                     "turtle",
                                     "undo-2",
                                     "user",
                                     "user-check",
                                     "user-pen",
                                     "users",
                                     "volume-1",
                                     "volume-2",
                                     "volume-x",
                                     "wand-sparkles",
                                     "waves",
                                     "wheat",
                                     "wifi",
                                     "wifi-off",
                                     "wind",
                                     "x",
                                     "zap"};

TEST_F(EstiloTest, CadaIconeUsadoTemSuaFigura) {
    for (const char* nome : ICONES_USADOS) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(Estilo::caminho_icone(nome), std::string("assets/ui/icones/") + nome + ".svg");
        const eng::Texture t = Estilo::icone(nome);
        ASSERT_TRUE(t);
        // A valid handle proves little, since the image store has a fallback picture to hand out.
        // This check is what catches an icon name without a readable file.
        EXPECT_FALSE(imagens_.is_fallback(t));
    }
    // The coin is the exception to the path rule: a coloured PNG from the skin folder instead of
    // an SVG from the icon folder.
    EXPECT_EQ(Estilo::caminho_icone("moeda"), "assets/ui/pele/moeda.png");
    EXPECT_FALSE(imagens_.is_fallback(Estilo::icone("moeda")));
}

TEST_F(EstiloTest, IconeSemFiguraMostraAjuda) {
    const std::string ajuda = "assets/ui/icones/circle-help.svg";
    // Names are matched whole. A path that climbs into the skin folder, or the coin's name with
    // its extension, is as unknown as an empty or invented name and ends at the help icon.
    for (const char* nome : {"", "nao-existe", "../pele/moeda", "moeda.png"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(Estilo::caminho_icone(nome), ajuda);
        EXPECT_EQ(Estilo::icone(nome), Estilo::icone("circle-help"));
    }
    // A renamed icon falls back on its new name when the old file is gone.
    arquivos_.ocultos.insert("assets/ui/icones/home.svg");
    EXPECT_EQ(Estilo::caminho_icone("home"), "assets/ui/icones/house.svg");
    // Cached by name for the run.
    const eng::Texture antes = Estilo::icone("star");
    arquivos_.ocultos.insert("assets/ui/icones/star.svg");
    EXPECT_EQ(Estilo::icone("star"), antes);
    EXPECT_EQ(imagens_.size(antes), (Vec2{Estilo::ICONE_PX, Estilo::ICONE_PX}));
}

TEST(EstiloCores, TintaECorDoTime) {
    struct Caso {
        const char* nome;
        eng::Color cor, tinta;
    };
    const eng::Color cinza{0.62f, 0.66f, 0.72f, 1};
    // The coin picture has colours of its own, so a vivid tint turns into white and leaves it as
    // drawn. A pale or grey tint turns into one fixed grey that keeps the alpha asked for, 0.4 in
    // the third row. The saturation decides: (0.8 - 0.7) / 0.8 = 0.125 still counts as grey, while
    // #FFD54A with about 0.71 does not. Other icons, like "star", take the tint unchanged.
    const Caso casos[] = {
        {"moeda", eng::Color::hex("#FFD54A"), eng::colors::white},
        {"moeda", eng::Color::hex("#808080"), cinza},
        {"moeda", eng::Color{0.5f, 0.5f, 0.5f, 0.4f}, cinza.with_alpha(0.4f)},
        {"moeda", eng::Color{0.8f, 0.7f, 0.7f, 1}, cinza},  // saturation 0.125
        {"moeda", eng::colors::white, cinza},
        {"star", eng::Color::hex("#808080"), eng::Color::hex("#808080")},
        {"star", eng::Color::hex("#FFD54A"), eng::Color::hex("#FFD54A")},
    };
    for (const Caso& c : casos) EXPECT_EQ(Estilo::tinta(c.nome, c.cor), c.tinta) << c.nome;
    EXPECT_EQ(Estilo::cor_time(0), eng::Color::hex("#3A8DFF"));
    EXPECT_EQ(Estilo::cor_time(1), eng::Color::hex("#E5484D"));
    // Numbers outside the two teams go to the nearest one instead of reading past the table: -3
    // becomes 0 and 7 becomes 1.
    EXPECT_EQ(Estilo::cor_time(-3), Estilo::COR_TIME[0]);
    EXPECT_EQ(Estilo::cor_time(7), Estilo::COR_TIME[1]);
    EXPECT_EQ(Estilo::COR_TIME_ESCURA[1], eng::Color::hex("#96242A"));
}

TEST_F(EstiloTest, VeuEModal) {
    // Starts fully transparent and fades to the alpha given as the third argument. The veil has to
    // catch taps from its first frame, so the hit test comes before the fade is over.
    auto* v = Estilo::veu(tela(), eng::Color{0, 0, 0, 0}, 0.6f);
    ASSERT_NE(v, nullptr);
    quadro();
    EXPECT_EQ(v->rect(), (eng::Rect{0, 0, 411, 800}));
    EXPECT_EQ(ui_.hit_test({200, 400}), v) << "takes every tap";
    quadro(0.3);
    // The 0.3 s step outlasts the fade, so the alpha rests exactly on its target.
    EXPECT_FLOAT_EQ(v->color().a, 0.6f);
    auto* fixo = Estilo::veu(tela(), eng::Color{0, 0, 0, 0.5f});
    quadro(0.3);
    EXPECT_FLOAT_EQ(fixo->color().a, 0.5f) << "no target: left as given";

    // modal() returns a full-screen holder whose first child is the veil. What the caller adds
    // later comes after it and therefore lies on top.
    eng::Control* m = Estilo::modal(tela(), eng::Color{0.1f, 0.1f, 0.2f, 0}, 0.8f, 0.1);
    auto* dialogo = m->add<eng::PanelContainer>("Dialogo");
    dialogo->set_preset(eng::Preset::Center, {200, 100});
    quadro(0.2);
    auto* veu_modal = dynamic_cast<eng::ColorRect*>(m->child(0));
    ASSERT_NE(veu_modal, nullptr);
    EXPECT_FLOAT_EQ(veu_modal->color().a, 0.8f);
    // The 200 x 100 dialog is centred on 411 x 800 and covers x from 105.5 to 305.5 and y from 350
    // to 450. The point (10, 10) falls outside and meets the veil, (205, 400) falls inside and
    // meets the dialog.
    EXPECT_EQ(ui_.hit_test({10, 10}), veu_modal);
    EXPECT_EQ(ui_.hit_test({205, 400}), dialogo);
    // A NodeRef does not keep its node alive and turns false once the node is freed, where the raw
    // pointer would dangle. The free is only queued, so a frame has to run before the check.
    eng::NodeRef<eng::Control> veu_ref(*veu_modal);
    m->queue_free();
    quadro();
    EXPECT_FALSE(veu_ref) << "freed with its holder";
}

TEST_F(EstiloTest, BotaoPadraoComMola) {
    BotaoToque* b = tela().add_child(Estilo::botao("comum.ok", "check", "BotaoVerde", 72, 30));
    b->set_position({100, 100});
    quadro();
    EXPECT_EQ(b->theme_type_variation(), "BotaoVerde");
    // Only the height is fixed. The width is left at 0 so that the text and icon decide it.
    EXPECT_EQ(b->custom_minimum_size(), (Vec2{0, 72}));
    EXPECT_EQ(b->font_size(), 30);
    // The icon scales with the text, 1.2 x 30 = 36, in place of the theme's 44. The outline
    // follows too: 9 x 30 / 34 = 7.94, rounded to 8.
    EXPECT_EQ(b->icon_max_width(), 36);
    EXPECT_EQ(b->theme_constant("outline_size"), 8) << "the theme's 9 at 34, in proportion";
    EXPECT_EQ(b->icon(), Estilo::icone("check"));
    EXPECT_EQ(b->shown_text(), "OK");
    // Scaling works around the pivot, so it has to sit in the middle for the button to shrink
    // evenly and not slide towards a corner.
    EXPECT_EQ(b->pivot(), b->size() * 0.5f);
    BotaoToque* sem = tela().add_child(Estilo::botao("comum.ok", "", "Botao", 60, 24));
    EXPECT_FALSE(sem->icon()) << "no icon for an empty name";

    // The spring: squeezed in 0.06 s with a click, back to 1 in 0.3 s.
    Som::musica(false);  // the sound node, so the click is heard
    quadro();
    // Taken before the press. The button scales around its centre, so the same point is still good
    // for the release.
    const Vec2 meio = b->global_rect().center();
    ui_.feed(toque(eng::InputType::Press, meio));
    // Half way through the 0.06 s squeeze the scale lies strictly between 1 and 0.93, which shows
    // a movement and not a jump. The next 0.05 s bring the total to 0.08 s, past the end.
    quadro(0.03);
    EXPECT_LT(b->scale().x, 1);
    EXPECT_GT(b->scale().x, 0.93f);
    quadro(0.05);
    EXPECT_FLOAT_EQ(b->scale().x, 0.93f);
    ASSERT_FALSE(audio_.played().empty());
    // Read before the release is fed, so the click is tied to the press.
    EXPECT_EQ(audio_.played().back().sound, "assets/audio/duelo/clique.wav");
    ui_.feed(toque(eng::InputType::Release, meio));
    // Just over the 0.3 s of the way back, so the spring has settled and both axes are at 1 again.
    quadro(0.31);
    EXPECT_FLOAT_EQ(b->scale().x, 1);
    EXPECT_FLOAT_EQ(b->scale().y, 1);
    // The larger minimum makes the layout resize the button, and the pivot has to be worked out
    // anew: half of 300 x 100 is (150, 50).
    b->set_custom_minimum_size({300, 100});
    quadro();
    EXPECT_EQ(b->pivot(), (Vec2{150, 50})) << "the pivot follows the size";
}

}  // namespace
