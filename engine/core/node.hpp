#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Node;
class SceneTree;
class Tween;

namespace detail {
struct PromiseBase;
struct NodeLife {
    Node* node = nullptr;  // cleared when the node is freed
};
void drop_tasks(PromiseBase*& head);  // the owner is being freed
void flush_frees();                   // frees the nodes queued so far
}  // namespace detail

// Whether a node runs its per-frame work. Inherit takes the parent's mode (the
// root counts as Pausable); Pausable stops while the tree is paused; Always
// runs paused or not; Disabled never runs. Tweens and timers bound to a node
// follow the same rule.
enum class ProcessMode : uint8_t { Inherit, Pausable, Always, Disabled };

// A value kept on a node under a name (a piece's id, a cell, a tag).
using Meta = std::variant<std::monostate, bool, int64_t, double, std::string>;

// A weak handle on a node: empty once the node is freed. Cheap to copy.
template <class T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T& node);  // NOLINT: a reference to a live node converts
    T* get() const { return life_ && life_->node ? static_cast<T*>(life_->node) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<detail::NodeLife> life_;
};

// One object of the scene tree. A node owns its children, keeps them in
// order and runs hooks as it enters and leaves the tree:
//
//   enter:  on_enter_tree parent first, then on_ready children first (once per node)
//   exit:   on_exit_tree children first, the last child first, at once on removal
//
// Changing a child list while that list is being walked (from a hook of one
// of its members) is refused with a message: use add_child_deferred or
// queue_free there. Nodes freed or added during the per-frame walk are safe:
// a removed node is skipped, an added one runs from the next frame.
class Node {
public:
    Node() = default;
    explicit Node(std::string name) : name_(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    // Names and paths. Sibling names need not be unique: a find answers the
    // first in tree order.
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    std::string path() const;                     // "/root/Arena/Tabuleiro" inside a tree, "A/B" outside
    Node* get_node(std::string_view path) const;  // "a/b", "../c", "/root/x"; nullptr when missing
    Node* find_child(std::string_view name, bool recursive = true) const;
    template <class T>
    T* find(std::string_view name, bool recursive = true) const {
        return dynamic_cast<T*>(find_child(name, recursive));
    }

    // Children. add_child answers the added node, nullptr when refused (the
    // child is then freed). remove_child runs the exit hooks before it returns.
    Node* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Node* add_child(std::unique_ptr<Node> child);
    // The same, answered as the child's own type.
    template <class T>
    requires(std::derived_from<T, Node> && !std::same_as<T, Node>) T* add_child(std::unique_ptr<T> child) {
        return static_cast<T*>(add_child(std::unique_ptr<Node>(std::move(child))));
    }
    template <class T, class... A>
    T* add(A&&... args);                                   // makes and adds a child; nullptr when refused
    void add_child_deferred(std::unique_ptr<Node> child);  // at frame end, dropped if this node is gone
    std::unique_ptr<Node> remove_child(Node& child);
    bool move_child(Node& child, size_t index);
    bool reparent(Node& new_parent);  // keeps the node; exit and enter hooks run
    bool is_ancestor_of(const Node& other) const;
    int index() const;  // position among its siblings, -1 without a parent

    // Lifecycle.
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ready() const { return ready_; }
    // Frees the node at the end of the frame (exit hooks first). A node with
    // no parent belongs to whoever holds it and is only marked.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_; }

    // Per-frame work: on_process(dt) runs each frame while processing is on
    // (the default) and the process mode lets it.
    void set_process(bool on) { processing_ = on; }
    bool is_processing() const { return processing_; }
    void set_process_mode(ProcessMode mode) { mode_ = mode; }
    ProcessMode process_mode() const { return mode_; }
    bool can_process() const;  // inside the tree and allowed by the mode and pause

    // Groups (names kept while out of the tree; looked up through the tree).
    void add_to_group(std::string_view group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // Metadata.
    void set_meta(std::string_view key, Meta value);
    const Meta* meta(std::string_view key) const;  // nullptr when absent
    bool has_meta(std::string_view key) const { return meta(key) != nullptr; }
    void remove_meta(std::string_view key);
    template <class T>
    T meta_or(std::string_view key, T fallback) const {
        const Meta* m = meta(key);
        const T* v = m ? std::get_if<T>(m) : nullptr;
        return v ? *v : fallback;
    }

    // A call at the end of the frame, dropped if the node is freed first.
    template <class F>
    void call_deferred(F&& fn);

    // A call after `seconds` of this node's time (the wait stops while the
    // node may not process), dropped if the node is freed first; run right
    // now for zero or less.
    void call_after(double seconds, std::function<void()> fn);

    // A tween bound to this node: it pauses with the node and dies with it.
    std::shared_ptr<Tween> create_tween();

    NodeRef<Node> ref() { return NodeRef<Node>(*this); }

protected:
    virtual void on_enter_tree() {}
    virtual void on_ready() {}
    virtual void on_exit_tree() {}
    virtual void on_process(double /*dt*/) {}

private:
    friend class SceneTree;
    friend struct detail::PromiseBase;
    template <class T>
    friend class NodeRef;

    bool refuse_change(const char* what) const;
    void enter(SceneTree* tree);
    void make_ready();
    void exit();
    const std::shared_ptr<detail::NodeLife>& life();

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> groups_;
    std::vector<std::pair<std::string, Meta>> meta_;
    std::shared_ptr<detail::NodeLife> life_;  // made on the first weak handle
    detail::PromiseBase* tasks_ = nullptr;    // coroutines this node owns
    uint64_t walk_frame_ = 0;                 // which per-frame walk holds walk_slot_
    uint32_t walk_slot_ = 0;
    uint32_t order_ = 0;  // position in tree order, see SceneTree
    uint16_t busy_ = 0;   // hooks of the children running
    ProcessMode mode_ = ProcessMode::Inherit;
    bool processing_ = true;
    bool ready_ = false;
    bool queued_ = false;
};

template <class T>
NodeRef<T>::NodeRef(T& node) : life_(static_cast<Node&>(node).life()) {}

template <class T, class... A>
T* Node::add(A&&... args) {
    return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
}

void defer_call(NodeRef<Node> owner, std::function<void()> fn);

template <class F>
void Node::call_deferred(F&& fn) {
    defer_call(ref(), std::function<void()>(std::forward<F>(fn)));
}

}  // namespace eng
