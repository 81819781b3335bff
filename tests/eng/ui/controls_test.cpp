// Text fields, rich text, particles, sliders, pictures and progress tracks.
#include <gtest/gtest.h>

#include "engine/gfx/unicode.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/particles.hpp"
#include "engine/ui/progress_track.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_field.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace eng;

using TextFieldTest = UiTest;

// Carets and limits count code points, not bytes. "ação" is 4 of them, so a limit of 6 leaves room
// for "çã" out of "çãoxyz" and the caret ends at 6. Upper-casing can lengthen text: "ß" becomes
// "SS", so after "A" the caret moves from 1 to 3.
TEST_F(TextFieldTest, LimitsApplyToTypedAndSetText) {
    struct Case {
        const char* name;
        int max;
        bool upper;
        std::string start;
        int caret;
        std::string typed;
        std::string text;
        int caret_after;
    } cases[] = {
        {"typed at the caret", 0, false, "abcd", 2, "XY", "abXYcd", 4},
        {"cut at the limit in code points", 6, false, "ação", 4, "çãoxyz", "açãoçã", 6},
        {"full: nothing goes in", 4, false, "abcd", 1, "z", "abcd", 1},
        {"upper-cased", 0, true, "", 0, "vitória", "VITÓRIA", 7},
        {"a letter that grows keeps the caret after it", 0, true, "AB", 1, "ß", "ASSB", 3},
        {"line breaks and controls are dropped", 0, false, "", 0, "a\nb\tc", "abc", 3},
        {"the limit counts the upper-cased text", 3, true, "a", 1, "ßß", "ASS", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = screen().add<TextField>();
        // The limit and the upper-casing are set before the text, so the starting text passes
        // through them too. In the last case "a" is already "A" when "ßß" turns into "SSSS", of
        // which only two letters fit.
        f->set_max_length(c.max);
        f->set_uppercase(c.upper);
        f->set_text(c.start);
        f->set_caret(c.caret);
        f->insert(c.typed);
        EXPECT_EQ(f->text(), c.text);
        EXPECT_EQ(f->caret(), c.caret_after);
        f->queue_free();
        // The step runs after the field was queued for deletion, so the cases do not pile up
        // fields on the screen.
        tree_.step(0.016);
    }
    auto* f = screen().add<TextField>();
    f->set_max_length(3);
    // "é" takes two bytes in UTF-8, so keeping three of them shows that set_text does not cut by
    // bytes either.
    f->set_text("ééééé");
    EXPECT_EQ(f->text(), "ééé");
    // Switching the option on rewrites the text already there, not just what is typed afterwards.
    f->set_uppercase(true);
    EXPECT_EQ(f->text(), "ÉÉÉ");
    f->set_read_only(true);
    f->insert("x");
    EXPECT_EQ(f->text(), "ÉÉÉ");
}

TEST_F(TextFieldTest, FocusSelectionKeysAndSubmit) {
    auto* f = screen().add<TextField>();
    // The field covers 200 x 40 units from the corner, so the press at (20, 20) hits it and the
    // one at (300, 300) misses.
    f->set_size({200, 40});
    f->set_text("nome");
    f->set_select_all_on_focus(true);
    std::vector<bool> keyboard;
    std::string sent;
    base::ScopedConnections c;
    // Records each request to show or hide the on-screen keyboard, to be compared as a whole at
    // the end.
    c += ui_.keyboard_requested.connect([&](bool on, Rect) { keyboard.push_back(on); });
    c += f->submitted.connect([&](const std::string& s) { sent = s; });

    ui_.feed(press({20, 20}));
    ui_.feed(release({20, 20}));
    EXPECT_TRUE(f->has_focus());
    EXPECT_TRUE(f->has_selection()) << "select-all on focus";
    ui_.feed({.type = InputType::Text, .text = "Ana"});
    EXPECT_EQ(f->text(), "Ana") << "typing replaces the selection";
    // After "Ana" the caret is at 3; two steps left put it at 1, and Backspace removes the "A"
    // before it, leaving the caret at 0.
    for (Key k : {Key::Left, Key::Left, Key::Backspace}) ui_.feed({.type = InputType::Key, .key = k});
    EXPECT_EQ(f->text(), "na");
    EXPECT_EQ(f->caret(), 0);
    // End moves the caret behind the last letter, where Delete has nothing to remove, so Enter
    // submits "na" unchanged.
    ui_.feed({.type = InputType::Key, .key = Key::End});
    ui_.feed({.type = InputType::Key, .key = Key::Delete});
    ui_.feed({.type = InputType::Key, .key = Key::Enter});
    EXPECT_EQ(sent, "na");

    // A press elsewhere takes the focus and the keyboard away.
    ui_.feed(press({300, 300}));
    ui_.feed(release({300, 300}));
    EXPECT_FALSE(f->has_focus());
    // Exactly one show and one hide: typing, moving and submitting in between made no further
    // requests.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // Keys without a focused field go to the board.
    int board = 0;
    // The comma expression counts the event and then returns true, which reports it as handled.
    ui_.set_unhandled_handler([&](const InputEvent&) { return ++board, true; });
    ui_.feed({.type = InputType::Key, .key = Key::Left});
    EXPECT_EQ(board, 1);
}

TEST(RichTextMarkup, ParsesBoldColourAndEscapes) {
    const Color w = colors::white, red = Color::hex("#FF0000");
    // Expected runs: "a ", bold "b", " ", red "c " and red bold "d". Bold nests inside the colour,
    // and spaces next to a tag stay in their run.
    auto runs = RichText::parse("a [b]b[/b] [color=#FF0000]c [b]d[/b][/color]", w);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].color, red);
    EXPECT_FALSE(runs[3].bold);
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(runs[4].color, red);

    // A name from outside cannot open tags once escaped.
    const std::string nick = "[color=#FF0000]x[/b][b";
    std::string shown;
    // The escaped name sits inside a real bold tag. If its own "[/b]" worked, the text after it
    // would lose the bold, and a working colour tag would change the colour.
    for (auto& r : RichText::parse("[b]" + RichText::escape(nick) + "[/b]", w)) {
        EXPECT_TRUE(r.bold);
        EXPECT_EQ(r.color, w);
        shown += r.text;
    }
    EXPECT_EQ(shown, nick);
    // Unknown, broken or unmatched tags show as written.
    std::string plain;
    // Joining the runs must give back the input exactly, so no character of a rejected tag may be
    // lost.
    for (auto& r : RichText::parse("[i]x[/i] [color=nada]y[/color][/b] [z", w)) plain += r.text;
    EXPECT_EQ(plain, "[i]x[/i] [color=nada]y[/color][/b] [z");
}

using RichTextTest = UiTest;

TEST_F(RichTextTest, WrapsAtItsWidthAndTranslates) {
    // Only the key "dica" has a translation, and that translation contains markup, so it must be
    // translated first and parsed afterwards.
    ui_.set_translator([](std::string_view k) {
        return k == "dica" ? std::string("Toque [b]duas vezes[/b] numa peça para ver o alcance dela") : std::string(k);
    });
    auto* col = screen().add<VBox>();
    col->set_size({160, 0});
    auto* r = col->add<RichText>("dica");
    ui_.layout();
    EXPECT_EQ(r->plain_text(), "Toque duas vezes numa peça para ver o alcance dela");
    const float line = fonts_.metrics(body_, 20).line_height;
    // More than two and a half line heights means at least three lines at a width of 160.
    EXPECT_GT(r->size().y, 2.5f * line);
    // The layout may round the height to whole units, hence the tolerance of 1.
    EXPECT_NEAR(r->size().y, r->natural_height(160), 1) << "whole units";
    // Widening the column has to lay the text out again; at 2000 units it fits on one line.
    col->set_size({2000, 0});
    ui_.layout();
    EXPECT_LT(r->size().y, 1.5f * line);

    // Spaces between runs and words count: just too narrow for them, it wraps.
    r->set_text("Vez de [b]Ana[/b] agora");
    // The width is measured in the normal face while "Ana" is drawn bold, so 30 spare units allow
    // for wider letters. Taking 12 away leaves too little room, and a second line appears.
    const float w = fonts_.measure(body_, "Vez de Ana agora", 20);
    EXPECT_NEAR(r->natural_height(w + 30), r->natural_height(10000), 0.5);
    EXPECT_GT(r->natural_height(w - 12), 1.5f * line);
}

// Bold parts may have a size of their own: laid out larger, they wrap sooner.
TEST_F(RichTextTest, NegritoComTamanhoProprio) {
    auto* r = screen().add<RichText>("[b]Vez de Ana, de Bia e de Caio[/b] agora");
    // The string is the text itself and not a translation key.
    r->set_auto_translate(false);
    // The 30 units of slack let the line fit while the bold part has the normal size, so the wrap
    // further down comes from the larger bold size alone.
    const float w = fonts_.measure(body_, "Vez de Ana, de Bia e de Caio agora", 20) + 30;
    const float uma_linha = r->natural_height(10000);
    EXPECT_NEAR(r->natural_height(w), uma_linha, 0.5);
    r->add_font_size_override("bold_font_size", 24);
    EXPECT_NEAR(r->natural_height(10000), uma_linha, 0.5) << "the lines keep the normal size's height";
    // Same width as before, but bold at 24 instead of 20 no longer fits on one line.
    EXPECT_GT(r->natural_height(w), 1.5f * uma_linha);
}

using ParticlesTest = UiTest;

TEST_F(ParticlesTest, BurstMovesFallsFadesAndEnds) {
    // Each range has equal ends and the spread is 0, so all 12 particles behave alike and the
    // first one can speak for the rest.
    ParticleBurst b{.amount = 12,
                    .lifetime = {0.5f, 0.5f},
                    .speed = {100, 100},
                    .direction = 0,
                    .spread = 0,
                    .gravity = {0, 200},
                    .damping = {100, 100},
                    .spin = {1, 1},
                    .ramp = {.stops = {{0, colors::white}, {1, colors::white.with_alpha(0)}}}};
    auto* p = screen().add<Particles>(b);
    int finished = 0;
    base::ScopedConnections c;
    c += p->finished.connect([&] { ++finished; });
    p->emit({10, 10});
    EXPECT_EQ(p->alive(), 12);
    // Undamped, 100 units per second for 0.25 s would take the particle from 10 to 35. Damping
    // must keep it below that, while gravity alone moves it down.
    tree_.step(0.25);
    const Particles::Particle& q = p->particles()[0];
    EXPECT_GT(q.pos.x, 10 + 10) << "moved right";
    EXPECT_LT(q.pos.x, 10 + 25) << "slowed by damping";
    EXPECT_GT(q.pos.y, 10) << "fell";
    EXPECT_NEAR(q.angle, 0.25f, 1e-4);
    // An age of 0.25 in a life of 0.5 is halfway along the ramp, so alpha is halfway between 1 and
    // 0.
    EXPECT_NEAR(p->color_at(q.age / q.life).a, 0.5f, 1e-4);
    // The total is now 0.55 s, past the lifetime of 0.5 s, so the whole burst dies in this step.
    tree_.step(0.3);
    EXPECT_EQ(p->alive(), 0);
    EXPECT_EQ(finished, 1);
    // Once the last particle is gone the node stops asking for updates, and `finished` has fired
    // just once.
    EXPECT_FALSE(p->is_processing());

    // Ranges stay within their bounds, and a seed repeats the burst.
    b.amount = 200;
    b.speed = {50, 60};
    b.spread = 0.5f;
    b.lifetime = {1, 2};
    p->set_burst(b);
    p->set_seed(7);
    p->emit({0, 0});
    std::vector<float> first;
    // Read straight after emit, with no step in between, so gravity and damping have not changed
    // the starting velocities yet.
    for (auto& x : p->particles()) {
        const float s = length(x.vel);
        EXPECT_GE(s, 50 - 1e-3);
        EXPECT_LE(s, 60 + 1e-3);
        // The direction is 0, so the angle of the velocity is the deviation itself, up to 0.5
        // radians to either side.
        EXPECT_LE(std::fabs(std::atan2(x.vel.y, x.vel.x)), 0.5f + 1e-4);
        EXPECT_GE(x.life, 1);
        EXPECT_LE(x.life, 2);
        first.push_back(x.life);
    }
    // The first burst has to be gone before the second, or the indexes below would compare old
    // particles with new ones. The longest life is 2, so a limit of 3 is enough.
    tree_.run_until([&] { return p->alive() == 0; }, 3);
    p->set_seed(7);
    p->emit({0, 0});
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(p->particles()[i].life, first[i]);
}

using SliderTest = UiTest;

TEST_F(SliderTest, DragSnapsToTheStepAndSetsWithoutSignal) {
    auto* s = screen().add<Slider>();
    // With a grabber of 20 on a width of 220, its centre travels 200 units, from x = 10 to x =
    // 210. The press at 110 is thus (110 - 10) / 200 = 0.5.
    s->add_constant_override("grabber_size", 20);
    s->set_range(0, 1, 0.01f);
    s->set_size({220, 30});
    std::vector<float> seen;
    int ended = 0;
    base::ScopedConnections c;
    c += s->value_changed.connect([&](float v) { seen.push_back(v); });
    c += s->drag_ended.connect([&] { ++ended; });
    ui_.feed(press({110, 15}));
    EXPECT_NEAR(s->value(), 0.5f, 1e-6);
    // A pointer beyond the end of the track is held at the maximum.
    ui_.feed(move({500, 15}));
    EXPECT_EQ(s->value(), 1);
    // 0.3 units of travel is a value of 0.0015, which the step of 0.01 rounds to 0.
    ui_.feed(move({10.3f, 15}));
    EXPECT_EQ(s->value(), 0);
    ui_.feed(release({10, 15}));
    // The press and the two moves each changed the value; the release did not, so it adds no
    // signal.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(ended, 1);
    // The value still snaps to the step, 0.333 to 0.33, but the false argument keeps the signal
    // from firing.
    s->set_value(0.333f, false);
    EXPECT_NEAR(s->value(), 0.33f, 1e-6);
    EXPECT_EQ(seen.size(), 3u);
}

using PictureTest = UiTest;

// The picture is 40 x 20 in a square of 100. To fit inside, it scales by 2.5 to 100 x 50 and
// starts at y = (100 - 50) / 2 = 25. To cover, it scales by 5 to 200 x 100 and starts at x = (100
// - 200) / 2 = -50.
TEST_F(PictureTest, KeepAspectCentresAndStretchFills) {
    Texture t = device_.create_texture(Image::blank(40, 20));
    auto* img = screen().add<ImageRect>(t);
    img->set_size({100, 100});
    ui_.layout();
    EXPECT_EQ(img->drawn_rect(), (Rect{0, 0, 100, 100}));
    img->set_stretch(Stretch::KeepAspectCentered);
    EXPECT_EQ(img->drawn_rect(), (Rect{0, 25, 100, 50}));
    img->set_stretch(Stretch::KeepAspectCovered);
    EXPECT_EQ(img->drawn_rect(), (Rect{-50, 0, 200, 100}));
    // By default the picture asks for no room, so a large texture cannot push a layout apart; only
    // the option below makes its own size the minimum.
    EXPECT_EQ(img->minimum_size(), (Vec2{0, 0}));
    img->set_use_texture_size(true);
    EXPECT_EQ(img->minimum_size(), (Vec2{40, 20}));

    auto* bar = screen().add<ProgressTrack>();
    bar->set_range(0, 8);
    bar->set_value(6);
    EXPECT_EQ(bar->ratio(), 0.75f);
    // Values past the range are held at its end, and a value that is not a number shows as an
    // empty track instead of spreading into the drawing.
    bar->set_value(99);
    EXPECT_EQ(bar->ratio(), 1);
    bar->set_value(std::nanf(""));
    EXPECT_EQ(bar->ratio(), 0);
}

}  // namespace

namespace {

using namespace eng;

using ButtonLayout = UiTest;

TEST_F(ButtonLayout, SizeIsTheNormalLooksMarginsAroundIconAndText) {
    auto theme = std::make_shared<Theme>();
    // The vertical margins add up to 38 in both looks, 12 + 26 here and 22 + 16 when pressed, so
    // the content can move down within a button of constant size.
    theme->set_style("Button", "normal", StyleBox::flat({}, Sides{18, 12, 18, 26}));
    theme->set_style("Button", "pressed", StyleBox::flat({}, Sides{18, 22, 18, 16}));
    theme->set_constant("Button", "h_separation", 10);
    screen().set_theme(theme);
    auto* b = screen().add<Button>("Jogar");
    const FontMetrics m = fonts_.metrics(body_, 20);
    const float text_w = fonts_.measure(body_, "Jogar", 20);
    // Sizes are rounded up to whole units. Taking 1e-3 off first keeps a tiny floating-point
    // excess from adding a unit.
    EXPECT_EQ(b->minimum_size(), (Vec2{std::ceil(36 + text_w - 1e-3f), std::ceil(38 + m.ascent + m.descent - 1e-3f)}));
    // A picture of 96 x 48 pixels drawn at most 40 wide: 40 x 20.
    b->set_icon(device_.create_texture(Image::blank(96, 48)));
    b->set_icon_max_width(40);
    EXPECT_EQ(b->icon_size(), (Vec2{40, 20}));
    // With an icon and a text the separation of 10 comes between them: margins 36, icon 40, gap
    // 10, then the text.
    EXPECT_EQ(b->minimum_size().x, std::ceil(36 + 40 + 10 + text_w - 1e-3f));
    // Pressing lowers the content but not the button.
    const Vec2 before = b->minimum_size();
    // The press is held while the size is checked, since the pressed look lasts only until the
    // release.
    ui_.feed(press({5, 5}));
    EXPECT_EQ(b->look(), Button::Look::Pressed);
    EXPECT_EQ(b->minimum_size(), before);
    ui_.feed(release({5, 5}));
}

TEST_F(ButtonLayout, CutTextNeedsNoWidth) {
    auto theme = std::make_shared<Theme>();
    theme->set_style("Button", "normal", StyleBox::flat({}, Sides{18, 12, 18, 26}));
    screen().set_theme(theme);
    auto* b = screen().add<Button>("Um texto longo demais para o botão");
    b->set_icon(device_.create_texture(Image::blank(40, 40)));
    // The full width with the text is kept, to be compared when the overrun mode is switched back.
    const float cheio = b->minimum_size().x;
    for (Overrun o : {Overrun::Clip, Overrun::Ellipsis}) {
        b->set_overrun(o);
        EXPECT_EQ(b->minimum_size().x, 36 + 40) << "margins and icon only";
        // 120 is above the minimum of 36 + 40 = 76, so the layout must leave the size alone even
        // though the text does not fit.
        b->set_size({120, 60});
        ui_.layout();
        EXPECT_EQ(b->size().x, 120);
    }
    // Going back to Overflow must work the minimum out again, with the text counted in.
    b->set_overrun(Overrun::Overflow);
    EXPECT_EQ(b->minimum_size().x, cheio);
}

TEST_F(ButtonLayout, InternalChildrenFollowAnchorsAndDrawInFront) {
    auto* col = screen().add<VBox>();
    col->set_size({100, 100});
    auto* a = col->add<Control>();
    a->set_custom_minimum_size({10, 10});
    // Added between the two rows on purpose: if the column treated it as an ordinary child, the
    // second row would be pushed down.
    auto* badge = col->add_internal<ColorRect>(Internal::Front, colors::white);
    badge->set_preset(Preset::TopRight, {16, 16});
    auto* b = col->add<Control>();
    b->set_custom_minimum_size({10, 10});
    ui_.layout();
    // 14 is the 10 units of the first row plus a gap of 4.
    EXPECT_EQ(b->position().y, 14) << "the badge takes no room in the column";
    // Anchored to the top right corner of a column 100 wide, a badge of 16 starts at x = 84.
    EXPECT_EQ(badge->rect(), (Rect{84, 0, 16, 16}));
    // The point (90, 5) also lies at the height of the first row, so the hit shows which of the
    // two is on top.
    EXPECT_EQ(ui_.hit_test({90, 5}), badge) << "in front of the others";
}

}  // namespace
