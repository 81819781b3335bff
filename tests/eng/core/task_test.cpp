/*
 * Runs coroutines that wait for frames, times, signals, tweens and other tasks, and checks both
 * how they resume and how they end early. A coroutine runs at once up to its first wait, then goes
 * on from tree.step or from a signal emission. Marker objects inside the coroutine frames reveal
 * when a frame is destroyed, and string logs show which code ran. Two kinds of ownership matter: a
 * Task object owns its coroutine, and a member coroutine of a node also ends when that node is
 * destroyed.
 */
#include "engine/core/task.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace {

using eng::Node;
using eng::SceneTree;
using eng::Task;

// Sets a flag when destroyed: a coroutine frame holding one was freed.
struct Marker {
    // Points to a flag outside the coroutine, which must outlive the frame because the destructor
    // writes through it.
    bool* destroyed;
    ~Marker() { *destroyed = true; }
};

enum class Wait { Frame, Time, Signal, Tween, Task };

// A node whose member coroutine is owned by it.
struct Dono : Node {
    base::Signal<int> sinal;
    // Has to be set before esperar is called, since the coroutine writes to it before its first
    // wait.
    std::vector<std::string>* log = nullptr;

    Task<int> depois(double s) {
        co_await eng::wait(s);
        co_return 42;
    }

    Task<> esperar(Wait kind, bool* destroyed) {
        // Lives in the coroutine frame, so the flag is set whether the body runs to its end or the
        // frame is destroyed during a wait.
        Marker m{destroyed};
        log->push_back("antes");
        switch (kind) {
            case Wait::Frame:
                co_await eng::next_frame();
                break;
            case Wait::Time:
                co_await eng::wait(0.5);
                break;
            case Wait::Signal:
                log->push_back(std::to_string(co_await eng::next(sinal)));
                break;
            case Wait::Tween: {
                // The local shared pointer keeps the tween alive for as long as the coroutine
                // waits on it.
                auto t = create_tween();
                t->interval(0.5);
                co_await *t;
                break;
            }
            case Wait::Task:
                // The inner Task is a temporary stored in the frame of this coroutine, so it lasts
                // through the wait and goes if this coroutine is ended.
                log->push_back(std::to_string(co_await depois(0.5)));
                break;
        }
        log->push_back("depois");
    }
};

const Wait kAll[] = {Wait::Frame, Wait::Time, Wait::Signal, Wait::Tween, Wait::Task};

TEST(Task, EveryKindOfWaitGoesOn) {
    for (Wait kind : kAll) {
        SCOPED_TRACE(int(kind));
        std::vector<std::string> log;
        bool destroyed = false;
        SceneTree tree;
        auto* dono = tree.root().add<Dono>();
        dono->log = &log;
        Task<> t = dono->esperar(kind, &destroyed);
        EXPECT_EQ(log, (std::vector<std::string>{"antes"}));  // started at once
        EXPECT_FALSE(t.done());
        // The two steps add up to 0.55 s, so the waits of 0.5 s end in the second one, while the
        // frame wait already ends in this one.
        tree.step(0.25);
        // Matters for the Signal case; in the others nobody is waiting on it and the emission does
        // nothing.
        dono->sinal.emit(7);
        tree.step(0.3);
        EXPECT_TRUE(t.done());
        EXPECT_EQ(log.back(), "depois");
        if (kind == Wait::Signal) {
            EXPECT_EQ(log[1], "7");
        }
        if (kind == Wait::Task) {
            EXPECT_EQ(log[1], "42");
        }
        EXPECT_TRUE(destroyed);  // locals are gone once it ends
    }
}

TEST(Task, OwnerFreedMidWaitIsNeverResumed) {
    for (Wait kind : kAll) {
        SCOPED_TRACE(int(kind));
        std::vector<std::string> log;
        bool destroyed = false;
        SceneTree tree;
        auto* dono = tree.root().add<Dono>();
        dono->log = &log;
        eng::spawn(dono->esperar(kind, &destroyed));
        EXPECT_FALSE(destroyed);
        // The returned owner is dropped, so the node is destroyed here, and its suspended
        // coroutine with it.
        tree.root().remove_child(*dono);
        EXPECT_TRUE(destroyed);  // the frame went with its owner
        tree.step(1.0);
        EXPECT_EQ(log, (std::vector<std::string>{"antes"}));
        // The wait must not leave its timer behind in the tree once the coroutine is gone.
        EXPECT_EQ(tree.timer_count(), 0u);
    }

    // Freed at the end of a frame, after a few frames of waiting.
    std::vector<std::string> log;
    bool destroyed = false;
    SceneTree tree;
    auto* dono = tree.root().add<Dono>();
    dono->log = &log;
    // The Task case nests two member coroutines of the same node, so freeing the node has to end
    // both the waiter and the one it awaits.
    eng::spawn(dono->esperar(Wait::Task, &destroyed));
    tree.step(0.2);
    dono->queue_free();
    // Only 0.4 s have passed by the end of this step, so the 0.5 s wait is still pending when the
    // node is freed.
    tree.step(0.2);
    EXPECT_TRUE(destroyed);
    tree.step(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"antes"}));
}

TEST(Task, WaitersOfADestroyedTaskStopToo) {
    std::vector<std::string> log;
    bool inner_gone = false, outer_gone = false;
    SceneTree tree;
    auto* dono = tree.root().add<Dono>();
    dono->log = &log;
    // The test holds this Task object itself, yet the coroutine still ends with its node and
    // leaves the object invalid.
    Task<> inner = dono->esperar(Wait::Time, &inner_gone);
    // Arguments are passed as parameters, not captures: parameters are kept in the coroutine
    // frame, while captures would live in the temporary lambda, which is gone once this statement
    // ends.
    auto outer = [](Task<>& t, bool* gone, std::vector<std::string>& out) -> Task<> {
        Marker m{gone};
        co_await t;
        out.push_back("outer");
    }(inner, &outer_gone, log);
    tree.root().remove_child(*dono);
    EXPECT_TRUE(inner_gone);
    EXPECT_TRUE(outer_gone);
    EXPECT_FALSE(inner.valid());
    EXPECT_FALSE(outer.valid());
    tree.step(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"antes"}));
}

// A coroutine awaiting a temporary Task owns it: ending the waiter ends the
// awaited one once, never the waiter a second time (a match freed while an
// animation awaited another one).
TEST(Task, EndingAWaiterEndsTheTaskItOwnsOnce) {
    SceneTree tree;
    bool outer_gone = false, inner_gone = false;
    auto inner = [](bool* gone) -> Task<> {
        Marker m{gone};
        co_await eng::wait(1.0);
    };
    Task<> outer = [](decltype(inner) f, bool* gone, bool* inner_gone_) -> Task<> {
        Marker m{gone};
        co_await f(inner_gone_);
    }(inner, &outer_gone, &inner_gone);
    EXPECT_FALSE(outer_gone);
    // Destroying the outer frame destroys the temporary Task it holds, which in turn ends the
    // inner coroutine.
    outer.cancel();
    EXPECT_TRUE(outer_gone);
    EXPECT_TRUE(inner_gone);
    EXPECT_FALSE(outer.valid());
    tree.step(2.0);
    // The 1.0 s wait was withdrawn along with the inner coroutine.
    EXPECT_EQ(tree.timer_count(), 0u);
}

TEST(Task, DroppedWhileRunningItStillEndsItsWaiter) {
    SceneTree tree;
    base::Signal<> go;
    std::optional<Task<>> holder;
    // The body runs up to its first wait before the assignment to holder completes. The reset must
    // come after that wait, otherwise there would be no stored Task for it to drop.
    holder = [](base::Signal<>& g, std::optional<Task<>>& self) -> Task<> {
        co_await eng::next(g);
        self.reset();  // its own Task object goes while it runs
    }(go, holder);
    bool gone = false, resumed = false;
    auto waiter = [](Task<>& a, bool* g, bool* r) -> Task<> {
        Marker m{g};
        co_await a;
        *r = true;
    }(*holder, &gone, &resumed);
    // The emission resumes the first coroutine, which drops its own Task. Its result can then no
    // longer reach the waiter, so the waiter is ended and not resumed.
    go.emit();
    EXPECT_FALSE(holder);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(waiter.valid());
}

TEST(Task, DroppingTheTaskEndsItAndSpawnLetsItRun) {
    std::vector<std::string> log;
    bool dropped = false, spawned = false;
    SceneTree tree;
    auto* dono = tree.root().add<Dono>();
    dono->log = &log;
    { Task<> t = dono->esperar(Wait::Frame, &dropped); }
    EXPECT_TRUE(dropped);
    eng::spawn(dono->esperar(Wait::Frame, &spawned));
    EXPECT_FALSE(spawned);
    tree.step(0.016);
    EXPECT_TRUE(spawned);  // ran to its end and freed itself
    // The dropped coroutine wrote the first "antes"; the spawned one wrote the other two lines.
    EXPECT_EQ(log, (std::vector<std::string>{"antes", "antes", "depois"}));
}

TEST(Task, SignalThatDiesUnsentEndsTheWait) {
    SceneTree tree;
    bool gone = false, resumed = false;
    // Kept on the heap so the test can destroy the signal while a coroutine still waits on it.
    auto sinal = std::make_unique<base::Signal<>>();
    auto t = [](base::Signal<>& s, bool* g, bool* r) -> Task<> {
        Marker m{g};
        co_await eng::next(s);
        *r = true;
    }(*sinal, &gone, &resumed);
    sinal.reset();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(t.valid());

    // A killed tween never finishes: its waiter is dropped, even one that comes late.
    auto tw = tree.create_tween();
    tw->interval(1.0);
    bool tween_gone = false;
    auto w = [](eng::Tween& x, bool* g) -> Task<> {
        Marker m{g};
        co_await x;
    }(*tw, &tween_gone);
    tw->kill();
    EXPECT_TRUE(tween_gone);
    bool late_gone = false;
    // This wait begins after the kill, so the coroutine is ended at once instead of hanging
    // forever.
    auto late = [](eng::Tween& x, bool* g) -> Task<> {
        Marker m{g};
        co_await x;
    }(*tw, &late_gone);
    EXPECT_TRUE(late_gone);
}

TEST(Task, SynchronousCompletionsDoNotRecurse) {
    SceneTree tree;
    auto now = []() -> Task<int> { co_return 1; };
    // A tween that has already finished gives a second kind of await that completes without
    // suspending.
    auto ended = tree.create_tween();
    ended->interval(0.0);
    tree.step(0.016);
    ASSERT_TRUE(ended->is_finished());
    // A few hundred thousand nested resumptions would overflow the stack.
    auto loop = [](auto make, eng::Tween& done) -> Task<int> {
        int sum = 0;
        for (int i = 0; i < 300000; ++i) {
            sum += co_await make();
            co_await done;
        }
        co_return sum;
    }(now, *ended);
    // No step is needed: 300000 rounds of two awaits each finish within the call, and every make
    // adds 1 to the sum.
    ASSERT_TRUE(loop.done());
    EXPECT_EQ(*loop.result(), 300000);
}

TEST(Task, ManyWaitersOfOneSignal) {
    SceneTree tree;
    base::Signal<int, std::string> sinal;
    std::vector<std::string> got;
    std::vector<Task<>> tasks;
    for (int i = 0; i < 3; ++i) {
        tasks.push_back([](base::Signal<int, std::string>& s, std::vector<std::string>& out) -> Task<> {
            for (int round = 0; round < 2; ++round) {
                // A signal with several arguments yields them together, ready to be unpacked.
                auto [n, texto] = co_await eng::next(s);
                out.push_back(texto + std::to_string(n));
            }
        }(sinal, got));
    }
    sinal.emit(1, "a");  // each waiter waits again during the emission: called by the next one only
    EXPECT_EQ(got.size(), 3u);
    sinal.emit(2, "b");
    // Three waiters take the first emission in round one and the second in round two, six entries
    // in total.
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "a1", "a1", "b2", "b2", "b2"}));
    for (auto& t : tasks) EXPECT_TRUE(t.done());
}

TEST(Task, ExceptionsReachTheWaiterOrTheLog) {
    SceneTree tree;
    auto falha = []() -> Task<int> {
        co_await eng::next_frame();
        throw std::runtime_error("quebrou");
    };
    // The lambda is taken by value, so a copy lives in the frame for as long as the coroutine
    // runs.
    auto waiter = [](auto f) -> Task<std::string> {
        try {
            // The exception thrown inside the awaited task comes out of this co_await, where an
            // ordinary catch can handle it.
            co_return std::to_string(co_await f());
        } catch (const std::exception& e) {
            co_return e.what();
        }
    }(falha);
    tree.step(0.016);
    ASSERT_TRUE(waiter.done());
    EXPECT_EQ(*waiter.result(), "quebrou");

    std::vector<std::string> lines;
    base::set_log_sink([&](base::Nivel, const std::string& l) { lines.push_back(l); });
    // Nobody awaits a spawned task, so its exception ends up as one line in the log.
    eng::spawn(falha());
    tree.step(0.016);
    // The sink refers to the local lines vector and must be gone before that vector is.
    base::set_log_sink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("quebrou"), std::string::npos);
}

TEST(Task, OwnerFreedByItsOwnCoroutineStopsAtTheNextWait) {
    std::vector<std::string> log;
    SceneTree tree;
    auto* dono = tree.root().add<Dono>();
    dono->log = &log;
    bool gone = false;
    struct Suicida : Node {
        Task<> correr(bool* g, std::vector<std::string>& out) {
            Marker m{g};
            // After the reset below, this is a destroyed object. The rest of the body may use its
            // parameters and locals, which live in the coroutine frame, but no member of the node.
            std::unique_ptr<Node> self = parent()->remove_child(*this);  // owner freed while running
            self.reset();
            out.push_back("segue");
            co_await eng::next_frame();
            out.push_back("nunca");
        }
    };
    auto* s = tree.root().add<Suicida>();
    eng::spawn(s->correr(&gone, log));
    // Already true without a step: the coroutine went on to its next wait, and the frame was
    // destroyed there instead of being suspended.
    EXPECT_TRUE(gone);
    tree.step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"segue"}));
}

}  // namespace
