/*
 * Builds a list of steps out of items and plays it against frame time. The builder calls all go
 * through add(), which decides whether an item opens a step or joins the last one, and the option
 * calls then change the newest item. advance() adds dt to the step's clock, drives the step's
 * items through begin, apply and end, and moves on to further steps or loops. Pausing, killing or
 * losing the bound node stops it between two items.
 */
#include "engine/core/tween.hpp"

#include <algorithm>

#include "base/log.hpp"

namespace eng {

namespace {
// Frame times add up with rounding: a step due at 0.3 s must end when ten
// frames of 0.03 s have passed, not one frame later.
constexpr double kSlack = 1e-9;

struct CallbackItem final : detail::TweenItem {
    std::function<void()> fn;
    void end() override {
        auto call = fn;  // the call may add items to the tween
        call();
    }
};
}  // namespace

Tween& Tween::add(std::unique_ptr<detail::TweenItem> item) {
    // The first item opens a step in either mode, so no step is ever empty and last() can take
    // back() twice. Both flags count for one item only.
    bool new_step = steps_.empty() || (parallel_all_ ? chain_next_ : !join_next_);
    join_next_ = chain_next_ = false;
    if (new_step) steps_.emplace_back();
    steps_.back().push_back(std::move(item));
    return *this;
}

Tween& Tween::refuse(const char* why) {
    base::erro("Tween", why);
    return *this;
}

detail::TweenItem* Tween::last() {
    return steps_.empty() ? nullptr : steps_.back().back().get();
}

Tween& Tween::callback(std::function<void()> fn) {
    auto item = std::make_unique<CallbackItem>();
    item->fn = std::move(fn);
    return add(std::move(item));
}

Tween& Tween::interval(double seconds) {
    auto item = std::make_unique<detail::TweenItem>();
    item->duration = seconds;
    return add(std::move(item));
}

Tween& Tween::trans(Trans t) {
    if (auto* item = last())
        item->trans = t;
    else
        return refuse("trans sem item");
    return *this;
}

Tween& Tween::ease(Ease e) {
    if (auto* item = last())
        item->ease = e;
    else
        return refuse("ease sem item");
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (auto* item = last())
        item->delay = std::max(0.0, seconds);
    else
        return refuse("delay sem item");
    return *this;
}

Tween& Tween::parallel() {
    join_next_ = true;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    parallel_all_ = on;
    return *this;
}

Tween& Tween::chain() {
    // Drops a pending parallel(). Otherwise it matters only under set_parallel(), as a new step is
    // the default.
    chain_next_ = true;
    join_next_ = false;
    return *this;
}

Tween& Tween::loops(int count) {
    loops_ = std::max(0, count);
    return *this;
}

void Tween::pause() {
    if (state_ == State::Running) state_ = State::Paused;
}

void Tween::play() {
    if (state_ == State::Paused) state_ = State::Running;
}

void Tween::kill() {
    if (state_ == State::Finished || state_ == State::Killed) return;
    state_ = State::Killed;
    finished.disconnect_all();
}

bool Tween::gone() {
    if (state_ == State::Killed) return true;
    // is_bound_ tells a tween that never had a node from one whose node is gone; only the latter
    // is killed.
    if (is_bound_ && !bound_) {
        kill();
        return true;
    }
    return false;
}

void Tween::begin_step() {
    step_time_ = 0;
    // Clearing the flags lets a loop replay the items, so a property tween reads its start again.
    for (auto& item : steps_[current_]) item->started = item->finished = false;
}

void Tween::advance(double dt) {
    if (state_ != State::Running || gone()) return;
    if (steps_.empty()) {
        state_ = State::Finished;
        finished.emit();
        return;
    }
    if (!started_) {
        started_ = true;
        current_ = 0;
        begin_step();
    }
    step_time_ += std::max(0.0, dt);
    while (state_ == State::Running) {
        double length = 0;
        // Indexed: a callback may add items, moving the vectors.
        for (size_t i = 0; i < steps_[current_].size(); ++i) {
            detail::TweenItem& item = *steps_[current_][i];
            length = std::max(length, item.delay + item.duration);
            double t = step_time_ - item.delay;
            if (item.finished || t < -kSlack) continue;
            if (!item.started) {
                item.started = true;
                item.begin();
            }
            // A zero duration always ends here, so the division below never sees zero.
            if (t >= item.duration - kSlack) {
                item.finished = true;
                item.end();
            } else {
                item.apply(easing(item.trans, item.ease, t / item.duration));
            }
            // The item's code may have paused or killed the tween. After a pause, the flags and
            // step_time_ let the next advance() take up the same step without repeating finished
            // items.
            if (gone() || state_ != State::Running) return;
        }
        if (step_time_ < length - kSlack) return;
        // With steps of 0.1 s and 0.2 s, a frame of 0.25 s ends the first and starts the second at
        // 0.15 s within this call. The max() covers a step ended early by the slack.
        double left = std::max(0.0, step_time_ - length);
        loop_time_ += length;
        if (++current_ < steps_.size()) {
            begin_step();
            step_time_ = left;
            continue;
        }
        ++loops_done_;
        if (loops_ > 0 && loops_done_ >= loops_) {
            state_ = State::Finished;
            finished.emit();
            return;
        }
        bool empty_loop = loop_time_ <= 0;
        loop_time_ = 0;
        current_ = 0;
        begin_step();
        step_time_ = left;
        if (empty_loop) return;  // a loop that takes no time runs once a frame, never forever
    }
}

}  // namespace eng
