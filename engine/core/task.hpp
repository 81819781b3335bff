#pragma once
#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/sinal.hpp"
#include "engine/core/task_promise.hpp"

namespace eng {

// A coroutine of the main thread. It starts at once and runs until its first
// wait; what it can wait for:
//
//   co_await eng::next_frame();     the next frame of the tree
//   co_await eng::wait(0.3);        0.3 s of tree time (stops while paused, as its owner does)
//   co_await eng::next(signal);     the next emission; answers its values
//   co_await *tween;                the tween's end
//   co_await other_task;            its end; answers its value (one waiter per task)
//
// A member coroutine of a node (or one whose first argument is a node) is
// owned by that node: when the node is freed, the suspended coroutine is
// destroyed and never resumed. Whatever waits on a destroyed coroutine is
// destroyed too, and so is one that waits on a signal that dies unsent: the
// chain stops when what it needs is gone. Dropping the Task object also ends
// the coroutine; spawn() lets it run on by itself.
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    Task(Task&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {
        if (p_) p_->holder = &p_;
    }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
            if (p_) p_->holder = &p_;
        }
        return *this;
    }
    ~Task() { reset(); }

    bool valid() const { return p_ != nullptr; }  // false once cancelled or handed to spawn
    bool done() const { return p_ && p_->done; }
    // The value once done (rethrows what the coroutine threw); nullptr before.
    T* result() {
        static_assert(!std::is_void_v<T>, "a Task<> has no value");
        if (p_ && p_->error) std::rethrow_exception(p_->error);
        return done() && typed().value ? &*typed().value : nullptr;
    }
    // Ends the coroutine now (and whatever waits on it). A coroutine that is
    // running at this moment finishes on its own instead.
    void cancel() { reset(); }

    detail::TaskAwaiter<T> operator co_await() & { return {this}; }
    detail::TaskAwaiter<T> operator co_await() && { return {this}; }

private:
    friend struct detail::PromiseCommon<T>;
    friend struct detail::TaskAwaiter<T>;
    template <class U>
    friend void spawn(Task<U>&& task);

    explicit Task(detail::PromiseBase* p) : p_(p) { p_->holder = &p_; }
    promise_type& typed() const { return *static_cast<promise_type*>(p_); }
    void reset() {
        detail::PromiseBase* p = std::exchange(p_, nullptr);
        if (!p) return;
        p->holder = nullptr;
        if (p->running) {
            p->detached = true;
            return;
        }
        detail::cancel(*p);
    }

    detail::PromiseBase* p_ = nullptr;
};

// Lets a task run on by itself; it frees itself when it ends, or with its owner.
template <class T>
void spawn(Task<T>&& task) {
    if (!task.p_) return;
    if (task.p_->done) {
        task.reset();
        return;
    }
    detail::PromiseBase* p = std::exchange(task.p_, nullptr);
    p->holder = nullptr;
    p->detached = true;
}

inline detail::FrameAwaiter next_frame() {
    return {};
}
inline detail::TimeAwaiter wait(double seconds) {
    return {seconds, nullptr, std::nullopt};
}
template <class... A>
detail::SignalAwaiter<A...> next(base::Signal<A...>& signal) {
    return {signal};
}

namespace detail {

template <class T>
Task<T> PromiseCommon<T>::get_return_object() {
    self = std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this));
    return Task<T>(this);
}

// Holds the awaited promise, not the Task object: that object may be gone
// by the time the wait ends.
template <class T>
struct TaskAwaiter {
    Task<T>* task;
    PromiseBase* target = nullptr;

    bool await_ready() {
        target = task->p_;
        return target && target->done;
    }
    void await_suspend(std::coroutine_handle<>, PromiseBase& me) {
        if (!target) {
            cancel(me);  // waiting on a cancelled task: this chain stops too
            return;
        }
        target->waiter = &me;
        me.awaiting = target;
    }
    T await_resume() {
        auto& promise = *static_cast<Promise<T>*>(target);
        if (promise.error) std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
    }
};

}  // namespace detail

}  // namespace eng
