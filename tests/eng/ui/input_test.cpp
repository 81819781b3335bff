// Input routing: hit tests with filters and layers, capture, scroll stealing,
// the board's unhandled input and the back key.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/scroll_area.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace eng;

// Records what reaches it and answers as told.
class Probe : public Control {
public:
    // With the default `accept` of false a probe still records the event but reports it unhandled,
    // which lets the filter rules decide where it goes next.
    explicit Probe(std::string name, bool accept = false) : Control(std::move(name)), accept_(accept) {}
    std::vector<InputType> got;
    // Grows in step with `got`: `at[i]` is the position that came with `got[i]`.
    std::vector<Vec2> at;
    bool accept_;

protected:
    // Records before answering, so an event the probe turns down still leaves its mark in `got`.
    bool on_input(const InputEvent& e) override {
        got.push_back(e.type);
        at.push_back(e.position);
        return accept_;
    }
};

using InputRouting = UiTest;

// Runs one press per row over three stacked probes. Moving from `top` to `parent` depends on the
// filters and on whether the probe accepted; `under` is a sibling, so an unaccepted press never
// bubbles into it. It is reached just in the row where both controls above it ignore the pointer.
TEST_F(InputRouting, FiltersDecideWhoTakesAPress) {
    struct Case {
        const char* name;
        MouseFilter top;
        bool top_accepts;
        MouseFilter parent;
        const char* owner;  // "" for the board
        // Means that `on_input` ran at all, not that the control ended up as owner: in the "pass
        // up to nobody" row the parent sees the press and the board still gets it.
        bool parent_sees;
        bool under_sees;
    } cases[] = {
        {"stop takes it even unaccepted", MouseFilter::Stop, false, MouseFilter::Pass, "top", false, false},
        {"accepted by pass", MouseFilter::Pass, true, MouseFilter::Pass, "top", false, false},
        {"pass goes to the parent", MouseFilter::Pass, false, MouseFilter::Stop, "parent", true, false},
        {"pass up to nobody: the board", MouseFilter::Pass, false, MouseFilter::Pass, "", true, false},
        {"ignore falls to what is under", MouseFilter::Ignore, false, MouseFilter::Ignore, "under", false, true},
        {"an ignoring parent is skipped", MouseFilter::Pass, false, MouseFilter::Ignore, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A control under everything, then a parent holding the top control.
        auto* under = screen().add<Probe>("under", true);
        under->fill_parent();
        auto* parent = screen().add<Probe>("parent");
        // The parent covers the whole screen and was added after `under`, so it lies above it at
        // the pressed point too.
        parent->fill_parent();
        parent->set_mouse_filter(c.parent);
        auto* top = parent->add<Probe>("top", c.top_accepts);
        top->set_position({100, 100});
        top->set_size({50, 50});
        top->set_mouse_filter(c.top);
        int board = 0;
        // The comma expression counts the call and then answers true, so `feed` reports the press
        // as handled in the rows where no control takes it.
        ui_.set_unhandled_handler([&](const InputEvent&) { return ++board, true; });

        EXPECT_TRUE(ui_.feed(press({120, 130})));
        Control* owner = ui_.pointer_owner(0);
        EXPECT_EQ(owner ? owner->name() : "", c.owner);
        // Read before the release is fed, because the board gets the rest of a gesture it owns and
        // the count would rise.
        EXPECT_EQ(board, std::string(c.owner).empty() ? 1 : 0);
        EXPECT_EQ(!parent->got.empty(), c.parent_sees);
        EXPECT_EQ(!under->got.empty(), c.under_sees);
        // An ignored probe has recorded nothing, and `at(0)` on its empty vector would throw. For
        // the others the press at (120, 130) minus the origin (100, 100) gives (20, 30).
        if (c.top != MouseFilter::Ignore) {
            EXPECT_EQ(top->at.at(0), (Vec2{20, 30})) << "local units";
        }
        // Ends the gesture while its controls still exist, so the next row starts with pointer 0
        // free.
        ui_.feed(release({120, 130}));
        under->queue_free();
        parent->queue_free();
        // `queue_free` only marks the controls; the step removes them. Without it the next row
        // would find these probes still on the screen.
        tree_.step(0.016);
    }
}

// Both probes cover the same square, so size and position never decide: first the layer does,
// then, between equal layers, the place among siblings.
TEST_F(InputRouting, HigherLayerWinsThenLaterInTreeOrder) {
    auto* first = screen().add<Probe>("first", true);
    first->set_size({100, 100});
    auto* second = screen().add<Probe>("second", true);
    second->set_size({100, 100});
    EXPECT_EQ(ui_.hit_test({50, 50}), second);
    first->set_layer(40);
    EXPECT_EQ(ui_.hit_test({50, 50}), first);
    // A layer holds for the subtree, whatever its parents say.
    auto* child = second->add<Probe>("child", true);
    child->set_size({10, 10});
    // `second` has no layer of its own and lies below `first` at 40, yet its child at 50 is hit
    // before `first`.
    child->set_layer(50);
    ui_.layout();
    EXPECT_EQ(ui_.hit_test({5, 5}), child);
    first->raise();
    first->clear_layer();
    // With the layer 40 cleared, just the new sibling order can put `first` on top. The point (50,
    // 50) is outside the 10 by 10 child, so the child's layer 50 plays no part.
    EXPECT_EQ(ui_.hit_test({50, 50}), first) << "raised: drawn last";
}

// The child spans 150 to 250 on both axes and its parent 100 to 200. So (220, 220) is on the child
// but outside the parent, while (180, 180) is inside both.
TEST_F(InputRouting, ClippingHidesChildrenOutsideAndTransformsMapPoints) {
    auto* clip = screen().add<Control>("clip");
    // Ignoring the pointer makes a miss of the child come back as nullptr instead of the parent.
    clip->set_mouse_filter(MouseFilter::Ignore);
    clip->set_position({100, 100});
    clip->set_size({100, 100});
    auto* child = clip->add<Probe>("child", true);
    child->set_position({50, 50});
    child->set_size({100, 100});
    ui_.layout();
    EXPECT_EQ(ui_.hit_test({220, 220}), child);
    clip->set_clip_children(true);
    EXPECT_EQ(ui_.hit_test({220, 220}), nullptr);
    EXPECT_EQ(ui_.hit_test({180, 180}), child);

    // Scaled by 2 about its top-left: local (10, 10) is 20 units in.
    clip->set_clip_children(false);
    clip->set_scale({2, 2});
    // The child's origin lands at 100 + 2 * 50 = 200, and the point is at 220, so the local
    // distance is (220 - 200) / 2 = 10.
    EXPECT_EQ(child->to_local({100 + 2 * 60, 100 + 2 * 60}), (Vec2{10, 10}));
    EXPECT_EQ(child->global_rect(), (Rect{200, 200, 200, 200}));
    clip->set_rotation(3.14159265f / 2);
    // Under scale and a quarter turn together the two mappings must still undo each other. The
    // comparison has a tolerance because the rotation goes through rounded floats.
    const Vec2 p = child->to_local(child->to_global({7, 3}));
    EXPECT_NEAR(p.x, 7, 1e-3);
    EXPECT_NEAR(p.y, 3, 1e-3);
}

TEST_F(InputRouting, APressedControlKeepsThePointerAndHidingCancels) {
    auto* a = screen().add<Probe>("a", true);
    a->set_size({100, 100});
    auto* b = screen().add<Probe>("b", true);
    b->set_position({200, 0});
    b->set_size({100, 100});
    ui_.feed(press({50, 50}));
    ui_.feed(move({250, 50}));  // over b: a still has it
    ui_.feed(release({250, 50}));
    EXPECT_EQ(a->got, (std::vector<InputType>{InputType::Press, InputType::Move, InputType::Release}));
    // The position is neither clamped nor dropped outside the owner: `a` is 100 wide and at the
    // origin, so it sees x = 250 as it is.
    EXPECT_EQ(a->at.back(), (Vec2{250, 50}));
    EXPECT_TRUE(b->got.empty());

    a->got.clear();
    ui_.feed(press({50, 50}, 1));
    // Hidden while holding pointer 1, `a` gets a Cancel that closes its gesture, and the release
    // that follows does not reach it. A control that keeps pressed state must therefore reset it
    // on Cancel as well as on Release.
    a->hide();
    ui_.feed(release({50, 50}, 1));
    EXPECT_EQ(a->got, (std::vector<InputType>{InputType::Press, InputType::Cancel}));

    // Two fingers at once, each to its own control.
    a->show();
    a->got.clear();
    ui_.feed(press({50, 50}, 0));
    ui_.feed(press({250, 50}, 1));
    // Lifted in the opposite order to the presses, so a release has to be matched by pointer index
    // and not by which press came last. `b->got` needed no clearing, having been checked empty
    // above.
    ui_.feed(release({250, 50}, 1));
    ui_.feed(release({50, 50}, 0));
    EXPECT_EQ(a->got, (std::vector<InputType>{InputType::Press, InputType::Release}));
    EXPECT_EQ(b->got, (std::vector<InputType>{InputType::Press, InputType::Release}));
}

// The pill covers the pressed point but ignores the pointer, so the press falls through. Taking
// the press gives the board the pointer, and the move and release follow it there.
TEST_F(InputRouting, TheBoardGetsWholeGesturesNoControlTook) {
    auto* pill = screen().add<Control>("pill");
    pill->set_size({100, 100});
    pill->set_mouse_filter(MouseFilter::Ignore);
    std::vector<InputType> board;
    ui_.set_unhandled_handler([&](const InputEvent& e) {
        board.push_back(e.type);
        return true;
    });
    ui_.feed(press({50, 50}));
    ui_.feed(move({60, 50}));
    ui_.feed(release({60, 50}));
    EXPECT_EQ(board, (std::vector<InputType>{InputType::Press, InputType::Move, InputType::Release}));

    int backs = 0;
    ui_.set_back_handler([&] { return ++backs, true; });
    // Back goes to its own handler, and the true that handler returns is what `feed` passes on.
    EXPECT_TRUE(ui_.feed({.type = InputType::Key, .key = Key::Back}));
    EXPECT_EQ(backs, 1);
}

// Three gestures run before the counts are read. Press and release inside gives one of each
// signal; sliding off gives a down and an up but no `pressed`; the disabled button gives nothing.
// Hence 1, 2 and 2.
TEST_F(InputRouting, ButtonPressesOnlyWhenReleasedInside) {
    auto* b = screen().add<Button>("Ok");
    b->set_size({100, 50});
    int pressed = 0, down = 0, up = 0;
    // Declared after the counters its handlers write to, so it is destroyed before they are.
    base::ScopedConnections c;
    c += b->pressed.connect([&] { ++pressed; });
    c += b->button_down.connect([&] { ++down; });
    c += b->button_up.connect([&] { ++up; });
    ui_.feed(press({10, 10}));
    EXPECT_EQ(b->look(), Button::Look::Pressed);
    ui_.feed(release({10, 10}));
    ui_.feed(press({10, 10}));
    ui_.feed(move({300, 10}));
    EXPECT_EQ(b->look(), Button::Look::Normal) << "slid off";
    // The button still owns the pointer at x = 300, so it hears the release and emits `button_up`;
    // being outside, it leaves `pressed` alone.
    ui_.feed(release({300, 10}));
    b->set_disabled(true);
    ui_.feed(press({10, 10}));
    ui_.feed(release({10, 10}));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 2);
    b->set_disabled(false);
    // A press from code emits `pressed` without a pointer gesture behind it.
    b->press();
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(ui_.focused(), nullptr) << "buttons never take focus";
}

// Ten buttons of 100 units fill a column inside an area 300 high, so button i starts at y = 100 *
// i and the scroll range is 1000 - 300 = 700. The tests' coordinates depend on these numbers.
class ScrollDrag : public UiTest {
protected:
    void SetUp() override {
        scroll_ = screen().add<ScrollArea>();
        scroll_->set_size({200, 300});
        auto* col = scroll_->add<VBox>();
        // A VBox leaves 4 units between children by default, which would move the buttons off the
        // round hundreds and make the range 736.
        col->set_spacing(0);
        for (int i = 0; i < 10; ++i) {
            auto* b = col->add<Button>("item");
            b->set_custom_minimum_size({0, 100});
            buttons_.push_back(b);
        }
        // Gives the buttons their rectangles before a test feeds its first press.
        ui_.layout();
    }
    ScrollArea* scroll_ = nullptr;
    // Plain pointers into the tree. Entries of buttons that a test frees go stale after the next
    // step, so later code may use the surviving ones alone.
    std::vector<Button*> buttons_;
};

TEST_F(ScrollDrag, DragPastTheDeadZoneStealsThePressFromAButton) {
    int pressed = 0, up = 0;
    base::ScopedConnections c;
    c += buttons_[1]->pressed.connect([&] { ++pressed; });
    c += buttons_[1]->button_up.connect([&] { ++up; });
    EXPECT_EQ(scroll_->max_scroll(), 700);

    ui_.feed(press({100, 150}));
    ui_.feed(move({100, 145}));  // within the dead zone: still the button's
    EXPECT_TRUE(buttons_[1]->is_down());
    EXPECT_EQ(scroll_->scroll(), 0);
    // 20 units from the press is past the dead zone, so the area takes the pointer over. The
    // button gets a cancel: `button_up` fires, `pressed` does not.
    ui_.feed(move({100, 130}));
    EXPECT_FALSE(buttons_[1]->is_down()) << "cancelled";
    EXPECT_EQ(up, 1);
    EXPECT_EQ(ui_.pointer_owner(0), scroll_);
    ui_.feed(move({100, 80}));
    // The takeover happened at y = 130, so moving to 80 scrolls by 50. Counted from the press at
    // 150 it would be 70, and the content would jump as the drag begins.
    EXPECT_EQ(scroll_->scroll(), 50) << "counted from where the drag took over";
    ui_.feed(release({100, 80}));
    EXPECT_EQ(pressed, 0);
    // Read with no tree step since the release, so coasting cannot have moved the content yet.
    EXPECT_EQ(buttons_[0]->global_rect().y, -50);
    EXPECT_EQ(scroll_->visible_rect(), (Rect{0, 50, 200, 300}));

    // A tap that stays inside the dead zone presses the button under it.
    c += buttons_[2]->pressed.connect([&] { ++pressed; });
    // The content is scrolled by 50, so y = 210 on screen is 260 in the column, which is button 2
    // (200 to 300).
    ui_.feed(press({100, 210}));
    ui_.feed(move({104, 214}));
    ui_.feed(release({104, 214}));
    EXPECT_EQ(pressed, 1);
}

TEST_F(ScrollDrag, ScrollIsClampedAndCoastsAfterAFling) {
    scroll_->set_scroll(5000);
    EXPECT_EQ(scroll_->scroll(), 700);
    scroll_->set_scroll(-3);
    EXPECT_EQ(scroll_->scroll(), 0);

    // Fewer items: the position set before the layout is clamped by it.
    for (size_t i = 3; i < buttons_.size(); ++i) buttons_[i]->queue_free();
    tree_.step(0.016);
    // Set before the layout has measured the shorter column. Three items of 100 fill the 300
    // exactly, so the range becomes 0 and the layout pulls the position back.
    scroll_->set_scroll(400);
    ui_.layout();
    EXPECT_EQ(scroll_->scroll(), 0) << "three items fit in the area";

    // Without enough content a drag does not steal.
    ui_.feed(press({100, 150}));
    // 50 units would be well past the dead zone, but with a range of 0 the button keeps the
    // pointer and stays down.
    ui_.feed(move({100, 100}));
    EXPECT_TRUE(buttons_[1]->is_down());
    ui_.feed(release({100, 100}));
}

TEST_F(ScrollDrag, FlingCoastsToAStop) {
    ui_.feed(press({100, 250}));
    for (int i = 1; i <= 6; ++i) {
        // Time has to pass between the moves for the drag to have a speed: 20 units per 0.016 s is
        // 1250 units a second.
        tree_.step(0.016);
        ui_.feed(move({100, 250 - 20.0f * float(i)}));
    }
    ui_.feed(release({100, 130}));
    const float at_release = scroll_->scroll();
    // The area processes for as long as it coasts, so the wait ends when the fling has died down;
    // the 5 bounds the wait if it never does.
    tree_.run_until([&] { return !scroll_->is_processing(); }, 5);
    EXPECT_GT(scroll_->scroll(), at_release + 50);
    EXPECT_LE(scroll_->scroll(), scroll_->max_scroll());
}

}  // namespace

namespace {

using namespace eng;

// A button whose touch area reaches `grow` units past its rectangle, but
// never past what its clipping ancestors show (as the game's touch button).
class WideButton : public Button {
public:
    explicit WideButton(float grow) : Button("ok"), grow_(grow) {}
    // Takes local units. The button's own rectangle answers first, without looking at the clip;
    // the band around it also needs the clip test, which works in global units, hence `to_global`.
    bool has_point(Vec2 p) const override {
        const Rect own{0, 0, size().x, size().y};
        if (own.contains(p)) return true;
        if (!own.grown(grow_).contains(p)) return false;
        return visible_area().contains(to_global(p));
    }

private:
    float grow_;
};

using HitOverride = UiTest;

// On screen the button spans x 100 to 140 and y 150 to 190; the grown area reaches 96 to 144 and
// 146 to 194. So x = 97 is in the band and 95 is past it.
TEST_F(HitOverride, AGrownTouchAreaStopsAtClippingAncestors) {
    auto* area = screen().add<Control>("area");
    area->set_mouse_filter(MouseFilter::Ignore);
    area->set_position({100, 100});
    area->set_size({200, 200});
    auto* b = area->add<WideButton>(4);
    b->set_position({0, 50});
    b->set_size({40, 40});
    int pressed = 0;
    base::ScopedConnections c;
    c += b->pressed.connect([&] { ++pressed; });
    EXPECT_EQ(ui_.hit_test({97, 170}), b) << "in the band past its left edge";
    EXPECT_EQ(ui_.hit_test({95, 170}), nullptr);
    ui_.feed(press({97, 147}));
    ui_.feed(release({97, 147}));
    EXPECT_EQ(pressed, 1) << "released inside the grown area";
    area->set_clip_children(true);
    EXPECT_EQ(b->visible_area(), (Rect{100, 100, 200, 200}));
    // The clip starts at x = 100, which cuts off the left band at 97. The right band at 143 is
    // well inside the clip and still counts.
    EXPECT_EQ(ui_.hit_test({97, 170}), nullptr) << "the band outside the clip";
    EXPECT_EQ(ui_.hit_test({143, 170}), b) << "the band inside it";
}

// Fitting a button's text by its font size on every resize (as the game's
// text fit does) settles in one frame and stays put.
TEST_F(HitOverride, FittingTextOnResizeSettlesAndHolds) {
    auto* row = screen().add<HBox>();
    row->set_size({300, 60});
    auto* b = row->add<Button>("Um texto comprido demais para o botão");
    b->set_h_size_flags(Fill | Expand);
    b->set_custom_minimum_size({1, 0});
    auto* other = row->add<Button>("Outro");
    base::ScopedConnections c;
    int fits = 0;
    auto fit = [&] {
        ++fits;
        // Starts from 30 on each call and not from the current size, so a button that became wider
        // can get its larger text back. The search goes down by whole units and stops at 10 even
        // if the text is still too wide.
        float s = 30;
        while (s > 10 && b->line_width(b->shown_text(), s) > b->size().x) s -= 1;
        // Writes the override just when the size differs, so a refit with the same result changes
        // nothing and the layout can settle.
        if (s != b->font_size()) b->add_font_size_override("font_size", s);
    };
    c += b->resized.connect(fit);
    ui_.layout();
    const float size = b->font_size();
    EXPECT_LT(size, 30);
    EXPECT_LE(b->line_width(b->shown_text()), b->size().x) << "the text fits the button's width";
    EXPECT_LE(ui_.stats().layout_passes, 3);
    const int before = fits;
    for (int i = 0; i < 5; ++i) {
        other->set_text(i % 2 ? "Outro" : "Outra");
        ui_.layout();
    }
    EXPECT_EQ(b->font_size(), size);
    // Relabelling the neighbour runs layouts but leaves this button's size alone, so `resized`
    // stays quiet and `fit` is not called.
    EXPECT_EQ(fits, before) << "no resize, no refit";
}

}  // namespace

namespace {

using namespace eng;

using InputHook = UiTest;

TEST_F(InputHook, SeesPressesFirstAndMayConsumeThem) {
    auto* veil = screen().add<ColorRect>(colors::black);
    veil->fill_parent();
    int closes = 0;
    veil->set_input_hook([&](Control&, const InputEvent& e) {
        if (e.type == InputType::Press) ++closes;
        // Answering false lets the event go on, so the hook can count presses without taking them
        // from the veil.
        return false;
    });
    auto* row = screen().add<Button>("linha");
    row->set_position({0, 0});
    row->set_size({200, 50});
    int toggles = 0, pressed = 0;
    base::ScopedConnections c;
    c += row->pressed.connect([&] { ++pressed; });
    row->set_input_hook([&](Control& self, const InputEvent& e) {
        // The press returns false here and reaches the button as usual; a release outside the row
        // passes through as well.
        if (e.type != InputType::Release || !self.has_point(e.position)) return false;
        ++toggles;
        return true;  // consumed: the button never sees its release
    });
    ui_.feed(press({300, 300}));
    ui_.feed(release({300, 300}));
    ui_.feed(press({20, 20}));
    ui_.feed(release({20, 20}));
    // The second gesture lands on the row, which lies above the veil, so the veil's hook counts
    // the first press alone.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(pressed, 0);
}

TEST_F(InputHook, PositionsSetByHandHoldWhateverTheAnchors) {
    auto* area = screen().add<Control>();
    area->fill_parent();
    auto* card = area->add<Control>();
    card->set_anchors(0.5f, 1, 0.5f, 1);
    // A position set by hand is kept as a distance from the anchors, which needs the parent's
    // size. At 400 by 600 the anchor point is (200, 600), so (40, 4) is stored as (-160, -596).
    ui_.layout();  // by hand, once the parent has its size
    card->set_size({206, 296});
    card->set_position({40, 4});
    EXPECT_EQ(card->position(), (Vec2{40, 4})) << "at once";
    ui_.layout();
    EXPECT_EQ(card->rect(), (Rect{40, 4, 206, 296}));
    ui_.set_viewport({800, 900});
    ui_.layout();
    // The anchor point moves to (400, 900), and the same distances give 400 - 160 = 240 and 900 -
    // 596 = 304.
    EXPECT_EQ(card->rect(), (Rect{240, 304, 206, 296})) << "and follows its anchors afterwards";
}

}  // namespace
