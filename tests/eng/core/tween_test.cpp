/*
 * Checks the easing curves as plain functions, then runs tweens on a virtual clock and compares
 * the animated values after each step. A tween is a sequence of steps, and each step holds one or
 * more parts that run side by side; time left over from one step flows into the next. Pausing,
 * looping, killing and freeing the bound node are applied between steps or from callbacks. The
 * steps are large and round, so the expected values can be worked out by hand.
 */
#include "engine/core/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/easing.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using eng::Ease;
using eng::Node;
using eng::SceneTree;
using eng::Trans;

// Plain fields for tweens to animate through member pointers, in both double and float to cover
// the two types.
struct Alvo : Node {
    double a = 0, b = 0, c = 0;
    float f = 0;
};

TEST(Easing, EveryCurveAtItsEndsAndMiddle) {
    // The eased-in value at 0.5 of each curve, worked out by hand.
    struct Case {
        Trans trans;
        // The In value at the midpoint is enough to derive the other three modes. It may be
        // negative: the Back curve gives 0.25 * (1.35079 - 1.70158), about -0.088.
        double in_half;
    };
    const Case cases[] = {
        {Trans::Linear, 0.5},
        {Trans::Sine, 1 - std::sqrt(0.5)},
        {Trans::Quad, 0.25},
        {Trans::Cubic, 0.125},
        {Trans::Quart, 0.0625},
        {Trans::Quint, 0.03125},
        {Trans::Expo, (1.0 / 32 - 1.0 / 1024) / (1 - 1.0 / 1024)},
        {Trans::Circ, 1 - std::sqrt(0.75)},
        {Trans::Back, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {Trans::Elastic, -0.5 * (1.0 / 32 - 1.0 / 1024) / (1 - 1.0 / 1024)},
        {Trans::Bounce, 0.234375},
        {Trans::Spring, 1 - (std::sin(0.5 * M_PI * 0.5125) * std::pow(0.5, 2.2) + 0.5) * 1.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.trans));
        for (Ease e : {Ease::In, Ease::Out, Ease::InOut, Ease::OutIn}) {
            EXPECT_EQ(eng::easing(c.trans, e, 0.0), 0.0);
            EXPECT_EQ(eng::easing(c.trans, e, 1.0), 1.0);
            EXPECT_EQ(eng::easing(c.trans, e, -3.0), 0.0);  // clamped
            EXPECT_EQ(eng::easing(c.trans, e, 7.0), 1.0);
        }
        EXPECT_NEAR(eng::easing(c.trans, Ease::In, 0.5), c.in_half, 1e-9);
        // Out is In turned round, 1 - In(1 - t), so at the middle it is one minus the In value:
        // Quad gives 0.75.
        EXPECT_NEAR(eng::easing(c.trans, Ease::Out, 0.5), 1 - c.in_half, 1e-9);
        EXPECT_EQ(eng::easing(c.trans, Ease::InOut, 0.5), 0.5);
        EXPECT_EQ(eng::easing(c.trans, Ease::OutIn, 0.5), 0.5);
        // InOut squeezes In into the first half at half height, so t = 0.25 reads In at 0.5 and
        // halves it: Quad gives 0.125.
        EXPECT_NEAR(eng::easing(c.trans, Ease::InOut, 0.25), c.in_half / 2, 1e-9);
        // OutIn has its In part in the second half, so t = 0.75 is 0.5 plus half of In at 0.5:
        // Quad gives 0.625.
        EXPECT_NEAR(eng::easing(c.trans, Ease::OutIn, 0.75), 0.5 + c.in_half / 2, 1e-9);
        // No jump next to the ends.
        EXPECT_NEAR(eng::easing(c.trans, Ease::InOut, 1e-9), 0.0, 1e-6);
        EXPECT_NEAR(eng::easing(c.trans, Ease::InOut, 1 - 1e-9), 1.0, 1e-6);
    }
}

TEST(Tween, SequenceOfParallelStepsOnTheVirtualClock) {
    SceneTree tree;
    auto* alvo = tree.root().add<Alvo>();
    std::vector<std::string> events;
    auto t = alvo->create_tween();
    t->to(&Alvo::a, 1.0, 0.2);  // step 1: a and b together, 0.4 s
    // Without parallel a new part would open the next step; with it, the part joins the one
    // before. A step lasts as long as its longest part, here 0.4 s.
    t->parallel().to(&Alvo::b, 1.0, 0.4);
    t->callback([&] { events.push_back("step 2 at " + std::to_string(alvo->c)); });
    t->parallel().to(&Alvo::c, 1.0, 0.2).delay(0.1);  // step 2: c after 0.1 s
    int finished = 0;
    t->finished.connect([&] { ++finished; });

    struct Expect {
        double a, b, c;
    };
    // One row for each 0.1 s. Step 1 ends in the fourth row, the delay of c uses up the fifth, and
    // c then takes two rows to reach 1.
    const Expect at[] = {{0.5, 0.25, 0}, {1, 0.5, 0}, {1, 0.75, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0.5}, {1, 1, 1}};
    for (const Expect& e : at) {
        tree.step(0.1);
        EXPECT_NEAR(alvo->a, e.a, 1e-9);
        EXPECT_NEAR(alvo->b, e.b, 1e-9);
        EXPECT_NEAR(alvo->c, e.c, 1e-9);
    }
    EXPECT_EQ(alvo->a, 1.0);  // ends are exact
    EXPECT_EQ(alvo->c, 1.0);
    // The callback runs as step 2 begins, before the delayed part has moved c.
    EXPECT_EQ(events, (std::vector<std::string>{"step 2 at 0.000000"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(t->is_finished());
    tree.step(0.1);
    EXPECT_EQ(tree.tween_count(), 0u);

    // One long frame lands where the short ones did.
    auto* outro = tree.root().add<Alvo>();
    auto u = outro->create_tween();
    u->to(&Alvo::a, 1.0, 0.2);
    u->parallel().to(&Alvo::b, 1.0, 0.4);
    u->to(&Alvo::c, 1.0, 0.4).trans(Trans::Quad).ease(Ease::In);
    // Step 1 takes 0.4 s of this frame and the other 0.2 s go to step 2. That is half of its 0.4
    // s, and Quad makes it 0.5 * 0.5 = 0.25.
    tree.step(0.6);
    EXPECT_EQ(outro->b, 1.0);
    EXPECT_NEAR(outro->c, 0.25, 1e-9);
}

TEST(Tween, MethodFromAndSetParallel) {
    SceneTree tree;
    auto* alvo = tree.root().add<Alvo>();
    std::vector<int> seen;
    auto t = tree.create_tween();
    // From here on, new parts share one step without calling parallel, until chain opens the next
    // one.
    t->set_parallel();
    t->method([&](int v) { seen.push_back(v); }, 10, 20, 1.0);
    // Starts at 1.0 instead of the current 0, so after 0.25 s of 0.5 s the value is 1 + 1 * 0.5 =
    // 1.5.
    t->to(*alvo, &Alvo::f, 2, 0.5).from(1.0f);
    t->chain().interval(0.0);  // a zero-length step ends at once
    // A getter and setter pair takes the place of a member pointer.
    t->to([&] { return alvo->b; }, [&](double v) { alvo->b = v; }, 4.0, 1.0);
    tree.step(0.25);
    // A quarter of the way from 10 to 20 is 12.5, which reaches the int callback as 12.
    EXPECT_EQ(seen.back(), 12);
    EXPECT_FLOAT_EQ(alvo->f, 1.5f);
    EXPECT_EQ(alvo->b, 0.0);  // its step has not begun
    tree.step(0.75);
    EXPECT_EQ(seen.back(), 20);
    EXPECT_FLOAT_EQ(alvo->f, 2.0f);
    tree.step(0.5);
    // The first step ended at 1.0 s, so b is halfway through its own second at 1.5 s: 4 * 0.5.
    EXPECT_NEAR(alvo->b, 2.0, 1e-9);
}

TEST(Tween, LoopsPauseAndKill) {
    SceneTree tree;
    auto* alvo = tree.root().add<Alvo>();
    int calls = 0, finished = 0;
    auto t = alvo->create_tween();
    t->interval(0.1);
    t->callback([&] { ++calls; });
    t->loops(3);
    t->finished.connect([&] { ++finished; });
    // Passes end at 0.1 s and 0.2 s, which makes two calls and leaves the third pass half done.
    tree.step(0.25);
    EXPECT_EQ(calls, 2);
    t->pause();
    tree.step(1.0);
    EXPECT_EQ(calls, 2);
    t->play();
    // Far more time than the third pass needs, yet the count stops at 3 and finished is emitted
    // once for the whole tween, not once per pass.
    tree.step(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(t->loops_done(), 3);

    // Endless, and taking no time: once a frame, never a hang.
    int spins = 0;
    auto forever = tree.create_tween();
    // Zero loops means no limit. A pass that takes no time could repeat forever inside one step,
    // so it is held to one pass a frame.
    forever->callback([&] { ++spins; }).loops(0);
    for (int i = 0; i < 5; ++i) tree.step(0.016);
    EXPECT_EQ(spins, 5);
    forever->kill();
    tree.step(0.016);
    EXPECT_EQ(spins, 5);
    EXPECT_FALSE(forever->is_valid());

    auto killed = tree.create_tween();
    killed->to(*alvo, &Alvo::a, 5.0, 1.0);
    int killed_finished = 0;
    killed->finished.connect([&] { ++killed_finished; });
    tree.step(0.5);
    killed->kill();
    tree.step(1.0);
    // Killed halfway to 5.0, the value is neither reset nor completed, and finished is not
    // emitted.
    EXPECT_NEAR(alvo->a, 2.5, 1e-9);  // stays where it was
    EXPECT_EQ(killed_finished, 0);
}

TEST(Tween, FollowsItsNode) {
    SceneTree tree;
    auto* alvo = tree.root().add<Alvo>();
    auto t = alvo->create_tween();
    t->to(&Alvo::a, 1.0, 1.0);
    // A tween made by a node advances only while that node can process, so neither a disabled node
    // nor a paused tree moves it.
    alvo->set_process_mode(eng::ProcessMode::Disabled);
    tree.step(0.5);
    EXPECT_EQ(alvo->a, 0.0);
    alvo->set_process_mode(eng::ProcessMode::Inherit);
    tree.set_paused(true);
    tree.step(0.5);
    EXPECT_EQ(alvo->a, 0.0);
    tree.set_paused(false);
    tree.step(0.5);
    // The two steps spent disabled and paused do not count; just this last 0.5 s does.
    EXPECT_NEAR(alvo->a, 0.5, 1e-9);

    alvo->queue_free();
    // The node is freed at the end of this step, and the next one clears out its tween.
    tree.step(0.1);
    tree.step(0.1);
    EXPECT_FALSE(t->is_valid());  // killed with its node, never touching it again
    EXPECT_EQ(tree.tween_count(), 0u);

    // A callback that frees the node stops the rest of the tween.
    auto* outro = tree.root().add<Alvo>();
    auto u = outro->create_tween();
    bool after = false;
    // Both callbacks belong to the same step. The first destroys the node the tween is bound to,
    // so the second must not run.
    u->callback([&] { tree.root().remove_child(*outro); });
    u->parallel().callback([&] { after = true; });
    tree.step(0.1);
    EXPECT_FALSE(after);
    EXPECT_FALSE(u->is_valid());
}

TEST(Tween, MadeDuringAFrameStartsOnTheNext) {
    struct Fazedor : Alvo {
        std::shared_ptr<eng::Tween> t;
        void on_process(double) override {
            // Creates the tween once, in the first frame. Nodes are processed before tweens, so it
            // could otherwise be advanced within the same frame.
            if (!t) {
                t = create_tween();
                t->to(&Alvo::a, 1.0, 1.0);
            }
        }
    };
    SceneTree tree;
    auto* f = tree.root().add<Fazedor>();
    tree.step(0.25);
    EXPECT_EQ(f->a, 0.0);
    tree.step(0.25);
    // One step of 0.25 s out of 1.0 s counts; the frame that made the tween does not.
    EXPECT_NEAR(f->a, 0.25, 1e-9);
}

}  // namespace
