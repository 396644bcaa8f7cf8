// The director: design resolution, the scene stack (push, pop, replace) with each scene's hooks and
// clean-up, the fade transition, scene changes from inside callbacks, and reset with scenes pending.
#include "scene_test_support.h"

#include "engine/core/scheduler.h"
#include "engine/scene/transition.h"

using namespace engine;
using namespace scene_test;

namespace {

TEST(DirectorResolutionTest, NoBorderScalesByTheLargerRatioAndCentresTheCrop) {
    Director* d = Director::getInstance();
    struct Case {
        Size frame;
        float scale;
        Size visible;
        Vec2 origin;
    };
    const Case cases[] = {
        {{1080, 1920}, 2.0f, {540, 960}, {50, 0}},
        {{640, 960}, 1.0f, {640, 960}, {0, 0}},
        {{1536, 2048}, 2.4f, {640, 853.333f}, {0, 53.333f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width);
        d->setFrameSize(c.frame.width, c.frame.height);
        d->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        EXPECT_FLOAT_EQ(d->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(d->getScaleY(), c.scale);
        EXPECT_NEAR(d->getVisibleSize().width, c.visible.width, 1e-2f);
        EXPECT_NEAR(d->getVisibleSize().height, c.visible.height, 1e-2f);
        EXPECT_NEAR(d->getVisibleOrigin().x, c.origin.x, 1e-2f);
        EXPECT_NEAR(d->getVisibleOrigin().y, c.origin.y, 1e-2f);
        EXPECT_EQ(d->getWinSize(), Size(640, 960));
        // The frame's top left corner is the visible area's top left corner; Y flips.
        Vec2 topLeft = d->convertToGL(Vec2(0, 0));
        EXPECT_NEAR(topLeft.x, c.origin.x, 1e-2f);
        EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-2f);
        Vec2 ui = d->convertToUI(Vec2(320, 100));
        Vec2 back = d->convertToGL(ui);
        EXPECT_NEAR(back.x, 320, 1e-3f);
        EXPECT_NEAR(back.y, 100, 1e-3f);
    }
    d->setFrameSize(640, 960);
}

// Only the entries that contain `part`.
Journal onlyWith(const Journal& j, const std::string& part) {
    Journal out;
    for (auto& e : j)
        if (e.find(part) != std::string::npos)
            out.push_back(e);
    return out;
}

class DirectorTest : public ::testing::Test {
public: // the table cases set the director up through the fixture
    void SetUp() override {
        director = Director::getInstance();
        director->setRenderEnabled(false);
    }
    void TearDown() override { director->reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director->mainLoop(1.0f / 60);
    }
    ProbeScene* make(const char* name) { return ProbeScene::create(name, &journal); }
    Journal take() {
        Journal j = std::move(journal);
        journal.clear();
        return j;
    }

    Director* director = nullptr;
    Journal journal;
};

TEST_F(DirectorTest, PushedScenesWaitWithTheirTimersAndPoppedOnesAreCleanedUp) {
    ProbeScene* a = make("a");
    director->runWithScene(a);
    frames(1);
    EXPECT_EQ(take(), (Journal{"a enter", "a entered"}));
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, "tick");

    ProbeScene* b = make("b");
    director->pushScene(b);
    EXPECT_EQ(director->getRunningScene(), a) << "the change waits for the frame";
    frames(1);
    EXPECT_EQ(take(), (Journal{"a exit start", "a exit", "b enter", "b entered"}));
    EXPECT_EQ(director->getSceneCount(), 2u);
    const int ticksBefore = ticks;
    frames(5);
    EXPECT_EQ(ticks, ticksBefore) << "a waits, paused";

    director->popScene();
    frames(1);
    EXPECT_EQ(take(), (Journal{"b exit start", "b exit", "b cleanup", "a enter", "a entered"}));
    frames(2);
    EXPECT_GT(ticks, ticksBefore) << "a came back with its timer";
    EXPECT_EQ(director->getRunningScene(), a);
}

TEST_F(DirectorTest, ReplacingCleansUpTheOldSceneUnlessItStaysOnTheStack) {
    ProbeScene* a = make("a");
    director->runWithScene(a);
    frames(1);
    take();
    director->replaceScene(make("b"));
    frames(1);
    EXPECT_EQ(take(), (Journal{"a exit start", "a exit", "a cleanup", "b enter", "b entered"}));
    EXPECT_EQ(director->getSceneCount(), 1u);

    // A push then a replace in one frame: the scene below stays on the stack, so it keeps its state.
    Scene* b = director->getRunningScene();
    director->pushScene(make("c"));
    director->replaceScene(make("d"));
    frames(1);
    EXPECT_EQ(take(), (Journal{"b exit start", "b exit", "d enter", "d entered"}));
    EXPECT_EQ(director->getSceneCount(), 2u);
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(onlyWith(take(), "cleanup"), (Journal{"d cleanup"}));
}

TEST_F(DirectorTest, SceneChangesFromInsideCallbacksOfTheRunningScene) {
    struct Case {
        const char* name;
        std::function<void()> change;
        size_t scenesAfter;
    };
    const Case cases[] = {
        {"replace", [&] { director->replaceScene(Scene::create()); }, 1},
        {"push", [&] { director->pushScene(Scene::create()); }, 2},
        {"pop the last scene", [&] { director->popScene(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director->runWithScene(Scene::create());
        frames(1); // the director is now the scene's only owner
        Scene* running = director->getRunningScene();
        Node* child = Node::create();
        running->addChild(child);
        bool done = false;
        child->scheduleOnce(
            [&, child, running](float) {
                c.change();
                // The scene and the node stay usable until the callback returns.
                child->setPosition(5, 5);
                running->setPosition(0, 0);
                done = true;
            },
            0, "change");
        frames(3);
        EXPECT_TRUE(done);
        EXPECT_EQ(director->getSceneCount(), c.scenesAfter);
        EXPECT_NE(director->getRunningScene(), running);
        director->reset();
    }
}

TEST_F(DirectorTest, FadeEndsWithTheNewSceneRunningAndTheOldOneCleanedUpOnce) {
    RefPtr<ProbeScene> a(make("a")); // looked at after the director lets go of it
    director->runWithScene(a.get());
    frames(1);
    take();
    ProbeScene* b = make("b");
    TransitionFade* fade = TransitionFade::create(1.0f, b);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    frames(1);
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(b->isVisible()) << "the new scene shows once the colour covers the old one";
    frames(40);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    frames(30);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(take(), (Journal{"a exit start", "b enter", "a exit", "a cleanup", "b entered"}));
    EXPECT_EQ(director->getSceneCount(), 1u);
    frames(5);
    EXPECT_TRUE(take().empty()) << "nothing happens twice";
}

TEST_F(DirectorTest, PushingWithAFadeKeepsTheSceneBelowIntactForThePop) {
    ProbeScene* a = make("a");
    director->runWithScene(a);
    frames(1);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, "tick");
    director->pushScene(TransitionFade::create(0.5f, make("b")));
    frames(60);
    ASSERT_EQ(director->getRunningScene()->getName(), "b");
    EXPECT_EQ(director->getSceneCount(), 2u);
    take();

    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_TRUE(a->isVisible()) << "the fade hid it on the way out";
    const int before = ticks;
    frames(2);
    EXPECT_EQ(ticks, before + 2) << "not cleaned up while it waited";
    EXPECT_EQ(onlyWith(take(), "a "), (Journal{"a enter", "a entered"}));
}

TEST_F(DirectorTest, ResetEndsEveryScenePendingStackedOrInATransition) {
    struct Case {
        const char* name;
        std::function<void(DirectorTest&)> setUp;
        Journal atReset;
    };
    const Case cases[] = {
        {"a replacement not yet shown",
         [](DirectorTest& t) {
             t.director->runWithScene(t.make("a"));
             t.frames(1);
             t.director->replaceScene(t.make("b"));
         },
         {"a exit start", "a exit", "a cleanup", "b cleanup"}},
        {"a scene pushed over",
         [](DirectorTest& t) {
             t.director->runWithScene(t.make("a"));
             t.frames(1);
             t.director->pushScene(t.make("b"));
             t.frames(1);
         },
         {"b exit start", "b exit", "b cleanup", "a cleanup"}},
        {"half-way through a fade: both scenes run and both leave",
         [](DirectorTest& t) {
             t.director->runWithScene(t.make("a"));
             t.frames(1);
             t.director->replaceScene(TransitionFade::create(1.0f, t.make("b")));
             t.frames(20);
         },
         {"a exit", "b exit start", "b exit", "b cleanup", "a cleanup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        journal.clear();
        director->reset();
        EXPECT_EQ(take(), c.atReset);
        EXPECT_EQ(director->getRunningScene(), nullptr);
        EXPECT_EQ(director->getSceneCount(), 0u);
    }
}

} // namespace
