/*
 * Builds small node trees and checks how they behave when nodes enter, leave, move, get freed or
 * are visited each frame. Probe nodes write the hooks they run into a shared string log, and the
 * tests compare that log with the exact expected order. Extra behaviour is injected through the
 * callbacks of a Probe, which lets a test change the tree from inside a walk. Work that is queued
 * or deferred takes effect in tree.step, so many tests check the state both before and after a
 * step.
 */
#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/diferido.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using eng::Node;
using eng::SceneTree;

// Writes every hook it runs into a shared log.
class Probe : public Node {
public:
    Probe(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    // Optional extras, empty by default. The hooks below write their log line first and call these
    // afterwards, so whatever a callback triggers appears later in the log than the hook itself.
    std::function<void(Probe&)> on_enter, on_ready_hook, on_exit, on_frame;

protected:
    void on_enter_tree() override {
        log_.push_back("enter " + name());
        if (on_enter) on_enter(*this);
    }
    void on_ready() override {
        log_.push_back("ready " + name());
        if (on_ready_hook) on_ready_hook(*this);
    }
    void on_exit_tree() override {
        log_.push_back("exit " + name());
        if (on_exit) on_exit(*this);
    }
    void on_process(double) override {
        log_.push_back("process " + name());
        if (on_frame) on_frame(*this);
    }

private:
    // Held by reference: the log has to outlive the node, because destroying a tree still runs
    // exit hooks that write here.
    std::vector<std::string>& log_;
};

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink captures this, so the object must stay at one address while installed, and the
        // destructor has to take the sink out before the lines vector goes.
        base::set_log_sink([this](base::Nivel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { base::set_log_sink(nullptr); }
    bool has(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Keeps the entries that start with the prefix, in their original order, so a test can look at one
// kind of hook and ignore the rest.
std::vector<std::string> only(const std::vector<std::string>& log, std::string_view prefix) {
    std::vector<std::string> out;
    for (auto& l : log)
        if (l.starts_with(prefix)) out.push_back(l);
    return out;
}

TEST(Node, LifecycleOrder) {
    std::vector<std::string> log;  // outlives the tree, whose end runs exit hooks
    SceneTree tree;
    auto a = std::make_unique<Probe>("A", log);
    auto* b = a->add<Probe>("B", log);
    b->add<Probe>("D", log);
    a->add<Probe>("C", log);
    EXPECT_TRUE(log.empty());  // nothing runs outside the tree

    Node* added = tree.root().add_child(std::move(a));
    // Enter runs from parent to child, depth first. Ready runs the other way round, after the
    // children: D is ready before B, and A comes last, when its whole subtree is ready.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "enter D", "enter C", "ready D", "ready B",
                                             "ready C", "ready A"}));
    log.clear();
    std::unique_ptr<Node> out = tree.root().remove_child(*added);
    // Exit is the exact reverse of the enter order: the last child goes first and a parent goes
    // after its children, so A can still rely on them in their exit hooks.
    EXPECT_EQ(log, (std::vector<std::string>{"exit C", "exit D", "exit B", "exit A"}));
    EXPECT_FALSE(out->is_inside_tree());

    log.clear();
    tree.root().add_child(std::move(out));  // ready runs once per node
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "enter D", "enter C"}));
}

TEST(Node, ChildrenAddedByTheirParentsHooksEnterOnce) {
    std::vector<std::string> log;  // outlives the tree, whose end runs exit hooks
    SceneTree tree;
    auto p = std::make_unique<Probe>("P", log);
    std::vector<std::string>* l = &log;
    // E joins while P is still entering. The walk that goes on to the children of P must not enter
    // E a second time.
    p->on_enter = [l](Probe& self) { self.add<Probe>("E", *l); };
    // By now the walk over P is past its children, so R enters and becomes ready inside this call,
    // after the line "ready P".
    p->on_ready_hook = [l](Probe& self) { self.add<Probe>("R", *l); };
    tree.root().add_child(std::move(p));
    EXPECT_EQ(log, (std::vector<std::string>{"enter P", "enter E", "ready E", "ready P", "enter R", "ready R"}));
}

TEST(Node, PathsAndFinding) {
    SceneTree tree;
    auto* arena = tree.root().add<Node>("Arena");
    auto* tab = arena->add<Node>("Tabuleiro");
    auto* casa = tab->add<Node>("Casa");
    arena->add<Node>("Camera");
    EXPECT_EQ(casa->path(), "/root/Arena/Tabuleiro/Casa");
    EXPECT_EQ(arena->get_node("Tabuleiro/Casa"), casa);
    // Each ".." climbs one parent: from Casa to Tabuleiro, then to Arena, where Camera is looked
    // up.
    EXPECT_EQ(casa->get_node("../../Camera"), arena->find_child("Camera"));
    EXPECT_EQ(casa->get_node("/root/Arena"), arena);
    // An absolute path has to start with the name of the root; any other first part gives null.
    EXPECT_EQ(casa->get_node("/outro/Arena"), nullptr);
    EXPECT_EQ(arena->get_node("Nada/Casa"), nullptr);
    EXPECT_EQ(tree.root().find_child("Casa"), casa);
    // The search goes through the whole subtree by default. Passing false limits it to direct
    // children, and Casa is three levels down.
    EXPECT_EQ(tree.root().find_child("Casa", false), nullptr);
    EXPECT_EQ(tree.service("Arena"), arena);
    EXPECT_EQ(tree.service("Tabuleiro"), nullptr);  // services are direct children of the root
}

TEST(Node, MoveChildKeepsOrder) {
    SceneTree tree;
    auto* a = tree.root().add<Node>("a");
    tree.root().add<Node>("b");
    auto* c = tree.root().add<Node>("c");
    auto names = [&] {
        std::string s;
        for (size_t i = 0; i < tree.root().child_count(); ++i) s += tree.root().child(i)->name();
        return s;
    };
    tree.root().move_child(*c, 0);
    EXPECT_EQ(names(), "cab");
    // An index past the end means the last place: from "cab", c goes to the back.
    tree.root().move_child(*c, 99);
    EXPECT_EQ(names(), "abc");
    // The index is the final position of the node: a at 1 in "abc" gives "bac", with b moved to
    // the front.
    tree.root().move_child(*a, 1);
    EXPECT_EQ(names(), "bac");
}

TEST(Node, RemovingRunsExitHooksBeforeReturning) {
    // A match controller stops its search in its exit hook; the next one must
    // not start before that has happened.
    std::vector<std::string> log;  // outlives the tree, whose end runs exit hooks
    bool stopped = false;
    SceneTree tree;
    auto* partida = tree.root().add<Probe>("Partida", log);
    partida->on_exit = [&](Probe&) { stopped = true; };
    // The returned pointer keeps the node alive, which shows that the exit hook comes from leaving
    // the tree and not from the destructor.
    auto gone = tree.root().remove_child(*partida);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(tree.root().child_count(), 0u);

    stopped = false;
    auto* outra = tree.root().add<Probe>("Outra", log);
    outra->on_exit = [&](Probe&) { stopped = true; };
    outra->queue_free();
    // queue_free only marks the node; the exit hook waits for the end of the next step.
    EXPECT_FALSE(stopped);
    tree.step(0.016);
    EXPECT_TRUE(stopped);
}

TEST(Node, QueuedFreeAtFrameEnd) {
    std::vector<std::string> log;  // outlives the tree, whose end runs exit hooks
    SceneTree tree;
    auto* pai = tree.root().add<Probe>("Pai", log);
    auto* filho = pai->add<Probe>("Filho", log);
    // These references turn false once their node is destroyed, so they can be tested after the
    // step, when the raw pointers would dangle.
    eng::NodeRef<Node> ref_pai = pai->ref(), ref_filho = filho->ref();
    int deferred = 0;
    filho->call_deferred([&] { ++deferred; });

    // The child is queued before its parent, which is queued twice. Every node must still be freed
    // once, even though freeing the parent would take the child along.
    filho->queue_free();
    pai->queue_free();
    pai->queue_free();  // twice is harmless
    EXPECT_TRUE(pai->is_queued_for_deletion());
    EXPECT_EQ(tree.root().child_count(), 1u);  // still there during the frame
    // Drops the enter and ready lines from the setup.
    log.clear();
    tree.step(0.016);
    EXPECT_FALSE(ref_pai);
    EXPECT_FALSE(ref_filho);
    EXPECT_EQ(deferred, 1);  // calls queued before the free still run
    EXPECT_EQ(only(log, "exit"), (std::vector<std::string>{"exit Filho", "exit Pai"}));

    auto* outro = tree.root().add<Node>("Outro");
    outro->call_deferred([&] { ++deferred; });
    // The returned owner is discarded, so the node dies at the end of this statement, before the
    // deferred call had a chance to run.
    tree.root().remove_child(*outro);  // freed at once: its deferred call is dropped
    tree.step(0.016);
    EXPECT_EQ(deferred, 1);
}

TEST(Node, ChangingAChildListBeingWalkedIsRefused) {
    std::vector<std::string> log;
    // Declared before the tree, so it is destroyed after it and also catches messages logged while
    // the tree is torn down.
    LogCapture capture;
    SceneTree tree;
    auto pai = std::make_unique<Probe>("Pai", log);
    auto* a = pai->add<Probe>("A", log);
    auto* b = pai->add<Probe>("B", log);
    // This hook runs while the ready walk is going over the children of Pai. Adding or removing a
    // sibling now would change the list under that walk, so both calls return null and leave it
    // alone.
    a->on_ready_hook = [&](Probe& self) {
        EXPECT_EQ(self.parent()->add_child(std::make_unique<Node>("Irmao")), nullptr);
        EXPECT_EQ(self.parent()->remove_child(*b), nullptr);
        // The deferred form is accepted here because the insertion happens later, during the step,
        // when the list is no longer being walked.
        self.parent()->add_child_deferred(std::make_unique<Node>("Irmao"));
    };
    Node* p = tree.root().add_child(std::move(pai));
    // The refusal is logged, and the message names the call to use instead.
    EXPECT_TRUE(capture.has("add_child_deferred"));
    EXPECT_EQ(p->child_count(), 2u);
    tree.step(0.016);
    ASSERT_EQ(p->child_count(), 3u);
    EXPECT_EQ(p->child(2)->name(), "Irmao");
}

TEST(Node, FrameWalkSurvivesFreesAndAdds) {
    std::vector<std::string> log;  // outlives the tree, whose end runs exit hooks
    SceneTree tree;
    auto* a = tree.root().add<Probe>("A", log);
    auto* b = tree.root().add<Probe>("B", log);
    b->add<Probe>("B1", log);
    tree.root().add<Probe>("C", log);
    a->on_frame = [&](Probe& self) {
        if (!b) return;
        // The exchange clears b before the node is destroyed. On the next frame the check above
        // returns early instead of using a dangling pointer.
        tree.root().remove_child(*std::exchange(b, nullptr));  // freed at once, mid-walk
        self.add<Probe>("Novo", log);                          // runs from the next frame
    };
    tree.step(0.016);
    // B and B1 are gone before the walk gets to them, Novo is too new to take part, and C is still
    // reached.
    EXPECT_EQ(only(log, "process"), (std::vector<std::string>{"process A", "process C"}));
    log.clear();
    tree.step(0.016);
    // Novo now runs between A and C, because the walk visits the children of a node right after
    // the node itself.
    EXPECT_EQ(only(log, "process"), (std::vector<std::string>{"process A", "process Novo", "process C"}));
}

TEST(Node, ProcessModesAndPause) {
    struct Case {
        eng::ProcessMode parent, child;
        bool paused, runs;
    };
    using M = eng::ProcessMode;
    // Columns are parent mode, child mode, paused, and whether the child runs. Inherit takes the
    // mode of the parent, and Inherit all the way up stops on pause. A mode set on the child
    // itself wins: Always runs even under a Disabled parent, and Pausable stops even under an
    // Always one.
    const Case cases[] = {
        {M::Inherit, M::Inherit, false, true}, {M::Inherit, M::Inherit, true, false},
        {M::Inherit, M::Always, true, true},   {M::Always, M::Inherit, true, true},
        {M::Always, M::Pausable, true, false}, {M::Disabled, M::Inherit, false, false},
        {M::Disabled, M::Always, false, true}, {M::Pausable, M::Disabled, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        SceneTree tree;
        auto* parent = tree.root().add<Node>("P");
        parent->set_process_mode(c.parent);
        auto* child = parent->add<Probe>("C", log);
        child->set_process_mode(c.child);
        tree.set_paused(c.paused);
        // Clears the enter and ready lines, so anything left after the step is a process call.
        log.clear();
        tree.step(0.016);
        EXPECT_EQ(!log.empty(), c.runs) << int(c.parent) << " " << int(c.child) << " " << c.paused;
        EXPECT_EQ(child->can_process(), c.runs);
        // set_process switches the frame hook off whatever the mode says, so even the cases that
        // ran above now stay silent.
        child->set_process(false);
        log.clear();
        tree.step(0.016);
        EXPECT_TRUE(log.empty());
    }
}

TEST(Node, GroupsInTreeOrderAndTheBackChain) {
    SceneTree tree;
    auto* menu = tree.root().add<Node>("Menu");
    auto* hud = tree.root().add<Node>("Hud");
    auto* painel = hud->add<Node>("Painel");
    auto* loja = tree.root().add<Node>("Loja");
    for (Node* n : {loja, painel, hud, menu}) n->add_to_group("voltar");  // joined out of order
    auto fora = std::make_unique<Node>("Fora");
    fora->add_to_group("voltar");  // not in the tree: not a member yet

    // Members come back in tree order, a parent before its children, whatever the order they
    // joined in.
    EXPECT_EQ(tree.group("voltar"), (std::vector<Node*>{menu, hud, painel, loja}));

    std::vector<std::string> asked;
    // Loja is last in the group and so would be asked first, but a node queued for deletion is
    // skipped.
    loja->queue_free();
    bool handled = tree.call_group_backwards("voltar", [&](Node& n) {
        asked.push_back(n.name());
        // Painel is a child of Hud, so this destroys the node being called as well as the next
        // member. The name was stored beforehand, and n must not be touched after this line.
        if (n.name() == "Painel") tree.root().remove_child(*hud).reset();  // frees a member still to come
        return false;
    });
    EXPECT_FALSE(handled);
    // Backwards from Loja: Loja is queued, Painel answers false, Hud is already freed, and Menu is
    // the last one asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"Painel", "Menu"}));

    asked.clear();
    handled = tree.call_group_backwards("voltar", [&](Node& n) {
        asked.push_back(n.name());
        // Returning true ends the walk and becomes the result of the call.
        return true;
    });
    EXPECT_TRUE(handled);
    EXPECT_EQ(asked, (std::vector<std::string>{"Menu"}));
    tree.step(0.016);
    EXPECT_EQ(tree.group("voltar"), (std::vector<Node*>{menu}));
    menu->remove_from_group("voltar");
    EXPECT_TRUE(tree.group("voltar").empty());
}

TEST(Node, Metadata) {
    Node n("Peca");
    n.set_meta("id", int64_t{7});
    n.set_meta("classe", std::string("K"));
    // Setting a key that already exists replaces its value.
    n.set_meta("id", int64_t{8});
    EXPECT_EQ(n.meta_or<int64_t>("id", -1), 8);
    EXPECT_EQ(n.meta_or<std::string>("classe", ""), "K");
    EXPECT_EQ(n.meta_or<int64_t>("classe", -1), -1);  // another type: the fallback
    n.remove_meta("id");
    EXPECT_FALSE(n.has_meta("id"));
}

TEST(Node, ReparentRunsHooksAndKeepsTheNode) {
    std::vector<std::string> log;  // outlives the tree, whose end runs exit hooks
    SceneTree tree;
    auto* a = tree.root().add<Node>("A");
    auto* b = tree.root().add<Node>("B");
    auto* p = a->add<Probe>("P", log);
    eng::NodeRef<Node> ref = p->ref();
    log.clear();
    EXPECT_TRUE(p->reparent(*b));
    EXPECT_EQ(ref.get(), p);
    EXPECT_EQ(p->parent(), b);
    // Moving runs exit and then enter, but no second ready, since the node has already had its
    // own.
    EXPECT_EQ(log, (std::vector<std::string>{"exit P", "enter P"}));
    // A node cannot become its own parent; the call reports false.
    EXPECT_FALSE(a->reparent(*a));
}

}  // namespace
