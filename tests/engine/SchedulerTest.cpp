// Timers: uneven frame times, at most one firing per frame, unscheduling from inside the
// callback, repeats and delays, pausing and removal.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/IntervalActions.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

class SchedulerTest : public EngineTest {
  protected:
    Ref<Node> node = Node::create();
    void SetUp() override {
        // The base must come first, because the scene that the node is added to is ready only
        // after it.
        EngineTest::SetUp();
        scene->addChild(node);
    }
};

TEST_F(SchedulerTest, UnevenFramesFireOncePerFrameWithTheTimeSinceLastFiring) {
    std::vector<float> fired;
    std::vector<int> frames;
    node->schedule(
        [&](float dt) {
            fired.push_back(dt);
            frames.push_back(static_cast<int>(director().getTotalFrames()));
        },
        "tick", 0.1f);
    uint64_t start = director().getTotalFrames();
    // The interval is 0.1 s. The first three frames add up to 0.12 and fire on the third, 0.35
    // fires at once on the fourth, and 0.01 plus 0.09 fire on the sixth. The time passed on is the
    // full sum since the last firing, not the interval.
    for (float dt : {0.05f, 0.03f, 0.04f, 0.35f, 0.01f, 0.09f}) step(dt);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 0.12f, 1e-5);
    EXPECT_NEAR(fired[1], 0.35f, 1e-5);  // three intervals passed, one call
    EXPECT_NEAR(fired[2], 0.10f, 1e-5);
    // The third step reads start + 3 inside the callback, so a frame is counted before its timers
    // run.
    EXPECT_EQ(frames, (std::vector<int>{int(start) + 3, int(start) + 4, int(start) + 6}));
}

TEST_F(SchedulerTest, IntervalJustBelowTheFrameFiresEveryFrame) {
    int calls = 0;
    // 0.0166 is slightly less than one frame at 60 per second, so each frame on its own completes
    // the interval and none is skipped.
    node->schedule([&](float) { ++calls; }, "score", 0.0166f);
    step(kFrame, 120);
    EXPECT_EQ(calls, 120);
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallback) {
    int calls = 0;
    node->schedule(
        [&](float) {
            // The timer removes itself while it is running. The second call still completes, and
            // the remaining three frames find nothing under that key.
            if (++calls == 2) node->unschedule("self");
        },
        "self", 0);
    step(kFrame, 5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(SchedulerTest, RescheduleInsideCallbackReplacesTheTimer) {
    std::vector<std::string> log;
    node->schedule(
        [&](float) {
            log.push_back("first");
            // The same key is scheduled from inside its own callback, so the new function takes
            // the place of the one now running. It first runs in the following frame, which gives
            // one "first" and then two "second".
            node->schedule([&](float) { log.push_back("second"); }, "t", 0);
        },
        "t", 0);
    step(kFrame, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
}

// Scheduling a key again starts its time over: a one-second timer rescheduled after 0.9 s
// waits a full second more, and rescheduled by an earlier timer it waits for the next frame.
TEST_F(SchedulerTest, RescheduleFromOutsideStartsTheIntervalOver) {
    std::vector<float> fired;
    auto record = [&](float dt) { fired.push_back(dt); };
    node->schedule(record, "t", 1.0f);
    // Three steps of 0.3 s bring the timer to 0.9, just short of its second. Scheduling again
    // drops that time, so after 0.9 more it is still waiting although 1.8 s have passed; the last
    // 0.1 completes the new interval.
    step(0.3f, 3);
    node->schedule(record, "t", 1.0f);
    step(0.3f, 3);
    EXPECT_TRUE(fired.empty()) << "fired " << (fired.empty() ? 0 : fired[0]);
    step(0.1f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1.0f, 1e-5);

    Ref<Node> earlier = Node::create();
    scene->addChild(earlier);
    std::vector<std::string> order;
    // Clears the timer of the first half and lets a frame pass, so that only the two timers
    // scheduled below can write to order.
    node->unschedule("t");
    step();
    earlier->unscheduleAllSelectors();
    // Timers run in scheduling order: `earlier` is scheduled first, so it runs first.
    earlier->schedule(
        [&](float) {
            order.push_back("earlier");
            node->schedule([&](float) { order.push_back("later"); }, "u", 0);
        },
        "e", 0, 0);
    // This timer is due in the same frame, but the earlier one replaces it before its turn, so
    // "old" does not appear. Its replacement waits one frame, and the earlier timer, with no
    // repeats, does not run again.
    node->schedule([&](float) { order.push_back("old"); }, "u", 0);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"earlier"}));
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"earlier", "later"}));
}

TEST_F(SchedulerTest, DelayThenRepeatCountsExtraRuns) {
    std::vector<float> fired;
    // The arguments after the key are interval, extra runs and delay. The first run comes at 0.25
    // s, then two more follow 0.1 s apart, at about 0.35 and 0.45, which makes three in all. The
    // 20 steps cover a full second, so a fourth run would show up.
    node->schedule([&](float dt) { fired.push_back(dt); }, "r", 0.1f, 2, 0.25f);
    step(0.05f, 20);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 0.25f, 1e-5);
    EXPECT_NEAR(fired[1], 0.10f, 1e-5);
    EXPECT_FALSE(node->isScheduled("r"));
}

TEST_F(SchedulerTest, ZeroDelayOnceFiresInTheNextFrameOnly) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0, "once");
    // Even with no delay the callback is not run inside scheduleOnce; it stays listed until the
    // next frame, which runs it and removes it.
    EXPECT_TRUE(node->isScheduled("once"));
    step();
    EXPECT_EQ(calls, 1);
    step(kFrame, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

// Offers the two kinds of timer side by side: update, driven by scheduleUpdate, and tick,
// scheduled through its member pointer, which also serves as the key to look it up or remove it.
struct Counter : Node {
    std::vector<float> dts;
    int timerCalls = 0;
    void update(float dt) override { dts.push_back(dt); }
    void tick(float) { ++timerCalls; }
};

TEST_F(SchedulerTest, UpdateAndMemberTimersAndPauseKeepTimers) {
    Ref<Counter> c = makeRef<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    c->schedule(&Counter::tick, 0.0f);
    // The move covers 60 units in one second, so the position tells how much time the action has
    // seen: 30 after half a second, 45 after three quarters.
    c->runAction(MoveBy::create(1.0f, {60, 0}));
    step(0.25f, 2);
    EXPECT_EQ(c->dts, (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(c->timerCalls, 2);
    // One call stops the update, the timer and the action together. The timer stays listed, and
    // the half second spent paused is not made up after resuming: the next 0.25 s moves the node
    // by just 15.
    c->pauseSchedulerAndActions();
    step(0.25f, 2);
    EXPECT_EQ(c->timerCalls, 2);
    EXPECT_NEAR(c->getPositionX(), 30, 1e-4);
    EXPECT_TRUE(c->isScheduled(&Counter::tick));
    c->resumeSchedulerAndActions();
    step(0.25f);
    EXPECT_EQ(c->timerCalls, 3);
    EXPECT_EQ(c->dts.size(), 3u);
    EXPECT_NEAR(c->getPositionX(), 45, 1e-4);
    c->unschedule(&Counter::tick);
    step(0.25f);
    EXPECT_EQ(c->timerCalls, 3);
}

TEST_F(SchedulerTest, RemovedNodeIsNeverCalledAgain) {
    Ref<Counter> cleaned = makeRef<Counter>();
    Ref<Counter> kept = makeRef<Counter>();
    scene->addChild(cleaned);
    scene->addChild(kept);
    for (Counter* c : {cleaned.get(), kept.get()}) c->schedule(&Counter::tick, 0.0f);
    step();
    // The two removals differ only in cleanup: with it the timer is dropped for good, without it
    // the timer is kept but stands still. The Refs held here keep both nodes alive so their
    // counters can be read.
    cleaned->removeFromParent(true);
    kept->removeFromParent(false);
    step(kFrame, 3);
    EXPECT_EQ(cleaned->timerCalls, 1);
    EXPECT_EQ(kept->timerCalls, 1);
    EXPECT_FALSE(cleaned->isScheduled(&Counter::tick));
    // Without cleanup the timer was only paused: it runs again once the node is back.
    scene->addChild(kept);
    step();
    EXPECT_EQ(kept->timerCalls, 2);
}

// A pause asked for by the game lasts until the game resumes, whatever the node does in
// between; a resume cannot wake a node that is not in the running scene.
TEST_F(SchedulerTest, PauseAndResumeOfANodeOutsideTheSceneWaitForItsEntry) {
    Ref<Counter> off = makeRef<Counter>();
    off->schedule(&Counter::tick, 0.0f);
    off->runAction(MoveBy::create(1.0f, {60, 0}));
    // This node has not been in a scene yet, so the resume starts neither its timer nor its
    // action.
    off->resumeSchedulerAndActions();
    step(0.25f, 2);
    EXPECT_EQ(off->timerCalls, 0) << "resumed before it ever entered";
    EXPECT_EQ(off->getPositionX(), 0);

    Ref<Counter> paused = makeRef<Counter>();
    scene->addChild(paused);
    paused->schedule(&Counter::tick, 0.0f);
    paused->pauseSchedulerAndActions();
    // Leaving and entering the scene pauses and resumes a node by itself; that must not undo the
    // pause the game asked for just before.
    paused->removeFromParent(false);
    scene->addChild(paused);
    step(0.25f, 2);
    EXPECT_EQ(paused->timerCalls, 0) << "the game's pause outlasts leaving and coming back";
    paused->removeFromParent(false);
    // The resume lifts the game's pause but wakes nothing while the node is outside. The effect
    // appears on entry below, where one step gives the first call.
    paused->resumeSchedulerAndActions();
    step(0.25f, 2);
    EXPECT_EQ(paused->timerCalls, 0) << "resumed while outside the scene";
    scene->addChild(paused);
    step(0.25f);
    EXPECT_EQ(paused->timerCalls, 1);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersAndActionsButDrawingGoesOn) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "t", 0);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    step(0.25f);
    director().pause();
    // These 0.75 s must leave no trace: the count stays at 1 and the move at 15 units. After the
    // resume, a quarter second takes it to 30, so the action continues where it stood instead of
    // jumping ahead.
    step(0.25f, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
    director().resume();
    step(0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
}

}  // namespace
