/*
 * Places the controls of a scene tree, draws them and routes input to them. draw, hit_test and
 * feed call layout first, which repeats its passes while something is dirty. A press picks an
 * owner by hit test, and a Pointer record then sends that pointer's moves and release to the
 * owner, unless an ancestor intercepts them or take_pointer hands them over. Handlers can free
 * controls, so focus, hover and the pointer records hold a NodeRef and check it before use.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/ui/control.hpp"

namespace eng {

namespace {
std::vector<Ui*>& live() {
    static std::vector<Ui*> v;
    return v;
}

void walk_nodes(Node& n, const std::function<void(Node&)>& f) {
    f(n);
    for (size_t i = 0; i < n.child_count(); ++i) walk_nodes(*n.child(i), f);
}

// Children of a control in drawing order: internal back, the others, internal front.
template <class F>
void in_draw_order(const Control& c, F&& f) {
    if (!c.has_internal_children()) {
        for (size_t i = 0; i < c.child_count(); ++i)
            if (auto* k = dynamic_cast<Control*>(c.child(i))) f(*k);
        return;
    }
    // Each pass takes one kind of child, so the order within a kind stays that of the tree.
    // draw_control and hit share this walk, which keeps what is painted last and what is found
    // last the same.
    for (Internal pass : {Internal::Back, Internal::No, Internal::Front})
        for (size_t i = 0; i < c.child_count(); ++i)
            if (auto* k = dynamic_cast<Control*>(c.child(i)); k && k->internal() == pass) f(*k);
}

Vec2 inverse_apply(const Transform2D& t, Vec2 g) {
    const float det = t.a * t.d - t.b * t.c;
    // A transform squashed to nothing cannot be inverted, so the point is sent far away. Otherwise
    // a scale of 2 with an offset of 10 turns 30 into (30 - 10) / 2 = 10.
    if (std::fabs(det) < 1e-12f) return {-1e30f, -1e30f};
    const float x = g.x - t.tx, y = g.y - t.ty;
    return {(t.d * x - t.c * y) / det, (-t.b * x + t.a * y) / det};
}
}  // namespace

Ui::Ui(SceneTree& tree, Fonts& fonts, Images* images) : tree_(tree), fonts_(fonts), images_(images) {
    live().push_back(this);
}

Ui::~Ui() {
    std::erase(live(), this);
}

Ui* Ui::of(const SceneTree* tree) {
    if (!tree) return nullptr;
    for (Ui* u : live())
        if (&u->tree_ == tree) return u;
    return nullptr;
}

void Ui::set_viewport(Vec2 size, float pixel_ratio) {
    if (size == viewport_ && pixel_ratio == pixel_ratio_) return;
    viewport_ = size;
    pixel_ratio_ = pixel_ratio > 0 ? pixel_ratio : 1;
    // Marked before the signal, so a handler that asks for a layout gets one for the new size.
    dirty_ = true;
    viewport_resized.emit();
}

void Ui::set_default_theme(std::shared_ptr<const Theme> theme) {
    default_theme_ = std::move(theme);
    walk_nodes(tree_.root(), [](Node& n) {
        if (auto* c = dynamic_cast<Control*>(&n)) c->mark_theme_dirty();
    });
    dirty_ = true;
}

void Ui::set_translator(Translator hook) {
    translator_ = std::move(hook);
    notify_language_changed();
}

std::string Ui::translate(std::string_view text) const {
    return translator_ ? translator_(text) : std::string(text);
}

void Ui::notify_language_changed() {
    // Collected first, because a handler may add or free nodes, which would upset a walk in
    // progress. A control freed by an earlier handler comes back null and is skipped.
    std::vector<NodeRef<Control>> all;
    walk_nodes(tree_.root(), [&](Node& n) {
        if (auto* c = dynamic_cast<Control*>(&n)) all.emplace_back(*c);
    });
    for (auto& r : all)
        if (Control* c = r.get()) c->on_language_changed();
    dirty_ = true;
}

const std::vector<Control*>& Ui::tops() {
    if (!tops_dirty_) return tops_;
    tops_.clear();
    std::function<void(Node&)> find = [&](Node& n) {
        if (auto* c = dynamic_cast<Control*>(&n)) {
            // The search stops at the first control on each branch; controls below it are drawn
            // and hit through their parent.
            tops_.push_back(c);
            return;
        }
        for (size_t i = 0; i < n.child_count(); ++i) find(*n.child(i));
    };
    find(tree_.root());
    tops_dirty_ = false;
    return tops_;
}

void Ui::layout() {
    if (in_layout_) return;  // asked again from a resize handler: the running pass goes on
    in_layout_ = true;
    stats_.layout_passes = 0;
    // A change to any theme moves the shared epoch, so one comparison covers them all.
    if (theme_epoch_ != Theme::epoch()) {
        theme_epoch_ = Theme::epoch();
        dirty_ = true;
    }
    for (int pass = 0; dirty_ && pass < 8; ++pass) {
        // Cleared before the work, so whatever is marked dirty during the pass asks for another
        // one. The limit of eight ends the loop when handlers keep undoing each other.
        dirty_ = false;
        ++stats_.layout_passes;
        for (Control* c : tops()) {
            if (!c->visible_) continue;
            const Vec2 m = c->minimum_size();
            const auto& a = c->anchors_;
            const auto& o = c->offsets_;
            // Anchors are fractions of the viewport, to which the offsets are added: at a width of
            // 800, anchors of 0.5 with offsets -50 and 50 give 350 to 450. A minimum width of 120
            // then grows the control to the right, up to 470.
            const float l = std::round(a[0] * viewport_.x + o[0]), t = std::round(a[1] * viewport_.y + o[1]);
            const float r = std::round(a[2] * viewport_.x + o[2]), b = std::round(a[3] * viewport_.y + o[3]);
            c->set_layout_rect({l, t, std::max(r - l, m.x), std::max(b - t, m.y)});
            c->arrange_tree();
        }
        // Handlers see the whole layout; what they change is resolved by the next pass.
        std::vector<NodeRef<Control>> done;
        // Swapped out so that resized_ can take new entries while the handlers run over this list.
        done.swap(resized_);
        for (auto& ref : done) {
            Control* c = ref.get();
            if (!c) continue;
            c->resized_pending_ = false;
            c->on_resized();
            c->resized.emit();
        }
    }
    if (dirty_) base::aviso("ui", "layout did not settle in 8 passes");
    in_layout_ = false;
}

void Ui::draw(Canvas& canvas) {
    layout();
    stats_.drawn = 0;
    for (Control* c : tops()) draw_control(canvas, *c, colors::white, 0);
    canvas.set_layer(0);
}

void Ui::draw_control(Canvas& canvas, Control& c, Color parent_tint, int parent_layer) {
    if (!c.visible_) return;
    // modulate_ carries on to the children, self_modulate_ touches only the control's own drawing:
    // with both at alpha 0.5 and an opaque parent, it draws at 0.25 and its children start from
    // 0.5. At zero alpha the whole subtree is skipped.
    const Color tint = parent_tint * c.modulate_;
    if (tint.a <= 0) return;
    ++stats_.drawn;
    c.ensure_theme();
    const int layer = c.layer_ ? *c.layer_ : parent_layer;
    if (layer != canvas.layer()) canvas.set_layer(layer);
    canvas.push_transform(c.local_transform());
    c.draw_tint_ = tint * c.self_modulate_;
    const bool shaded = bool(c.shader_);
    if (shaded) canvas.push_shader(c.shader_, c.uniforms_);
    c.draw(canvas);
    if (shaded) canvas.pop_shader();
    if (c.draw_hook_) c.draw_hook_(canvas, c);
    // Pushed after the control's own drawing and its hook, so the clip holds only the children and
    // draw_front.
    if (c.clip_) canvas.push_clip({0, 0, c.rect_.w, c.rect_.h});
    in_draw_order(c, [&](Control& k) { draw_control(canvas, k, tint, layer); });
    // A child on another layer leaves the canvas there, so the layer is set back before the front
    // is drawn.
    if (layer != canvas.layer()) canvas.set_layer(layer);
    c.draw_front(canvas);
    if (c.clip_) canvas.pop_clip();
    canvas.pop_transform();
}

void Ui::hit(Control& c, const Transform2D& parent, Vec2 p, int layer, Control*& best, int& best_layer) const {
    if (!c.visible_) return;
    const int l = c.layer_ ? *c.layer_ : layer;
    const Transform2D t = parent * c.local_transform();
    const Vec2 local = inverse_apply(t, p);
    // The >= lets a later control on the same layer win, as it is painted on top. Ignore leaves
    // out the control itself, but its children are still tried.
    if (c.filter_ != MouseFilter::Ignore && l >= best_layer && c.has_point(local)) {
        best = &c;
        best_layer = l;
    }
    // Only a clipping control cuts its children off here; otherwise those that reach outside it
    // can still be hit.
    if (c.clip_ && !Rect{0, 0, c.rect_.w, c.rect_.h}.contains(local)) return;
    in_draw_order(c, [&](Control& k) { hit(k, t, p, l, best, best_layer); });
}

Control* Ui::hit_test(Vec2 point) {
    layout();
    Control* best = nullptr;
    // The lowest value there is, so controls on negative layers can be found too.
    int best_layer = std::numeric_limits<int>::min();
    for (Control* c : tops()) hit(*c, Transform2D{}, point, 0, best, best_layer);
    return best;
}

bool Ui::deliver(Control& c, const InputEvent& e) {
    if (!c.is_inside_tree()) return false;
    InputEvent local = e;
    if (e.is_pointer()) local.position = c.to_local(e.position);
    // The hook comes before on_input and, by returning true, keeps the event from it.
    if (c.input_hook_) {
        NodeRef<Control> alive(c);
        if (c.input_hook_(c, local)) return true;
        if (!alive) return true;  // the hook freed it: nothing left to take the event
    }
    return c.on_input(local);
}

Ui::Pointer* Ui::pointer(int id, bool make) {
    // The result points into pointers_ and may dangle once an entry is added or dropped, so look
    // it up again after calling a handler, as release_from does.
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    if (!make) return nullptr;
    pointers_.push_back({});
    pointers_.back().id = id;
    return &pointers_.back();
}

void Ui::drop_pointer(int id) {
    std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
}

Control* Ui::pointer_owner(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return p.owner.get();
    return nullptr;
}

Control* Ui::focused() const {
    return focused_.get();
}
Control* Ui::hovered() const {
    return hovered_.get();
}

void Ui::focus(Control* c) {
    Control* old = focused_.get();
    if (old == c) return;
    // Set before the callbacks, so has_focus() already gives the new answer inside them. The old
    // control hears first: moving between two text fields requests the keyboard off and then on.
    focused_ = c ? NodeRef<Control>(*c) : NodeRef<Control>();
    if (old) old->on_focus_changed(false);
    if (c) c->on_focus_changed(true);
}

void Ui::set_hovered(Control* c) {
    Control* old = hovered_.get();
    if (old == c) return;
    hovered_ = c ? NodeRef<Control>(*c) : NodeRef<Control>();
    if (old) {
        old->hovered_ = false;
        old->on_hover_changed(false);
    }
    if (c) {
        c->hovered_ = true;
        c->on_hover_changed(true);
    }
}

void Ui::release_from(Control& gone, bool cancel) {
    auto inside = [&](Control* c) { return c && (c == &gone || gone.is_ancestor_of(*c)); };
    if (inside(hovered_.get())) set_hovered(nullptr);
    if (inside(focused_.get())) focus(nullptr);
    for (size_t i = pointers_.size(); i-- > 0;) {
        Control* owner = pointers_[i].owner.get();
        if (!inside(owner)) continue;
        const int id = pointers_[i].id;
        // The record outlives its owner: with no owner and to_unhandled false, feed swallows the
        // pointer's later moves until the release drops it.
        if (cancel) {
            InputEvent e{.type = InputType::Cancel, .pointer = id, .position = pointers_[i].last};
            deliver(*owner, e);
        }
        // The rest of the gesture goes nowhere.
        if (Pointer* p = pointer(id, false)) p->owner = {};
    }
}

void Ui::take_pointer(int id, Control& c) {
    Pointer* p = pointer(id, true);
    InputEvent cancel{.type = InputType::Cancel, .pointer = id, .position = p->last};
    Control* old = p->owner.get();
    if (p->to_unhandled && unhandled_) unhandled_(cancel);
    // The new owner is in place before the old one gets its Cancel, so pointer_owner already
    // returns it there.
    p->owner = NodeRef<Control>(c);
    p->to_unhandled = false;
    if (old && old != &c) deliver(*old, cancel);
}

void Ui::cancel_pointers() {
    while (!pointers_.empty()) cancel_pointer(pointers_.back().id);
}

void Ui::cancel_pointer(int id) {
    Pointer* found = pointer(id, false);
    if (!found) return;
    // The record leaves the list before a handler runs, so a nested cancel for the same id finds
    // nothing. It also lets the loop in cancel_pointers make progress.
    Pointer p = std::move(*found);
    drop_pointer(id);
    InputEvent e{.type = InputType::Cancel, .pointer = p.id, .position = p.last};
    for (auto& i : p.interceptors)
        if (Control* c = i.get(); c && c != p.owner.get()) {
            InputEvent local = e;
            local.position = c->to_local(e.position);
            c->on_intercept(local);
        }
    if (p.to_unhandled) {
        if (unhandled_) unhandled_(e);
    } else if (Control* c = p.owner.get()) {
        deliver(*c, e);
    }
}

bool Ui::route_press(const InputEvent& e) {
    Control* target = hit_test(e.position);
    Control* owner = nullptr;
    for (Control* c = target; c; c = c->parent_control()) {
        if (c->filter_ == MouseFilter::Ignore) continue;
        if (deliver(*c, e)) {
            owner = c;
            break;
        }
        // Stop ends the climb and makes the control the owner even though it refused the event;
        // otherwise the parent is asked.
        if (c->filter_ == MouseFilter::Stop) {
            owner = c;
            break;
        }
    }
    // The wheel, and moves or releases without a record, end here: they climb the same way but
    // claim no pointer and leave the focus alone.
    if (e.type != InputType::Press) {
        if (owner) return true;
        return unhandled_ ? unhandled_(e) : false;
    }
    Pointer* p = pointer(e.pointer, true);
    p->last = e.position;
    p->interceptors.clear();
    if (!owner) {
        // Nobody took the press, so the moves and the release that follow go to the unhandled hook
        // as well.
        p->to_unhandled = true;
        if (focused_) focus(nullptr);
        return unhandled_ ? unhandled_(e) : false;
    }
    p->owner = NodeRef<Control>(*owner);
    p->to_unhandled = false;
    std::vector<Control*> chain;
    for (Control* c = owner->parent_control(); c; c = c->parent_control())
        if (c->intercepts_pointer()) chain.push_back(c);
    // chain runs from the owner outwards and is read backwards, so the outermost ancestor is asked
    // first. The answer to a press is ignored; only a move can take the pointer over.
    for (size_t i = chain.size(); i-- > 0;) {
        p->interceptors.emplace_back(*chain[i]);
        InputEvent local = e;
        local.position = chain[i]->to_local(e.position);
        chain[i]->on_intercept(local);
    }
    // Comes after the delivery, which lets TextField tell a first press from one on a field
    // already focused. An owner that cannot take focus still clears it.
    focus(owner->focusable() ? owner : nullptr);
    return true;
}

bool Ui::feed(const InputEvent& e) {
    layout();
    switch (e.type) {
        case InputType::Key: {
            // Back goes to its own hook and skips the focused control.
            if (e.key == Key::Back) return back_ ? back_() : false;
            if (Control* f = focused_.get(); f && deliver(*f, e)) return true;
            return unhandled_ ? unhandled_(e) : false;
        }
        case InputType::Text: {
            if (Control* f = focused_.get()) return deliver(*f, e);
            return false;
        }
        case InputType::Press: {
            cancel_pointer(e.pointer);  // a press without the release of the last one: start clean
            return route_press(e);
        }
        case InputType::Wheel:
            return route_press(e);
        case InputType::Move: {
            Pointer* p = pointer(e.pointer, false);
            // With no press held, the move updates the hover, except for touch, and is then
            // offered up the tree like a wheel event.
            if (!p) {
                if (!e.touch) set_hovered(hit_test(e.position));
                return route_press(e);
            }
            InputEvent m = e;
            m.pressed = true;
            p->last = e.position;
            if (p->to_unhandled) return unhandled_ ? unhandled_(m) : false;
            for (size_t i = 0; i < p->interceptors.size(); ++i) {
                Control* c = p->interceptors[i].get();
                if (!c || !c->is_visible_in_tree() || c == p->owner.get()) continue;
                InputEvent local = m;
                local.position = c->to_local(m.position);
                // The first to accept becomes the owner. The old one gets a Cancel in place of
                // this move, which goes to the new owner below.
                if (c->on_intercept(local)) {
                    Control* old = p->owner.get();
                    p->owner = NodeRef<Control>(*c);
                    p->interceptors.clear();
                    if (old && old != c) {
                        InputEvent cancel = m;
                        cancel.type = InputType::Cancel;
                        deliver(*old, cancel);
                    }
                    break;
                }
            }
            if (Control* o = p->owner.get()) deliver(*o, m);
            if (!e.touch) set_hovered(hit_test(e.position));
            return true;
        }
        case InputType::Release:
        case InputType::Cancel: {
            Pointer* p = pointer(e.pointer, false);
            if (!p) return e.type == InputType::Release && !e.touch ? route_press(e) : false;
            // Taken out and dropped first, so handlers that ask about this pointer no longer find
            // it.
            Pointer held = std::move(*p);
            drop_pointer(e.pointer);
            if (held.to_unhandled) return unhandled_ ? unhandled_(e) : false;
            // Interceptors that did not take over hear the end too, so they can drop what they
            // noted at the press.
            for (auto& i : held.interceptors)
                if (Control* c = i.get(); c && c != held.owner.get()) {
                    InputEvent local = e;
                    local.position = c->to_local(e.position);
                    c->on_intercept(local);
                }
            if (Control* o = held.owner.get()) deliver(*o, e);
            return true;
        }
    }
    return false;
}

}  // namespace eng
