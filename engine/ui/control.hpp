#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/theme.hpp"

namespace eng {

class Ui;

// Who takes a pointer event that lands on a control: Stop takes it (nothing
// under it sees it), Pass offers it to the control and then to its parents,
// Ignore lets it fall through to whatever lies below.
enum class MouseFilter : uint8_t { Stop, Pass, Ignore };

// How a container sizes a child on one axis. Fill takes the whole slot;
// without it the child keeps its minimum size at the slot's begin, centre or
// end. Expand asks for a share of the free room, by the stretch ratio.
enum SizeFlags : uint8_t { ShrinkBegin = 0, Fill = 1, Expand = 2, ShrinkCenter = 4, ShrinkEnd = 8 };

enum class Preset : uint8_t {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterTop,
    CenterRight,
    CenterBottom,
    Center,
    LeftWide,
    TopWide,
    RightWide,
    BottomWide,
    VCenterWide,
    HCenterWide,
    FullRect
};

// Where internal children are drawn: behind the others or in front of them.
// Containers never lay them out; they follow their anchors.
enum class Internal : uint8_t { No, Back, Front };

// A rectangle of the interface. Its place comes from anchors (fractions of
// the parent's size) plus offsets in units, or from the container it sits in;
// its size is never below its minimum size (the larger of the custom minimum
// and what its content needs). Layout is resolved once per frame by the
// interface (Ui), measuring bottom-up and arranging top-down, so setting many
// properties costs nothing until then.
//
// Drawing follows tree order: a control, then its children, on its draw
// layer (set on a control, it holds for its subtree). Pointer input goes to
// the topmost control under the point: the highest layer, then the last drawn.
class Control : public Node {
public:
    explicit Control(std::string name = "Control");
    ~Control() override;

    // Tree.
    Control* parent_control() const;
    Node* insert_child(size_t index, std::unique_ptr<Node> child);  // nullptr when refused
    template <class T, class... A>
    T* insert(size_t index, A&&... args) {
        return static_cast<T*>(insert_child(index, std::make_unique<T>(std::forward<A>(args)...)));
    }
    template <class T, class... A>
    T* add_internal(Internal where, A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        c->internal_ = where;
        has_internal_ = has_internal_ || where != Internal::No;
        return static_cast<T*>(add_child(std::move(c)));
    }
    Internal internal() const { return internal_; }
    bool has_internal_children() const { return has_internal_; }
    void move_to(size_t index);            // among its siblings
    void raise() { move_to(~size_t(0)); }  // drawn last of its siblings

    // Anchors and offsets: left, top, right, bottom.
    void set_anchors(float left, float top, float right, float bottom);
    void set_offsets(float left, float top, float right, float bottom);
    void set_preset(Preset preset, Vec2 size = {});  // anchors, and offsets for `size` (0: the minimum)
    void fill_parent(Sides inset = {});
    std::array<float, 4> anchors() const { return anchors_; }
    std::array<float, 4> offsets() const { return offsets_; }
    // The offsets that put it there, keeping its size and anchors, against
    // the parent's size from the last layout.
    void set_position(Vec2 p);
    void set_size(Vec2 s);
    Vec2 parent_size() const;                             // the parent control's, or the viewport's at the top
    Vec2 position() const { return {rect_.x, rect_.y}; }  // in the parent, from the last layout
    Vec2 size() const { return rect_.size(); }
    Rect rect() const { return rect_; }

    void set_custom_minimum_size(Vec2 s);
    Vec2 custom_minimum_size() const { return custom_min_; }
    Vec2 minimum_size() const;   // combined, in whole units
    void update_minimum_size();  // the content's needs changed
    void set_h_size_flags(uint8_t f);
    void set_v_size_flags(uint8_t f);
    uint8_t h_size_flags() const { return h_flags_; }
    uint8_t v_size_flags() const { return v_flags_; }
    void set_stretch_ratio(float r);
    float stretch_ratio() const { return stretch_; }

    // Transform about the pivot (local units), after the layout.
    void set_pivot(Vec2 p) { pivot_ = p; }
    void set_scale(Vec2 s) { scale_ = s; }
    void set_rotation(float radians) { rotation_ = radians; }
    Vec2 pivot() const { return pivot_; }
    Vec2 scale() const { return scale_; }
    float rotation() const { return rotation_; }
    Transform2D local_transform() const;
    Transform2D global_transform() const;
    Vec2 to_local(Vec2 global) const;
    Vec2 to_global(Vec2 local) const { return global_transform().apply(local); }
    Rect global_rect() const;  // the bounding box of the drawn rectangle
    // Where the control can be seen: the viewport cut by every ancestor that
    // clips its children (global units).
    Rect visible_area() const;

    // Looks. Modulate tints the control and its children, self-modulate the
    // control alone; channels may go above 1.
    void set_modulate(Color c) { modulate_ = c; }
    void set_self_modulate(Color c) { self_modulate_ = c; }
    Color modulate() const { return modulate_; }
    Color self_modulate() const { return self_modulate_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool is_visible() const { return visible_; }
    bool is_visible_in_tree() const;
    void set_clip_children(bool on) { clip_ = on; }
    bool clips_children() const { return clip_; }
    void set_layer(int layer);
    void clear_layer();
    int layer() const;  // in force: its own or the nearest ancestor's, else 0

    // Input.
    void set_mouse_filter(MouseFilter f) { filter_ = f; }
    MouseFilter mouse_filter() const { return filter_; }
    // Whether a point in local units is on the control; override to grow a
    // touch area beyond the rectangle.
    virtual bool has_point(Vec2 local) const;
    // Sees the control's input (local units) before the control does; true
    // consumes it. For screens that react to presses on any control (a veil
    // that closes its sheet, a row that toggles its switch).
    void set_input_hook(std::function<bool(Control&, const InputEvent&)> hook) { input_hook_ = std::move(hook); }

    // Theme: the nearest theme up the tree, a type variation, and overrides
    // that win over both.
    void set_theme(std::shared_ptr<const Theme> theme);
    const std::shared_ptr<const Theme>& theme() const { return theme_; }
    void set_theme_type_variation(std::string_view variation);
    const std::string& theme_type_variation() const { return variation_; }
    void add_color_override(std::string_view name, Color c) { add_override(ThemeKind::Color, name, c); }
    void add_constant_override(std::string_view name, float v) { add_override(ThemeKind::Constant, name, v); }
    void add_font_override(std::string_view name, Font f) { add_override(ThemeKind::Font, name, f); }
    void add_font_size_override(std::string_view name, float v) { add_override(ThemeKind::FontSize, name, v); }
    void add_style_override(std::string_view name, StyleRef s) { add_override(ThemeKind::Style, name, std::move(s)); }
    void add_icon_override(std::string_view name, Texture t) { add_override(ThemeKind::Icon, name, t); }
    void remove_override(ThemeKind kind, std::string_view name);
    Color theme_color(std::string_view name, Color fallback = colors::white) const;
    float theme_constant(std::string_view name, float fallback = 0) const;
    Font theme_font(std::string_view name = "font") const;
    float theme_font_size(std::string_view name = "font_size") const;
    StyleRef theme_style(std::string_view name) const;  // never null: an empty box when missing
    Texture theme_icon(std::string_view name) const;
    const ThemeValue* theme_item(ThemeKind kind, std::string_view name) const;

    // Automatic translation of the texts this control shows (on by default).
    void set_auto_translate(bool on);
    bool auto_translate() const { return translate_; }
    std::string translate(std::string_view text) const;

    // A shader over the control's own drawing (its box or picture, not its children).
    void set_shader(CanvasShader shader, std::vector<ShaderUniform> uniforms = {});
    void set_shader_uniform(std::string_view name, std::array<float, 4> value, int count = 4);
    // Custom drawing after the control's own, in local units; colours should
    // be tinted with draw_modulate().
    void set_draw_hook(std::function<void(Canvas&, const Control&)> hook) { draw_hook_ = std::move(hook); }
    Color draw_modulate() const { return draw_tint_; }

    Ui* ui() const;

    base::Signal<> resized;
    base::Signal<> visibility_changed;
    base::Signal<> tree_entered;
    base::Signal<> tree_exiting;

protected:
    // Type names for the theme, most specific first ("VBox", "Box").
    virtual std::span<const std::string_view> theme_types() const;
    virtual Vec2 compute_minimum_size() const { return {}; }
    // Places the children; the default follows their anchors.
    virtual void arrange();
    virtual void draw(Canvas& /*canvas*/) {}
    virtual void draw_front(Canvas& /*canvas*/) {}  // after the children
    // Reads the theme items the control caches; called before layout and
    // drawing whenever a theme, a variation or an override changed.
    virtual void update_theme_cache() {}
    virtual bool on_input(const InputEvent& /*local*/) { return false; }
    // Events of a pointer pressed inside a descendant, before the descendant
    // sees them; true takes the pointer (the descendant gets Cancel).
    virtual bool intercepts_pointer() const { return false; }
    virtual bool on_intercept(const InputEvent& /*local*/) { return false; }
    virtual bool focusable() const { return false; }
    virtual void on_focus_changed(bool /*focused*/) {}
    virtual void on_hover_changed(bool /*hovered*/) {}
    virtual void on_resized() {}
    virtual void on_theme_changed() {}
    virtual void on_language_changed() {}
    virtual void on_entered_tree() {}
    virtual void on_exiting_tree() {}

    void on_enter_tree() final;
    void on_exit_tree() final;

    // For containers: a child in a slot, by its size flags; or exactly.
    void fit_child(Control& child, const Rect& slot);
    void place_child(Control& child, const Rect& r);
    void place_by_anchors(Control& child);
    void queue_layout() const;
    void ensure_theme() const;
    // Visible children that take part in layout, in order.
    template <class F>
    void for_each_laid_out(F&& f) const {
        for (size_t i = 0; i < child_count(); ++i)
            if (auto* c = dynamic_cast<Control*>(child(i)); c && c->visible_ && c->internal_ == Internal::No) f(*c);
    }
    bool hovered() const { return hovered_; }

private:
    friend class Ui;
    struct Override {
        ThemeKind kind;
        std::string name;
        ThemeValue value;
    };
    void add_override(ThemeKind kind, std::string_view name, ThemeValue v);
    void set_layout_rect(const Rect& r);
    void arrange_tree();
    void mark_theme_dirty();
    void collect_types(std::vector<std::string_view>& out) const;

    Rect rect_{};
    std::array<float, 4> anchors_{0, 0, 0, 0};
    std::array<float, 4> offsets_{0, 0, 0, 0};
    Vec2 custom_min_{};
    mutable Vec2 min_cache_{};
    mutable bool min_dirty_ = true;
    Vec2 pivot_{};
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    float stretch_ = 1;
    Color modulate_ = colors::white;
    Color self_modulate_ = colors::white;
    Color draw_tint_ = colors::white;
    std::optional<int> layer_;
    std::shared_ptr<const Theme> theme_;
    std::string variation_;
    std::vector<Override> overrides_;
    mutable uint64_t theme_epoch_ = 0;   // Theme::epoch() when the cache was read
    mutable uint64_t theme_stamp_ = 0;   // changes each time the cache is read
    mutable uint64_t parent_stamp_ = 0;  // the parent's stamp then
    mutable const Control* cached_parent_ = nullptr;
    mutable uint64_t checked_round_ = 0;
    mutable bool theme_dirty_ = true;
    CanvasShader shader_{};
    std::vector<ShaderUniform> uniforms_;
    std::function<void(Canvas&, const Control&)> draw_hook_;
    std::function<bool(Control&, const InputEvent&)> input_hook_;
    uint8_t h_flags_ = Fill;
    uint8_t v_flags_ = Fill;
    MouseFilter filter_ = MouseFilter::Stop;
    Internal internal_ = Internal::No;
    bool visible_ = true;
    bool has_internal_ = false;  // set once one was added; only a faster walk when unset
    bool clip_ = false;
    bool translate_ = true;
    bool hovered_ = false;
    bool resized_pending_ = false;
};

}  // namespace eng
