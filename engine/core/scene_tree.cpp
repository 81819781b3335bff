/*
 * Runs a tree of nodes one frame at a time and keeps what the frames need: the group lists, the
 * tweens, the timers and a clock. Nodes report entering and leaving, which keeps the groups
 * current and marks the tree order stale; it is renumbered only when a group is asked for. Each
 * step collects the nodes that may run into a list, then calls them from it, so the tree can
 * change under the calls. Tweens and timers carry the number of the frame they were made in and
 * sit that frame out.
 */
#include "engine/core/scene_tree.hpp"

#include <algorithm>
#include <cmath>

#include "base/diferido.hpp"
#include "base/log.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"

namespace eng {

namespace {
std::vector<SceneTree*>& live_trees() {
    static std::vector<SceneTree*> trees;
    return trees;
}
}  // namespace

SceneTree* SceneTree::current() {
    return live_trees().empty() ? nullptr : live_trees().back();
}

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    // Listed before the root enters, so current() already answers this tree during the enter and
    // ready calls.
    live_trees().push_back(this);
    root_->enter(this);
    root_->make_ready();
}

SceneTree::~SceneTree() {
    // The exit hooks run while the tweens, timers and groups still exist and current() can still
    // find the tree; it leaves the list last.
    root_->exit();
    root_.reset();
    tweens_.clear();
    timers_.clear();
    std::erase(live_trees(), this);
}

void SceneTree::node_entered(Node& node) {
    order_dirty_ = true;
    for (auto& g : node.groups_) groups_[g].push_back(&node);
}

void SceneTree::node_exiting(Node& node) {
    order_dirty_ = true;
    // The matching walk id proves the slot belongs to this walk and not an older one. Clearing it
    // instead of erasing keeps the other slots' indexes right.
    if (walking_ && node.walk_frame_ == walk_id_) walk_[node.walk_slot_] = nullptr;
    for (auto& g : node.groups_) {
        if (auto it = groups_.find(g); it != groups_.end()) std::erase(it->second, &node);
    }
}

void SceneTree::number_nodes() {
    uint32_t next = 0;
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->order_ = next++;
        // Pushed last to first so the first child is popped first: a root with children A and B,
        // where A has a child C, numbers root 0, A 1, C 2, B 3.
        for (size_t i = n->children_.size(); i-- > 0;) stack.push_back(n->children_[i].get());
    }
    order_dirty_ = false;
}

std::vector<Node*> SceneTree::group(std::string_view name) {
    auto it = groups_.find(name);
    if (it == groups_.end()) return {};
    if (order_dirty_) number_nodes();
    std::vector<Node*> members = it->second;
    std::sort(members.begin(), members.end(), [](Node* a, Node* b) { return a->order_ < b->order_; });
    return members;
}

bool SceneTree::call_group_backwards(std::string_view name, const std::function<bool(Node&)>& call) {
    // Held as references that can go empty, since a call may free later members; each is checked
    // again just before its turn.
    std::vector<NodeRef<Node>> members;
    for (Node* n : group(name)) members.emplace_back(*n);
    for (size_t i = members.size(); i-- > 0;) {
        Node* n = members[i].get();
        if (!n || n->is_queued_for_deletion() || n->tree() != this || !n->is_in_group(name)) continue;
        if (call(*n)) return true;
    }
    return false;
}

void SceneTree::quit(int code) {
    quit_ = true;
    exit_code_ = code;
}

std::shared_ptr<TreeTimer> SceneTree::create_timer(double seconds, bool process_always) {
    auto timer = std::make_shared<TreeTimer>(seconds, process_always);
    // A timer made between frames 7 and 8 carries 7 and counts in 8; one made during 8 waits for
    // 9.
    timer->made_in_ = frame_;
    timers_.push_back(timer);
    return timer;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    return make_tween(nullptr);
}

std::shared_ptr<Tween> SceneTree::make_tween(Node* bound) {
    auto tween = std::make_shared<Tween>();
    if (bound) tween->bound_ = NodeRef<Node>(*bound);
    tween->is_bound_ = bound != nullptr;
    tween->made_in_ = frame_;
    tweens_.push_back(tween);
    return tween;
}

void SceneTree::collect(Node& node, ProcessMode parent_mode) {
    // The resolved mode is passed down, so a child set to Always still runs under a parent that
    // does not.
    ProcessMode mode = node.mode_ == ProcessMode::Inherit ? parent_mode : node.mode_;
    bool runs = mode == ProcessMode::Always || (mode == ProcessMode::Pausable && !paused_);
    if (runs && node.processing_) {
        node.walk_frame_ = walk_id_;
        node.walk_slot_ = static_cast<uint32_t>(walk_.size());
        walk_.push_back(&node);
    }
    for (auto& c : node.children_) collect(*c, mode);
}

void SceneTree::step(double dt) {
    if (in_frame_) {
        base::erro("SceneTree", "step chamado de dentro de um quadro; ignorado");
        return;
    }
    // A NaN added to time_ would stay there for good; a bad dt becomes a frame of zero length.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    in_frame_ = true;
    ++frame_;
    int64_t ms_before = static_cast<int64_t>(std::floor(time_ * 1000.0));
    time_ += dt;
    // Advances by the difference of whole milliseconds, so fractions carry over: two frames of
    // 16.6 ms move the clock by 16, then 17.
    clock_.avancar(static_cast<int64_t>(std::floor(time_ * 1000.0)) - ms_before);

    process_frame.emit();

    walk_.clear();
    ++walk_id_;
    collect(*root_, ProcessMode::Pausable);
    walking_ = true;
    for (size_t i = 0; i < walk_.size(); ++i) {
        Node* n = walk_[i];
        // processing_ is read again because an earlier node's call may have switched it off since
        // the collecting.
        if (n && n->processing_) n->on_process(dt);
    }
    walking_ = false;

    update_tweens(dt);
    update_timers(dt);
    base::run_deferred();
    detail::flush_frees();
    in_frame_ = false;
}

void SceneTree::update_tweens(double dt) {
    // The count is fixed and the pointer copied, since advancing a tween may append others and
    // move the vector's storage. Erasing waits until after the loop.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->made_in_ == frame_) continue;  // made during this frame: starts next frame
        if (t->is_bound_) {
            Node* node = t->bound_.get();
            if (!node) {
                t->kill();
                continue;
            }
            if (!node->can_process()) continue;
        } else if (paused_) {
            continue;
        }
        t->advance(dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->is_valid(); });
}

void SceneTree::update_timers(double dt) {
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TreeTimer> t = timers_[i];
        if (t->done_ || t->made_in_ == frame_ || (paused_ && !t->always_)) continue;
        t->left_ -= dt;
        if (t->left_ <= 1e-9) {  // frame times add up with rounding
            // Marked before the emit, so handlers already see the timer as inactive.
            t->done_ = true;
            t->timeout.emit();
        }
    }
    std::erase_if(timers_, [](const std::shared_ptr<TreeTimer>& t) { return t->done_; });
}

bool SceneTree::run_until(const std::function<bool()>& done, double limit_s, double dt) {
    const double end = time_ + limit_s;
    while (!done()) {
        if (quit_ || time_ >= end) return false;
        step(dt);
    }
    return true;
}

}  // namespace eng
