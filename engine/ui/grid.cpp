/*
 * Places children either in a grid with a set number of columns or in rows that wrap where the
 * width runs out. Both containers work out a minimum size from their children, then position them
 * through fit_child in arrange_content. The grid measures its lines afresh in both steps and
 * caches nothing. The flow's height depends on its width, so it remembers the height of its last
 * arrangement and requests a new minimum when that changes.
 */
#include "engine/ui/grid.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Free room shared in whole units by the expanding lines, the last taking the remainder.
void share(std::vector<float>& sizes, const std::vector<bool>& grow, float room) {
    int n = 0;
    for (bool g : grow) n += g ? 1 : 0;
    // With no expanding line or no free room the sizes stay as measured, so lines are not shrunk;
    // n is also a divisor below.
    if (n == 0 || room <= 0) return;
    const float each = std::floor(room / float(n));
    int seen = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (!grow[i]) continue;
        ++seen;
        // Room 10.5 over three expanding lines gives 3, 3 and 10 - 6 = 4; the half unit stays
        // unused.
        sizes[i] += seen == n ? std::floor(room) - each * float(n - 1) : each;
    }
}
}  // namespace

GridContainer::GridContainer(int columns, std::string name)
    : Container(std::move(name)), columns_(std::max(1, columns)) {}

std::span<const std::string_view> GridContainer::theme_types() const {
    static constexpr std::string_view t[] = {"Grid", "Control"};
    return t;
}

void GridContainer::set_columns(int n) {
    columns_ = std::max(1, n);
    update_minimum_size();
}

GridContainer::Lines GridContainer::measure() const {
    Lines l;
    int i = 0;
    for_each_laid_out([&](const Control& c) {
        // With 3 columns the fifth child has i = 4 and lands in column 1, row 1.
        const size_t col = size_t(i % columns_), row = size_t(i / columns_);
        // Lines are added only as cells reach them, so columns left without a child add no
        // separation to the minimum.
        if (l.widths.size() <= col) l.widths.resize(col + 1, 0), l.wide.resize(col + 1, false);
        if (l.heights.size() <= row) l.heights.resize(row + 1, 0), l.tall.resize(row + 1, false);
        const Vec2 m = c.minimum_size();
        l.widths[col] = std::max(l.widths[col], m.x);
        l.heights[row] = std::max(l.heights[row], m.y);
        if (c.h_size_flags() & Expand) l.wide[col] = true;
        if (c.v_size_flags() & Expand) l.tall[row] = true;
        ++i;
    });
    return l;
}

Vec2 GridContainer::compute_minimum_size() const {
    const Lines l = measure();
    const float hs = theme_constant("h_separation", 4), vs = theme_constant("v_separation", 4);
    float w = 0, h = 0;
    for (float x : l.widths) w += x;
    for (float y : l.heights) h += y;
    if (l.widths.size() > 1) w += hs * float(l.widths.size() - 1);
    if (l.heights.size() > 1) h += vs * float(l.heights.size() - 1);
    return {w, h};
}

void GridContainer::arrange_content() {
    Lines l = measure();
    if (l.widths.empty()) return;
    const float hs = std::round(theme_constant("h_separation", 4)), vs = std::round(theme_constant("v_separation", 4));
    const Vec2 m = minimum_size();
    share(l.widths, l.wide, size().x - m.x);
    share(l.heights, l.tall, size().y - m.y);
    std::vector<float> xs(l.widths.size()), ys(l.heights.size());
    for (size_t i = 1; i < xs.size(); ++i) xs[i] = xs[i - 1] + l.widths[i - 1] + hs;
    for (size_t i = 1; i < ys.size(); ++i) ys[i] = ys[i - 1] + l.heights[i - 1] + vs;
    int i = 0;
    for_each_laid_out([&](Control& c) {
        const size_t col = size_t(i % columns_), row = size_t(i / columns_);
        fit_child(c, {xs[col], ys[row], l.widths[col], l.heights[row]});
        ++i;
    });
}

FlowContainer::FlowContainer(std::string name) : Container(std::move(name)) {}

std::span<const std::string_view> FlowContainer::theme_types() const {
    static constexpr std::string_view t[] = {"Flow", "Control"};
    return t;
}

void FlowContainer::set_alignment(Align a) {
    align_ = a;
    queue_layout();
}

Vec2 FlowContainer::compute_minimum_size() const {
    float w = 0;
    for_each_laid_out([&](const Control& c) { w = std::max(w, c.minimum_size().x); });
    float h = height_;
    // Until there is a width, the rows are estimated at the widest child's width. With place false
    // no child is moved, and rows_height writes no member, so the cast changes nothing here.
    if (size().x <= 0) h = const_cast<FlowContainer*>(this)->rows_height(w, false);
    return {w, h};
}

float FlowContainer::rows_height(float width, bool place) {
    const float hs = std::round(theme_constant("h_separation", 4)), vs = std::round(theme_constant("v_separation", 4));
    std::vector<Control*> kids;
    for_each_laid_out([&](Control& c) { kids.push_back(&c); });
    float y = 0;
    size_t start = 0;
    while (start < kids.size()) {
        // As many children as fit on the row (at least one).
        size_t end = start;
        float used = 0, tall = 0;
        while (end < kids.size()) {
            const Vec2 m = kids[end]->minimum_size();
            const float next = used + (end > start ? hs : 0) + m.x;
            // The first child of a row is taken even if too wide, or the outer loop would not
            // advance. At width 100 and separation 4, widths 40, 40 and 30 reach 40, 84, then 118,
            // so the third wraps.
            if (end > start && next > width) break;
            used = next;
            tall = std::max(tall, m.y);
            ++end;
        }
        if (place) {
            float ratio = 0;
            for (size_t i = start; i < end; ++i)
                if (kids[i]->h_size_flags() & Expand) ratio += kids[i]->stretch_ratio();
            const float room = std::max(0.0f, width - used);
            float x = 0;
            // Alignment shifts a row only if no child takes the free room; expanding children
            // whose ratios sum to 0 count as none.
            if (ratio <= 0) x = align_ == Align::Center ? std::floor(room * 0.5f) : align_ == Align::End ? room : 0;
            float given = 0;
            Control* last_wide = nullptr;
            for (size_t i = start; i < end; ++i)
                if ((kids[i]->h_size_flags() & Expand) && ratio > 0) last_wide = kids[i];
            for (size_t i = start; i < end; ++i) {
                Control* c = kids[i];
                float w = c->minimum_size().x;
                if ((c->h_size_flags() & Expand) && ratio > 0) {
                    // Shares are rounded down and the last expanding child gets the rest: room 10
                    // over three equal ratios gives 3, 3 and 4.
                    const float extra =
                        c == last_wide ? std::floor(room) - given : std::floor(room * c->stretch_ratio() / ratio);
                    given += extra;
                    w += extra;
                }
                fit_child(*c, {x, y, w, tall});
                x += w + hs;
            }
        }
        y += tall + vs;
        start = end;
    }
    // Every row added a separation below itself, so the last one is taken off again.
    return kids.empty() ? 0 : y - vs;
}

void FlowContainer::arrange_content() {
    const float h = rows_height(size().x, true);
    // This test ends the cycle of layout and new minimum: once an arrangement yields the same
    // height, nothing more is requested.
    if (h != height_) {
        height_ = h;
        update_minimum_size();
    }
}

}  // namespace eng
