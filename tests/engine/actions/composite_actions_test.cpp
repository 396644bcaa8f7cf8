/*
 * Checks actions built from other actions: which members run, how often, in what order and at what
 * time. Most tests put notes between timed members; each note appends its text to a shared log, so
 * the log shows the order of events. The step length is varied on purpose, since one step may
 * cross several members. One test calls startWithTarget and update directly, where update takes
 * progress from 0 to 1 and not seconds.
 */
#include "action_test_support.h"

#include "engine/actions/actions.h"

#include <functional>
#include <string>

using namespace engine;
using actions_test::RunningScene;

namespace {

class CompositeActionsTest : public RunningScene {
public:
    // Public because the case table calls it through a CompositeActionsTest reference, which the
    // test classes derived by TEST_F could not do with a protected member. The text is kept as a
    // pointer, so pass string literals.
    CallFunc* note(const char* text) {
        return CallFunc::create([this, text] { log += text; });
    }

protected:
    std::string log;
};

struct CountCase {
    const char* name;
    // A builder and not a finished action, because each case runs once for each step length and
    // needs a fresh action every time.
    std::function<FiniteTimeAction*(CompositeActionsTest&)> make;
    const char* expected;
};

TEST_F(CompositeActionsTest, EveryMemberRunsTheRightNumberOfTimesInOrder) {
    const CountCase cases[] = {
        {"sequence of one", [](auto& t) { return Sequence::create(t.note("a")); }, "a"},
        {"sequence of instants",
         [](auto& t) { return Sequence::create(t.note("a"), t.note("b"), t.note("c")); }, "abc"},
        {"repeat of a call", [](auto& t) { return Repeat::create(t.note("a"), 3); }, "aaa"},
        {"repeat of a sequence",
         [](auto& t) {
             return Repeat::create(Sequence::create(t.note("a"), DelayTime::create(0.1f), t.note("b")), 2);
         },
         "abab"},
        {"nested repeats", [](auto& t) { return Repeat::create(Repeat::create(t.note("a"), 2), 3); },
         "aaaaaa"},
        {"repeat of a timed sequence",
         [](auto& t) { return Repeat::create(Sequence::create(DelayTime::create(0.1f), t.note("a")), 3); },
         "aaa"},
        {"spawn of calls and a move",
         [](auto& t) { return Spawn::create(t.note("a"), MoveBy::create(0.2f, Vec2(1, 0)), t.note("b")); },
         "ab"},
        {"nested sequences",
         [](auto& t) {
             return Sequence::create(t.note("a"), Sequence::create(t.note("b"), DelayTime::create(0.05f)),
                                     Sequence::create(DelayTime::create(0.05f), t.note("c")), t.note("d"));
         },
         "abcd"},
        {"empty sequence then a call",
         [](auto& t) { return Sequence::create(Sequence::create(), t.note("a")); }, "a"},
    };
    // The steps are a normal frame, one that does not divide the durations evenly and one longer
    // than any case. The log must come out the same for all three.
    for (float dt : {1.0f / 60, 0.07f, 5.0f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", dt " << dt);
            log.clear();
            Node* n = addNode();
            n->runAction(c.make(*this));
            // The limit keeps a case that never finishes from hanging the test. Even at 1/60 s,
            // 200 frames cover about 3.3 s, more than any case lasts.
            for (int i = 0; i < 200 && n->getNumberOfRunningActions() > 0; ++i)
                frames(1, dt);
            EXPECT_EQ(log, c.expected);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
            n->removeFromParent();
        }
    }
}

TEST_F(CompositeActionsTest, OneLongStepCompletesTheWholeSequence) {
    Node* n = addNode();
    // The members last 0.5 + 0.2 + 0.3 + 0.2 = 1.2 s in all. The 10 s step must pass through each
    // of them in order, including both rounds of the repeat, and leave every property at its exact
    // end value.
    n->runAction(Sequence::create(note("a"), MoveBy::create(0.5f, Vec2(30, 0)), note("b"),
                                  Repeat::create(Sequence::create(DelayTime::create(0.1f), note("c")), 2),
                                  Spawn::create(ScaleTo::create(0.3f, 2.0f), note("d")),
                                  EaseBackIn::create(RotateTo::create(0.2f, 45)), note("e")));
    frames(1);
    EXPECT_EQ(log, "a") << "the first step is time zero";
    frames(1, 10.0f);
    EXPECT_EQ(log, "abccde");
    EXPECT_EQ(n->getPosition(), Vec2(30, 0));
    EXPECT_EQ(n->getScale(), 2.0f);
    // EaseBackIn swings below its start value on the way, yet has to finish on exactly 45.
    EXPECT_EQ(n->getRotation(), 45.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, TimedSequenceFiresAtItsPoints) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.25f), note("1"), DelayTime::create(0.25f), note("2"),
                                  DelayTime::create(0.25f), note("3")));
    frames(1);
    frames(14); // 0.2333 s
    EXPECT_EQ(log, "");
    frames(2); // 0.2667 s
    EXPECT_EQ(log, "1");
    // 46 frames after time zero make 0.7667 s, just past the third point at 0.75 s.
    frames(30);
    EXPECT_EQ(log, "123");
}

TEST_F(CompositeActionsTest, RepeatForeverKeepsItsPhaseAcrossLongSteps) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), note("t"))));
    frames(1);
    // Eight steps of 0.125 s end exactly with the fourth round of 0.25 s, so the phase is zero
    // before the long step.
    frames(8, 0.125f); // 1 s
    EXPECT_EQ(log, "tttt");
    log.clear();
    // From 1.0 s to 1.6 s the ends of two rounds pass, at 1.25 s and 1.5 s, but only one note is
    // logged. The action is then 0.1 s into a round, so the next note falls due at 1.75 s, during
    // the second of the short steps below.
    frames(1, 0.6f); // rounds skipped by one long step are not replayed, the phase is kept
    EXPECT_EQ(log, "t");
    frames(1, 0.1f); // 0.2 s into the round
    EXPECT_EQ(log, "t");
    frames(1, 0.1f);
    EXPECT_EQ(log, "tt");
}

TEST_F(CompositeActionsTest, SpawnWithAnEndlessMemberKeepsItGoing) {
    // A rise spawned with a rocking that goes on for ever once the rise is over.
    Node* n = addNode();
    // One round takes 2 s: up to 20 at 0.5 s, through 0 at 1.0 s, down to -20 at 1.5 s and back to
    // 0 at 2.0 s.
    auto* rocking = RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 20), RotateTo::create(1, -20), RotateTo::create(0.5f, 0)));
    // The spawn lasts as long as its longest member, so with an endless one the sequence never
    // reaches its last note.
    n->runAction(Sequence::create(Spawn::create(MoveBy::create(0.4f, Vec2(0, 40)), rocking), note("never")));
    frames(1);
    frames(15); // 0.25 s
    EXPECT_NEAR(n->getRotation(), 10.0f, 0.01f) << "the rocking starts with the rise";
    frames(45); // 1.0 s
    EXPECT_EQ(n->getPosition(), Vec2(0, 40));
    EXPECT_NEAR(n->getRotation(), 0.0f, 0.01f);
    frames(30); // 1.5 s
    EXPECT_NEAR(n->getRotation(), -20.0f, 0.01f);
    frames(150); // 4.0 s
    // Two full rounds have passed at 4.0 s; the wider tolerance leaves room for rounding added up
    // over 240 steps.
    EXPECT_NEAR(n->getRotation(), 0.0f, 0.05f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(log, "");
}

TEST_F(CompositeActionsTest, SpeedScalesTime) {
    Node* n = addNode();
    n->runAction(Speed::create(MoveBy::create(1, Vec2(100, 0)), 2));
    frames(1);
    // 15 frames are 0.25 s, which count as 0.5 s for the inner move: half of 100.
    frames(15); // 0.25 s at double pace
    EXPECT_NEAR(n->getPositionX(), 50.0f, 0.01f);
    EXPECT_TRUE(runUntilIdle(n));
    EXPECT_EQ(n->getPositionX(), 100.0f);
}

TEST_F(CompositeActionsTest, ReverseTimeAndSequenceReversePlayBackwards) {
    RefPtr<Node> n = adopt(new Node());
    RefPtr<ReverseTime> back(ReverseTime::create(MoveTo::create(1, Vec2(100, 0))));
    back->startWithTarget(n.get());
    // ReverseTime passes 1 - t to the inner action, so progress 0 shows the end of the move and
    // progress 1 its start.
    back->update(0);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    back->update(1);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));

    RefPtr<Sequence> there(Sequence::create(MoveBy::create(1, Vec2(10, 0)), RotateBy::create(1, 30)));
    RefPtr<Sequence> reversed(there->reverse());
    ASSERT_TRUE(reversed);
    there->startWithTarget(n.get());
    // A single update to 1 must complete both members, so the reversed sequence starts from x = 10
    // and rotation 30.
    there->update(1);
    reversed->startWithTarget(n.get());
    // Both members last 1 s, so progress 0.5 is the boundary between them: the rotation is fully
    // undone and the move has not begun.
    reversed->update(0.5f);
    EXPECT_NEAR(n->getRotation(), 0.0f, 1e-4f) << "the rotation is undone first";
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-4f);
    reversed->update(1);
    EXPECT_NEAR(n->getPositionX(), 0.0f, 1e-4f);
    // MoveTo aims at an absolute point and has no reverse, so a sequence that contains it has none
    // either.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
}

TEST_F(CompositeActionsTest, TargetedActionActsOnItsOwnNode) {
    Node* runner = addNode();
    RefPtr<Node> other(addNode());
    // The sequence runs on the runner, but the fade is bound to the other node. Hide has no target
    // of its own and falls to the runner, so the runner ends up invisible at full opacity.
    runner->runAction(
        Sequence::create(TargetedAction::create(other.get(), FadeOut::create(0.1f)), Hide::create()));
    EXPECT_TRUE(runUntilIdle(runner));
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(runner->getOpacity(), 255);
    EXPECT_FALSE(runner->isVisible());
    EXPECT_EQ(TargetedAction::create(nullptr, FadeOut::create(1)), nullptr);
}

TEST_F(CompositeActionsTest, NullMembersAreLeftOut) {
    Node* n = addNode();
    // A null in the middle is skipped and does not end the list, since the note after it still
    // runs.
    n->runAction(Sequence::create(note("a"), static_cast<FiniteTimeAction*>(nullptr), note("b"), nullptr));
    EXPECT_TRUE(runUntilIdle(n));
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
}

} // namespace
