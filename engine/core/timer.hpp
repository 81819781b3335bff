#pragma once
#include <cstdint>
#include <memory>

#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace eng {

// A one-shot timer as a node: it counts down in its own per-frame work, so it
// pauses by the node's process mode and dies with its parent.
//
//   auto* t = add<Timer>(8.0);
//   conexoes_ += t->timeout.connect([this] { enviar_contagens(); });
//   t->start();
class Timer : public Node {
public:
    explicit Timer(double wait_time = 1.0, bool autostart = false)
        : Node("Timer"), wait_time_(wait_time), autostart_(autostart) {}

    void start(double seconds = -1);  // restarts; a negative time means wait_time
    void stop() { left_ = -1; }
    bool is_stopped() const { return left_ < 0; }
    double time_left() const { return left_ < 0 ? 0 : left_; }
    double wait_time() const { return wait_time_; }
    void set_wait_time(double seconds) { wait_time_ = seconds; }

    base::Signal<> timeout;

protected:
    void on_ready() override;
    void on_process(double dt) override;

private:
    double wait_time_;
    double left_ = -1;         // below zero: stopped
    uint64_t started_in_ = 0;  // the frame of start(); counting begins on the next
    bool autostart_;
};

// A one-shot timer owned by the scene tree (SceneTree::create_timer). It
// fires on the first frame that brings its time to zero, zero-length timers
// on the next frame.
class TreeTimer {
public:
    TreeTimer(double seconds, bool process_always) : left_(seconds), always_(process_always) {}
    double time_left() const { return left_ > 0 ? left_ : 0; }
    bool process_always() const { return always_; }
    bool active() const { return !done_; }
    void cancel() { done_ = true; }  // never fires; the tree drops it

    base::Signal<> timeout;

private:
    friend class SceneTree;
    double left_;
    bool always_;
    bool done_ = false;
    uint64_t made_in_ = 0;  // the frame it was made in; it counts from the next
};

}  // namespace eng
