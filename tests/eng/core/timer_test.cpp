/*
 * Drives node timers, tree timers and delayed calls by stepping a virtual clock, so no test waits
 * for real time. Callbacks count or record what fired, and the checks compare that with the time
 * stepped so far. Pausing, process modes, cancelling and freeing a node are applied between steps
 * to see which waits hold, go on or disappear. One test also fixes the order of the phases inside
 * a single frame.
 */
#include "engine/core/timer.hpp"

#include <gtest/gtest.h>

#include "base/diferido.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace {

using eng::SceneTree;

TEST(Timer, NodeTimerIsOneShotAndPausable) {
    SceneTree tree;
    auto* t = tree.root().add<eng::Timer>(1.0);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    // Advances in steps of 0.1 s until the condition holds, with 5 s as the limit; the 1.0 s timer
    // ends it after ten steps.
    EXPECT_TRUE(tree.run_until([&] { return fired > 0; }, 5.0, 0.1));
    EXPECT_NEAR(tree.time(), 1.0, 1e-9);
    tree.step(5.0);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->is_stopped());

    t->start(0.5);
    tree.set_paused(true);
    tree.step(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(t->time_left(), 0.5, 1e-9);
    // With Always the timer runs during the pause, so the 0.5 s left are used up by the next step.
    t->set_process_mode(eng::ProcessMode::Always);
    tree.step(1.0);
    EXPECT_EQ(fired, 2);

    tree.set_paused(false);
    // The second argument starts the timer on its own, without a call to start.
    auto* auto_start = tree.root().add<eng::Timer>(0.2, true);
    tree.step(0.1);
    EXPECT_NEAR(auto_start->time_left(), 0.1, 1e-9);
}

TEST(Timer, TreeTimers) {
    SceneTree tree;
    std::vector<std::string> fired;
    auto longo = tree.create_timer(8.0);
    longo->timeout.connect([&] { fired.push_back("8s"); });
    auto zero = tree.create_timer(0.0);
    zero->timeout.connect([&] { fired.push_back("0s"); });
    // Passing true lets this timer go on during a pause.
    auto sempre = tree.create_timer(1.0, true);
    sempre->timeout.connect([&] { fired.push_back("sempre"); });
    auto cancelado = tree.create_timer(0.5);
    cancelado->timeout.connect([&] { fired.push_back("cancelado"); });
    cancelado->cancel();

    tree.set_paused(true);
    tree.step(2.0);
    // Even the timer of zero length waits for the pause to end.
    EXPECT_EQ(fired, (std::vector<std::string>{"sempre"}));
    tree.set_paused(false);
    // A step of no length is enough to fire a timer that has no time left.
    tree.step(0.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"sempre", "0s"}));
    // Time spent paused did not count for the 8 s timer, so it still has the full 8 s to go and
    // cannot fire within 7.85 s of 0.1 s steps.
    EXPECT_FALSE(tree.run_until([&] { return fired.size() == 3; }, 7.85, 0.1));
    EXPECT_TRUE(tree.run_until([&] { return fired.size() == 3; }, 1.0, 0.1));
    EXPECT_EQ(fired.back(), "8s");
    EXPECT_EQ(tree.timer_count(), 0u);
}

TEST(SceneTree, FrameOrderClockAndQuit) {
    SceneTree tree;
    std::vector<std::string> order;
    struct Marca : eng::Node {
        std::vector<std::string>* order;
        void on_process(double) override { order->push_back("process"); }
    };
    auto* m = tree.root().add<Marca>();
    m->order = &order;
    tree.process_frame.connect([&] { order.push_back("frame"); });
    auto t = tree.create_tween();
    t->callback([&] { order.push_back("tween"); });
    tree.create_timer(0)->timeout.connect([&] { order.push_back("timer"); });
    // Registered last and also run last; the order checked below is that of the phases in a frame.
    base::defer([&] { order.push_back("deferred"); });
    tree.step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "process", "tween", "timer", "deferred"}));
    tree.step(0.0105);
    EXPECT_EQ(tree.frame(), 2u);
    // The clock stands at 510.5 ms and reads as whole milliseconds.
    EXPECT_EQ(tree.clock().ms(), 510);
    EXPECT_EQ(SceneTree::current(), &tree);

    tree.quit(3);
    // After quit the run ends with false, since its condition was never met.
    EXPECT_FALSE(tree.run_until([] { return false; }, 10.0));
    EXPECT_EQ(tree.exit_code(), 3);
}

}  // namespace

TEST(Node, DelayedCallsRunOnTheirNodesTimeAndDieWithIt) {
    SceneTree tree;
    auto* vista = tree.root().add<eng::Node>("Vista");
    auto* outra = tree.root().add<eng::Node>("Outra");
    std::vector<std::string> calls;
    // A delay of zero runs the call right here, before call_after returns.
    vista->call_after(0, [&] { calls.push_back("agora"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"agora"}));
    vista->call_after(0.3, [&] { calls.push_back("vista"); });
    outra->call_after(0.3, [&] { calls.push_back("outra"); });
    outra->call_after(0.5, [&] { calls.push_back("outra tarde"); });

    tree.step(0.2);
    tree.step(0.2);
    // At 0.4 s both 0.3 s calls have run, and the 0.5 s one still has 0.1 s to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"agora", "vista", "outra"}));

    // The wait holds while the owner is paused; freeing it drops the call.
    outra->set_process_mode(eng::ProcessMode::Pausable);
    tree.set_paused(true);
    tree.step(1.0);
    EXPECT_EQ(calls.size(), 3u);
    outra->queue_free();
    tree.set_paused(false);
    // Takes no time but ends a frame, which frees the node before its last 0.1 s can pass in the
    // next step.
    tree.step(0.0);
    tree.step(1.0);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(tree.tween_count(), 0u);
}
