// Measure and arrange: boxes, margins, grids, flows, anchors, once per frame.
#include <gtest/gtest.h>

#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace eng;

// The defaults are a box child's usual state: fill the slot, do not expand, weight 1. A case such
// as `{10}` sets just the minimum.
struct Child {
    float min;
    uint8_t flags = Fill;
    float ratio = 1;
};

struct BoxCase {
    const char* name;
    float length;
    float spacing;
    Align align;
    std::vector<Child> children;
    // Expected x and width, index for index with `children`.
    std::vector<float> positions, sizes;
};

using BoxLayout = UiTest;

TEST_F(BoxLayout, SharesFreeRoomByRatioInWholeUnits) {
    // Expanders share the room left after spacing and fixed children, and a share is the final
    // width, with the minimum as a floor. In the 70 case a third of 100 is below 70, so that child
    // keeps 70 and the other two split 30 into 15 and 15; adding spare room on top of the minimums
    // would give 80, 10, 10. Shares are cut to whole units and the last expander takes what is
    // left: 33, 33, 34.
    const BoxCase cases[] = {
        {"no expanders stay at the begin", 100, 5, Align::Begin, {{10}, {20}}, {0, 15}, {10, 20}},
        {"no expanders centred", 100, 0, Align::Center, {{10}, {20}}, {35, 45}, {10, 20}},
        {"no expanders at the end", 100, 0, Align::End, {{10}, {20}}, {70, 80}, {10, 20}},
        {"one expander takes the rest",
         100,
         4,
         Align::Begin,
         {{10}, {20, Fill | Expand}, {10}},
         {0, 14, 90},
         {10, 72, 10}},
        {"ratios 1:2", 90, 0, Align::Begin, {{0, Fill | Expand, 1}, {0, Fill | Expand, 2}}, {0, 30}, {30, 60}},
        {"thirds: the last takes the remainder",
         100,
         0,
         Align::Begin,
         {{0, Fill | Expand}, {0, Fill | Expand}, {0, Fill | Expand}},
         {0, 33, 66},
         {33, 33, 34}},
        {"a minimum above its share keeps it",
         100,
         0,
         Align::Begin,
         {{70, Fill | Expand}, {0, Fill | Expand}, {0, Fill | Expand}},
         {0, 70, 85},
         {70, 15, 15}},
        {"too little room: minimums overflow", 20, 2, Align::Begin, {{15}, {15, Fill | Expand}}, {0, 17}, {15, 15}},
        {"ratio zero never expands",
         100,
         0,
         Align::Begin,
         {{10, Fill | Expand, 0}, {10, Fill | Expand}},
         {0, 10},
         {10, 90}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = screen().add<HBox>();
        box->set_spacing(c.spacing);
        box->set_alignment(c.align);
        box->set_position({0, 0});
        box->set_size({c.length, 30});
        std::vector<Control*> kids;
        for (const Child& k : c.children) {
            auto* ch = box->add<Control>();
            ch->set_custom_minimum_size({k.min, 5});
            ch->set_h_size_flags(k.flags);
            ch->set_stretch_ratio(k.ratio);
            kids.push_back(ch);
        }
        ui_.layout();
        for (size_t i = 0; i < kids.size(); ++i) {
            // Exact comparison is fine because the box places its children on whole units.
            EXPECT_EQ(kids[i]->position().x, c.positions[i]) << "child " << i;
            EXPECT_EQ(kids[i]->size().x, c.sizes[i]) << "child " << i;
            EXPECT_EQ(kids[i]->size().y, 30) << "fills the cross axis";
        }
        box->queue_free();
        // Carries out the `queue_free`, so boxes do not pile up on the screen from case to case.
        tree_.step(0.016);
    }
}

// The column is as wide as its widest child, 50, and 10 + 7 + 30 = 47 high; the hidden child adds
// neither size nor spacing. Margins come as left, top, right, bottom, so the outer minimum is 50 +
// 3 + 5 = 58 by 47 + 4 + 6 = 57.
TEST_F(BoxLayout, MinimumSizeAddsChildrenSpacingAndMargins) {
    auto* margin = screen().add<MarginContainer>();
    margin->set_margins(3, 4, 5, 6);
    auto* col = margin->add<VBox>();
    col->set_spacing(7);
    auto* a = col->add<Control>();
    a->set_custom_minimum_size({50, 10});
    auto* b = col->add<Control>();
    b->set_custom_minimum_size({20, 30});
    auto* hidden = col->add<Control>();
    hidden->set_custom_minimum_size({500, 500});
    hidden->hide();
    // Asked for before any layout: minimum sizes are worked out on demand, while sizes and
    // positions wait for `layout`.
    EXPECT_EQ(col->minimum_size(), (Vec2{50, 47}));
    EXPECT_EQ(margin->minimum_size(), (Vec2{58, 57}));
    ui_.layout();
    EXPECT_EQ(margin->size(), (Vec2{58, 57})) << "anchored at a point: its minimum";
    EXPECT_EQ(col->position(), (Vec2{3, 4}));
    EXPECT_EQ(b->position().y, 17);

    // Showing the hidden child grows everything up the chain.
    hidden->show();
    ui_.layout();
    // The third child brings its 500 and one more gap of 7: the column is 554 high, and with the
    // margins 564. The width is 500 + 8.
    EXPECT_EQ(margin->size(), (Vec2{508, 564}));
}

TEST_F(BoxLayout, CrossAxisFlagsPlaceAChildInItsSlot) {
    struct Case {
        uint8_t flags;
        // In a row 40 high a child of 10 has 30 units to spare: centred it starts at 15, at the
        // end at 30. Fill drops the minimum and takes all 40.
        float y, h;
    } cases[] = {{Fill, 0, 40}, {ShrinkBegin, 0, 10}, {ShrinkCenter, 15, 10}, {ShrinkEnd, 30, 10}};
    auto* row = screen().add<HBox>();
    row->set_size({100, 40});
    std::vector<Control*> kids;
    for (auto& c : cases) {
        auto* k = row->add<Control>();
        k->set_custom_minimum_size({10, 10});
        k->set_v_size_flags(c.flags);
        kids.push_back(k);
    }
    ui_.layout();
    for (size_t i = 0; i < kids.size(); ++i) {
        EXPECT_EQ(kids[i]->position().y, cases[i].y) << i;
        EXPECT_EQ(kids[i]->size().y, cases[i].h) << i;
    }
}

TEST_F(BoxLayout, AnchorsAndOffsetsFollowTheParent) {
    auto* panel = screen().add<Control>();
    // Left, top, right, bottom as fractions of the parent; the offsets are then added to those
    // edges in the same order. In 400 by 600 the edges are 100 + 10, 300 - 20, 300 - 10 and 600,
    // which gives the rectangle (110, 280, 180, 320).
    panel->set_anchors(0.25f, 0.5f, 0.75f, 1.0f);
    panel->set_offsets(10, -20, -10, 0);
    auto* centre = panel->add<Control>();
    centre->set_custom_minimum_size({40, 20});
    // Centres the minimum size in the panel: (180 - 40) / 2 = 70 and (320 - 20) / 2 = 150.
    centre->set_preset(Preset::Center);
    ui_.layout();
    EXPECT_EQ(panel->rect(), (Rect{110, 280, 180, 320}));
    EXPECT_EQ(centre->rect(), (Rect{70, 150, 40, 20}));
    EXPECT_EQ(centre->global_rect(), (Rect{180, 430, 40, 20}));

    ui_.set_viewport({800, 400});
    ui_.layout();
    // The fractions scale and the offsets do not: left is 200 + 10, right is 600 - 10, top is 200
    // - 20 and bottom is 400.
    EXPECT_EQ(panel->rect(), (Rect{210, 180, 380, 220}));
}

TEST_F(BoxLayout, ResolvedOncePerFrameNotPerChange) {
    auto* col = screen().add<VBox>();
    std::vector<Control*> kids;
    for (int i = 0; i < 50; ++i) kids.push_back(col->add<Control>());
    ui_.layout();
    int resizes = 0;
    base::ScopedConnections c;
    c += col->resized.connect([&] { ++resizes; });
    // Fifty changes before one layout. They mark work to be done and move nothing, so the column
    // still has the height of its 49 gaps.
    for (int i = 0; i < 50; ++i) kids[size_t(i)]->set_custom_minimum_size({float(i), 10});
    EXPECT_EQ(col->size().y, 49 * 4) << "nothing moves until the layout runs";
    ui_.layout();
    // The counter covers the latest `layout` call and not a running total, which is why it reads 0
    // after the idle call below.
    EXPECT_EQ(ui_.stats().layout_passes, 1);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(col->size(), (Vec2{49, 50 * 10 + 49 * 4}));
    ui_.layout();
    EXPECT_EQ(ui_.stats().layout_passes, 0) << "nothing changed";
}

TEST_F(BoxLayout, ResizeHandlersChangingTheLayoutSettleInTheSameFrame) {
    auto* col = screen().add<VBox>();
    auto* a = col->add<Control>();
    a->set_custom_minimum_size({100, 10});
    auto* b = col->add<Control>();
    base::ScopedConnections c;
    // b grows as tall as a is wide: depends on a's size, as a wrapped text would.
    c += a->resized.connect([&] { b->set_custom_minimum_size({0, a->size().x}); });
    ui_.layout();
    EXPECT_EQ(b->size().y, 100);
    // 10 for a, the default gap of 4, and 100 for b.
    EXPECT_EQ(col->size().y, 114);
    EXPECT_GE(ui_.stats().layout_passes, 2);
}

using GridFlow = UiTest;

// Five cells in three columns, so the second row is one short. Column widths are 12, 30 and 5, row
// heights 20 and 6; a cell fills its slot, so the first one is 12 by 20 although it asked for 10
// by 5.
TEST_F(GridFlow, GridRowsAsTallAsTheirTallestCell) {
    auto* grid = screen().add<GridContainer>(3);
    grid->add_constant_override("h_separation", 2);
    grid->add_constant_override("v_separation", 3);
    const Vec2 mins[] = {{10, 5}, {30, 8}, {5, 20}, {12, 4}, {6, 6}};
    std::vector<Control*> cells;
    for (Vec2 m : mins) {
        auto* c = grid->add<Control>();
        c->set_custom_minimum_size(m);
        cells.push_back(c);
    }
    ui_.layout();
    EXPECT_EQ(grid->minimum_size(), (Vec2{12 + 30 + 5 + 4, 20 + 6 + 3}));
    EXPECT_EQ(cells[0]->rect(), (Rect{0, 0, 12, 20}));
    EXPECT_EQ(cells[1]->rect(), (Rect{14, 0, 30, 20}));
    EXPECT_EQ(cells[2]->rect(), (Rect{46, 0, 5, 20}));
    EXPECT_EQ(cells[3]->rect(), (Rect{0, 23, 12, 6}));
    EXPECT_EQ(cells[4]->rect(), (Rect{14, 23, 30, 6}));

    // An expanding cell widens its whole column.
    cells[4]->set_h_size_flags(Fill | Expand);
    grid->set_size({100, 29});
    ui_.layout();
    // The minimum width is 51, so 100 leaves 49 spare. All of it goes to the middle column, and
    // cell 1 grows although the expand flag is on cell 4. The third column then starts at 14 + 79
    // + 2 = 95.
    EXPECT_EQ(cells[1]->size().x, 30 + 49);
    EXPECT_EQ(cells[2]->position().x, 14 + 79 + 2);
}

// A flow's height is known only once its width is, so the column has to place `below` after the
// flow has wrapped. Two children of 40 and a gap take 85 of the 100; the third would need 130 and
// starts a new row.
TEST_F(GridFlow, FlowWrapsAndGrowsAsTallAsItsRows) {
    auto* col = screen().add<VBox>();
    col->set_size({100, 0});
    auto* flow = col->add<FlowContainer>();
    flow->add_constant_override("h_separation", 5);
    flow->add_constant_override("v_separation", 5);
    auto* below = col->add<Control>();
    std::vector<Control*> kids;
    for (float w : {40.0f, 40.0f, 40.0f, 90.0f, 20.0f}) {
        auto* k = flow->add<Control>();
        k->set_custom_minimum_size({w, 10 + w / 10});
        kids.push_back(k);
    }
    ui_.layout();
    EXPECT_EQ(kids[0]->rect(), (Rect{0, 0, 40, 14}));
    EXPECT_EQ(kids[1]->rect(), (Rect{45, 0, 40, 14}));
    EXPECT_EQ(kids[2]->rect(), (Rect{0, 19, 40, 14}));
    EXPECT_EQ(kids[3]->rect(), (Rect{0, 38, 90, 19}));
    EXPECT_EQ(kids[4]->rect(), (Rect{0, 62, 20, 12}));
    // Rows of 14, 14, 19 and 12 with three gaps of 5 make 74; the column's own gap of 4 puts
    // `below` at 78.
    EXPECT_EQ(flow->size().y, 74) << "three rows and a fourth";
    EXPECT_EQ(below->position().y, 78);

    // Wider: fewer rows, and the column below moves up in the same frame.
    col->set_size({300, 0});
    ui_.layout();
    EXPECT_EQ(kids[3]->rect(), (Rect{135, 0, 90, 19}));
    // All five now take 40 + 40 + 40 + 90 + 20 and four gaps, 250 of the 300. The single row is as
    // high as its tallest child, 19, and the child that asked for 12 is stretched to it.
    EXPECT_EQ(kids[4]->rect(), (Rect{230, 0, 20, 19})) << "fills the row";
    EXPECT_EQ(flow->size().y, 19);
    EXPECT_EQ(below->position().y, 23);
}

}  // namespace
