#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/relogio.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"

namespace eng {

class TreeTimer;
class Tween;

// The main loop of nodes. One frame, step(dt):
//
//   1. process_frame is emitted (tasks waiting for a frame go on)
//   2. on_process(dt) of every node that may run, in tree order
//   3. tweens, then timers made by create_timer
//   4. the deferred calls (base::defer, call_deferred), then the queued frees
//
// The tree's clock moves by the stepped time only, so tests drive everything
// with step(dt) or run_until on a virtual clock; the program steps it with the
// real frame time.
class SceneTree {
public:
    SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    ~SceneTree();  // runs the exit hooks of the whole tree

    // The most recently made tree still alive (the program has one).
    static SceneTree* current();

    Node& root() { return *root_; }

    // Frames.
    void step(double dt);
    // Steps until `done` answers true (checked before each frame) or `limit_s`
    // of tree time has passed; answers whether `done` was met.
    bool run_until(const std::function<bool()>& done, double limit_s, double dt = 1.0 / 60.0);
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }                  // seconds stepped so far
    const base::Relogio& clock() const { return clock_; }  // milliseconds of stepped time
    base::Signal<> process_frame;

    // Quit and pause.
    void quit(int code = 0);
    bool quit_requested() const { return quit_; }
    int exit_code() const { return exit_code_; }
    void set_paused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Long-lived services are direct children of the root, found by name.
    Node* service(std::string_view name) const { return root_->find_child(name, false); }
    template <class T>
    T* service(std::string_view name) const {
        return dynamic_cast<T*>(service(name));
    }

    // Groups. Members in tree order; the backwards call walks them from the
    // last to the first, skips members freed or queued for freeing on the way,
    // and stops at the first call that answers true (the back chain).
    std::vector<Node*> group(std::string_view name);
    bool call_group_backwards(std::string_view name, const std::function<bool(Node&)>& call);

    // A one-shot timer owned by the tree; it stops while the tree is paused
    // unless `process_always`. Keep the pointer only to read or cancel it.
    std::shared_ptr<TreeTimer> create_timer(double seconds, bool process_always = false);
    // A tween bound to no node: it stops while the tree is paused.
    std::shared_ptr<Tween> create_tween();
    size_t tween_count() const { return tweens_.size(); }
    size_t timer_count() const { return timers_.size(); }

private:
    friend class Node;

    std::shared_ptr<Tween> make_tween(Node* bound);
    void collect(Node& node, ProcessMode parent_mode);
    void update_tweens(double dt);
    void update_timers(double dt);
    void number_nodes();
    void node_entered(Node& node);
    void node_exiting(Node& node);

    std::unique_ptr<Node> root_;
    std::vector<Node*> walk_;  // this frame's processing nodes; a removed node's slot is cleared
    uint64_t walk_id_ = 0;
    bool walking_ = false;
    bool in_frame_ = false;
    bool order_dirty_ = true;
    std::map<std::string, std::vector<Node*>, std::less<>> groups_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<TreeTimer>> timers_;
    base::RelogioVirtual clock_{0};
    uint64_t frame_ = 0;
    double time_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    int exit_code_ = 0;
    SceneTree* previous_ = nullptr;  // the current tree before this one
};

}  // namespace eng
