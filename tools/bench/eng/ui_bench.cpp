// A screen of a few hundred controls (a scrolling list of 60 rows, each a
// panel with an icon, two labels, a progress track and a button): the cost
// of laying it out after a change, of drawing it into the canvas, and of
// finding the control under a finger. On the null device, CPU only.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/arquivos.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_track.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace eng;

// The screen the four benchmarks share. Each builds its own, and the constructor ends with a first
// layout, so the timed loops start from an arranged screen and not from the cost of building one.
struct Screen {
    Screen() : files(DUELO_RAIZ_GERADO), fonts(device, files), canvas(device), ui(tree, fonts) {
        // A logical size of 720 by 1280 at ratio 2; BM_UiDraw has to use the same size and ratio
        // for its canvas, and 1440 by 2560 for the device's frame.
        ui.set_viewport({720, 1280}, 2);
        auto theme = std::make_shared<Theme>();
        theme->set_default_font(
            fonts.load({.files = {"assets/ui/fontes/Nunito.latin.woff2", "assets/ui/fontes/Nunito.latin-ext.woff2"},
                        .weight = 700}));
        theme->set_default_font_size(24);
        theme->set_style("PanelContainer", "panel",
                         StyleBox::flat({.fill = Color::hex("#22324A"),
                                         .radius = CornerRadii::all(14),
                                         .border = Sides::all(3),
                                         .border_color = Color::hex("#1A0F05")},
                                        Sides::all(12)));
        theme->set_style(
            "Button", "normal",
            StyleBox::flat({.fill = Color::hex("#3A8DFF"), .radius = CornerRadii::all(12)}, {18, 10, 18, 10}));
        theme->set_style("ProgressTrack", "background", StyleBox::flat({.fill = Color::hex("#0E1626")}, {0, 5, 0, 5}));
        theme->set_style("ProgressTrack", "fill", StyleBox::flat({.fill = Color::hex("#7BD88F")}, {0, 5, 0, 5}));
        Texture icon = device.create_texture(Image::blank(48, 48));

        auto* root = tree.root().add<Control>("Tela");
        root->fill_parent();
        // The theme is set on the top control alone and the rows are styled through it, by the
        // type names used as keys above.
        root->set_theme(theme);
        auto* margin = root->add<MarginContainer>();
        margin->fill_parent();
        margin->set_margins(14, 26, 14, 56);
        auto* scroll = margin->add<ScrollArea>();
        auto* list = scroll->add<VBox>();
        for (int i = 0; i < 60; ++i) {
            auto* row = list->add<PanelContainer>();
            auto* line = row->add<HBox>();
            auto* img = line->add<ImageRect>(icon);
            img->set_custom_minimum_size({48, 48});
            auto* texts = line->add<VBox>();
            // Expand lets the text column take the width left over by the icon and the button.
            texts->set_h_size_flags(Fill | Expand);
            texts->add<Label>("Cavaleiro " + std::to_string(i));
            auto* sub = texts->add<Label>("Avança duas casas e ataca");
            sub->set_overrun(Overrun::Ellipsis);
            // Values run from 0 to 0.9 in turn, so the tracks include an empty fill as well as
            // partial ones.
            texts->add<ProgressTrack>()->set_value(float(i % 10) / 10);
            line->add<Button>("Usar");
            rows.push_back(row);
        }
        count = 0;
        // A std::function, captured by reference, because the lambda has to call itself by name.
        // Counting by walking the tree also includes any controls the widgets add on their own.
        // The code here adds eight per row and four around the list, so the count is at least 60 *
        // 8 + 4 = 484.
        std::function<void(Node&)> walk = [&](Node& n) {
            count += dynamic_cast<Control*>(&n) ? 1 : 0;
            for (size_t k = 0; k < n.child_count(); ++k) walk(*n.child(k));
        };
        walk(tree.root());
        // Arranges everything once. BM_UiLayoutUnchanged depends on this, since otherwise its
        // first pass would be a full layout.
        ui.layout();
    }

    // The members are built in this order and the constructor depends on it: fonts takes device
    // and files, canvas takes device, and ui takes tree and fonts.
    SceneTree tree;
    Device device;
    base::PastaFonte files;
    Fonts fonts;
    Canvas canvas;
    Ui ui;
    // Plain pointers to rows owned by the tree, kept so that a benchmark can change one row and
    // read another.
    std::vector<Control*> rows;
    int count = 0;
};

// One row grows: the whole screen is measured again where stale and arranged.
void BM_UiRelayoutAfterAChange(benchmark::State& state) {
    Screen s;
    float h = 0;
    for (auto _ : state) {
        // The height goes 90, 0, 90 and so on, so every pass hands the layout a minimum that
        // differs from the last. A constant value would turn this into the unchanged case.
        h = h > 0 ? 0 : 90;
        s.rows[30]->set_custom_minimum_size({0, h});
        s.ui.layout();
        // The last row comes after the changed one in the list, so its position depends on the
        // layout just made.
        benchmark::DoNotOptimize(s.rows[59]->position());
    }
    state.counters["controls"] = s.count;
}
BENCHMARK(BM_UiRelayoutAfterAChange)->Unit(benchmark::kMicrosecond);

// A frame with nothing changed: the layout is skipped.
void BM_UiLayoutUnchanged(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.ui.layout();
    state.counters["controls"] = s.count;
}
BENCHMARK(BM_UiLayoutUnchanged);

void BM_UiDraw(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.device.begin_frame(1440, 2560, colors::black);
        // The canvas starts over each time, then ui.draw() records into it and submit() hands the
        // items on, so the time covers all three steps.
        s.canvas.begin({720, 1280}, 2);
        s.ui.draw(s.canvas);
        benchmark::DoNotOptimize(s.canvas.submit().items);
    }
    state.counters["controls"] = s.count;
    // Read after the loop, so drawn and items describe the last frame; with nothing changing in
    // between, it stands for them all.
    state.counters["drawn"] = s.ui.stats().drawn;
    state.counters["items"] = s.canvas.stats().items;
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    Screen s;
    float y = 100;
    for (auto _ : state) {
        // The point moves down 37 units a pass and returns to 100 once it has passed 1200: 137,
        // 174 and so on to 1210, then 100 again. These 31 heights spread the test over many rows
        // rather than timing one lucky spot.
        y = y > 1200 ? 100 : y + 37;
        benchmark::DoNotOptimize(s.ui.hit_test({600, y}));
    }
    state.counters["controls"] = s.count;
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
