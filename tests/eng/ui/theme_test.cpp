// Theme look-ups: variations and their bases, inheritance down the tree,
// per-control overrides, and controls noticing a theme change.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace eng;

using ThemeLookup = UiTest;

// Each item is looked up on its own, so one label can mix sources. TituloOuro has its own colour
// but no size or outline, and gets 60 and 14 from Titulo; Titulo has no colour and gets #111111
// from Label.
TEST_F(ThemeLookup, VariationFallsBackAlongItsChainThenTheType) {
    auto theme = std::make_shared<Theme>();
    theme->set_color("Label", "font_color", Color::hex("#111111"));
    theme->set_constant("Label", "outline_size", 1);
    theme->set_font_size("Label", "font_size", 10);
    theme->set_type_variation("Titulo", "Label");
    theme->set_font_size("Titulo", "font_size", 60);
    theme->set_constant("Titulo", "outline_size", 14);
    theme->set_type_variation("TituloOuro", "Titulo");
    theme->set_color("TituloOuro", "font_color", Color::hex("#FFD54A"));

    auto* root = screen().add<Control>();
    root->set_theme(theme);
    auto* l = root->add<Label>("x");
    // The last row names a variation the theme never declared, which must read like a plain Label
    // instead of failing.
    struct Case {
        const char* variation;
        Color color;
        float outline, size;
    } cases[] = {
        {"", Color::hex("#111111"), 1, 10},
        {"Titulo", Color::hex("#111111"), 14, 60},
        {"TituloOuro", Color::hex("#FFD54A"), 14, 60},
        {"Desconhecida", Color::hex("#111111"), 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variation);
        // One label goes through all the cases, so a value kept from the previous variation would
        // fail the next.
        l->set_theme_type_variation(c.variation);
        EXPECT_EQ(l->theme_color("font_color"), c.color);
        EXPECT_EQ(l->theme_constant("outline_size"), c.outline);
        EXPECT_EQ(l->font_size(), c.size);
    }
    // A cycle of bases ends instead of looping.
    theme->set_type_variation("A", "B");
    theme->set_type_variation("B", "A");
    l->set_theme_type_variation("A");
    // Neither A nor B leads to Label, yet the look-up must still end at the control's own type and
    // its 10.
    EXPECT_EQ(l->font_size(), 10);
}

TEST_F(ThemeLookup, NearestThemeWinsOverridesWinOverAll) {
    auto outer = std::make_shared<Theme>();
    outer->set_color("Label", "font_color", Color::hex("#FF0000"));
    outer->set_font_size("Label", "font_size", 30);
    auto inner = std::make_shared<Theme>();
    inner->set_color("Label", "font_color", Color::hex("#00FF00"));

    auto* a = screen().add<Control>();
    a->set_theme(outer);
    auto* b = a->add<VBox>();
    auto* l = b->add<Label>("x");
    EXPECT_EQ(l->theme_color("font_color"), Color::hex("#FF0000"));
    // The label has already read red from the outer theme, so this also checks that a theme set
    // between them replaces a look-up already made.
    b->set_theme(inner);
    EXPECT_EQ(l->theme_color("font_color"), Color::hex("#00FF00"));
    EXPECT_EQ(l->font_size(), 30) << "what the nearest lacks comes from further up";
    l->add_font_size_override("font_size", 12);
    EXPECT_EQ(l->font_size(), 12);
    l->remove_override(ThemeKind::FontSize, "font_size");
    // Back to the outer theme's 30, not the default theme's 20.
    EXPECT_EQ(l->font_size(), 30);
    // Without any theme item: the interface's default theme.
    EXPECT_EQ(l->theme_font(), body_);

    // Moved under another parent, it reads its new ancestors' theme.
    auto* other = screen().add<Control>();
    l->reparent(*other);
    // The second argument is what comes back when no theme has the item. The new branch has no
    // theme of its own and the default one sets just a font and the size 20 checked next.
    EXPECT_EQ(l->theme_color("font_color", colors::black), colors::black);
    EXPECT_EQ(l->font_size(), 20);
}

TEST_F(ThemeLookup, EditingAThemeReachesControlsAndTheirSizes) {
    auto theme = std::make_shared<Theme>();
    theme->set_style("Button", "normal", StyleBox::flat({}, Sides{10, 5, 10, 5}));
    theme->set_type_variation("Grande", "Button");
    auto* root = screen().add<Control>();
    root->set_theme(theme);
    auto* b = root->add<Button>();
    b->set_theme_type_variation("Grande");
    // A zero custom minimum cannot mask the change in the margins measured below.
    b->set_custom_minimum_size({0, 0});
    // Grande has no normal style yet, so this width holds Button's side margins, 10 + 10.
    const Vec2 before = b->minimum_size();
    theme->set_style("Grande", "normal", StyleBox::flat({}, Sides{30, 5, 30, 5}));
    // The sides go from 10 + 10 to 30 + 30, so the width grows by 40.
    EXPECT_EQ(b->minimum_size().x, before.x + 40);
    // Looks a variation leaves out fall back to normal; the pressed look is its own.
    auto pressed = StyleBox::image({.image = "botao_azul_p"}, Sides{10, 15, 10, 0});
    theme->set_style("Grande", "pressed", pressed);
    EXPECT_EQ(b->style(Button::Look::Pressed)->image_name(), "botao_azul_p");
    // HoverPressed was not set either, but it takes the pressed look before normal.
    EXPECT_EQ(b->style(Button::Look::HoverPressed), pressed);
    EXPECT_EQ(b->style(Button::Look::Disabled), b->style(Button::Look::Normal));
}

TEST(StyleBoxTest, ContentMarginsShapeTheInnerRectangle) {
    auto s = StyleBox::flat({.fill = colors::white}, Sides{18, 22, 18, 2}, Sides{4, 4, 4, 4});
    // The first Sides are the content margins: 18 + 18 = 36 across and 22 + 2 = 24 down. The 4s
    // that follow add nothing here.
    EXPECT_EQ(s->minimum_size(), (Vec2{36, 24}));
    EXPECT_EQ(s->content_rect({0, 0, 100, 60}), (Rect{18, 22, 64, 36}));
    // 10 - 36 and 10 - 24 would be negative, so the size stops at zero while the corner stays at
    // the margins.
    EXPECT_EQ(s->content_rect({0, 0, 10, 10}), (Rect{18, 22, 0, 0}));
    EXPECT_TRUE(StyleBox::empty()->is_empty());
    EXPECT_EQ(StyleBox::image({.image = "painel"})->image_name(), "painel");
    EXPECT_EQ(s->image_name(), "");
}

}  // namespace
