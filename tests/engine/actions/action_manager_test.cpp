/*
 * Steps a running scene by fixed frames and checks when actions start, advance, pause and
 * disappear. The first frame after an action is added counts as time zero, so 31 frames of 1/60 s
 * amount to 0.5 s of progress. Nodes from addNode belong to the scene alone, so a test that looks
 * at a node after it may have been removed holds its own RefPtr. Progress is read from the node's
 * properties and from its number of running actions.
 */
#include "action_test_support.h"

#include "engine/actions/actions.h"

#include <functional>
#include <string>

using namespace engine;
using actions_test::RunningScene;

namespace {

class ActionManagerTest : public RunningScene {};

// Gives the four ways of stopping one signature, so the same test body can run each of them. An
// entry leaves out the parameter it does not need.
struct StopCase {
    const char* name;
    std::function<void(Node*, Action*)> stop;
};

TEST_F(ActionManagerTest, StoppingFreezesValuesAndDropsEndCallbacks) {
    const StopCase cases[] = {
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
        {"removeFromParentAndCleanup", [](Node* n, Action*) { n->removeFromParentAndCleanup(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case takes the node out of the scene, and this reference keeps it alive for the
        // checks that follow.
        RefPtr<Node> n(addNode());
        bool called = false;
        Action* seq =
            Sequence::create(MoveBy::create(1.0f, Vec2(120, 0)), CallFunc::create([&] { called = true; }));
        // Matches the tag that the stopActionByTag case looks for.
        seq->setTag(7);
        n->runAction(seq);
        frames(31); // the first frame counts as time zero: 0.5 s have passed
        const Vec2 frozen = n->getPosition();
        EXPECT_NEAR(frozen.x, 60.0f, 0.01f);
        c.stop(n.get(), seq);
        // Two more seconds, far beyond the half second that was left, so an action that was still
        // alive would have moved the node and fired the callback.
        frames(120);
        EXPECT_EQ(n->getPosition(), frozen);
        EXPECT_FALSE(called);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionManagerTest, ActionsAdvanceOnlyWhileTheNodeRuns) {
    RefPtr<Node> n = adopt(new Node());
    n->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    frames(30);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0)) << "a node outside the running scene does not move";

    scene->addChild(n.get());
    // The 30 frames outside the scene did not even use up time zero: from here 31 frames give 30 /
    // 60 = 0.5 s, half of the way to 100.
    frames(31);
    const float halfWay = n->getPositionX();
    EXPECT_NEAR(halfWay, 50.0f, 0.01f);

    n->removeFromParentAndCleanup(false); // leaves without clean-up: paused, not stopped
    frames(60);
    EXPECT_EQ(n->getPositionX(), halfWay);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    // The paused move takes up where it stopped, at 50, and still ends at exactly 100.
    scene->addChild(n.get());
    EXPECT_TRUE(runUntilIdle(n.get()));
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(ActionManagerTest, NodeEnteredByHandRunsItsActionsUntilItLeaves) {
    // Displays outside the tree are entered by hand; a final callback lets them leave again.
    RefPtr<Node> display = adopt(new Node());
    // The node has no parent, so no scene will enter it; this call is what makes it running and
    // lets its actions advance.
    display->onEnter();
    display->runAction(Sequence::create(FadeTo::create(0.5f, 0),
                                        CallFuncN::create([](Node* d) { d->onExit(); }),
                                        MoveTo::create(0.5f, Vec2(10, 10))));
    // Frame 31 stands at 0.5 s, which ends the fade and fires the callback in the same step. The
    // callback pauses the node while its sequence is being updated.
    frames(31);
    EXPECT_EQ(display->getOpacity(), 0);
    EXPECT_FALSE(display->isRunning());
    const Vec2 left = display->getPosition();
    EXPECT_NEAR(left.x, 0.0f, 0.01f);
    frames(30);
    EXPECT_EQ(display->getPosition(), left) << "paused once it left";
    // The sequence is still held with its last move undone, since leaving pauses actions without
    // removing them.
    EXPECT_EQ(display->getNumberOfRunningActions(), 1u);
    // No parent will ever clean this node up, so the paused sequence is dropped by hand.
    display->cleanup();
}

TEST_F(ActionManagerTest, NodeRemovingItselfStillRunsTheCallbackAfterItButNotItsOtherActions) {
    std::string log;
    Node* n = addNode(); // owned by the scene only, so the removal destroys it
    // The removal at 0.2 s comes before the other action's callback at 0.3 s. The rest of this
    // sequence must survive the loss of its node, while the other action goes with it.
    n->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(10, 0)), RemoveSelf::create(),
                                  CallFunc::create([&] { log += "credit;"; })));
    // A second, later flight of the same node ends with the removal of the first one.
    n->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { log += "second;"; })));
    frames(60);
    EXPECT_EQ(log, "credit;");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, CallbackMayDestroyTheNodeAndStartActionsElsewhere) {
    Node* doomed = addNode();
    RefPtr<Node> other(addNode());
    int calls = 0;
    // The callback stops the very sequence that is calling it, starts a new action and removes the
    // node. The last member must still run, so calls reaches 2: once here and once there.
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                           ++calls;
                                           other->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
                                           self->stopAllActions();
                                           self->runAction(
                                               RotateTo::create(1.0f, 90)); // restarted on a node about to go
                                           self->removeFromParent();
                                       }),
                                       CallFunc::create([&] { ++calls; })));
    frames(60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other->getPosition(), Vec2(5, 0));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, ActionAddedDuringAnUpdateStartsOnTheNextOne) {
    Node* n = addNode();
    int ticks = 0;
    // The callback runs during the first frame and adds a new action in the middle of that update,
    // which must wait for the next frame: 0 ticks now, then one for each of the three frames
    // after. A round of zero length must also run once per frame and not spin.
    n->runAction(CallFunc::create([&] {
        n->runAction(RepeatForever::create(
            Sequence::create(CallFunc::create([&] { ++ticks; }), DelayTime::create(0))));
    }));
    frames(1);
    EXPECT_EQ(ticks, 0);
    frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ActionManagerTest, TagsFindAndRemoveActions) {
    Node* n = addNode();
    // Two actions share tag 2, so removing by that tag must take both and leave 3 - 2 = 1. No
    // frame is stepped, so none of them can end by itself.
    for (int tag : {1, 2, 2}) {
        Action* a = DelayTime::create(5);
        a->setTag(tag);
        n->runAction(a);
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    ASSERT_NE(n->getActionByTag(2), nullptr);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    n->stopAllActionsByTag(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(2), nullptr);
    EXPECT_NE(n->getActionByTag(1), nullptr);
}

TEST_F(ActionManagerTest, RunningTheSameActionTwiceIsRefused) {
    Node* n = addNode();
    Action* a = MoveBy::create(1, Vec2(10, 0));
    n->runAction(a);
    // The second call must leave the first run in place and not count the action twice.
    n->runAction(a);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

} // namespace
