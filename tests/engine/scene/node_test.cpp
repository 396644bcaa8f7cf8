// The node tree: draw order by z, the life-cycle hooks, what runs on running nodes only, nodes that remove
// themselves or their parents from inside their own callbacks, the transform and the colour cascade.
#include "scene_test_support.h"

#include "engine/actions/actions.h"
#include "engine/core/scheduler.h"
#include "engine/scene/layer.h"

#include <climits>
#include <cmath>

using namespace engine;
using namespace scene_test;

namespace {

class NodeTest : public RunningScene {
protected:
    Journal journal;
    Journal drawOrder() {
        journal.clear();
        scene->visit(*director->getRenderer(), AffineTransform::identity());
        return only(journal, "draw");
    }
};

TEST_F(NodeTest, ChildrenDrawByZOrderUpToTheIntLimitsAndEqualZInInsertionOrder) {
    auto* parent = ProbeNode::create("parent", &journal);
    scene->addChild(parent);
    parent->addChild(ProbeNode::create("max", &journal), INT_MAX);
    parent->addChild(ProbeNode::create("a0", &journal), 0);
    parent->addChild(ProbeNode::create("min", &journal), INT_MIN);
    parent->addChild(ProbeNode::create("b0", &journal), 0);
    parent->addChild(ProbeNode::create("neg", &journal), -1);
    parent->addChild(ProbeNode::create("c0", &journal), 0);
    EXPECT_EQ(drawOrder(),
              (Journal{"min draw", "neg draw", "parent draw", "a0 draw", "b0 draw", "c0 draw", "max draw"}));

    // Reordering to the same z moves a node behind its equals' later arrivals; INT_MAX stays last.
    parent->getChildByName("a0")->setLocalZOrder(0);
    parent->getChildByName("max")->setLocalZOrder(INT_MAX);
    parent->addChild(ProbeNode::create("d", &journal), INT_MAX);
    EXPECT_EQ(drawOrder(), (Journal{"min draw", "neg draw", "parent draw", "b0 draw", "c0 draw", "a0 draw",
                                    "max draw", "d draw"}));
}

TEST_F(NodeTest, ParentsEnterBeforeChildrenAndLeaveAfterThem) {
    // A subtree built off-stage, then added to the running scene: all of it enters, both hooks at once.
    auto* parent = ProbeNode::create("parent", &journal);
    auto* child = ProbeNode::create("child", &journal);
    parent->addChild(child);
    child->schedule([](float) {}, 1, "probe");
    scene->addChild(parent);
    EXPECT_EQ(only(journal, "ent"),
              (Journal{"parent enter", "child enter", "parent entered", "child entered"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());

    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (Journal{"parent exit start", "child exit start", "child exit", "parent exit",
                                "parent cleanup", "child cleanup"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled("probe")) << "clean-up reaches the subtree";
}

TEST_F(NodeTest, ChildrenSeeTheirParentRunningWhenTheyEnterAndWhenTheyLeave) {
    struct Child : Node {
        bool parentRanAtEnter = false, parentRanAtExit = false;
        void onEnter() override {
            parentRanAtEnter = getParent() && getParent()->isRunning();
            Node::onEnter();
        }
        void onExit() override {
            parentRanAtExit = getParent() && getParent()->isRunning();
            Node::onExit();
        }
    };
    RefPtr<Node> parent = adopt(new Node());
    RefPtr<Child> child = adopt(new Child());
    parent->addChild(child.get());
    scene->addChild(parent.get());
    EXPECT_TRUE(child->parentRanAtEnter);
    parent->removeFromParent();
    EXPECT_TRUE(child->parentRanAtExit);
}

TEST_F(NodeTest, TimersAndActionsAdvanceOnlyOnRunningNodes) {
    RefPtr<Node> n = adopt(new Node());
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0, "tick");
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0);

    scene->addChild(n.get());
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_GT(n->getPositionX(), 0);

    n->removeFromParentAndCleanup(false); // leaves paused, keeps its timers and actions
    const float x = n->getPositionX();
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_TRUE(n->isScheduled("tick"));
}

TEST_F(NodeTest, AParentlessDisplayRunsOnlyOnceEnteredByHand) {
    // A bone's display has no parent; the armature draws it and enters it by hand.
    RefPtr<Node> display = adopt(new Node());
    int ticks = 0;
    display->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(3);
    EXPECT_FALSE(display->isRunning());
    EXPECT_EQ(ticks, 0);
    display->onEnter();
    frames(3);
    EXPECT_TRUE(display->isRunning());
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(display->getParent(), nullptr);
    display->onExit();
    frames(3);
    EXPECT_EQ(ticks, 3);

    // setRunning only records the state: it neither resumes nor pauses anything.
    RefPtr<Node> marked = adopt(new Node());
    marked->setRunning(true);
    EXPECT_TRUE(marked->isRunning());
}

TEST_F(NodeTest, NodesMayRemoveThemselvesOrTheirParentInsideTheirOwnCallbacks) {
    // Each case: the only owner of the node (or of its parent) lets go inside the node's callback, and the
    // callback goes on using the node. AddressSanitizer reports any use after free.
    struct Case {
        const char* name;
        std::function<void(Node* self, std::function<void()> body)> arm;
        bool removeParent;
    };
    const Case cases[] = {
        {"timer, self", [](Node* n, auto body) { n->schedule([body](float) { body(); }, 0, "t"); }, false},
        {"timer, parent", [](Node* n, auto body) { n->schedule([body](float) { body(); }, 0, "t"); }, true},
        {"once, self", [](Node* n, auto body) { n->scheduleOnce([body](float) { body(); }, 0.05f, "t"); },
         false},
        {"action callback, parent",
         [](Node* n, auto body) {
             n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create(body)));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* self = Node::create();
        parent->addChild(self);
        scene->addChild(parent);
        frames(1); // the autorelease pool lets go: the tree owns both now
        int ran = 0;
        c.arm(self, [&ran, self, parent, removeParent = c.removeParent] {
            if (ran++)
                return;
            if (removeParent)
                parent->removeFromParent();
            else
                self->removeFromParent();
            self->setPosition(1, 2); // still alive for the rest of the callback
            EXPECT_FALSE(self->isRunning());
        });
        frames(10);
        EXPECT_EQ(ran, 1) << "cleaned up: it does not run again";
        EXPECT_EQ(scene->getChildrenCount(), c.removeParent ? 0u : 1u);
        scene->removeAllChildren();
    }
}

TEST_F(NodeTest, AnUpdateMayRemoveItsNode) {
    struct SelfRemoving : Node {
        int updates = 0;
        void update(float) override {
            ++updates;
            removeFromParent();
            setPosition(3, 4);
        }
    };
    auto* n = new SelfRemoving();
    n->autorelease();
    scene->addChild(n);
    frames(1); // the pool lets go: the scene is the only owner when update runs
    n->scheduleUpdate();
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

struct TransformCase {
    const char* name;
    std::function<void(Node&)> set;
    Vec2 local;    // a point in the node's space
    Vec2 inParent; // where it lands in the parent's space
};

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionWithClockwiseRotation) {
    const TransformCase cases[] = {
        {"anchor lands on the position",
         [](Node& n) {
             n.setContentSize(Size(100, 50));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setPosition(200, 300);
         },
         {0, 0},
         {150, 275}},
        {"ignoring the anchor puts the origin on the position",
         [](Node& n) {
             n.setContentSize(Size(100, 50));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setIgnoreAnchorPointForPosition(true);
             n.setPosition(200, 300);
         },
         {0, 0},
         {200, 300}},
        {"rotation is clockwise about the anchor",
         [](Node& n) {
             n.setContentSize(Size(20, 20));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setPosition(100, 100);
             n.setRotation(90);
         },
         {20, 10}, // the right edge's middle turns to the bottom
         {100, 90}},
        {"scale about the anchor",
         [](Node& n) {
             n.setContentSize(Size(10, 10));
             n.setAnchorPoint(Vec2(1, 1));
             n.setPosition(50, 50);
             n.setScale(2, 3);
         },
         {0, 0},
         {30, 20}},
        {"skew x leans the y axis", [](Node& n) { n.setSkewX(45); }, {0, 10}, {10, 10}},
        {"skew y leans the x axis", [](Node& n) { n.setSkewY(45); }, {10, 0}, {10, 10}},
        {"an additional transform applies after the node's own",
         [](Node& n) {
             n.setContentSize(Size(20, 10));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));          // the display's centre on the bone
             AffineTransform bone{0, -1, 1, 0, 100, 200}; // a quarter turn clockwise, then a move
             n.setAdditionalTransform(&bone);
         },
         {10, 5}, // the centre
         {100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = adopt(new Node());
        c.set(*n);
        Vec2 p = n->getNodeToParentTransform().apply(c.local);
        EXPECT_NEAR(p.x, c.inParent.x, 1e-3f);
        EXPECT_NEAR(p.y, c.inParent.y, 1e-3f);
        Vec2 back = n->getParentToNodeTransform().apply(p);
        EXPECT_NEAR(back.x, c.local.x, 1e-3f);
        EXPECT_NEAR(back.y, c.local.y, 1e-3f);
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWaysThroughTheTree) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setRotation(30);
    outer->setScale(1.5f);
    Node* inner = Node::create();
    inner->setContentSize(Size(40, 20));
    inner->setAnchorPoint(Vec2(0.25f, 0.75f));
    inner->setPosition(10, -20);
    inner->setRotation(-75);
    inner->setSkewX(10);
    outer->addChild(inner);
    scene->addChild(outer);
    for (Vec2 w : {Vec2(0, 0), Vec2(320, 480), Vec2(-50, 900)}) {
        Vec2 local = inner->convertToNodeSpace(w);
        Vec2 again = inner->convertToWorldSpace(local);
        EXPECT_NEAR(again.x, w.x, 1e-2f);
        EXPECT_NEAR(again.y, w.y, 1e-2f);
        Vec2 ar = inner->convertToNodeSpaceAR(w);
        EXPECT_NEAR(ar.x, local.x - 10, 1e-3f);
        EXPECT_NEAR(ar.y, local.y - 15, 1e-3f);
    }
    // The anchor point in world space is the parent's transform of the position.
    Vec2 anchorWorld = inner->convertToWorldSpaceAR(Vec2());
    Vec2 expected = outer->convertToWorldSpace(inner->getPosition());
    EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3f);
    EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, LayersArePlacedByTheirLowerLeftCornerAndBoxEdgesCount) {
    Layer* layer = Layer::create();
    layer->setPosition(30, 40);
    EXPECT_EQ(layer->getContentSize(), director->getWinSize());
    Rect box = layer->getBoundingBox();
    EXPECT_EQ(box.origin, Vec2(30, 40));
    EXPECT_TRUE(box.containsPoint(Vec2(30, 40)));
    EXPECT_TRUE(box.containsPoint(Vec2(box.getMaxX(), box.getMaxY())));
}

TEST_F(NodeTest, OpacityAndColourCascadeThroughTheTree) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    scene->addChild(root);

    root->setOpacity(128);
    leaf->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64) << "128 of 128";
    EXPECT_EQ(leaf->getOpacity(), 128) << "its own value stays";

    mid->setCascadeOpacityEnabled(false);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    mid->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);

    // A child added later takes on what is above it.
    Node* late = Node::create();
    mid->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    // Colour cascades only where switched on.
    root->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(mid->getDisplayedColor(), Color3B::white());
    root->setCascadeColorEnabled(true);
    mid->setCascadeColorEnabled(true);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 0, 128));
    leaf->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 0, 128));
    root->setCascadeColorEnabled(false);
    EXPECT_EQ(mid->getDisplayedColor(), Color3B::white());
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 255, 255));
}

} // namespace
