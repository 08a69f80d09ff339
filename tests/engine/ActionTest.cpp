// Actions against their formulas at chosen times, composite boundaries, and callbacks that
// tear down the tree they run in.
#include <cmath>
#include <numbers>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

// Drives engine actions one step at a time and compares node properties with values worked out by
// hand. A test attaches an action with runAction, moves time on with the fixture's step, then
// reads position, rotation, scale, opacity or the number of running actions. Nodes normally enter
// the scene first, because an action on a node outside it does not advance. Tests about node
// lifetime use Counted instead of a plain node and drop their own references before stepping, so
// the live count shows whether the scene tree or an action still holds the node.
class ActionTest : public EngineTest {
  protected:
    Ref<Node> addNode(Vec2 at = {0, 0}) {
        Ref<Node> n = Node::create();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
};

// Counts live instances so a test can see that a removed node really went away.
struct Counted : Node {
    // Shared by the whole test program, so a test that expects an exact count relies on earlier
    // tests having released their Counted nodes.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

constexpr float kPi = std::numbers::pi_v<float>;

TEST_F(ActionTest, MoveToIsLinearAndEndsExactlyOnTarget) {
    Ref<Node> n = addNode({10, 20});
    n->runAction(MoveTo::create(1.0f, {110, 70}));
    // Fifteen frames are a quarter of the one-second move, giving x = 10 + 25 = 35 and y = 20 +
    // 12.5 = 32.5.
    step(enginetest::kFrame, 15);
    EXPECT_NEAR(n->getPositionX(), 10 + 100 * 0.25f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 20 + 50 * 0.25f, 1e-3);
    step(enginetest::kFrame, 45);
    // Compared without tolerance: the last step must land on the target itself, not on a sum of
    // sixty rounded increments.
    EXPECT_EQ(n->getPosition(), (Vec2{110, 70}));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// One easing under test: wrap puts the ease around a plain move, and formula restates the expected
// curve independently of the engine.
struct EaseCase {
    const char* name;
    std::function<Ref<ActionInterval>(Ref<ActionInterval>)> wrap;
    std::function<float(float)> formula;
};

TEST_F(ActionTest, EasingsFollowTheirFormulas) {
    const std::vector<EaseCase> cases = {
        {"sine in", [](auto a) { return Ref<ActionInterval>(EaseSineIn::create(a)); },
         [](float t) { return 1 - std::cos(t * kPi / 2); }},
        {"sine out", [](auto a) { return Ref<ActionInterval>(EaseSineOut::create(a)); },
         [](float t) { return std::sin(t * kPi / 2); }},
        {"elastic out 0.3", [](auto a) { return Ref<ActionInterval>(EaseElasticOut::create(a)); },
         [](float t) {
             // The shift 0.075 is a quarter of the period 0.3. It puts the sine at -1 when t = 0,
             // so the curve starts at 1 * -1 + 1 = 0.
             return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * 2 * kPi / 0.3f) + 1;
         }},
        {"elastic out 0.45",
         [](auto a) { return Ref<ActionInterval>(EaseElasticOut::create(a, 0.45f)); },
         [](float t) {
             // The shift follows the period: 0.45 / 4 = 0.1125. An ease that ignored its period
             // argument would fail this case.
             return std::pow(2.0f, -10 * t) * std::sin((t - 0.1125f) * 2 * kPi / 0.45f) + 1;
         }},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> n = addNode();
        n->runAction(c.wrap(MoveBy::create(2.0f, {100, 0})));
        step(0.25f, 4);  // one second of two: t = 0.5
        EXPECT_NEAR(n->getPositionX(), 100 * c.formula(0.5f), 1e-3);
        step(0.5f);
        EXPECT_NEAR(n->getPositionX(), 100 * c.formula(0.75f), 1e-3);
        step(0.5f);
        // At t = 1 the bare elastic formula with period 0.3 gives about 1.0005, or x = 100.05. The
        // exact 100 therefore requires the ease to return its end value instead of evaluating the
        // curve there.
        EXPECT_EQ(n->getPositionX(), 100.0f);
    }
    // The elastic curve overshoots: at a quarter it is past the end.
    EXPECT_NEAR(easeElasticOut(0.25f, 0.3f), 0.9116117f, 1e-5);
    // At 0.15 the sine is at its peak, so the value is 1 + 2^-1.5, about 1.354.
    EXPECT_GT(easeElasticOut(0.15f, 0.3f), 1.0f);
}

TEST_F(ActionTest, BezierToAndByFollowTheCubicCurve) {
    // Two control points followed by the end point. BezierTo reads them as scene positions and
    // BezierBy as offsets from the start; starting one node at the origin and the other at (10,
    // 10) makes the difference visible.
    BezierConfig c{{0, 100}, {100, 100}, {100, 0}};
    Ref<Node> to = addNode({0, 0});
    Ref<Node> by = addNode({10, 10});
    to->runAction(BezierTo::create(1.0f, c));
    by->runAction(BezierBy::create(1.0f, c));
    step(0.25f);
    // t = 0.25: x = 3*t^2*(1-t)*100 + t^3*100, y = 3*t*(1-t)^2*100 + 3*t^2*(1-t)*100
    float x = 3 * 0.0625f * 0.75f * 100 + 0.015625f * 100;
    // With t = 0.25 this gives y = 42.1875 + 14.0625 = 56.25, and x above is 14.0625 + 1.5625 =
    // 15.625.
    float y = 3 * 0.25f * 0.5625f * 100 + 3 * 0.0625f * 0.75f * 100;
    EXPECT_NEAR(to->getPositionX(), x, 1e-3);
    EXPECT_NEAR(to->getPositionY(), y, 1e-3);
    step(0.25f);
    EXPECT_NEAR(to->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(to->getPositionY(), 75, 1e-3);
    // The same curve point (50, 75), moved by this node's start of (10, 10).
    EXPECT_NEAR(by->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(by->getPositionY(), 85, 1e-3);
    step(0.5f);
    EXPECT_NEAR(to->getPositionX(), 100, 1e-4);
    EXPECT_NEAR(to->getPositionY(), 0, 1e-4);
}

TEST_F(ActionTest, SequenceBoundaryFinishesTheFirstBeforeTheSecondStarts) {
    Ref<Node> n = addNode();
    // A position the node never takes, so an unchanged value proves that the callback has not run
    // yet.
    Vec2 atCallback{-1, -1};
    n->runAction(Sequence::create({MoveBy::create(0.5f, {10, 0}),
                                   CallFunc::create([&] { atCallback = n->getPosition(); }),
                                   MoveBy::create(0.5f, {0, 10})}));
    step(0.25f);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-4);
    EXPECT_EQ(atCallback, (Vec2{-1, -1}));
    step(0.25f);
    // The step ends exactly on the 0.5 s boundary. The first move must be completed before the
    // callback reads the position, and the callback must run in this same step.
    EXPECT_EQ(atCallback, (Vec2{10, 0}));
    EXPECT_EQ(n->getPosition(), (Vec2{10, 0}));
    // A step that jumps over the boundary still finishes the first move exactly.
    step(0.4f);
    // 0.4 s of the second 0.5 s move: 10 * 0.8 = 8.
    EXPECT_NEAR(n->getPositionY(), 8, 1e-4);
    step(0.4f);
    // The steps add up to 1.3 s for a 1 s sequence; the surplus must not carry the node past its
    // end.
    EXPECT_EQ(n->getPosition(), (Vec2{10, 10}));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndShortActionsHoldTheirEnd) {
    Ref<Node> n = addNode();
    n->runAction(Spawn::create(
        {MoveBy::create(1.0f, {100, 0}), RotateBy::create(0.5f, 90), FadeOut::create(1.0f)}));
    step(0.25f);
    EXPECT_NEAR(n->getRotation(), 45, 1e-4);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-4);
    step(0.35f);
    // At 0.6 s the half-second rotation is already over. It must stay at 90 while the longer
    // actions go on, since the spawn lasts as long as its longest member.
    EXPECT_EQ(n->getRotation(), 90.0f);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-4);
    EXPECT_EQ(n->getOpacity(), 102);  // 255 * 0.4
    step(0.4f);
    EXPECT_EQ(n->getPositionX(), 100.0f);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionNTimesWithEveryEnd) {
    Ref<Node> n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
    step(0.25f, 3);
    // After 0.75 s one round is complete and the next is half done: x = 10 + 5 = 15.
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-4);
    step(0.25f, 3);
    // The third callback falls exactly on the end of the whole repeat and must not be lost when
    // the action finishes.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->getPositionX(), 30.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheLeftoverTimeIntoTheNextRound) {
    Ref<Node> n = addNode();
    n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    step(0.3f, 5);
    // A round is 1 s, which steps of 0.3 s never hit at first: the fourth step ends at 1.2 s. If
    // the extra 0.2 s were dropped, the fifth would give 360 + 108 = 468 instead of 540.
    EXPECT_NEAR(n->getRotation(), 540, 1e-3);
    step(0.3f, 100);
    // 105 steps make 31.5 s, thus 31.5 turns. The wider tolerance allows for float rounding that
    // builds up over the rounds.
    EXPECT_NEAR(n->getRotation(), 360 * 31.5f, 0.05);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, PropertyActionsMatchTheirFormulas) {
    Ref<Node> n = addNode({0, 0});
    n->setScale(2);
    n->setRotation(350);
    n->setOpacity(100);
    n->runAction(
        Spawn::create({JumpBy::create(1.0f, {100, 0}, 40, 1), ScaleBy::create(1.0f, 3, 0.5f),
                       RotateTo::create(1.0f, 10), FadeTo::create(1.0f, 200)}));
    step(0.25f);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-4);
    // The jump is a parabola, height * 4 * t * (1 - t), so 30 at a quarter and 0 again at the end.
    EXPECT_NEAR(n->getPositionY(), 40 * 4 * 0.25f * 0.75f, 1e-4);
    // ScaleBy multiplies the starting scale: x goes from 2 to 2 * 3 = 6, y from 2 to 2 * 0.5 = 1.
    EXPECT_NEAR(n->getScaleX(), 2 + (6 - 2) * 0.25f, 1e-4);
    EXPECT_NEAR(n->getScaleY(), 2 + (1 - 2) * 0.25f, 1e-4);
    EXPECT_NEAR(n->getRotation(), 355, 1e-3);  // the short way round, through 360
    EXPECT_EQ(n->getOpacity(), 125);
    step(0.75f);
    EXPECT_EQ(n->getPosition(), (Vec2{100, 0}));
    EXPECT_EQ(n->getScaleX(), 6.0f);
    EXPECT_EQ(n->getScaleY(), 1.0f);
    // The angle is left at 350 + 20 = 370 and not wrapped back to 10.
    EXPECT_NEAR(n->getRotation(), 370, 1e-3);
    EXPECT_EQ(n->getOpacity(), 200);
}

TEST_F(ActionTest, ZeroDelayCallsBackInTheNextFrame) {
    Ref<Node> n = addNode();
    std::vector<uint64_t> calledAt;
    // Started inside frame F (from a timer), the call comes in frame F + 1.
    uint64_t startedIn = 0;
    n->scheduleOnce(
        [&](float) {
            startedIn = director().getTotalFrames();
            n->runAction(Sequence::create({DelayTime::create(0), CallFunc::create([&] {
                                               calledAt.push_back(director().getTotalFrames());
                                           })}));
        },
        0, "start");
    step();
    // Guards the checks below: if the timer had not fired, the empty list would prove nothing.
    ASSERT_NE(startedIn, 0u);
    EXPECT_TRUE(calledAt.empty());
    step();
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_EQ(calledAt[0], startedIn + 1);
    step(enginetest::kFrame, 3);
    // Further frames must not call it again.
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(ActionTest, StopByTagAndLookupByTag) {
    Ref<Node> n = addNode();
    Ref<Action> move = MoveBy::create(1.0f, {100, 0});
    move->setTag(7);
    n->runAction(move);
    n->runAction(RotateBy::create(1.0f, 90));
    EXPECT_EQ(n->getActionByTag(7), move.get());
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    step(0.5f);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    step(0.5f);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-4);
    // Stopping by tag leaves the other action alone, so the rotation completes while the move
    // stays frozen at its halfway point.
    EXPECT_EQ(n->getRotation(), 90.0f);
}

TEST_F(ActionTest, CallbackRemovingItsNodeAndTheParentIsSafe) {
    Ref<Node> parent = makeRef<Counted>();
    scene->addChild(parent);
    Ref<Node> child = makeRef<Counted>();
    parent->addChild(child);
    int laterSteps = 0;
    child->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* self) {
                              // The parent must be fetched before the node detaches itself, as a
                              // removed node no longer leads to it. The scene still holds the
                              // parent until the next removal.
                              Node* p = self->getParent();
                              self->removeFromParent();
                              p->removeFromParent();
                          }),
                          CallFunc::create([&] { ++laterSteps; }), MoveBy::create(1.0f, {5, 5})}));
    child->runAction(RepeatForever::create(RotateBy::create(0.2f, 10)));
    // From here the tree owns both nodes, so the removals in the callback give up the tree's
    // references while the child's sequence is still being stepped.
    parent = nullptr;
    child = nullptr;
    EXPECT_EQ(Counted::alive, 2);
    step(0.05f, 4);
    EXPECT_EQ(Counted::alive, 0);
    // The actions queued after the callback must not run, even though the sequence had time left.
    EXPECT_EQ(laterSteps, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Keeps updating after both nodes are gone, so that an action left registered for them would
    // still be stepped here.
    step(0.05f, 10);
}

// A callback inside a repeating sequence ends the repetition in each of the ways the game
// does it; one long frame that would cover many rounds must still run nothing after it.
TEST_F(ActionTest, RepeatForeverEndedFromItsOwnCallbackRunsNoFurther) {
    enum class How { StopAction, StopAll, StopByTag, RemoveNode };
    for (How how : {How::StopAction, How::StopAll, How::StopByTag, How::RemoveNode}) {
        SCOPED_TRACE(static_cast<int>(how));
        Ref<Node> n = addNode();
        int calls = 0;
        // Captured by reference and filled in after runAction returns. The 0.1 s delay keeps the
        // callback from reading it before then.
        Action* forever = nullptr;
        Ref<RepeatForever> action = RepeatForever::create(
            Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                  ++calls;
                                  switch (how) {
                                      case How::StopAction:
                                          self->stopAction(forever);
                                          break;
                                      case How::StopAll:
                                          self->stopAllActions();
                                          break;
                                      case How::StopByTag:
                                          self->stopActionByTag(3);
                                          break;
                                      case How::RemoveNode:
                                          self->removeFromParent();
                                          break;
                                  }
                              }),
                              MoveBy::create(0.1f, {10, 0})}));
        action->setTag(3);
        forever = n->runAction(action);
        // One round takes 0.2 s, so this single step would cover five. The callback must end the
        // repetition in the first one, before the move that follows it.
        step(1.0f);
        step(kFrame, 3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(n->getPositionX(), 0.0f);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        // The test's own reference keeps the action alive after it is stopped, which allows this
        // check.
        EXPECT_EQ(action->getTarget(), nullptr) << "the stopped action let go of its node";
    }
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAndItsOtherActions) {
    Ref<Node> n = makeRef<Counted>();
    scene->addChild(n);
    n->runAction(Sequence::create({FadeOut::create(0.1f), RemoveSelf::create()}));
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // Leaves the scene as the owner, so RemoveSelf must be what frees the node, along with its
    // endless rotation.
    n = nullptr;
    step(0.05f, 3);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Ref<Node> n = Node::create();
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    step(0.5f);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n);
    step(0.5f);
    // The half second spent outside does not count: 60 * 0.5 = 30, where a clock that had kept
    // running would give 60.
    EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
}

}  // namespace
