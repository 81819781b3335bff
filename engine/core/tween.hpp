#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/sinal.hpp"
#include "engine/core/easing.hpp"
#include "engine/core/node.hpp"
#include "engine/core/task.hpp"

namespace eng {

// Moves from a to b by the weight w; other value types need a + (b - a) * float.
template <class V>
V tween_lerp(const V& a, const V& b, double w) {
    if constexpr (std::is_arithmetic_v<V>)
        return static_cast<V>(a + (b - a) * w);
    else
        return a + (b - a) * static_cast<float>(w);
}

namespace detail {
struct TweenItem {
    virtual ~TweenItem() = default;
    virtual void begin() {}              // when its delay has passed
    virtual void apply(double /*w*/) {}  // w is the eased weight, strictly between the ends
    virtual void end() {}                // exactly the final state
    double delay = 0;
    double duration = 0;
    Trans trans = Trans::Linear;
    Ease ease = Ease::InOut;
    bool started = false;
    bool finished = false;
};

template <class V>
struct ValueItem final : TweenItem {
    std::function<V()> get;  // empty for a method tween: its start is given
    std::function<void(const V&)> set;
    V from{};
    V to{};
    void begin() override {
        if (get) from = get();
    }
    void apply(double w) override { set(tween_lerp(from, to, w)); }
    void end() override { set(to); }
};
}  // namespace detail

// An animation made of steps. Each item added goes into a new step after the
// last one, unless parallel() came just before it (or set_parallel is on); the
// items of a step run together and the next step starts when the longest one
// ends. Time left over at the end of a step carries into the next, so the
// steps keep their timing whatever the frame length.
//
//   auto t = create_tween();
//   t->to(&Peca::altura, 1.0, 0.25).trans(Trans::Cubic).ease(Ease::Out);
//   t->parallel().to(&Peca::escala, 1.2, 0.1);
//   t->callback([this] { pousar(); });
//   co_await *t;
//
// A tween made by a node pauses with it and is killed when it is freed.
class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Items. A property tween reads its start when its step begins.
    template <class Obj, class V, class W>
    Tween& to(Obj& object, V Obj::*field, W final, double seconds) {
        Obj* o = &object;
        return value<V>([o, field] { return o->*field; }, [o, field](const V& v) { o->*field = v; },
                        static_cast<V>(final), seconds);
    }
    template <class Obj, class V, class W>
    requires std::derived_from<Obj, Node> Tween& to(V Obj::*field, W final,
                                                    double seconds) {  // a field of the bound node
        Obj* o = dynamic_cast<Obj*>(bound_.get());
        if (!o) return refuse("to: o tween não está preso a um nó desse tipo");
        return to(*o, field, final, seconds);
    }
    template <class Get, class Set, class V>
    Tween& to(Get get, Set set, V final, double seconds) {
        return value<V>(std::move(get), std::move(set), final, seconds);
    }
    template <class V, class F>
    Tween& method(F fn, V from, V to, double seconds) {
        auto item = std::make_unique<detail::ValueItem<V>>();
        item->set = std::move(fn);
        item->from = from;
        item->to = to;
        item->duration = seconds;
        return add(std::move(item));
    }
    Tween& callback(std::function<void()> fn);
    Tween& interval(double seconds);

    // Options of the last item (by default linear, in-out, no delay).
    Tween& trans(Trans t);
    Tween& ease(Ease e);
    Tween& delay(double seconds);
    template <class V>
    Tween& from(V start) {  // the last property tween starts here instead of its current value
        using Item = detail::ValueItem<V>;
        auto* item = steps_.empty() ? nullptr : dynamic_cast<Item*>(steps_.back().back().get());
        if (!item || !item->get) return refuse("from: o último item não é uma propriedade desse tipo");
        item->get = nullptr;
        item->from = start;
        return *this;
    }

    // Steps and loops.
    Tween& parallel();                    // the next item joins the last step
    Tween& set_parallel(bool on = true);  // every next item joins the current step
    Tween& chain();                       // the next item starts a new step
    Tween& loops(int count = 0);          // 0 or less loops forever; the default is 1

    // Control. A killed tween never emits finished; whatever waits on it is dropped.
    void pause();
    void play();
    void kill();
    bool is_running() const { return state_ == State::Running; }
    bool is_valid() const { return state_ == State::Running || state_ == State::Paused; }
    bool is_finished() const { return state_ == State::Finished; }
    int loops_done() const { return loops_done_; }

    // Moves the tween on by dt; the tree calls it every frame it may run.
    void advance(double dt);

    base::Signal<> finished;

private:
    friend class SceneTree;
    enum class State : uint8_t { Running, Paused, Finished, Killed };
    using Step = std::vector<std::unique_ptr<detail::TweenItem>>;

    template <class V, class Get, class Set>
    Tween& value(Get get, Set set, V final, double seconds) {
        auto item = std::make_unique<detail::ValueItem<V>>();
        item->get = std::move(get);
        item->set = std::move(set);
        item->to = final;
        item->duration = seconds;
        return add(std::move(item));
    }
    Tween& add(std::unique_ptr<detail::TweenItem> item);
    Tween& refuse(const char* why);
    detail::TweenItem* last();
    void begin_step();
    bool gone();

    std::vector<Step> steps_;
    NodeRef<Node> bound_;
    bool is_bound_ = false;
    uint64_t made_in_ = 0;
    size_t current_ = 0;
    double step_time_ = 0;
    double loop_time_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    bool join_next_ = false;
    bool chain_next_ = false;
    bool parallel_all_ = false;
    bool started_ = false;
    State state_ = State::Running;
};

// co_await *tween: goes on when the tween finishes.
inline auto operator co_await(Tween& tween) {
    struct Awaiter : detail::SignalAwaiter<> {
        bool ended;
        bool killed;
        Awaiter(Tween& t)  // NOLINT
            : detail::SignalAwaiter<>(t.finished), ended(t.is_finished()), killed(!t.is_valid() && !ended) {}
        bool await_ready() const noexcept { return ended; }
        void await_suspend(std::coroutine_handle<> h, detail::PromiseBase& p) {
            if (killed)
                detail::cancel(p);  // it will never finish
            else
                detail::SignalAwaiter<>::await_suspend(h, p);
        }
    };
    return Awaiter(tween);
}

}  // namespace eng
