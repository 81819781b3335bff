/*
 * Measures and places child controls in rows, columns, margins, centred stacks and padded panels.
 * Measuring goes up the tree: compute_minimum_size() combines the children's minimum_size() with
 * any spacing, margins or box borders. Arranging goes down: arrange() calls the subclass's
 * arrange_content(), which turns the container's own size() into rectangles and hands them to
 * fit_child() or place_child(), and those arrange the child's subtree in turn. Both passes reach
 * the children through for_each_laid_out(), so hidden and internal ones count in neither.
 */
#include "engine/ui/container.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Container::Container(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Pass);
}

// Internal children are placed against the container's whole rectangle, so they take no room from
// the content and may overlap it.
void Container::arrange() {
    arrange_content();
    for (size_t i = 0; i < child_count(); ++i)
        if (auto* c = dynamic_cast<Control*>(child(i)); c && c->is_visible() && c->internal() != Internal::No)
            place_by_anchors(*c);
}

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), vertical_(vertical) {}

std::span<const std::string_view> BoxContainer::theme_types() const {
    static constexpr std::string_view v[] = {"VBox", "Box", "Control"};
    static constexpr std::string_view h[] = {"HBox", "Box", "Control"};
    return vertical_ ? std::span<const std::string_view>(v) : std::span<const std::string_view>(h);
}

// Looked up in the theme on each call; 4 applies only when no "separation" constant is found.
float BoxContainer::spacing() const {
    return theme_constant("separation", 4);
}

// Alignment shifts the group without changing what it needs, so no minimum size is marked stale.
void BoxContainer::set_alignment(Align a) {
    align_ = a;
    queue_layout();
}

Vec2 BoxContainer::compute_minimum_size() const {
    float main = 0, cross = 0;
    int n = 0;
    for_each_laid_out([&](const Control& c) {
        const Vec2 m = c.minimum_size();
        main += vertical_ ? m.y : m.x;
        cross = std::max(cross, vertical_ ? m.x : m.y);
        ++n;
    });
    // Gaps lie only between children: lengths 10, 20 and 30 with spacing 4 need 60 + 8 = 68. An
    // empty box needs nothing.
    if (n > 1) main += spacing() * float(n - 1);
    return vertical_ ? Vec2{cross, main} : Vec2{main, cross};
}

void BoxContainer::arrange_content() {
    struct Slot {
        Control* c;
        float min;
        bool stretch;
        float size;
    };
    std::vector<Slot> slots;
    for_each_laid_out([&](Control& c) {
        const Vec2 m = c.minimum_size();
        const uint8_t flags = vertical_ ? c.v_size_flags() : c.h_size_flags();
        // A stretch ratio of 0 cancels Expand, which keeps children of zero weight out of the
        // divisions below.
        slots.push_back({&c, vertical_ ? m.y : m.x, (flags & Expand) != 0 && c.stretch_ratio() > 0, 0});
    });
    // With no slots, the unsigned size() - 1 below would wrap round to a huge gap count.
    if (slots.empty()) return;
    const float sep = std::round(spacing());
    const float length = vertical_ ? size().y : size().x;
    const float cross = vertical_ ? size().x : size().y;
    float mins = 0;
    for (auto& s : slots) mins += s.min;
    const float seps = sep * float(slots.size() - 1);

    // Expanding children share the room left by the others; one whose
    // minimum is above its share keeps its minimum, and the rest share again.
    float avail = std::max(0.0f, length - seps);
    for (auto& s : slots)
        if (!s.stretch) avail -= s.min;
    // With length 100, gaps of 4, a fixed child of 10 and two equal expanding ones with minimums
    // 50 and 10, avail starts at 92 - 10 = 82. The share of 41 is below 50, so that child is fixed
    // and avail drops to 32, which the last child takes whole.
    bool refit = true;
    while (refit) {
        refit = false;
        float ratio_total = 0;
        for (auto& s : slots)
            if (s.stretch) ratio_total += s.c->stretch_ratio();
        if (ratio_total <= 0) break;
        for (auto& s : slots) {
            if (!s.stretch) continue;
            const float share = avail * s.c->stretch_ratio() / ratio_total;
            if (share < s.min) {
                // This child takes more than its share, so the others get less and those already
                // checked must be tested again. Each restart removes one stretching child, so the
                // loop ends.
                s.stretch = false;
                avail -= s.min;
                refit = true;
                break;
            }
        }
    }
    float ratio_total = 0;
    Slot* last = nullptr;
    for (auto& s : slots) {
        if (!s.stretch) continue;
        ratio_total += s.c->stretch_ratio();
        last = &s;
    }
    float used = 0;
    for (auto& s : slots) {
        if (!s.stretch) {
            s.size = s.min;
        } else if (&s != last) {
            s.size = std::floor(std::max(0.0f, avail) * s.c->stretch_ratio() / ratio_total);
            used += s.size;
        }
    }
    // Flooring leaves a remainder that would show as a gap at the end: 100 over three equal
    // children gives 33, 33 and then 100 - 66 = 34.
    if (last) last->size = std::max(last->min, std::floor(std::max(0.0f, avail)) - used);

    float pos = 0;
    // Any stretching child uses up the free room, so alignment matters only when none is left.
    if (!last) {
        const float free = std::max(0.0f, length - mins - seps);
        pos = align_ == Align::Center ? std::floor(free * 0.5f) : align_ == Align::End ? free : 0;
    }
    for (auto& s : slots) {
        const Rect slot = vertical_ ? Rect{0, pos, cross, s.size} : Rect{pos, 0, s.size, cross};
        // The child's flags still apply inside its slot: with Expand but not Fill it gets a wide
        // slot and keeps its minimum size within it.
        fit_child(*s.c, slot);
        pos += s.size + sep;
    }
}

MarginContainer::MarginContainer(std::string name) : Container(std::move(name)) {}

std::span<const std::string_view> MarginContainer::theme_types() const {
    static constexpr std::string_view t[] = {"Margin", "Control"};
    return t;
}

// The margins are stored as theme overrides, so they win over any theme and mark the minimum size
// stale.
void MarginContainer::set_margins(float l, float t, float r, float b) {
    add_constant_override("margin_left", l);
    add_constant_override("margin_top", t);
    add_constant_override("margin_right", r);
    add_constant_override("margin_bottom", b);
}

Sides MarginContainer::margins() const {
    return {theme_constant("margin_left"), theme_constant("margin_top"), theme_constant("margin_right"),
            theme_constant("margin_bottom")};
}

Vec2 MarginContainer::compute_minimum_size() const {
    Vec2 m{};
    for_each_laid_out([&](const Control& c) {
        m.x = std::max(m.x, c.minimum_size().x);
        m.y = std::max(m.y, c.minimum_size().y);
    });
    const Sides s = margins();
    return {m.x + s.left + s.right, m.y + s.top + s.bottom};
}

void MarginContainer::arrange_content() {
    const Sides s = margins();
    // Margins wider than the container leave an inner size of 0, not a negative one; fit_child()
    // still gives each child its minimum.
    const Rect inner{s.left, s.top, std::max(0.0f, size().x - s.left - s.right),
                     std::max(0.0f, size().y - s.top - s.bottom)};
    for_each_laid_out([&](Control& c) { fit_child(c, inner); });
}

CenterContainer::CenterContainer(std::string name) : Container(std::move(name)) {}

std::span<const std::string_view> CenterContainer::theme_types() const {
    static constexpr std::string_view t[] = {"Center", "Control"};
    return t;
}

Vec2 CenterContainer::compute_minimum_size() const {
    Vec2 m{};
    for_each_laid_out([&](const Control& c) {
        m.x = std::max(m.x, c.minimum_size().x);
        m.y = std::max(m.y, c.minimum_size().y);
    });
    return m;
}

void CenterContainer::arrange_content() {
    for_each_laid_out([&](Control& c) {
        const Vec2 m = c.minimum_size();
        // Size flags are not consulted here. Flooring keeps positions whole: a child 101 wide in
        // 200 starts at 49.
        place_child(c, {std::floor((size().x - m.x) * 0.5f), std::floor((size().y - m.y) * 0.5f), m.x, m.y});
    });
}

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) {
    // Replaces the Pass filter set by the Container constructor.
    set_mouse_filter(MouseFilter::Stop);
}

std::span<const std::string_view> PanelContainer::theme_types() const {
    static constexpr std::string_view t[] = {"PanelContainer", "Control"};
    return t;
}

Vec2 PanelContainer::compute_minimum_size() const {
    Vec2 m{};
    for_each_laid_out([&](const Control& c) {
        m.x = std::max(m.x, c.minimum_size().x);
        m.y = std::max(m.y, c.minimum_size().y);
    });
    // minimum_size() refreshes the theme before calling this, so panel_ is already the current
    // box; it is null only before the first refresh.
    const Vec2 s = panel_ ? panel_->minimum_size() : Vec2{};
    return {m.x + s.x, m.y + s.y};
}

void PanelContainer::arrange_content() {
    const Rect inner = panel_ ? panel_->content_rect({0, 0, size().x, size().y}) : Rect{0, 0, size().x, size().y};
    for_each_laid_out([&](Control& c) { fit_child(c, inner); });
}

void PanelContainer::draw(Canvas& canvas) {
    // Drawing is in local units, so the box starts at 0, 0 wherever the panel sits.
    if (panel_) panel_->draw(canvas, {0, 0, size().x, size().y}, draw_modulate());
}

std::span<const std::string_view> Panel::theme_types() const {
    static constexpr std::string_view t[] = {"Panel", "Control"};
    return t;
}

void Panel::draw(Canvas& canvas) {
    if (panel_) panel_->draw(canvas, {0, 0, size().x, size().y}, draw_modulate());
}

}  // namespace eng
