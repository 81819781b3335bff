// Text layout on the game's real fonts, without a GPU.
#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/unicode.hpp"
#include "log_capture.hpp"

namespace {

using namespace eng;

// List order matters: a glyph's face number is the index of its file in this list, and earlier
// files are tried first.
const std::vector<std::string> kLilita = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                          "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"};
const std::vector<std::string> kNunito = {"assets/ui/fontes/Nunito.latin.woff2",
                                          "assets/ui/fontes/Nunito.latin-ext.woff2"};

class Text : public ::testing::Test {
protected:
    Text() : files_(DUELO_RAIZ_GERADO), fonts_(device_, files_) {
        title_ = fonts_.load({.files = kLilita});
        body_ = fonts_.load({.files = kNunito, .weight = 700});
        strong_ = fonts_.load({.files = kNunito, .weight = 900});
    }
    // The checks sit here because gtest's ASSERT macros can't be used in a constructor, and a
    // fatal failure in SetUp skips the test body.
    void SetUp() override {
        ASSERT_TRUE(fonts_.is_valid(title_)) << "fonts missing from " << DUELO_RAIZ_GERADO;
        ASSERT_TRUE(fonts_.is_valid(body_));
    }

    // Members are built in this order, and fonts_ takes device_ and files_, so both must stay
    // declared above it. They also outlive it on destruction.
    Device device_;
    base::PastaFonte files_;
    Fonts fonts_;
    Font title_, body_, strong_;
};

TEST_F(Text, MeasureIsShapedAndScalesWithSize) {
    const float w20 = fonts_.measure(title_, "Duelo", 20);
    EXPECT_GT(w20, 20);
    EXPECT_NEAR(fonts_.measure(title_, "Duelo", 40), 2 * w20, 1e-3);
    EXPECT_EQ(fonts_.measure(title_, "", 20), 0);
    EXPECT_GT(fonts_.measure(body_, "AB", 20), fonts_.measure(body_, "A", 20));
    // Kerning pulls the pair together: the run is shaped, not summed.
    EXPECT_LT(fonts_.measure(body_, "AV", 40), fonts_.measure(body_, "A", 40) + fonts_.measure(body_, "V", 40));
}

TEST_F(Text, WrapsBetweenWordsWithinTheWidth) {
    const std::string text = "Ação em duelo: peças, cartas e torres no tabuleiro de cinco colunas.";
    for (float width : {100.0f, 160.0f, 250.0f, 400.0f, 2000.0f}) {
        SCOPED_TRACE(width);
        TextLayout l = fonts_.layout(body_, text, {.size = 16, .max_width = width});
        // A break drops the space it falls on, so joining the lines with one space each must give
        // back the original text with no word lost or repeated.
        std::string joined;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const std::string line = l.line_text(i);
            EXPECT_LE(l.lines[i].width, width + 1e-3);
            // The stored width must match the visible text alone, so a space dropped at the break
            // doesn't count towards it.
            EXPECT_NEAR(l.lines[i].width, fonts_.measure(body_, line, 16), 0.01);
            ASSERT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            joined += (i ? " " : "") + line;
        }
        EXPECT_EQ(joined, text);
        EXPECT_LE(l.size.x, width);
    }
    // With no max_width the text is not wrapped, however long it is.
    EXPECT_EQ(fonts_.layout(body_, text, {.size = 16}).lines.size(), 1u);
}

// The second literal is cut after each \x81 because a hex escape takes as many hex digits as
// follow, and "e" is one.
TEST_F(Text, LongWordsBreakBetweenCharactersNeverInsideOne) {
    // Precomposed accents, and a letter with a combining accent (e + U+0301).
    for (const std::string word : {"ÁÉÍÓÚÃÕÇÂÊÔÀÜ", "ée\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"}) {
        // A width of 30 at size 20 can't hold the word, and there is no space to break at, so the
        // layout has to split the word itself.
        TextLayout l = fonts_.layout(title_, word, {.size = 20, .max_width = 30});
        ASSERT_GT(l.lines.size(), 1u) << word;
        std::string joined;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const std::u32string cps = decode_utf8(l.line_text(i));
            ASSERT_FALSE(cps.empty());
            EXPECT_EQ(cps.find(U'\uFFFD'), std::u32string::npos) << "a line cut a character's bytes";
            EXPECT_NE(cps.front(), U'\u0301') << "an accent was parted from its letter";
            // No separator here: a break inside a word drops nothing.
            joined += l.line_text(i);
        }
        EXPECT_EQ(joined, word);
    }
}

TEST_F(Text, NewlinesStartLinesAndSpacingAddsBetweenThem) {
    // "\r\n" counts as one line end and leaves no "\r" in the text. The "\n" after it closes an
    // empty line, which is why four lines come out.
    TextLayout l = fonts_.layout(body_, "a\nb\r\n\nc", {.size = 20, .line_spacing = 6});
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(l.line_text(0), "a");
    EXPECT_EQ(l.line_text(1), "b");
    EXPECT_EQ(l.line_text(2), "");
    EXPECT_EQ(l.line_text(3), "c");
    const FontMetrics m = fonts_.metrics(body_, 20);
    EXPECT_GT(m.ascent, 0);
    EXPECT_GT(m.descent, 0);
    EXPECT_NEAR(l.lines[1].baseline - l.lines[0].baseline, m.line_height + 6, 1e-4);
    // Four lines have three baseline steps between them, so the spacing is added three times, not
    // four. The ascent of the first line and the descent of the last complete the height.
    EXPECT_NEAR(l.size.y, m.ascent + m.descent + 3 * (m.line_height + 6), 1e-3);
    // An empty text still has the height of one line, so a label keeps its place.
    EXPECT_NEAR(fonts_.layout(body_, "", {.size = 20}).size.y, m.ascent + m.descent, 1e-4);
}

TEST_F(Text, CharactersMissingFromTheFirstFileComeFromTheNext) {
    // "Ł" and "ź" are only in the latin-ext subset; "ó" and "d" in latin.
    TextLayout l = fonts_.layout(body_, "Łódź", {.size = 20});
    // One glyph per character is what lets the loop below use the same index for both.
    ASSERT_EQ(l.glyphs.size(), 4u);
    const uint16_t expected_face[] = {1, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l.glyphs[i].face, expected_face[i]) << i;
        EXPECT_NE(l.glyphs[i].glyph, 0u) << "no glyph for character " << i;
    }
    // Positions must keep growing across a change of face, as between "Ł" from face 1 and "ó" from
    // face 0, so the runs are placed one after another and not each from zero.
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(l.glyphs[i].x, l.glyphs[i - 1].x);
}

TEST_F(Text, WeightIsSetOnTheVariableAxis) {
    EXPECT_NE(body_, strong_);
    // Loading the same files at the same weight gives the same handle back, while another weight
    // gives a different one.
    EXPECT_EQ(fonts_.load({.files = kNunito, .weight = 700}), body_);
    EXPECT_GT(fonts_.measure(strong_, "Pequeno texto", 20), fonts_.measure(body_, "Pequeno texto", 20));
}

TEST_F(Text, AlignmentPlacesLinesInTheWidth) {
    for (auto [align, k] : {std::pair{TextAlign::Left, 0.0f}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1.0f}}) {
        TextLayout l = fonts_.layout(body_, "um\ndois três", {.size = 20, .max_width = 300, .align = align});
        ASSERT_EQ(l.lines.size(), 2u);
        for (const TextLine& line : l.lines) EXPECT_NEAR(l.glyphs[line.first_glyph].x, (300 - line.width) * k, 1e-3);
    }
}

TEST_F(Text, MissingFilesAreSkippedWithOneWarning) {
    // The capture must exist before the loads, since they are what logs the warning.
    LogCapture log;
    // One readable file is enough for a valid font. The missing path is asked for twice, here and
    // in the next load, yet must be logged once.
    Font partial = fonts_.load({.files = {"assets/ui/fontes/nada.woff2", kLilita[0]}});
    Font none = fonts_.load({.files = {"assets/ui/fontes/nada.woff2"}});
    EXPECT_TRUE(fonts_.is_valid(partial));
    EXPECT_FALSE(fonts_.is_valid(none));
    EXPECT_EQ(log.count("nada.woff2"), 1);
    // Layout with an invalid font is allowed and gives an empty result, so callers need no check
    // of their own.
    TextLayout l = fonts_.layout(none, "texto", {.size = 20});
    EXPECT_TRUE(l.glyphs.empty());
    EXPECT_EQ(l.size.x, 0);
}

TEST_F(Text, GlyphsRasteriseIntoTheAtlasWithoutAGpu) {
    // The space between the letters gets a glyph too, so index 0 is an "O" and index 1 the space.
    TextLayout l = fonts_.layout(title_, "O O", {.size = 30});
    ASSERT_EQ(l.glyphs.size(), 3u);
    const PositionedGlyph& o = l.glyphs[0];
    // Size and outline are passed in quarter units: 30 * 4 means size 30, and 8 * 4 below means an
    // outline 8 wide.
    const GlyphImage* plain = fonts_.glyph(title_, o.face, o.glyph, 30 * 4, 0);
    ASSERT_TRUE(plain && plain->page);
    // The same request must return the same pointer, so the glyph is drawn once. The checks below
    // also read plain after another glyph was added, so the pointer has to stay valid.
    EXPECT_EQ(fonts_.glyph(title_, o.face, o.glyph, 30 * 4, 0), plain);
    const GlyphImage* outlined = fonts_.glyph(title_, o.face, o.glyph, 30 * 4, 8 * 4);
    ASSERT_TRUE(outlined && outlined->page);
    // The outline (8 wide, centred on the edge) grows the glyph by 4 on each side.
    EXPECT_NEAR(outlined->width - plain->width, 8, 1);
    EXPECT_NEAR(outlined->left - plain->left, -4, 1);
    // Drawing a glyph changes only the page's pixels in memory; nothing has been sent to a GPU at
    // this point.
    EXPECT_FALSE(device_.is_uploaded(plain->page));
    const GlyphImage* space = fonts_.glyph(title_, l.glyphs[1].face, l.glyphs[1].glyph, 30 * 4, 0);
    ASSERT_TRUE(space);
    // A space has an image entry but no page, so code that draws glyphs must test page and not
    // only the pointer.
    EXPECT_FALSE(space->page);
    // Coverage reached the page's pixels.
    const Image* page = device_.texture_image(plain->page);
    ASSERT_TRUE(page);
    int inked = 0;
    // Counts pixels of more than about half coverage over the whole page, so a page left blank
    // fails.
    for (uint8_t v : page->pixels) inked += v > 128;
    EXPECT_GT(inked, 100);
}

}  // namespace
