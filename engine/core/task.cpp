/*
 * Ends, owns and suspends the coroutines behind Task. Each promise sits in its owner node's linked
 * list, so freeing the node can reach its coroutines, and the waiter and awaiting pointers join
 * two coroutines where one waits for the other. The frame and time waits both rest on a signal
 * wait, taken from the tree or from a timer made for it.
 */
#include "engine/core/task.hpp"

#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"

namespace eng::detail {

void PromiseBase::link(Node& node) {
    owner = &node;
    next = node.tasks_;
    if (next) next->prev = this;
    node.tasks_ = this;
}

void PromiseBase::unlink() {
    if (!owner) return;
    if (prev)
        prev->next = next;
    else
        owner->tasks_ = next;
    if (next) next->prev = prev;
    prev = next = nullptr;
    owner = nullptr;
}

void drop_tasks(PromiseBase*& head) {
    while (head) {
        PromiseBase* p = head;
        // Unlinking moves head to the next promise, which is what ends the loop.
        p->unlink();
        // A running coroutine's frame is still in use on the call stack, so it is only marked
        // here.
        if (p->running)
            p->orphaned = true;  // stops at its next wait
        else
            cancel(*p);
    }
}

void cancel(PromiseBase& p) {
    // Empties the Task's pointer, so it reads as invalid and does not cancel a destroyed frame.
    if (p.holder) {
        *p.holder = nullptr;
        p.holder = nullptr;
    }
    PromiseBase* waiter = std::exchange(p.waiter, nullptr);
    if (waiter) waiter->awaiting = nullptr;
    // Let go of the awaited coroutine first: the frame may own its Task
    // (a temporary being awaited), whose end must not cancel this one again.
    if (PromiseBase* alvo = std::exchange(p.awaiting, nullptr)) alvo->waiter = nullptr;
    p.self.destroy();
    // p died with its frame, so only the saved waiter is used. If A waits for B and B for C,
    // cancelling C destroys C, B, then A.
    if (waiter) cancel(*waiter);
}

SceneTree* tree_of(const PromiseBase& p) {
    if (p.owner && p.owner->tree()) return p.owner->tree();
    return SceneTree::current();
}

bool runs_always(const PromiseBase& p) {
    // The nearest node with a mode of its own decides; with none up to the root, the answer is
    // false.
    for (const Node* n = p.owner; n; n = n->parent()) {
        if (n->process_mode() != ProcessMode::Inherit) return n->process_mode() == ProcessMode::Always;
    }
    return false;
}

void report_detached(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        base::erro("Task", std::string("tarefa solta terminou com exceção: ") + e.what());
    } catch (...) {
        base::erro("Task", "tarefa solta terminou com exceção");
    }
}

void FrameAwaiter::await_suspend(std::coroutine_handle<> h, PromiseBase& p) {
    SceneTree* tree = tree_of(p);
    if (!tree) {
        base::erro("Task", "next_frame sem árvore; tarefa encerrada");
        cancel(p);
        // cancel destroyed the frame that holds this awaiter, so no member may be touched after
        // it.
        return;
    }
    inner.emplace(tree->process_frame);
    inner->await_suspend(h, p);
}

TimeAwaiter::~TimeAwaiter() {
    // The signal wait goes first, while the timer that owns its signal is still held.
    inner.reset();
    if (timer) timer->cancel();
}

void TimeAwaiter::await_suspend(std::coroutine_handle<> h, PromiseBase& p) {
    SceneTree* tree = tree_of(p);
    if (!tree) {
        base::erro("Task", "wait sem árvore; tarefa encerrada");
        cancel(p);
        return;
    }
    timer = tree->create_timer(seconds, runs_always(p));
    inner.emplace(timer->timeout);
    inner->await_suspend(h, p);
}

}  // namespace eng::detail
