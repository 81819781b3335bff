/*
 * Takes eng::Worker<int> through its life: a job goes in through start, its result comes out
 * through poll, and cancel followed by join ends it early. The first two tests repeat the same
 * expectations in Thread and Inline mode. A job receives the cancellation flag as its argument and
 * has to watch it to stop. The last test ties this to a scene node, which must end its search
 * while it leaves the tree.
 */
#include "engine/core/worker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using Worker = eng::Worker<int>;

// Polls like the main loop does, for at most a few seconds.
bool poll_until(Worker& w, std::optional<int>& out) {
    // A job that never ends makes the caller's assertion fail after 5000 tries instead of hanging
    // the run.
    for (int i = 0; i < 5000; ++i) {
        if (w.poll(out)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(Worker, HandsTheResultOverWhenPolled) {
    for (auto mode : {Worker::Mode::Thread, Worker::Mode::Inline}) {
        Worker w(mode);
        std::optional<int> out;
        EXPECT_FALSE(w.poll(out));  // no job yet
        // In Thread mode the job spins until this opens, so the checks on busy and on a second
        // start cannot race with its end. Inline mode starts with it open, so that job returns
        // without waiting.
        std::atomic<bool> go{mode == Worker::Mode::Inline};
        ASSERT_TRUE(w.start([&](const std::atomic<bool>&) {
            while (!go) std::this_thread::yield();
            return 7;
        }));
        EXPECT_TRUE(w.busy());
        EXPECT_FALSE(w.start([](const std::atomic<bool>&) { return 0; }));  // one job at a time
        go = true;
        ASSERT_TRUE(poll_until(w, out));
        EXPECT_EQ(out, 7);
        EXPECT_FALSE(w.busy());
        EXPECT_FALSE(w.poll(out));  // handed over once

        ASSERT_TRUE(w.start([](const std::atomic<bool>&) { return 8; }));  // free again
        ASSERT_TRUE(poll_until(w, out));
        EXPECT_EQ(out, 8);
    }
}

TEST(Worker, AJobThatThrowsGivesAnEmptyResult) {
    base::set_log_sink([](base::Nivel, const std::string&) {});
    for (auto mode : {Worker::Mode::Thread, Worker::Mode::Inline}) {
        Worker w(mode);
        w.start([](const std::atomic<bool>&) -> int { throw std::runtime_error("falhou"); });
        // Preset to 3 so that an empty optional afterwards proves poll overwrote it.
        std::optional<int> out = 3;
        ASSERT_TRUE(poll_until(w, out));
        EXPECT_FALSE(out.has_value());
    }
    base::set_log_sink(nullptr);
}

TEST(Worker, CancelThenJoinTwice) {
    Worker w;
    std::atomic<int> rounds{0};
    w.start([&](const std::atomic<bool>& cancelled) {
        while (!cancelled) {
            ++rounds;
            std::this_thread::yield();
        }
        return -1;
    });
    while (rounds == 0) std::this_thread::yield();
    // The wait above ensures that the job is already in its loop, so this stops a running job and
    // not one yet to begin.
    w.cancel();
    w.join();
    w.join();
    EXPECT_TRUE(w.finished());
    std::optional<int> out;
    EXPECT_TRUE(w.poll(out));
    EXPECT_EQ(out, -1);
    w.join();  // after the hand-over too
}

TEST(Worker, ANodeLeavingTheTreeStopsItsSearchFirst) {
    // The match controller cancels and joins in its exit hook, so the next
    // match never starts while the old search still runs.
    struct Partida : eng::Node {
        eng::Worker<int> busca;
        std::atomic<bool> rodando{false};
        void on_ready() override {
            busca.start([this](const std::atomic<bool>& parar) {
                rodando = true;
                while (!parar) std::this_thread::yield();
                rodando = false;
                return 0;
            });
        }
        void on_exit_tree() override {
            busca.cancel();
            busca.join();
        }
    };
    eng::SceneTree tree;
    auto* p = tree.root().add<Partida>();
    while (!p->rodando) std::this_thread::yield();
    auto out = tree.root().remove_child(*p);
    // The removed node is still owned by out, so its flag can be read. The job clears the flag
    // just before returning, so false means the exit hook waited.
    EXPECT_FALSE(static_cast<Partida&>(*out).rodando);
}

}  // namespace
