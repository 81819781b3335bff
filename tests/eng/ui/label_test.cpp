// Labels: translation, sizes, wrapping, ellipsis and natural height.
#include <gtest/gtest.h>

#include "engine/gfx/unicode.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace eng;

using LabelTest = UiTest;

TEST_F(LabelTest, TextKeysAreTranslatedAndAgainWhenTheLanguageChanges) {
    std::string lingua = "pt";
    // Captures `lingua` by reference, so assigning it changes the answers, but labels already
    // showing a text pick that up through `notify_language_changed`.
    ui_.set_translator([&](std::string_view k) {
        if (k == "menu.jogar") return std::string(lingua == "pt" ? "Jogar" : "Play");
        // Unknown keys come back unchanged, so plain text can pass through the translator.
        return std::string(k);
    });
    auto* l = screen().add<Label>("menu.jogar");
    auto* literal = screen().add<Label>("menu.jogar");
    literal->set_auto_translate(false);
    EXPECT_EQ(l->shown_text(), "Jogar");
    EXPECT_EQ(literal->shown_text(), "menu.jogar");
    ui_.layout();
    const float pt_width = l->size().x;
    lingua = "en";
    ui_.notify_language_changed();
    EXPECT_EQ(l->shown_text(), "Play");
    ui_.layout();
    EXPECT_LT(l->size().x, pt_width) << "sized for the new text";
    // A label made outside the tree translates once it enters.
    auto made = std::make_unique<Label>("menu.jogar");
    // `add_child` takes ownership and hands back a base pointer; the cast is sound because the
    // object was made as a Label.
    auto* later = static_cast<Label*>(screen().add_child(std::move(made)));
    EXPECT_EQ(later->shown_text(), "Play");
}

TEST_F(LabelTest, MinimumSizeByWrapAndOverrun) {
    const std::string text = "Escolha uma carta e depois mova uma peça";
    const float one_line = fonts_.measure(body_, text, 20);
    const FontMetrics m = fonts_.metrics(body_, 20);
    auto* l = screen().add<Label>(text);
    // Widths round up to whole units. The small slack keeps a measure such as 312.0004 at 312
    // instead of 313.
    EXPECT_EQ(l->minimum_size().x, std::ceil(one_line - 1e-3f));
    EXPECT_NEAR(l->minimum_size().y, m.ascent + m.descent, 1);
    l->set_overrun(Overrun::Ellipsis);
    // Text that may be cut needs no width of its own, so the minimum falls to 0.
    EXPECT_EQ(l->minimum_size().x, 0);
    l->set_overrun(Overrun::Overflow);
    l->set_wrap(true);
    // A wrapping label has no single natural width; its lines are broken at the 120 given here,
    // and the minimum height follows from them.
    l->set_custom_minimum_size({120, 0});
    EXPECT_EQ(l->minimum_size().x, 120);
    EXPECT_GT(l->minimum_size().y, 2 * m.line_height) << "several lines at 120";
    EXPECT_NEAR(l->natural_height(120), l->minimum_size().y, 1);
    EXPECT_NEAR(l->natural_height(10000), m.ascent + m.descent, 1);
}

// The label's height depends on the width the column gives it, so one `layout` call has to settle
// width first and then height. At 400 the text takes fewer lines and the label shrinks again.
TEST_F(LabelTest, WrappedLabelInAColumnGrowsToItsLinesInOneFrame) {
    auto* col = screen().add<VBox>();
    col->set_size({150, 0});
    auto* l = col->add<Label>("Um texto longo que precisa quebrar em várias linhas para caber");
    l->set_wrap(true);
    auto* below = col->add<Control>();
    ui_.layout();
    const float h = l->natural_height(150);
    EXPECT_NEAR(l->size().y, h, 1);
    // The 4 is the column's default spacing.
    EXPECT_NEAR(below->position().y, l->size().y + 4, 0.01);
    col->set_size({400, 0});
    ui_.layout();
    EXPECT_LT(l->size().y, h);
    EXPECT_NEAR(l->size().y, l->natural_height(400), 1);
}

TEST_F(LabelTest, EllipsisCutsToTheWidthWithItsMark) {
    auto* l = screen().add<Label>("menu.leve_sub: gráficos leves para aparelhos simples");
    l->set_overrun(Overrun::Ellipsis);
    l->set_size({140, 30});
    ui_.layout();
    const TextLayout& drawn = l->text_layout();
    EXPECT_LE(drawn.size.x, 140);
    EXPECT_GT(drawn.size.x, 100) << "as much as fits";
    EXPECT_TRUE(drawn.text.ends_with("\u2026"));
    // The ellipsis U+2026 is three bytes in UTF-8, so dropping three leaves the kept text, which
    // must be a prefix of the whole.
    EXPECT_TRUE(std::string(l->shown_text()).starts_with(drawn.text.substr(0, drawn.text.size() - 3)));
    l->set_size({2000, 30});
    ui_.layout();
    EXPECT_EQ(l->text_layout().text, l->shown_text()) << "fits: shown whole";
    // Never cuts inside a letter of two bytes.
    l->set_text("ééééééééééééééééééééééé");
    // Different widths make the cut fall at different places in a text of two-byte letters.
    for (float w : {30.0f, 61.0f, 77.0f}) {
        l->set_size({w, 30});
        ui_.layout();
        // Half a letter is not valid UTF-8 and has no code point to encode back, so the round trip
        // checks that the cut kept whole letters.
        EXPECT_EQ(encode_utf8(decode_utf8(l->text_layout().text)), l->text_layout().text);
    }
}

}  // namespace
