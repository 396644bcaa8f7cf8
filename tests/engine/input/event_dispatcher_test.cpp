/*
 * Drives the director's event dispatcher with made-up touches, keys and custom events and checks
 * who is called, in which order and with what. Most tests hang nodes into a running scene,
 * register listeners for them or at a fixed priority, feed in input by finger id and compare the
 * text log that the callbacks append to. The dispatcher belongs to the director and outlives a
 * single test, so the fixture starts a scene before each test and cancels touches and resets the
 * director afterwards. Delivery happens inside the handle and dispatch calls, which is why the log
 * can be compared right after them.
 */
#include "engine/input/event_dispatcher.h"

#include "engine/core/autorelease_pool.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using Fingers = std::vector<std::pair<int, Vec2>>;

class EventDispatcherTest : public ::testing::Test {
protected:
    // Rendering is switched off so no drawing is needed. The scene only becomes the running one in
    // a main loop pass, here with a time step of zero, and without it the nodes' listeners would
    // be skipped as being outside the running scene.
    void SetUp() override {
        director = Director::getInstance();
        director->setRenderEnabled(false);
        dispatcher = director->getEventDispatcher();
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
        ASSERT_EQ(director->getRunningScene(), scene);
    }
    // Some tests end with a finger still down. Those touches are cancelled while the scene, its
    // listeners and the log still exist, and only then is the director reset; otherwise the next
    // test would start with active touches.
    void TearDown() override {
        dispatcher->cancelAllTouches();
        director->reset();
    }

    // Returns a plain pointer: the parent's reference keeps the node alive, so a test that takes
    // the node out of the scene holds a RefPtr of its own.
    Node* addNode(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    /// A one-by-one listener that writes "<name>:<phase>" for every call it gets.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value because the callback runs long after the caller's string
        // is gone. The claim flag is the return value: true makes the listener follow this finger
        // through moved, ended or cancelled, false means it hears nothing more of it.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }

    // One full press of a finger that drifts by one unit per phase, by default (10, 10), (11, 10),
    // (12, 10). It lifts the finger again, so the touch count is back where it was and the id can
    // be reused.
    void tap(int id, Vec2 at = {10, 10}) {
        dispatcher->handleTouchesBegin({{id, at}});
        dispatcher->handleTouchesMove({{id, at + Vec2(1, 0)}});
        dispatcher->handleTouchesEnd({{id, at + Vec2(2, 0)}});
    }

    Director* director = nullptr;
    EventDispatcher* dispatcher = nullptr;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, TouchesGoFrontMostFirstWithFixedPrioritiesAroundTheSceneGraph) {
    Node* behind = addNode(scene, "behind", -5);
    Node* a = addNode(scene, "a");
    Node* aBack = addNode(a, "aBack", -1);
    Node* aFront = addNode(a, "aFront", 1);
    Node* b = addNode(scene, "b"); // same z as a, added later: in front of a's whole subtree
    aFront->setVisible(false);     // visibility does not matter for touches
    // Registered in an order that differs from the expected one, so the log can only match if the
    // dispatcher sorts by the scene graph. No listener claims or swallows, so every one of them is
    // reached.
    for (Node* n : {behind, a, aBack, aFront, b})
        dispatcher->addEventListenerWithSceneGraphPriority(recorder(n->getName(), false), n);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed+2", false), 2);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed+1", false), 1);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed-1", false), -1);

    dispatcher->handleTouchesBegin({{0, {5, 5}}});
    // Negative fixed priorities come before the scene graph and positive ones after it, each in
    // rising order. Within the graph the order is the reverse of drawing: a child with z 1 comes
    // before its parent, and a child with z -1 after it.
    EXPECT_EQ(log, (Log{"fixed-1:began", "b:began", "aFront:began", "a:began", "aBack:began", "behind:began",
                        "fixed+1:began", "fixed+2:began"}));
    dispatcher->handleTouchesEnd({{0, {5, 5}}});

    // A change of z order counts from the next touch on; b now draws before the scene and behind a.
    b->getParent()->reorderChild(b, -1);
    log.clear();
    dispatcher->handleTouchesBegin({{1, {5, 5}}});
    // With z -1, b now lies between a's subtree at 0 and behind at -5. The fixed listeners keep
    // their places.
    EXPECT_EQ(log, (Log{"fixed-1:began", "aFront:began", "a:began", "aBack:began", "b:began", "behind:began",
                        "fixed+1:began", "fixed+2:began"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneAreSkipped) {
    RefPtr<Node> orphan = Node::create();
    // Setting the flag by hand shows that being marked as running is not enough: the node must
    // also belong to the director's running scene. The orphan would claim the touch if it were
    // asked.
    orphan->setRunning(true); // running, but in no scene
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("orphan", true), orphan.get());
    Node* n = addNode(scene, "n");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("n", false), n);
    tap(0);
    EXPECT_EQ(log, (Log{"n:began"}));
    // Puts the flag back before the RefPtr lets go of the node, which never really entered a
    // scene.
    orphan->setRunning(false);
}

TEST_F(EventDispatcherTest, OnlyClaimantsFollowTheFingerAndSwallowingStopsItForThoseBehind) {
    Node* back = addNode(scene, "back");
    Node* middle = addNode(scene, "middle");
    Node* front = addNode(scene, "front");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back", true), back);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("middle", false), middle);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("front", true), front);

    // Nodes of equal z are asked from the last added to the first. Both front and back claim
    // without swallowing, so both get the moves and the end, while middle declined and drops out
    // after its began.
    tap(0);
    EXPECT_EQ(log, (Log{"front:began", "middle:began", "back:began", "front:moved", "back:moved",
                        "front:ended", "back:ended"}));

    // Created swallowing but not claiming: nothing is swallowed.
    auto* declines = recorder("declines", false, true);
    // Priority -1 puts this listener ahead of all three nodes, so a swallow flag that worked
    // without a claim would silence every one of them.
    dispatcher->addEventListenerWithFixedPriority(declines, -1);
    log.clear();
    dispatcher->handleTouchesBegin({{1, {1, 1}}});
    EXPECT_EQ(log, (Log{"declines:began", "front:began", "middle:began", "back:began"}));
    dispatcher->handleTouchesEnd({{1, {1, 1}}});
}

TEST_F(EventDispatcherTest, SwallowFlagSetInsideTouchBeganIsHonouredForMovesAndEndsToo) {
    Node* back = addNode(scene, "back");
    Node* front = addNode(scene, "front");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back", true), back);
    auto* swallower = recorder("front", true);
    // Only the began callback is replaced; the recorder's moved and ended stay. The listener
    // starts without the swallow flag, so the dispatcher has to read the flag after the callback
    // returns, not before it. The capture is a plain pointer because a counted reference held by
    // the listener's own callback would keep the listener alive forever.
    swallower->onTouchBegan = [this, swallower](Touch*, Event*) {
        log.push_back("front:began");
        swallower->setSwallowTouches(true);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(swallower, front);
    std::vector<std::string> allAtOnce;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { allAtOnce.push_back("began"); };
    all->onTouchesEnded = [&](const std::vector<Touch*>&, Event*) { allAtOnce.push_back("ended"); };
    // The all-at-once listener sits at the very end of the order and should see no trace of a
    // swallowed finger.
    dispatcher->addEventListenerWithFixedPriority(all, 1);

    tap(0);
    // back would have claimed the touch, but it is not even asked, since front swallowed the
    // began.
    EXPECT_EQ(log, (Log{"front:began", "front:moved", "front:ended"}));
    EXPECT_TRUE(allAtOnce.empty());
}

TEST_F(EventDispatcherTest, SeveralFingersKeepTheirTouchObjectsAndAllAtOnceGetsTheUnswallowedOnes) {
    Node* button = addNode(scene, "button");
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    std::map<int, Touch*> seenBy; // what the one-by-one listener saw, per id
    l->onTouchBegan = [&](Touch* t, Event*) {
        // Stored before the decision, so the map also holds the fingers the button declines.
        // Finger 7 is looked up there later.
        seenBy[t->getId()] = t;
        return t->getLocation().x < 100; // the button covers x < 100
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // A finger must keep the same Touch object from began to its end, so listeners may compare
        // or remember the pointer while the finger is down.
        EXPECT_EQ(seenBy.at(t->getId()), t);
        log.push_back("button moved " + std::to_string(t->getId()));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, button);

    std::vector<std::vector<int>> allIds;
    std::vector<Touch*> allTouches;
    auto* all = EventListenerTouchAllAtOnce::create();
    // One function serves all three phases and appends one list of ids per call, so the length of
    // allIds is the number of calls and each entry shows which fingers came together.
    auto record = [&](const std::vector<Touch*>& ts, Event*) {
        std::vector<int> ids;
        for (Touch* t : ts) {
            ids.push_back(t->getId());
            allTouches.push_back(t);
        }
        allIds.push_back(ids);
    };
    all->onTouchesBegan = record;
    all->onTouchesMoved = record;
    all->onTouchesEnded = record;
    dispatcher->addEventListenerWithFixedPriority(all, 1);

    // Both fingers arrive in one batch. Finger 3 at x 50 is claimed and swallowed, finger 7 at x
    // 300 is declined, so the batch is split and the all-at-once listener gets only 7.
    dispatcher->handleTouchesBegin({{3, {50, 50}}, {7, {300, 300}}});
    EXPECT_EQ(dispatcher->activeTouchCount(), 2u);
    dispatcher->handleTouchesMove({{3, {60, 55}}, {7, {310, 320}}});
    // This batch leaves out finger 3, so the button must not hear of a move and its log stays at
    // one line.
    dispatcher->handleTouchesMove({{7, {330, 340}}});
    EXPECT_EQ(log, (Log{"button moved 3"}));
    // One began and two moves. Finger 7's end comes further down and would add a fourth entry.
    EXPECT_EQ(allIds, (std::vector<std::vector<int>>{{7}, {7}, {7}}));
    Touch* seven = seenBy.at(7);
    for (Touch* t : allTouches)
        EXPECT_EQ(t, seven);
    // The start stays where the finger went down, while previous and current shift with each move:
    // from (310, 320) to (330, 340) is a delta of (20, 20). These are read before the finger is
    // lifted, while the Touch is still in use.
    EXPECT_EQ(seven->getStartLocation(), Vec2(300, 300));
    EXPECT_EQ(seven->getPreviousLocation(), Vec2(310, 320));
    EXPECT_EQ(seven->getLocation(), Vec2(330, 340));
    EXPECT_EQ(seven->getDelta(), Vec2(20, 20));

    dispatcher->handleTouchesEnd({{7, {330, 340}}});
    EXPECT_EQ(dispatcher->activeTouchCount(), 1u);
    dispatcher->handleTouchesEnd({{3, {60, 55}}});
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
    // The button has no ended callback, yet its claim on finger 3 must still be released when the
    // finger goes up.
    EXPECT_TRUE(l->claimedTouches.empty());
    // Moves of fingers that are no longer down are dropped.
    dispatcher->handleTouchesMove({{3, {0, 0}}});
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatcherTest, ListenersChangedDuringDispatchTakeEffectAtTheRightTime) {
    Node* back = addNode(scene, "back");
    Node* middle = addNode(scene, "middle");
    Node* front = addNode(scene, "front");
    auto* removed = recorder("back", true);
    dispatcher->addEventListenerWithSceneGraphPriority(removed, back);
    auto* readded = recorder("middle", false);
    dispatcher->addEventListenerWithSceneGraphPriority(readded, middle);
    auto* latecomer = recorder("late", false);
    bool changed = false;
    auto* l = recorder("front", false);
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front:began");
        // std::exchange returns the old value and sets the flag, so the first touch makes the
        // changes below and the second one only logs.
        if (std::exchange(changed, true))
            return false;
        // back was due later in this same dispatch and would have claimed the touch. Removal
        // counts at once, so it is not called.
        dispatcher->removeEventListener(removed);
        // An addition counts only from the next touch, even though priority 1 would still lie
        // ahead in the running order.
        dispatcher->addEventListenerWithFixedPriority(latecomer, 1);
        // Removed and added again: a new registration, which waits for the next touch.
        RefPtr<EventListener> keep = readded;
        // The keep reference above bridges the gap between the two calls, in case the dispatcher's
        // reference was the last one.
        dispatcher->removeEventListener(readded);
        dispatcher->addEventListenerWithSceneGraphPriority(readded, middle);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);

    dispatcher->handleTouchesBegin({{0, {1, 1}}});
    EXPECT_EQ(log, (Log{"front:began"}));
    EXPECT_FALSE(dispatcher->hasEventListener(removed));
    log.clear();
    dispatcher->handleTouchesBegin({{1, {1, 1}}});
    // The second touch sees the final state: back is gone, middle is back in its scene place and
    // the newcomer comes last with its positive priority.
    EXPECT_EQ(log, (Log{"front:began", "middle:began", "late:began"}));
}

TEST_F(EventDispatcherTest, NodeMayRemoveItselfInsideItsOwnTouchCallback) {
    Node* back = addNode(scene, "back");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back", true), back);
    Node* popup = addNode(scene, "popup");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // The popup pointer is captured by value and the rest by reference. The dispatcher has to hold
    // the target itself during the call, because the callback takes away the other references.
    l->onTouchEnded = [&, popup](Touch*, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), popup);
        popup->removeFromParent();          // the scene's reference goes here
        AutoreleasePool::current().drain(); // nothing else holds it
        // Reading the name would touch freed memory if the node had died with the drain above.
        log.push_back(popup->getName() + " still usable in its callback");
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, popup);

    tap(0);
    // The popup does not swallow, so back follows the same finger. It still gets its end after the
    // popup has removed itself, which shows that the dispatch goes on undisturbed.
    EXPECT_EQ(log, (Log{"back:began", "back:moved", "popup still usable in its callback", "back:ended"}));
    EXPECT_EQ(scene->getChildByName("popup"), nullptr);
}

TEST_F(EventDispatcherTest, ClaimedFingerOfARemovedListenerGetsNothingMore) {
    Node* n = addNode(scene, "n");
    auto* l = recorder("n", true);
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    dispatcher->handleTouchesBegin({{0, {1, 1}}});
    n->removeFromParent(); // cleanup removes the listener
    // The finger is still down but its only claimant is gone. The move and the end must not reach
    // the old listener, yet the end still has to take the finger off the active list.
    dispatcher->handleTouchesMove({{0, {2, 2}}});
    dispatcher->handleTouchesEnd({{0, {2, 2}}});
    EXPECT_EQ(log, (Log{"n:began"}));
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, DisabledAndPausedListenersAreSkipped) {
    Node* n = addNode(scene, "n");
    auto* nl = recorder("n", false);
    dispatcher->addEventListenerWithSceneGraphPriority(nl, n);
    auto* fixed = recorder("fixed", false);
    dispatcher->addEventListenerWithFixedPriority(fixed, 1);

    // Two different reasons to be skipped: this listener is switched off by its own flag, the
    // other one is paused together with its node.
    fixed->setEnabled(false);
    // Leaving the scene drops the parent's reference, and the node is needed again further down.
    RefPtr<Node> keep = n;
    n->removeFromParentAndCleanup(false); // leaves the scene: paused, still registered
    EXPECT_TRUE(nl->isPaused());
    tap(0);
    EXPECT_TRUE(log.empty());

    fixed->setEnabled(true);
    scene->addChild(n); // entering resumes
    tap(1);
    EXPECT_EQ(log, (Log{"n:began", "fixed:began"}));

    log.clear();
    // With the whole dispatcher off, the began must be dropped as well. Had it been recorded while
    // the end was ignored, the finger would stay active for good, which the count below would
    // show.
    dispatcher->setEnabled(false);
    tap(2);
    dispatcher->setEnabled(true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, TouchListenerNodesAreTheLiveTouchTargetsFrontMostFirst) {
    Node* back = addNode(scene, "back");
    Node* front = addNode(scene, "front", 5);
    Node* off = addNode(scene, "off");
    Node* keys = addNode(scene, "keys");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back", true), back);
    // A second listener on the same node must not list the node twice.
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back2", true), back);
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchAllAtOnce::create(), front);
    auto* disabled = recorder("off", true);
    dispatcher->addEventListenerWithSceneGraphPriority(disabled, off);
    disabled->setEnabled(false);
    // A keyboard listener does not make its node a touch target, and the fixed listener below has
    // no node at all. The disabled one is left out too, while the all-at-once listener counts.
    // That leaves front, with z 5, and back.
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), keys);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed", true), 1);
    EXPECT_EQ(dispatcher->touchListenerNodes(), (std::vector<Node*>{front, back}));

    RefPtr<Node> keep = front;
    front->removeFromParentAndCleanup(false); // paused while out of the scene
    EXPECT_EQ(dispatcher->touchListenerNodes(), (std::vector<Node*>{back}));
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersAlong) {
    // The test's own reference keeps the listener alive after the node is gone, so its state can
    // still be looked at.
    RefPtr<EventListenerTouchOneByOne> l = recorder("gone", true);
    {
        RefPtr<Node> n = Node::create();
        // Drops the pool's reference to the new node, so n is the sole owner and the node is
        // destroyed at the end of this block.
        AutoreleasePool::current().drain();
        dispatcher->addEventListenerWithSceneGraphPriority(l.get(), n.get());
        EXPECT_TRUE(dispatcher->hasEventListener(l.get()));
    }
    // Destroying the node must unregister its listeners and clear their link to it, otherwise they
    // would keep a pointer to a dead node.
    EXPECT_FALSE(dispatcher->hasEventListener(l.get()));
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getAssociatedNode(), nullptr);
}

TEST_F(EventDispatcherTest, CancelAllTouchesCancelsClaimedFingersAndForgetsThem) {
    Node* n = addNode(scene, "n");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("n", true), n);
    // The listener claims both fingers, so it has two touches to be cancelled and is called once
    // for each.
    dispatcher->handleTouchesBegin({{0, {1, 1}}, {1, {2, 2}}});
    dispatcher->cancelAllTouches();
    EXPECT_EQ(log, (Log{"n:began", "n:began", "n:cancelled", "n:cancelled"}));
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
    dispatcher->handleTouchesEnd({{0, {1, 1}}});
    // Still two began and two cancelled: the end of a forgotten finger is ignored.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(EventDispatcherTest, BeganForAFingerStillDownCancelsTheOldOneFirst) {
    Node* n = addNode(scene, "n");
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("n", true), n);
    dispatcher->handleTouchesBegin({{0, {1, 1}}});
    // The same id goes down again with no end in between. The claimant first gets a cancel for the
    // old press, so its calls stay paired, and the single end belongs to the new press.
    dispatcher->handleTouchesBegin({{0, {5, 5}}});
    dispatcher->handleTouchesEnd({{0, {5, 5}}});
    EXPECT_EQ(log, (Log{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListenersInDispatchOrder) {
    Node* n = addNode(scene, "n");
    auto keyboard = [this](const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](KeyCode c, Event*) {
            log.push_back(name + " down " + std::to_string(int(c)));
        };
        l->onKeyReleased = [this, name](KeyCode c, Event*) {
            log.push_back(name + " up " + std::to_string(int(c)));
        };
        return l;
    };
    // Registered out of order on purpose of the check: the stopper at -1 must come first, then the
    // node, then the one at 1, the same order as for touches.
    dispatcher->addEventListenerWithFixedPriority(keyboard("centre"), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard("node"), n);
    auto* stopper = keyboard("stopper");
    // Replaces only the release callback, so the press still runs through all three listeners
    // while the release stops here and reaches neither node nor centre.
    stopper->onKeyReleased = [this](KeyCode, Event* e) {
        log.push_back("stopper up");
        e->stopPropagation();
    };
    dispatcher->addEventListenerWithFixedPriority(stopper, -1);

    dispatcher->handleKey(KeyCode::BACK, true);
    dispatcher->handleKey(KeyCode::BACK, false);
    EXPECT_EQ(log, (Log{"stopper down 6", "node down 6", "centre down 6", "stopper up"}));
    // Ties the number written in the log lines above to the key code.
    EXPECT_EQ(int(KeyCode::BACK), 6);
}

TEST_F(EventDispatcherTest, CustomEventsAreSynchronousAndNest) {
    int depth = 0;
    int payload = 42;
    dispatcher->addCustomEventListener("outer", [&](EventCustom* e) {
        log.push_back("outer " + std::to_string(*static_cast<int*>(e->getUserData())));
        // Runs to its end before the next line, so "inner" is logged between the two lines of the
        // outer callback.
        dispatcher->dispatchCustomEvent("inner");
        // The counter limits the nesting to one level: the first call sees 0 and dispatches again,
        // the nested call sees 1 and goes straight to its last line.
        if (depth++ == 0)
            dispatcher->dispatchCustomEvent("outer", e->getUserData()); // the same event, once more
        log.push_back("outer done");
    });
    dispatcher->addCustomEventListener("inner", [&](EventCustom*) { log.push_back("inner"); });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { log.push_back("other"); });

    // The event carries just the address of a local. That is enough because the dispatch, nested
    // calls included, is over before payload goes out of scope.
    dispatcher->dispatchCustomEvent("outer", &payload);
    EXPECT_EQ(log, (Log{"outer 42", "inner", "outer 42", "inner", "outer done", "outer done"}));
}

TEST_F(EventDispatcherTest, CustomListenersAddedOrRemovedDuringDispatch) {
    // Both pointers are captured by reference, so the callback sees the values assigned after it
    // was created.
    EventListenerCustom* second = nullptr;
    EventListenerCustom* first = dispatcher->addCustomEventListener("e", [&](EventCustom*) {
        log.push_back("first");
        dispatcher->removeEventListener(second);
        // The callback's captures are still used on the next line, so the dispatcher must keep the
        // listener alive until the call returns.
        dispatcher->removeEventListener(first); // itself, while running
        dispatcher->addCustomEventListener("e", [&](EventCustom*) { log.push_back("added"); });
    });
    second = dispatcher->addCustomEventListener("e", [&](EventCustom*) { log.push_back("second"); });
    dispatcher->addCustomEventListener("e", [&](EventCustom*) { log.push_back("third"); });

    dispatcher->dispatchCustomEvent("e");
    // second is removed before its turn and not called, third is unaffected, and the one added
    // during the dispatch has to wait.
    EXPECT_EQ(log, (Log{"first", "third"}));
    log.clear();
    dispatcher->dispatchCustomEvent("e");
    // Listeners of one event name run in the order they were added, so the newcomer follows third.
    EXPECT_EQ(log, (Log{"third", "added"}));

    dispatcher->removeCustomEventListeners("e");
    log.clear();
    dispatcher->dispatchCustomEvent("e");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, RegistrationMistakesAreRefused) {
    auto* l = recorder("l", true);
    // A fixed priority of 0 is refused, and so is a scene graph registration without a node. The
    // listener stays unregistered after both and can still be added properly.
    dispatcher->addEventListenerWithFixedPriority(l, 0);
    EXPECT_FALSE(dispatcher->hasEventListener(l));
    dispatcher->addEventListenerWithSceneGraphPriority(l, nullptr);
    EXPECT_FALSE(dispatcher->hasEventListener(l));
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    dispatcher->addEventListenerWithFixedPriority(l, 2); // already registered: ignored
    tap(0);
    // One call per phase shows that the second registration left no extra entry, and the priority
    // checked below is still the first one.
    EXPECT_EQ(log, (Log{"l:began", "l:moved", "l:ended"}));
    EXPECT_EQ(l->getFixedPriority(), 1);
}

TEST(EventListenerTest, CloneCopiesCallbacksAndSettingsButNotTheRegistration) {
    // A dispatcher of its own, without director or scene, is enough for a fixed priority.
    EventDispatcher dispatcher;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    dispatcher.addEventListenerWithFixedPriority(l, 1);
    auto* copy = static_cast<EventListenerTouchOneByOne*>(l->clone());
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    Touch t;
    // The callback uses neither argument, so a bare Touch and no event will do.
    EXPECT_TRUE(copy->onTouchBegan(&t, nullptr));
    // The copied callback still refers to the same counter, which only the copy has raised.
    EXPECT_EQ(began, 1);

    auto* custom = EventListenerCustom::create("name", [](EventCustom*) {});
    auto* customCopy = static_cast<EventListenerCustom*>(custom->clone());
    EXPECT_EQ(customCopy->getEventName(), "name");
    EXPECT_TRUE(bool(customCopy->onEvent));
    AutoreleasePool::current().drain();
}

} // namespace
