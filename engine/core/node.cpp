/*
 * Keeps a tree of owned nodes and takes them in and out of a SceneTree. Adding a child under a
 * node inside a tree runs enter() and then make_ready() over the new branch; removing one runs
 * exit() before ownership passes to the caller. While a node walks its children for these hooks
 * its busy_ count is above zero, and adding, removing or moving children there is refused, which
 * keeps the walks by index valid. Work that must wait goes through defer_call() or the free queue,
 * both of which hold weak handles and skip nodes that have died.
 */
#include "engine/core/node.hpp"

#include <algorithm>

#include "base/diferido.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace eng {

namespace {

std::vector<NodeRef<Node>>& free_queue() {
    static std::vector<NodeRef<Node>> queue;
    return queue;
}

// Cuts the first part off rest: "a/b" gives "a" and leaves "b". With "a//b" the second call gives
// an empty part, which get_node skips.
std::string_view next_part(std::string_view& rest) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    return part;
}

}  // namespace

void detail::flush_frees() {
    // The batch is taken out first because removal runs exit hooks, and those may call
    // queue_free(). Such nodes land in the emptied queue and wait for the next flush instead of
    // changing the list under this loop.
    auto batch = std::move(free_queue());
    free_queue().clear();
    for (auto& ref : batch) {
        Node* node = ref.get();
        if (!node || !node->parent()) continue;                                 // gone already, or owned by its holder
        // The pointer that remove_child returns is dropped at once, and that is what destroys the
        // node.
        if (!node->parent()->remove_child(*node)) free_queue().push_back(ref);  // refused: next frame
    }
}

void defer_call(NodeRef<Node> owner, std::function<void()> fn) {
    base::defer([owner = std::move(owner), fn = std::move(fn)] {
        if (owner) fn();
    });
}

// This body runs before children_ is destroyed, so weak handles on a parent are already empty
// while its children are being freed.
Node::~Node() {
    if (tasks_) detail::drop_tasks(tasks_);
    if (life_) life_->node = nullptr;
}

const std::shared_ptr<detail::NodeLife>& Node::life() {
    if (!life_) {
        life_ = std::make_shared<detail::NodeLife>();
        life_->node = this;
    }
    return life_;
}

bool Node::refuse_change(const char* what) const {
    if (busy_ == 0) return false;
    base::erro("Node", std::string(what) + " recusado: os filhos de '" + path() +
                           "' estão sendo percorridos por um gancho; use add_child_deferred() ou queue_free()");
    return true;
}

std::string Node::path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out = tree_ ? "/" : "";
    for (size_t i = chain.size(); i-- > 0;) {
        out += chain[i]->name_;
        if (i > 0) out += '/';
    }
    return out;
}

Node* Node::get_node(std::string_view p) const {
    const Node* at = this;
    if (!p.empty() && p.front() == '/') {
        while (at->parent_) at = at->parent_;
        p.remove_prefix(1);
        // The first part of an absolute path must name the root itself, so "/root/x" matches the
        // root and then looks for x below it.
        if (next_part(p) != at->name_) return nullptr;
    }
    while (at && !p.empty()) {
        std::string_view part = next_part(p);
        if (part.empty() || part == ".") continue;
        // Going up past the root makes at null, which ends the loop and answers nullptr. An empty
        // path never enters the loop and answers the starting node.
        at = part == ".." ? at->parent_ : at->find_child(part, false);
    }
    return const_cast<Node*>(at);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    // Direct children are all compared before going deeper, so a direct child wins over a
    // grandchild of the same name under an earlier sibling.
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive) {
        for (auto& c : children_)
            if (Node* found = c->find_child(name, true)) return found;
    }
    return nullptr;
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    if (refuse_change("add_child")) return nullptr;
    Node* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    if (tree_) {
        ++busy_;  // the new child's hooks must not reorder the list it sits in
        c->enter(tree_);
        c->make_ready();
        --busy_;
    }
    return c;
}

void Node::add_child_deferred(std::unique_ptr<Node> child) {
    // std::function needs a copyable callable and a unique_ptr is not one, so the child travels in
    // a shared holder. If the call is dropped, the holder frees the child.
    auto held = std::make_shared<std::unique_ptr<Node>>(std::move(child));
    defer_call(ref(), [this, held] { add_child(std::move(*held)); });
}

std::unique_ptr<Node> Node::remove_child(Node& child) {
    if (child.parent_ != this) {
        base::erro("Node", "remove_child: '" + child.name_ + "' não é filho de '" + path() + "'");
        return nullptr;
    }
    if (refuse_change("remove_child")) return nullptr;
    if (tree_) {
        ++busy_;
        child.exit();
        --busy_;
    }
    // Looked up only after the exit hooks have run. parent_ is also cleared after them, so a hook
    // can still reach its parent and build its full path.
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    child.parent_ = nullptr;
    return owned;
}

bool Node::move_child(Node& child, size_t to) {
    if (child.parent_ != this || refuse_change("move_child")) return false;
    // The list holds at least this child, so the subtraction cannot wrap, and a position that is
    // too large means last.
    to = std::min(to, children_.size() - 1);
    auto from = static_cast<size_t>(child.index());
    // With A B C D, moving index 1 to 3 gives A C D B, and moving index 3 to 1 gives A D B C; the
    // other siblings keep their order.
    if (from < to)
        std::rotate(children_.begin() + from, children_.begin() + from + 1, children_.begin() + to + 1);
    else
        std::rotate(children_.begin() + to, children_.begin() + from, children_.begin() + from + 1);
    if (tree_) tree_->order_dirty_ = true;
    return true;
}

bool Node::reparent(Node& new_parent) {
    if (!parent_ || &new_parent == this || is_ancestor_of(new_parent)) return false;
    // Asked before the node is detached: add_child frees a child it refuses, so finding out later
    // would destroy the node instead of leaving it in place.
    if (new_parent.refuse_change("reparent")) return false;
    std::unique_ptr<Node> self = parent_->remove_child(*this);
    return self && new_parent.add_child(std::move(self));
}

bool Node::is_ancestor_of(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

int Node::index() const {
    if (!parent_) return -1;
    auto& kids = parent_->children_;
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == this) return static_cast<int>(i);
    return -1;
}

// tree_ is set before the hook runs, so children added inside on_enter_tree enter at once. busy_
// is raised only afterwards, which is why that hook may still change its own child list.
void Node::enter(SceneTree* tree) {
    tree_ = tree;
    tree->node_entered(*this);
    on_enter_tree();
    ++busy_;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->tree_) children_[i]->enter(tree);  // added by our own hook: already in
    --busy_;
}

void Node::make_ready() {
    ++busy_;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->make_ready();
    --busy_;
    // ready_ outlives removal, so a node that comes back into a tree does not run on_ready again.
    // busy_ is back down by now, so the hook may add children.
    if (!ready_ && tree_) {
        ready_ = true;
        on_ready();
    }
}

// tree_ stays set through on_exit_tree and node_exiting and is cleared last, so the hook can still
// use the tree.
void Node::exit() {
    ++busy_;
    for (size_t i = children_.size(); i-- > 0;) children_[i]->exit();
    --busy_;
    on_exit_tree();
    tree_->node_exiting(*this);
    tree_ = nullptr;
}

void Node::queue_free() {
    if (queued_) return;
    queued_ = true;
    free_queue().push_back(ref());
}

bool Node::can_process() const {
    if (!tree_) return false;
    // The nearest mode other than Inherit decides, so an Always node under a Disabled parent still
    // runs.
    const Node* n = this;
    while (n && n->mode_ == ProcessMode::Inherit) n = n->parent_;
    ProcessMode m = n ? n->mode_ : ProcessMode::Pausable;
    return m == ProcessMode::Always || (m == ProcessMode::Pausable && !tree_->paused());
}

void Node::add_to_group(std::string_view group) {
    if (is_in_group(group)) return;
    groups_.emplace_back(group);
    if (tree_) tree_->groups_[groups_.back()].push_back(this);
}

void Node::remove_from_group(std::string_view group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    if (tree_) {
        if (auto g = tree_->groups_.find(group); g != tree_->groups_.end()) std::erase(g->second, this);
    }
    // Erased last, so a group argument that views this very string stays valid during the tree
    // lookup above.
    groups_.erase(it);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::set_meta(std::string_view key, Meta value) {
    for (auto& [k, v] : meta_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    meta_.emplace_back(std::string(key), std::move(value));
}

// The answer points into the list, so adding or removing a key may leave it dangling; use it
// before changing the metadata.
const Meta* Node::meta(std::string_view key) const {
    for (auto& [k, v] : meta_)
        if (k == key) return &v;
    return nullptr;
}

void Node::remove_meta(std::string_view key) {
    std::erase_if(meta_, [&](auto& kv) { return kv.first == key; });
}

void Node::call_after(double seconds, std::function<void()> fn) {
    if (!fn) return;
    // Written this way so that NaN also runs the call at once.
    if (!(seconds > 0)) {
        fn();
        return;
    }
    auto t = create_tween();
    t->interval(seconds);
    t->callback(std::move(fn));
}

std::shared_ptr<Tween> Node::create_tween() {
    SceneTree* tree = tree_ ? tree_ : SceneTree::current();
    if (!tree) {
        base::erro("Node", "create_tween sem árvore: '" + name_ + "'");
        // The caller gets a killed tween instead of a null pointer, so code such as call_after can
        // use the result without checking it.
        auto dead = std::make_shared<Tween>();
        dead->kill();
        return dead;
    }
    return tree->make_tween(this);
}

}  // namespace eng
