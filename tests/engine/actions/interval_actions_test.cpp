/*
 * Checks interval actions by where they leave a node: at the end, part of the way, when several
 * run at once, and after a reverse. Some tests add a node to the running scene and step whole
 * frames, which exercises the scheduling too. The others call startWithTarget and update
 * themselves, with progress from 0 to 1, to look at an exact point of the action.
 */
#include "action_test_support.h"

#include "engine/actions/actions.h"

#include <functional>

using namespace engine;
using actions_test::RunningScene;

namespace {

class IntervalActionsTest : public RunningScene {};

// One row of the landing test: prepare sets the start state before the action runs, make builds
// the action for a given duration, and expectEnd compares the final state.
struct EndCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<Action*(float duration)> make;
    std::function<void(Node*)> expectEnd;
};

// Example for MoveTo's y: near 1e7 floats are 1 apart, so 0.7 - 1e7 rounds to -9999999, and adding
// that to the start gives 1 instead of 0.7. The last step therefore has to write the target
// itself. MoveBy has no absolute target, so its row expects the float sum of start and offset.
TEST_F(IntervalActionsTest, ActionsLandExactlyOnTheirTargetsForAnyDuration) {
    // Values chosen so that start + (end - start) is not end in float arithmetic.
    const EndCase cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(0.1f, 1e7f); },
         [](float d) { return MoveTo::create(d, Vec2(0.3f, 0.7f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, 0.7f)); }},
        {"JumpTo", [](Node* n) { n->setPosition(0.1f, 1e7f); },
         [](float d) { return JumpTo::create(d, Vec2(0.3f, 0.7f), 30, 2); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, 0.7f)); }},
        {"BezierTo", [](Node* n) { n->setPosition(0.1f, 1e7f); },
         [](float d) {
             // The first point is the end of the curve, the other two are its control points.
             return BezierTo::create(d, {Vec2(0.3f, 0.7f), Vec2(105, 90), Vec2(105, 0)});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, 0.7f)); }},
        {"ScaleTo", [](Node* n) { n->setScale(1e7f); }, [](float d) { return ScaleTo::create(d, 0.3f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.3f);
             EXPECT_EQ(n->getScaleY(), 0.3f);
         }},
        {"RotateTo", [](Node* n) { n->setRotation(350.1f); },
         [](float d) { return RotateTo::create(d, 10.3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10.3f); }},
        {"FadeTo", [](Node* n) { n->setOpacity(3); }, [](float d) { return FadeTo::create(d, 251); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 251); }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [](float d) { return FadeIn::create(d); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"TintTo",
         [](Node* n) {
             n->setColor({250, 3, 128});
         },
         [](float d) { return TintTo::create(d, 0, 0, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 0, 0)); }},
        {"MoveBy", [](Node* n) { n->setPosition(0.1f, 0.2f); },
         [](float d) { return MoveBy::create(d, Vec2(0.2f, 0.5f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.2f) + Vec2(0.2f, 0.5f)); }},
        {"eased ScaleTo", [](Node* n) { n->setScale(1.3f); },
         [](float d) { return EaseElasticOut::create(ScaleTo::create(d, 1.0f), 0.3f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
    };
    // Zero would make elapsed / duration a division by zero, and 0.37 s is 22.2 frames of 1/60 s,
    // so its last frame runs past the end and progress has to be held at 1.
    for (float duration : {0.0f, 0.37f, 1.5f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " over " << duration << " s");
            Node* n = addNode();
            c.prepare(n);
            n->runAction(c.make(duration));
            frames(1);
            if (duration == 0) {
                EXPECT_EQ(n->getNumberOfRunningActions(), 0u)
                    << "a zero-duration action completes on its first step";
            }
            ASSERT_TRUE(runUntilIdle(n));
            c.expectEnd(n);
            n->removeFromParent();
        }
    }
}

// Each move has to add its own change to the position. If one wrote start plus offset instead, it
// would wipe out what the others did in the same frame.
TEST_F(IntervalActionsTest, ConcurrentMovesAddUp) {
    Node* n = addNode();
    n->setPosition(100, 100);
    n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    n->runAction(MoveBy::create(1.0f, Vec2(0, 20)));
    n->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(0, 10)), MoveBy::create(0.25f, Vec2(0, -10)))));
    // The first frame starts the actions at time zero, so 16 frames make 15 steps of 1/60 s. By
    // then x has half of its 10, and y has a quarter of its 20 plus the full bob of 10.
    frames(16); // 0.25 s
    EXPECT_NEAR(n->getPositionX(), 105.0f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), 100.0f + 5.0f + 10.0f, 0.01f);
    frames(60); // 1.25 s: both moves are over, the bob is at the top of its third round
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(n->getPositionX(), 110.0f, 1e-4f);
    EXPECT_NEAR(n->getPositionY(), 130.0f, 0.05f);
}

TEST_F(IntervalActionsTest, MoveToIsMeasuredWhenItStarts) {
    Node* n = addNode();
    n->setPosition(0, 0);
    // The node is at 0 when the move is created and at 50 when it starts. Half way is then 75; a
    // start position taken at creation would give 50.
    FiniteTimeAction* move = MoveTo::create(1.0f, Vec2(100, 0));
    n->runAction(Sequence::create(Place::create(Vec2(50, 0)), move));
    frames(31);
    EXPECT_NEAR(n->getPositionX(), 75.0f, 0.01f) << "half way from where the node was when the move began";
}

struct RotateCase {
    float from, to, halfWay;
};

TEST_F(IntervalActionsTest, RotateToTakesTheShorterWay) {
    // 350 to 10 turns by +20 and passes 360, yet must end on 10, not 370. A start of 720 counts as
    // 0, so half way to 90 is 45, not 765. From 90 to -90 both ways are 180 long, and the turn
    // goes down through 0.
    const RotateCase cases[] = {
        {350, 10, 360}, {10, 350, 0}, {-170, 170, -180}, {0, 90, 45}, {720, 90, 45}, {90, -90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        RefPtr<Node> n = adopt(new Node());
        n->setRotation(c.from);
        RefPtr<RotateTo> r(RotateTo::create(1, c.to));
        r->startWithTarget(n.get());
        r->update(0.5f);
        EXPECT_NEAR(n->getRotation(), c.halfWay, 1e-3f);
        r->update(1);
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

TEST_F(IntervalActionsTest, JumpRisesBetweenLandings) {
    RefPtr<Node> n = adopt(new Node());
    RefPtr<JumpBy> hop(JumpBy::create(0.5f, Vec2(0, 0), 30, 2));
    hop->startWithTarget(n.get());
    // Two hops share the progress evenly, so the first one peaks at 0.25 and lands at 0.5.
    hop->update(0.25f);
    EXPECT_NEAR(n->getPositionY(), 30.0f, 1e-4f) << "top of the first hop";
    hop->update(0.5f);
    EXPECT_NEAR(n->getPositionY(), 0.0f, 1e-4f) << "landed between hops";
    // A negative height turns the jump into a dip; with a single hop the lowest point is at
    // progress 0.5.
    RefPtr<JumpBy> dip(JumpBy::create(0.35f, Vec2(0, 0), -40, 1));
    dip->startWithTarget(n.get());
    dip->update(0.5f);
    EXPECT_NEAR(n->getPositionY(), -40.0f, 1e-4f);
}

TEST_F(IntervalActionsTest, BlinkFlipsVisibilityAndRestoresIt) {
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible);
        RefPtr<Node> n = adopt(new Node());
        n->setVisible(startVisible);
        // Two blinks take half of the progress each. 0.1 is early in the first, so the node is
        // flipped; 0.4 is late in it, so the start state is back; 0.6 is early in the second. The
        // flip is relative to the start state, which is why a hidden node blinks into view.
        RefPtr<Blink> b(Blink::create(1, 2));
        b->startWithTarget(n.get());
        b->update(0.1f);
        EXPECT_EQ(n->isVisible(), !startVisible);
        b->update(0.4f);
        EXPECT_EQ(n->isVisible(), startVisible);
        b->update(0.6f);
        EXPECT_EQ(n->isVisible(), !startVisible);
        b->update(1);
        EXPECT_EQ(n->isVisible(), startVisible);
    }
}

TEST_F(IntervalActionsTest, TintByAndScaleByAreRelativeToTheStart) {
    RefPtr<Node> n = adopt(new Node());
    n->setColor({200, 10, 100});
    n->setScale(2, 3);
    // 200 + 100 is held at 255 and 10 - 50 at 0; without limits a byte channel would wrap to 44
    // and 216.
    RefPtr<TintBy> tint(TintBy::create(1, 100, -50, 5));
    tint->startWithTarget(n.get());
    tint->update(1);
    EXPECT_EQ(n->getColor(), Color3B(255, 0, 105)) << "channels stay in range";
    RefPtr<ScaleBy> scale(ScaleBy::create(1, 0.5f));
    scale->startWithTarget(n.get());
    scale->update(1);
    EXPECT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getScaleY(), 1.5f);
    // The reverse scales by 1 / 0.5 = 2 from the current scale, which takes x from 1 back to 2.
    RefPtr<ScaleBy> back(scale->reverse());
    back->startWithTarget(n.get());
    back->update(1);
    EXPECT_EQ(n->getScaleX(), 2.0f);
}

TEST_F(IntervalActionsTest, ReversesOfRelativeActionsUndoThem) {
    RefPtr<Node> n = adopt(new Node());
    n->setPosition(10, 20);
    RefPtr<BezierBy> curve(BezierBy::create(1, {Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)}));
    // The reverse is made before the curve has started, so it can depend on the curve's points but
    // not on a start position. Progress 0.75 on the way back is the same place as 0.25 on the way
    // out.
    RefPtr<BezierBy> back(curve->reverse());
    curve->startWithTarget(n.get());
    curve->update(0.25f);
    const Vec2 quarter = n->getPosition();
    curve->update(1);
    EXPECT_EQ(n->getPosition(), Vec2(110, 20));
    back->startWithTarget(n.get());
    back->update(0.75f);
    EXPECT_NEAR(n->getPositionX(), quarter.x, 1e-3f) << "the same curve, walked backwards";
    EXPECT_NEAR(n->getPositionY(), quarter.y, 1e-3f);
    // An absolute target says nothing about where the node came from, so there is no reverse and
    // callers get null.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
}

} // namespace
