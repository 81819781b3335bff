/*
 * Checks how a touch button's hit area grows past its rectangle to reach the touch target, what
 * holds that growth back, and how the shared list of obstacles follows the scene. One test
 * compares the area of a button in a table of small scenes. The next probes single points, where a
 * field on top or a clip can refuse part of the grown band. The last moves controls in and out of
 * the tree and watches the list. That list is static, so a case must empty it before the next
 * begins, and a frame has to run before an area is read.
 */
#include "game/ui/tema/botao_toque.hpp"

#include <algorithm>
#include <functional>

#include "engine/ui/scroll_area.hpp"
#include "engine/ui/text_field.hpp"
#include "tema_fixture.hpp"

namespace {

using eng::Rect;
using eng::Vec2;

// Buttons without looks, so their size is just what is set.
class BotaoToqueTest : public TemaTest {
protected:
    // Hides the base fixture's tela() and puts an empty theme on the screen at each call.
    eng::Control& tela() {
        eng::Control& t = TemaTest::tela();
        t.set_theme(std::make_shared<eng::Theme>());
        return t;
    }
};

// The size is also set as the minimum, so the theme and layout have no reason to change it.
BotaoToque* botao(eng::Control& pai, Rect r, const char* nome = "B") {
    auto* b = pai.add<BotaoToque>("", nome);
    b->set_position({r.x, r.y});
    b->set_size({r.w, r.h});
    b->set_custom_minimum_size({r.w, r.h});
    return b;
}

std::string texto(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

// The touch target is 48 units here; each case builds its scene and names
// the button whose hit area it checks, in the button's own units.
TEST_F(BotaoToqueTest, AreaDeToque) {
    struct Caso {
        const char* nome;
        std::function<BotaoToque*(eng::Control&)> montar;
        Rect area;
    };
    const Caso casos[] = {
        {"sozinho no meio",
         [](eng::Control& t) {
             // 40 is 8 short of 48, so each side grows by 4.
             return botao(t, {180, 380, 40, 40});
         },
         {-4, -4, 48, 48}},
        {"vizinho à direita, 4 de vão",
         [](eng::Control& t) {
             botao(t, {224, 380, 40, 40});
             // Half of the gap of 4 is the limit on the right, so 2 go there and the other 6 move
             // to the left.
             return botao(t, {180, 380, 40, 40});
         },
         {-6, -4, 48, 48}},
        {"vizinho à esquerda, 4 de vão",
         [](eng::Control& t) {
             botao(t, {180, 380, 40, 40});
             // The mirror case: 2 on the left, 6 on the right.
             return botao(t, {224, 380, 40, 40});
         },
         {-2, -4, 48, 48}},
        {"encostado na borda esquerda",
         [](eng::Control& t) {
             return botao(t, {0, 380, 40, 40});
         },
         {0, -4, 48, 48}},
        {"largo e baixo",
         [](eng::Control& t) {
             // The width already exceeds 48 and stays. The height lacks 18, so 9 go above and 9
             // below.
             return botao(t, {150, 380, 100, 30});
         },
         {0, -9, 100, 48}},
        {"maior que o alvo",
         [](eng::Control& t) {
             return botao(t, {150, 380, 60, 60});
         },
         {0, 0, 60, 60}},
        // Half scale, against the left edge, a neighbour 4 screen units to its
        // right: the target is 96 own units, the limit on the right 4 own
        // units (half the gap over the scale).
        {"meia escala",
         [](eng::Control& t) {
             botao(t, {24, 380, 40, 40});
             auto* b = botao(t, {0, 380, 40, 40});
             b->set_scale({0.5f, 0.5f});
             return b;
         },
         {0, -28, 44, 96}},
        {"folga de cima 8",
         [](eng::Control& t) {
             auto* b = botao(t, {180, 380, 40, 20});
             // The height lacks 28, which would be 14 a side. The top may take 8, so the bottom
             // takes 20.
             b->folga_max[1] = 8;
             return b;
         },
         {-4, -8, 48, 48}},
        {"encostado no vizinho",
         [](eng::Control& t) {
             botao(t, {220, 380, 40, 40});
             // No gap means no growth on the right, so all 8 go to the left.
             return botao(t, {180, 380, 40, 40});
         },
         {-8, -4, 48, 48}},
        {"vizinho na diagonal não limita",
         [](eng::Control& t) {
             // Shares neither a row nor a column with the button, so it stands in the way of no
             // side.
             botao(t, {221, 421, 40, 40});
             return botao(t, {180, 380, 40, 40});
         },
         {-4, -4, 48, 48}},
        {"vizinhos acima e abaixo",
         [](eng::Control& t) {
             botao(t, {180, 374, 40, 4});
             botao(t, {170, 424, 60, 10});
             // The gap above is 2 and the one below 4, so the sides get 1 and 2. With both
             // limited, the height stops at 43, short of the target.
             return botao(t, {180, 380, 40, 40});
         },
         {-4, -1, 48, 43}},
        {"vizinho escondido não limita",
         [](eng::Control& t) {
             botao(t, {224, 380, 40, 40})->hide();
             return botao(t, {180, 380, 40, 40});
         },
         {-4, -4, 48, 48}},
        {"campo registrado limita",
         [](eng::Control& t) {
             auto* campo = t.add<eng::TextField>();
             campo->set_position({226, 380});
             campo->set_size({100, 40});
             // A text field is not a touch button, so it has to be registered by hand to count as
             // an obstacle. The gap of 6 leaves 3 on the right and 5 on the left.
             BotaoToque::registrar(*campo);
             return botao(t, {180, 380, 40, 40});
         },
         {-5, -4, 48, 48}},
        {"pai que recorta",
         [](eng::Control& t) {
             auto* caixa = t.add<eng::Control>("Caixa");
             caixa->set_position({178, 300});
             caixa->set_size({200, 200});
             caixa->set_clip_children(true);
             // A clip edge allows the whole distance up to it, not half: 2 on the left, none
             // above, and the rest goes right and down.
             return botao(*caixa, {2, 0, 40, 40});
         },
         {-2, 0, 48, 48}},
        {"apertado entre dois",
         [](eng::Control& t) {
             botao(t, {98, 380, 40, 40});
             botao(t, {182, 380, 40, 40});
             return botao(t, {140, 380, 40, 40});
         },
         {-1, -4, 42, 48}},
        {"encostado no topo",
         [](eng::Control& t) {
             return botao(t, {0, 0, 411, 20});
         },
         {0, 0, 411, 48}},
        {"tela inteira",
         [](eng::Control& t) {
             return botao(t, {0, 0, 411, 800});
         },
         {0, 0, 411, 800}},
        {"preso entre bordas",
         [](eng::Control& t) {
             // The button touches the left and bottom edges of the screen, so the missing 18 of
             // height all go up and the missing 8 of width go right.
             return botao(t, {0, 770, 40, 30});
         },
         {0, -18, 48, 48}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* raiz = tela().add<eng::Control>("Caso");
        raiz->fill_parent();
        raiz->set_mouse_filter(eng::MouseFilter::Ignore);
        BotaoToque* b = c.montar(*raiz);
        // The frame lays the scene out, so the area is worked out from final rectangles.
        quadro();
        EXPECT_EQ(b->area_toque(), c.area) << texto(b->area_toque());
        // The case's controls are gone after the next frame. Any left in the list would limit the
        // buttons of the following case.
        raiz->queue_free();
        quadro();
        EXPECT_TRUE(BotaoToque::obstaculos().empty());
    }
}

TEST_F(BotaoToqueTest, ToqueNaFaixaCrescida) {
    auto* b = botao(tela(), {100, 100, 40, 40});
    auto* campo = tela().add<eng::TextField>();
    campo->set_position({96, 138});  // over the band below and the button's bottom edge
    campo->set_size({60, 30});
    BotaoToque::registrar(*campo);
    quadro();
    const Rect area = b->area_toque();
    EXPECT_EQ(area, (Rect{-4, -4, 48, 48})) << "overlapping obstacles limit nothing";
    EXPECT_TRUE(b->has_point({20, -3})) << "in the band above";
    EXPECT_FALSE(b->has_point({20, 43})) << "in the band, but on the text field";
    EXPECT_TRUE(b->has_point({20, 39})) << "its own rectangle, under the text field";
    EXPECT_FALSE(b->has_point({20, -5})) << "outside the hit area";
    // Screen point (120, 97) is (20, -3) in the button's units, so the grown band also counts in
    // the Ui's own search.
    EXPECT_EQ(ui_.hit_test({120, 97}), b);

    // A point of the band outside a clipping scroll area is not on the button.
    auto* rolagem = tela().add<eng::ScrollArea>("Lista");
    rolagem->set_position({0, 300});
    rolagem->set_size({411, 300});
    auto* itens = rolagem->add<eng::VBox>();
    itens->set_spacing(0);
    auto* espaco = itens->add<eng::Control>();
    espaco->set_custom_minimum_size({10, 2});
    auto* dentro = itens->add<BotaoToque>("item");
    dentro->set_custom_minimum_size({40, 40});
    // Keeps the button 40 wide instead of the list's width, so it still has a band to its right,
    // from 40 to 48.
    dentro->set_h_size_flags(eng::ShrinkBegin);
    itens->add<eng::Control>()->set_custom_minimum_size({10, 400});  // room to scroll
    quadro();
    const Rect r = dentro->global_rect();
    // The spacer of 2 with no spacing puts the button 2 below the clip edge at 300, less than the
    // 4 it would otherwise grow upwards.
    ASSERT_EQ(r.y, 302);
    EXPECT_EQ(dentro->area_toque().y, -2) << "stopped at the clip";
    // Scrolled partly above the area: the band beside it stops at the clip.
    rolagem->set_scroll(10);
    quadro();
    ASSERT_EQ(dentro->global_rect().y, 292);
    // With the button at 292, this point is at 296, above the clip at 300. The next one, at 312,
    // is inside.
    EXPECT_FALSE(dentro->has_point({44, 4}));
    EXPECT_TRUE(dentro->has_point({44, 20}));
}

TEST_F(BotaoToqueTest, RegistroSegueACena) {
    auto* b = botao(tela(), {10, 10, 40, 40});
    auto* campo = tela().add<eng::TextField>();
    quadro();
    // A reference to the live list, so the checks below see each change without asking again.
    const auto& r = BotaoToque::obstaculos();
    EXPECT_EQ(r, (std::vector<eng::Control*>{b}));
    BotaoToque::registrar(*campo);
    BotaoToque::registrar(*campo);
    EXPECT_EQ(r, (std::vector<eng::Control*>{b, campo})) << "no duplicates";
    // Leaving the tree takes the field off the list, but its registration is remembered for when
    // it returns.
    auto fora = tela().remove_child(*campo);
    EXPECT_EQ(r, (std::vector<eng::Control*>{b}));
    auto* de_volta = static_cast<eng::Control*>(tela().add_child(std::move(fora)));
    EXPECT_EQ(r, (std::vector<eng::Control*>{b, de_volta})) << "joins again as it comes back";
    BotaoToque::soltar(*de_volta);
    EXPECT_EQ(r, (std::vector<eng::Control*>{b}));
    EXPECT_EQ(b->alvo(), (Vec2{48, 48}));
    // The returned pointer keeps the button alive, so it can still be asked outside the tree.
    // There its target is zero and the area falls back to its own size.
    auto solto = tela().remove_child(*b);
    EXPECT_TRUE(r.empty());
    auto& fora_da_cena = static_cast<BotaoToque&>(*solto);
    EXPECT_EQ(fora_da_cena.alvo(), (Vec2{0, 0}));
    EXPECT_EQ(fora_da_cena.area_toque(), (Rect{0, 0, 40, 40}));
}

}  // namespace
