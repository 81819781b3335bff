#pragma once
// The machinery under Task: promises, the owner link and the waits.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/sinal.hpp"
#include "engine/core/node.hpp"

namespace eng {

class TreeTimer;

template <class T>
class Task;

namespace detail {

struct PromiseBase {
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase() {
        unlink();
        if (awaiting) awaiting->waiter = nullptr;
        if (waiter) waiter->awaiting = nullptr;
    }

    void link(Node& node);
    void unlink();

    std::coroutine_handle<> self;
    Node* owner = nullptr;
    PromiseBase* prev = nullptr;  // the owner's list of coroutines
    PromiseBase* next = nullptr;
    PromiseBase** holder = nullptr;   // the Task object that owns the frame
    PromiseBase* waiter = nullptr;    // the coroutine waiting for this one
    PromiseBase* awaiting = nullptr;  // the coroutine this one waits for
    std::exception_ptr error;
    bool running = true;
    bool done = false;
    bool detached = false;
    bool orphaned = false;  // the owner was freed while this was running
};

// Destroys a suspended coroutine, then whatever waits on it.
void cancel(PromiseBase& p);
SceneTree* tree_of(const PromiseBase& p);
bool runs_always(const PromiseBase& p);
void report_detached(const std::exception_ptr& error);

template <class X>
decltype(auto) awaiter_of(X&& x) {
    if constexpr (requires { std::forward<X>(x).operator co_await(); })
        return std::forward<X>(x).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<X>(x)); })
        return operator co_await(std::forward<X>(x));
    else
        return std::forward<X>(x);
}

// Every wait of a task goes through here: it keeps the running mark and
// stops a coroutine whose owner was freed while it ran.
template <class A>
struct Guarded {
    A inner;
    PromiseBase* p;

    bool await_ready() { return !p->orphaned && inner.await_ready(); }
    bool await_suspend(std::coroutine_handle<> h) {
        if (p->orphaned) {
            cancel(*p);
            return true;
        }
        p->running = false;
        PromiseBase* me = p;  // `this` may be gone once the inner wait returns
        bool suspended = true;
        if constexpr (requires { inner.await_suspend(h, *p); }) {
            inner.await_suspend(h, *p);
        } else {
            using R = decltype(inner.await_suspend(h));
            if constexpr (std::is_same_v<R, bool>) {
                suspended = inner.await_suspend(h);
            } else if constexpr (std::is_void_v<R>) {
                inner.await_suspend(h);
            } else {
                auto next = inner.await_suspend(h);
                if (next == h)
                    suspended = false;
                else
                    next.resume();
            }
        }
        if (!suspended) me->running = true;
        return suspended;
    }
    decltype(auto) await_resume() {
        p->running = true;
        return inner.await_resume();
    }
};

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        PromiseBase& p = h.promise();
        p.running = false;
        p.done = true;
        if (p.detached) {
            if (p.error) report_detached(p.error);
            // Its Task was dropped while it ran: there is nothing to hand a waiter.
            PromiseBase* w = std::exchange(p.waiter, nullptr);
            if (w) w->awaiting = nullptr;
            h.destroy();
            if (w) cancel(*w);
            return std::noop_coroutine();
        }
        if (PromiseBase* w = std::exchange(p.waiter, nullptr)) {
            w->awaiting = nullptr;
            return w->self;  // resumes the waiter without growing the stack
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T>
struct PromiseCommon : PromiseBase {
    PromiseCommon() = default;
    // A pointer test, since a lambda's own type is incomplete inside its body.
    template <class Self, class... A>
    requires std::is_convertible_v < std::remove_cvref_t<Self>
    *, const Node* > explicit PromiseCommon(Self& self, A&&...) {
        link(const_cast<Node&>(static_cast<const Node&>(self)));
    }
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
    template <class X>
    auto await_transform(X&& x) {
        return Guarded<decltype(awaiter_of(std::forward<X>(x)))>{awaiter_of(std::forward<X>(x)), this};
    }
};

template <class T>
struct Promise : PromiseCommon<T> {
    using PromiseCommon<T>::PromiseCommon;
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    using PromiseCommon<void>::PromiseCommon;
    void return_void() {}
};

template <class T>
struct TaskAwaiter;

// Disarmed when the wait ends; if the signal's slot dies while still armed,
// the signal died unsent and the waiting coroutine is destroyed.
struct Arm {
    PromiseBase* p;
    bool armed = true;
    explicit Arm(PromiseBase* promise) : p(promise) {}
    ~Arm() {
        if (armed) cancel(*p);
    }
};

template <class... A>
struct SignalAwaiter {
    base::Signal<A...>& signal;
    std::optional<std::tuple<std::decay_t<A>...>> got;
    base::Connection connection;
    std::weak_ptr<Arm> arm;

    SignalAwaiter(base::Signal<A...>& s) : signal(s) {}  // NOLINT
    SignalAwaiter(const SignalAwaiter&) = delete;
    ~SignalAwaiter() {
        if (auto a = arm.lock()) a->armed = false;
        connection.disconnect();
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h, PromiseBase& p) {
        auto a = std::make_shared<Arm>(&p);
        arm = a;
        connection = signal.connect(
            [this, a, h](const std::decay_t<A>&... values) {
                a->armed = false;
                got.emplace(values...);
                h.resume();
            },
            {.one_shot = true});
    }
    auto await_resume() {
        if constexpr (sizeof...(A) == 0)
            return;
        else if constexpr (sizeof...(A) == 1)
            return std::move(std::get<0>(*got));
        else
            return std::move(*got);
    }
};

struct FrameAwaiter {
    std::optional<SignalAwaiter<>> inner;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h, PromiseBase& p);
    void await_resume() {}
};

struct TimeAwaiter {
    double seconds;
    std::shared_ptr<TreeTimer> timer;
    std::optional<SignalAwaiter<>> inner;
    ~TimeAwaiter();
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h, PromiseBase& p);
    void await_resume() {}
};

}  // namespace detail

}  // namespace eng
