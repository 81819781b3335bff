/*
 * Keeps the layout, theme and transform state of one interface rectangle and brings it up to date
 * on demand. Layout setters store a value and ask the Ui for a new layout, while changes to the
 * needed size also mark cached minimums stale up the ancestors. In the layout itself,
 * place_child() stores a child's rectangle and then arranges its subtree, so sizes are settled
 * from parent to child. Both minimum_size() and arrange_tree() call ensure_theme() first, because
 * cached theme values feed measuring and placing. Theme lookups start at the control's own
 * overrides, then climb the ancestors' themes and end at the Ui's default theme.
 */
#include "engine/ui/control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

namespace {
// Never returns 0, which ensure_theme() uses as the stamp of a missing parent.
uint64_t next_stamp() {
    static uint64_t n = 0;
    return ++n;
}
// Moves on whenever a control's theme may have changed (a theme set, a
// variation, an override, a move in the tree), so a control checked since
// then answers at once instead of walking up its ancestors.
uint64_t& theme_round() {
    // Starts at 1 while a control's checked_round_ starts at 0, so a new control does a full check
    // the first time.
    static uint64_t n = 1;
    return n;
}
constexpr std::string_view kControlTypes[] = {"Control"};
}  // namespace

Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() = default;

Ui* Control::ui() const {
    return Ui::of(tree());
}

// Null at the top and also when the parent node is not a Control. Every walk up the ancestors
// stops there, and such a control is measured against the viewport.
Control* Control::parent_control() const {
    return dynamic_cast<Control*>(parent());
}

std::span<const std::string_view> Control::theme_types() const {
    return kControlTypes;
}

void Control::on_enter_tree() {
    // The new ancestors may bring other themes, so nothing cached under the old parent can be
    // kept.
    min_dirty_ = true;
    theme_dirty_ = true;
    ++theme_round();
    if (Ui* u = ui()) u->tops_changed();
    if (Control* p = parent_control()) p->update_minimum_size();
    // The subclass hook runs before outside listeners here; on_exit_tree() reverses the order, so
    // listeners are told before the subclass tears down.
    on_entered_tree();
    tree_entered.emit();
}

void Control::on_exit_tree() {
    tree_exiting.emit();
    on_exiting_tree();
    if (Ui* u = ui()) {
        u->release_from(*this, false);
        u->tops_changed();
    }
    if (Control* p = parent_control()) p->update_minimum_size();
}

Node* Control::insert_child(size_t index, std::unique_ptr<Node> child) {
    Node* c = add_child(std::move(child));
    // A refused child comes back as null and is not moved.
    if (c) move_child(*c, index);
    return c;
}

void Control::move_to(size_t index) {
    if (!parent()) return;
    parent()->move_child(*this, index);
    if (Control* p = parent_control()) p->update_minimum_size();
    queue_layout();
}

void Control::queue_layout() const {
    if (Ui* u = ui()) u->mark_dirty();
}

void Control::update_minimum_size() {
    // The starting control is exempt from the early stop: on_enter_tree() and ensure_theme() set
    // its flag without touching its ancestors, so a flag already set on it says nothing about
    // them.
    for (Control* c = this; c; c = c->parent_control()) {
        if (c->min_dirty_ && c != this) break;  // the rest of the chain is already stale
        c->min_dirty_ = true;
    }
    queue_layout();
}

Vec2 Control::minimum_size() const {
    // Must come before the test of min_dirty_, because a theme change found here sets that flag.
    ensure_theme();
    if (min_dirty_) {
        Vec2 m = compute_minimum_size();
        // Rounds up to whole units, with a small tolerance for float noise: 20.0004 stays 20,
        // while 20.3 becomes 21.
        min_cache_ = {std::ceil(std::max(m.x, custom_min_.x) - 1e-3f), std::ceil(std::max(m.y, custom_min_.y) - 1e-3f)};
        min_dirty_ = false;
    }
    return min_cache_;
}

void Control::set_custom_minimum_size(Vec2 s) {
    if (s == custom_min_) return;
    custom_min_ = s;
    update_minimum_size();
}

// The flags leave this control's own minimum alone; the parent is marked stale because it is the
// one that reads them.
void Control::set_h_size_flags(uint8_t f) {
    h_flags_ = f;
    if (Control* p = parent_control()) p->update_minimum_size();
    queue_layout();
}

void Control::set_v_size_flags(uint8_t f) {
    v_flags_ = f;
    if (Control* p = parent_control()) p->update_minimum_size();
    queue_layout();
}

void Control::set_stretch_ratio(float r) {
    // Negative ratios become 0, which a BoxContainer treats as not expanding.
    stretch_ = std::max(0.0f, r);
    queue_layout();
}

void Control::set_anchors(float l, float t, float r, float b) {
    anchors_ = {l, t, r, b};
    queue_layout();
}

void Control::set_offsets(float l, float t, float r, float b) {
    offsets_ = {l, t, r, b};
    queue_layout();
}

// Writes both anchors and offsets, replacing earlier ones. The size is resolved once, here: with
// the default size, a later change of the minimum does not recompute the offsets.
void Control::set_preset(Preset p, Vec2 s) {
    float al = 0, at = 0, ar = 0, ab = 0;
    switch (p) {
        case Preset::TopLeft:
            break;
        case Preset::TopRight:
            al = ar = 1;
            break;
        case Preset::BottomLeft:
            at = ab = 1;
            break;
        case Preset::BottomRight:
            al = ar = at = ab = 1;
            break;
        case Preset::CenterLeft:
            at = ab = 0.5f;
            break;
        case Preset::CenterTop:
            al = ar = 0.5f;
            break;
        case Preset::CenterRight:
            al = ar = 1, at = ab = 0.5f;
            break;
        case Preset::CenterBottom:
            al = ar = 0.5f, at = ab = 1;
            break;
        case Preset::Center:
            al = ar = at = ab = 0.5f;
            break;
        case Preset::LeftWide:
            ab = 1;
            break;
        case Preset::TopWide:
            ar = 1;
            break;
        case Preset::RightWide:
            al = ar = ab = 1;
            break;
        case Preset::BottomWide:
            at = ab = ar = 1;
            break;
        case Preset::VCenterWide:
            al = ar = 0.5f, ab = 1;
            break;
        case Preset::HCenterWide:
            at = ab = 0.5f, ar = 1;
            break;
        case Preset::FullRect:
            ar = ab = 1;
            break;
    }
    // One positive component is enough for the given size to be used whole, so {100, 0} means a
    // height of 0, not the minimum height. Layout still raises the result to the minimum.
    const Vec2 m = s.x > 0 || s.y > 0 ? s : minimum_size();
    // Offsets put a rectangle of the size at the anchor point (centred on a
    // centre anchor); an axis whose anchors differ stretches with no offset.
    auto axis = [&](float a0, float a1, float len, float& o0, float& o1) {
        if (a0 != a1) {
            o0 = o1 = 0;
        } else {
            // For a length of 80, anchor 0 gives offsets 0 and 80, anchor 0.5 gives -40 and 40,
            // and anchor 1 gives -80 and 0, so the rectangle stays inside the parent's edge.
            o0 = -len * a0;
            o1 = o0 + len;
        }
    };
    axis(al, ar, m.x, offsets_[0], offsets_[2]);
    axis(at, ab, m.y, offsets_[1], offsets_[3]);
    anchors_ = {al, at, ar, ab};
    queue_layout();
}

void Control::fill_parent(Sides inset) {
    anchors_ = {0, 0, 1, 1};
    // Right and bottom are negated because offsets add to the anchored edge: an inset of 10 in a
    // parent 200 wide puts the right edge at 190.
    offsets_ = {inset.left, inset.top, -inset.right, -inset.bottom};
    queue_layout();
}

Vec2 Control::parent_size() const {
    if (const Control* p = parent_control()) return p->size();
    Ui* u = ui();
    return u ? u->viewport_size() : Vec2{};
}

void Control::set_position(Vec2 p) {
    // The same size, its left and top edges at p (the anchors stay).
    const Vec2 ps = parent_size();
    // Each edge is anchor * parent size + offset. The width must be taken before the offsets are
    // overwritten. With a parent 200 wide, both horizontal anchors at 1 and offsets -80 and 0, the
    // width is 80; moving to x = 50 gives offsets -150 and -70.
    const float w = (anchors_[2] - anchors_[0]) * ps.x + offsets_[2] - offsets_[0];
    const float h = (anchors_[3] - anchors_[1]) * ps.y + offsets_[3] - offsets_[1];
    offsets_[0] = p.x - anchors_[0] * ps.x;
    offsets_[1] = p.y - anchors_[1] * ps.y;
    offsets_[2] = p.x + w - anchors_[2] * ps.x;
    offsets_[3] = p.y + h - anchors_[3] * ps.y;
    // Lets position() and the transforms answer with the new place before the next layout.
    rect_.x = p.x, rect_.y = p.y;
    queue_layout();
}

// Keeps the left and top edges and moves only the right and bottom offsets. With a parent 200
// wide, both horizontal anchors at 0.5 and a left offset of -40, a width of 100 gives a right
// offset of 60: edges at 60 and 160. size() keeps its old value until the layout runs.
void Control::set_size(Vec2 s) {
    const Vec2 ps = parent_size();
    offsets_[2] = anchors_[0] * ps.x + offsets_[0] + s.x - anchors_[2] * ps.x;
    offsets_[3] = anchors_[1] * ps.y + offsets_[1] + s.y - anchors_[3] * ps.y;
    queue_layout();
}

Transform2D Control::local_transform() const {
    // The rightmost factor acts first: the pivot moves to the origin, then come scale, rotation
    // and the move into place. The pivot point therefore lands at rect_ plus pivot_ whatever the
    // scale or rotation.
    Transform2D t = Transform2D::translation({rect_.x + pivot_.x, rect_.y + pivot_.y});
    if (rotation_ != 0) t = t * Transform2D::rotation(rotation_);
    if (scale_.x != 1 || scale_.y != 1) t = t * Transform2D::scaling(scale_);
    return t * Transform2D::translation({-pivot_.x, -pivot_.y});
}

Transform2D Control::global_transform() const {
    Transform2D t = local_transform();
    // Each ancestor multiplies from the left, so its transform acts after those of its
    // descendants.
    for (const Control* p = parent_control(); p; p = p->parent_control()) t = p->local_transform() * t;
    return t;
}

Vec2 Control::to_local(Vec2 g) const {
    const Transform2D t = global_transform();
    const float det = t.a * t.d - t.b * t.c;
    // A scale of 0 on an axis flattens the control and has no inverse; the result is then the
    // origin in place of a division by zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float x = g.x - t.tx, y = g.y - t.ty;
    return {(t.d * x - t.c * y) / det, (-t.b * x + t.a * y) / det};
}

Rect Control::global_rect() const {
    const Transform2D t = global_transform();
    // All four corners are needed because a rotation can make any of them the outermost: a 100 by
    // 20 control turned a quarter circle has a 20 by 100 box.
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({rect_.w, 0}), t.apply({rect_.w, rect_.h}), t.apply({0, rect_.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Control::visible_area() const {
    Ui* u = ui();
    // Without a Ui there is no viewport to cut against, so the area starts practically unbounded.
    // The walk begins at the parent, as a control's own clip flag affects only its children.
    Rect r = u ? u->viewport_rect() : Rect{-1e9f, -1e9f, 2e9f, 2e9f};
    for (const Control* p = parent_control(); p; p = p->parent_control())
        if (p->clip_) r = r.intersection(p->global_rect());
    return r;
}

void Control::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Containers leave hidden children out of their minimum size, so showing or hiding one changes
    // what the parent needs.
    if (Control* p = parent_control()) p->update_minimum_size();
    queue_layout();
    if (!v) {
        if (Ui* u = ui()) u->release_from(*this, true);
    }
    // Emitted last, so listeners find the flag changed and, after hiding, the Ui already told to
    // release the control.
    visibility_changed.emit();
}

bool Control::is_visible_in_tree() const {
    // A control outside the tree counts as not visible, even with its own flag set.
    if (!is_inside_tree()) return false;
    for (const Control* c = this; c; c = c->parent_control())
        if (!c->visible_) return false;
    return true;
}

// An explicit 0 differs from no layer at all: it stops the search in layer(), so the subtree does
// not inherit a higher ancestor's layer.
void Control::set_layer(int layer) {
    layer_ = layer;
    queue_layout();
}

void Control::clear_layer() {
    layer_.reset();
}

int Control::layer() const {
    for (const Control* c = this; c; c = c->parent_control())
        if (c->layer_) return *c->layer_;
    return 0;
}

bool Control::has_point(Vec2 p) const {
    return Rect{0, 0, rect_.w, rect_.h}.contains(p);
}

void Control::mark_theme_dirty() {
    theme_dirty_ = true;
    // Without this step ensure_theme() would return early in descendants already checked this
    // round, and they would keep values from the old theme.
    ++theme_round();
    update_minimum_size();
}

void Control::set_theme(std::shared_ptr<const Theme> theme) {
    theme_ = std::move(theme);
    mark_theme_dirty();
}

void Control::set_theme_type_variation(std::string_view v) {
    if (v == variation_) return;
    variation_ = std::string(v);
    mark_theme_dirty();
}

void Control::add_override(ThemeKind kind, std::string_view name, ThemeValue v) {
    // Replacing in place keeps at most one entry for a kind and name, so the first match in
    // theme_item() is the only one.
    for (auto& o : overrides_) {
        if (o.kind == kind && o.name == name) {
            o.value = std::move(v);
            mark_theme_dirty();
            return;
        }
    }
    overrides_.push_back({kind, std::string(name), std::move(v)});
    mark_theme_dirty();
}

void Control::remove_override(ThemeKind kind, std::string_view name) {
    std::erase_if(overrides_, [&](const Override& o) { return o.kind == kind && o.name == name; });
    mark_theme_dirty();
}

// Builds the search order for theme_item(), most specific first and without repeats. For a VBox
// with variation "Card" whose declared base is "Box", the result is Card, Box, VBox, Control. The
// entries are views, so they hold only as long as the strings behind them.
void Control::collect_types(std::vector<std::string_view>& out) const {
    // The variation's chain of bases, as any theme up the tree declares it.
    std::string_view v = variation_;
    // The depth limit and the repeat check both end the walk when variations name each other as
    // bases.
    for (int depth = 0; !v.empty() && depth < 8; ++depth) {
        if (std::find(out.begin(), out.end(), v) != out.end()) break;
        out.push_back(v);
        std::string_view base;
        for (const Control* c = this; c && base.empty(); c = c->parent_control())
            if (c->theme_) base = c->theme_->variation_base(v);
        if (base.empty()) {
            if (Ui* u = ui(); u && u->default_theme()) base = u->default_theme()->variation_base(v);
        }
        v = base;
    }
    for (std::string_view t : theme_types())
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
}

// Themes are tried nearest first, each with the whole type list, so a "Control" entry in a near
// theme beats a "VBox" entry in a farther one. Overrides count only for this control, not its
// children. The pointer leads into the override list or a theme and must not be kept past a change
// to either.
const ThemeValue* Control::theme_item(ThemeKind kind, std::string_view name) const {
    for (const auto& o : overrides_)
        if (o.kind == kind && o.name == name) return &o.value;
    std::vector<std::string_view> types;
    collect_types(types);
    auto search = [&](const Theme& th) -> const ThemeValue* {
        for (std::string_view t : types)
            if (const ThemeValue* v = th.find(kind, t, name)) return v;
        return nullptr;
    };
    for (const Control* c = this; c; c = c->parent_control())
        if (c->theme_)
            if (const ThemeValue* v = search(*c->theme_)) return v;
    if (Ui* u = ui(); u && u->default_theme()) return search(*u->default_theme());
    return nullptr;
}

Color Control::theme_color(std::string_view name, Color fallback) const {
    const ThemeValue* v = theme_item(ThemeKind::Color, name);
    // A stored value of another type gives the fallback, as a missing one does.
    const Color* c = v ? std::get_if<Color>(v) : nullptr;
    return c ? *c : fallback;
}

float Control::theme_constant(std::string_view name, float fallback) const {
    const ThemeValue* v = theme_item(ThemeKind::Constant, name);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

Font Control::theme_font(std::string_view name) const {
    const ThemeValue* v = theme_item(ThemeKind::Font, name);
    if (const Font* f = v ? std::get_if<Font>(v) : nullptr) return *f;
    // With no matching item, the nearest theme that has a default font decides, then the Ui's
    // default theme; the result may be an empty Font.
    for (const Control* c = this; c; c = c->parent_control())
        if (c->theme_ && c->theme_->default_font()) return c->theme_->default_font();
    if (Ui* u = ui(); u && u->default_theme()) return u->default_theme()->default_font();
    return {};
}

float Control::theme_font_size(std::string_view name) const {
    const ThemeValue* v = theme_item(ThemeKind::FontSize, name);
    if (const float* f = v ? std::get_if<float>(v) : nullptr) return *f;
    // Default sizes of 0 or less count as unset and the search goes on. An item found by name
    // above is returned as it is.
    for (const Control* c = this; c; c = c->parent_control())
        if (c->theme_ && c->theme_->default_font_size() > 0) return c->theme_->default_font_size();
    if (Ui* u = ui(); u && u->default_theme() && u->default_theme()->default_font_size() > 0)
        return u->default_theme()->default_font_size();
    return 16;
}

StyleRef Control::theme_style(std::string_view name) const {
    const ThemeValue* v = theme_item(ThemeKind::Style, name);
    const StyleRef* s = v ? std::get_if<StyleRef>(v) : nullptr;
    // An item that exists but holds a null box is treated as missing, so callers can use the
    // result without a null check. The empty box is one object shared by all of them.
    if (s && *s) return *s;
    static const StyleRef none = std::make_shared<StyleBox>();
    return none;
}

Texture Control::theme_icon(std::string_view name) const {
    const ThemeValue* v = theme_item(ThemeKind::Icon, name);
    const Texture* t = v ? std::get_if<Texture>(v) : nullptr;
    return t ? *t : Texture{};
}

void Control::ensure_theme() const {
    if (checked_round_ == theme_round() && theme_epoch_ == Theme::epoch()) return;
    const Control* p = parent_control();
    // The parent must be current first, because its stamp shows whether it re-read its theme. If
    // the parent moves from stamp 5 to 7, a child that remembers 5 re-reads too and takes a new
    // stamp, which carries the change on to its own children.
    if (p) p->ensure_theme();
    const uint64_t ps = p ? p->theme_stamp_ : 0;
    checked_round_ = theme_round();
    if (!theme_dirty_ && theme_epoch_ == Theme::epoch() && cached_parent_ == p && parent_stamp_ == ps) return;
    // The bookkeeping is finished before the hooks run, so a hook that calls minimum_size() or
    // ensure_theme() returns at once and does not recurse.
    theme_dirty_ = false;
    theme_epoch_ = Theme::epoch();
    cached_parent_ = p;
    parent_stamp_ = ps;
    theme_stamp_ = next_stamp();
    min_dirty_ = true;
    // Refreshing happens on demand from const calls such as minimum_size(), while the hooks write
    // the cached members.
    auto* self = const_cast<Control*>(this);
    self->update_theme_cache();
    self->on_theme_changed();
}

void Control::set_auto_translate(bool on) {
    if (on == translate_) return;
    translate_ = on;
    // Uses the language hook, since switching translation changes the shown texts just as a new
    // language would.
    on_language_changed();
}

std::string Control::translate(std::string_view text) const {
    // The text comes back unchanged when translation is off, the text is empty or there is no Ui.
    if (!translate_ || text.empty()) return std::string(text);
    Ui* u = ui();
    return u ? u->translate(text) : std::string(text);
}

void Control::set_shader(CanvasShader shader, std::vector<ShaderUniform> uniforms) {
    shader_ = shader;
    // Replaces the whole list, so uniforms set earlier are dropped unless passed again.
    uniforms_ = std::move(uniforms);
}

void Control::set_shader_uniform(std::string_view name, std::array<float, 4> value, int count) {
    for (auto& u : uniforms_) {
        if (u.name == name) {
            u.value = value;
            u.count = count;
            return;
        }
    }
    uniforms_.push_back({std::string(name), value, count});
}

// Notes a change of size for the Ui and leaves the resized signal alone, so no listener runs in
// the middle of a layout. The pending flag keeps a control from being listed twice, and a move
// without a change of size is not noted.
void Control::set_layout_rect(const Rect& r) {
    const bool changed = r.w != rect_.w || r.h != rect_.h;
    rect_ = r;
    if (changed && !resized_pending_) {
        if (Ui* u = ui()) {
            resized_pending_ = true;
            u->resized_.emplace_back(*this);
        }
    }
}

void Control::place_child(Control& child, const Rect& r) {
    // The rectangle has to be stored before the subtree is arranged, as the children are placed
    // against it.
    child.set_layout_rect(r);
    child.arrange_tree();
}

void Control::fit_child(Control& child, const Rect& slot) {
    const Vec2 m = child.minimum_size();
    auto axis = [](uint8_t flags, float pos, float len, float min, float& out_pos, float& out_len) {
        // Fill wins over the shrink flags, and centre wins over end. In a slot at 10 with length
        // 100, a minimum of 31 goes to 10 + 34 = 44 when centred and to 79 at the end. A minimum
        // longer than a filled slot runs past its end.
        if (flags & Fill) {
            out_pos = pos;
            out_len = std::max(len, min);
            return;
        }
        out_len = min;
        if (flags & ShrinkCenter)
            out_pos = pos + std::floor((len - min) * 0.5f);
        else if (flags & ShrinkEnd)
            out_pos = pos + len - min;
        else
            out_pos = pos;
    };
    Rect r;
    axis(child.h_flags_, slot.x, slot.w, m.x, r.x, r.w);
    axis(child.v_flags_, slot.y, slot.h, m.y, r.y, r.h);
    place_child(child, r);
}

void Control::place_by_anchors(Control& c) {
    const Vec2 m = c.minimum_size();
    // Rounding edges instead of widths makes neighbours meet: in a parent 101 wide, halves split
    // at 0.5 both round 50.5 to 51 and become 51 and 50 wide.
    const float l = std::round(c.anchors_[0] * rect_.w + c.offsets_[0]);
    const float t = std::round(c.anchors_[1] * rect_.h + c.offsets_[1]);
    const float r = std::round(c.anchors_[2] * rect_.w + c.offsets_[2]);
    const float b = std::round(c.anchors_[3] * rect_.h + c.offsets_[3]);
    // When the minimum is larger than the anchored span, the left and top edges stay and the
    // control grows right and down.
    place_child(c, {l, t, std::max(r - l, m.x), std::max(b - t, m.y)});
}

// Unlike containers, a plain control treats internal and ordinary children alike here.
void Control::arrange() {
    for (size_t i = 0; i < child_count(); ++i)
        if (auto* c = dynamic_cast<Control*>(child(i)); c && c->visible_) place_by_anchors(*c);
}

void Control::arrange_tree() {
    // Needed before arrange(), which may read values cached by update_theme_cache().
    ensure_theme();
    arrange();
}

}  // namespace eng
