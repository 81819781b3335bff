#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/theme.hpp"

namespace eng {

class Control;
class Fonts;
class Images;
class SceneTree;

// The interface of one scene tree: the viewport in interface units, the
// fonts and pictures the controls use, the default theme, the translation
// hook, layout, drawing and input routing. Controls find it through their
// tree (Ui::of). Works the same on the null device, so every screen can be
// laid out and driven in tests.
//
// A frame: the program feeds input (feed), steps the tree, then draws
// (draw lays out first). Input goes to the interface first, from the top
// layer down; what no control takes goes to the unhandled handler (the
// board), and the back key to the back handler.
class Ui {
public:
    Ui(SceneTree& tree, Fonts& fonts, Images* images = nullptr);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    static Ui* of(const SceneTree* tree);  // nullptr when the tree has none

    SceneTree& tree() const { return tree_; }
    Fonts& fonts() const { return fonts_; }
    Images* images() const { return images_; }

    // The visible area in interface units and its density.
    void set_viewport(Vec2 size, float pixel_ratio = 1);
    Vec2 viewport_size() const { return viewport_; }
    Rect viewport_rect() const { return {0, 0, viewport_.x, viewport_.y}; }
    float pixel_ratio() const { return pixel_ratio_; }
    base::Signal<> viewport_resized;

    void set_default_theme(std::shared_ptr<const Theme> theme);
    const std::shared_ptr<const Theme>& default_theme() const { return default_theme_; }

    // Texts that are keys go through this hook (the game's catalogue).
    using Translator = std::function<std::string(std::string_view key)>;
    void set_translator(Translator hook);
    std::string translate(std::string_view text) const;
    // The language changed: every control shows its texts again.
    void notify_language_changed();

    // Resolves the layout if anything changed; runs again (a few times at
    // most) when resize handlers change it.
    void layout();
    bool layout_pending() const { return dirty_; }
    void draw(Canvas& canvas);
    struct Stats {
        int layout_passes = 0;  // arrangements in the last layout()
        int drawn = 0;          // controls drawn in the last draw()
    };
    const Stats& stats() const { return stats_; }

    // Input. Answers whether the interface (or the back handler) took it.
    bool feed(const InputEvent& event);
    void set_unhandled_handler(std::function<bool(const InputEvent&)> handler) { unhandled_ = std::move(handler); }
    void set_back_handler(std::function<bool()> handler) { back_ = std::move(handler); }
    Control* hit_test(Vec2 point);  // the topmost control that does not ignore the point (lays out first)
    Control* pointer_owner(int pointer) const;
    void take_pointer(int pointer, Control& control);  // the owner before gets Cancel
    void cancel_pointers();
    Control* focused() const;
    void focus(Control* control);  // nullptr releases
    Control* hovered() const;
    // A text field wants the on-screen keyboard (true, with its rectangle) or is done with it.
    base::Signal<bool, Rect> keyboard_requested;

private:
    friend class Control;
    struct Pointer {
        int id = 0;
        NodeRef<Control> owner;
        bool to_unhandled = false;
        std::vector<NodeRef<Control>> interceptors;  // outermost first
        Vec2 last{};
    };
    void tops_changed() { tops_dirty_ = dirty_ = true; }
    void mark_dirty() { dirty_ = true; }
    const std::vector<Control*>& tops();
    void draw_control(Canvas& canvas, Control& c, Color tint, int layer);
    void hit(Control& c, const Transform2D& parent, Vec2 p, int layer, Control*& best, int& best_layer) const;
    bool deliver(Control& c, const InputEvent& global_event);
    bool route_press(const InputEvent& e);
    Pointer* pointer(int id, bool make);
    void drop_pointer(int id);
    void cancel_pointer(int id);
    void set_hovered(Control* c);
    void release_from(Control& c, bool cancel);  // it leaves the tree or hides

    SceneTree& tree_;
    Fonts& fonts_;
    Images* images_;
    Vec2 viewport_{720, 1280};
    float pixel_ratio_ = 1;
    std::shared_ptr<const Theme> default_theme_;
    Translator translator_;
    std::function<bool(const InputEvent&)> unhandled_;
    std::function<bool()> back_;
    std::vector<Control*> tops_;
    std::vector<NodeRef<Control>> resized_;  // waiting for their notification
    std::vector<Pointer> pointers_;
    NodeRef<Control> focused_;
    NodeRef<Control> hovered_;
    Stats stats_;
    uint64_t theme_epoch_ = 0;
    bool tops_dirty_ = true;
    bool in_layout_ = false;
    bool dirty_ = true;
};

}  // namespace eng
