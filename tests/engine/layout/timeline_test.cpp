// Timelines of layout files: frames and keys, named animations, the last-frame and frame-event callbacks
// (which may change the play or remove nodes), and how tracks find and move their nodes.
#include "engine/scene/sprite.h"
#include "layout_test_support.h"

using namespace engine;
using layout_test::LayoutTest;

namespace {

TEST_F(LayoutTest, KeyframesAreExactAndFramesBetweenAreBlended) {
    showScreen();
    EXPECT_EQ(timeline->getDuration(), 60);
    ASSERT_TRUE(timeline->hasAnimation("standby"));
    EXPECT_EQ(timeline->getAnimationInfo("standby")->startFrame, 31);
    EXPECT_EQ(timeline->getAnimationInfo("standby")->endFrame, 60);
    Node* title = root->getChildByName("title");
    Node* close = root->getChildByName("btn_close");

    ASSERT_TRUE(timeline->play("in", false));
    EXPECT_EQ(title->getPosition(), Vec2(320, 1000)); // the first frame shows at once
    EXPECT_EQ(title->getOpacity(), 0);
    EXPECT_FALSE(close->isVisible());
    driver.step(); // time zero
    driver.step(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_EQ(title->getPosition(), Vec2(320, 900));
    EXPECT_EQ(title->getOpacity(), 128);
    driver.step(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(title->getPosition(), Vec2(320, 800));
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(timeline->isPlaying());
    driver.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 30); // a play that does not loop stays on its last frame

    // An eased key: sine in-out is half-way at half time, and exact on the keys.
    Node* bg = root->getChildByName("bg");
    timeline->gotoFrameAndPause(38);
    EXPECT_NEAR(bg->getScaleX(), 1.1f, 1e-4f);
    timeline->gotoFrameAndPause(45);
    EXPECT_EQ(bg->getScaleX(), 1.2f);
    EXPECT_EQ(bg->getScaleY(), 1.2f);
}

TEST_F(LayoutTest, LastFrameCallbackFiresOncePerPassAndMayClearItself) {
    showScreen();
    int passes = 0;
    timeline->setLastFrameCallFunc([&] { ++passes; });
    ASSERT_TRUE(timeline->play("standby", true));
    driver.step();
    driver.step(29);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(passes, 1);
    driver.step();
    EXPECT_EQ(timeline->getCurrentFrame(), 31); // the loop goes on with the start frame
    driver.step(29);
    EXPECT_EQ(passes, 2); // one pass of a loop lasts end - start + 1 frames
    driver.step(90);
    EXPECT_EQ(passes, 5);

    int once = 0;
    timeline->setLastFrameCallFunc([&] {
        ++once;
        timeline->clearLastFrameCallFunc();
    });
    driver.step(120);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(timeline->isPlaying());
}

// A damaged file's frame rate (or a wild speed) can make millions of frames due in one step: the play head
// lands where they end at once, instead of stepping through them (which never ends past 2^24 frames).
TEST_F(LayoutTest, FramesDueFarBeyondAStepLandWhereTheyEndAtOnce) {
    showScreen();
    int passes = 0;
    timeline->setLastFrameCallFunc([&] { ++passes; });
    ASSERT_TRUE(timeline->play("standby", true)); // frames 31 to 60
    driver.step();                                // time zero
    timeline->setTimeSpeed(30 * 1000 + 7);        // a thousand passes and 7 frames in the next step
    driver.step();
    EXPECT_EQ(timeline->getCurrentFrame(), 38);
    EXPECT_TRUE(timeline->isPlaying());
    timeline->setTimeSpeed(1);
    driver.step(22);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(passes, 1) << "the skipped passes do not call back";

    for (float speed : {1e30f, 3.4e38f}) { // the last one overflows to an endless number of frames
        passes = 0;
        ASSERT_TRUE(timeline->play("in", false)); // frames 0 to 30
        driver.step();
        timeline->setTimeSpeed(speed);
        driver.step();
        EXPECT_EQ(timeline->getCurrentFrame(), 30) << speed;
        EXPECT_FALSE(timeline->isPlaying()) << speed;
        EXPECT_EQ(passes, 1) << speed;
        EXPECT_TRUE(root->getChildByName("btn_close")->isVisible()) << "the last frame's keys are shown";
        timeline->setTimeSpeed(1);
    }
}

TEST_F(LayoutTest, InThenLoopingStandbyFromTheLastFrameCallback) {
    showScreen();
    std::vector<std::string> started;
    timeline->setLastFrameCallFunc([&] {
        timeline->clearLastFrameCallFunc();
        started.push_back("standby");
        timeline->play("standby", true);
    });
    timeline->play("in", false);
    driver.step(31);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 31);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLoop());
    driver.step(200);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_GE(timeline->getCurrentFrame(), 31);
    EXPECT_LE(timeline->getCurrentFrame(), 60);
}

TEST_F(LayoutTest, PausingHoldsThePlayHeadAndSpeedScalesIt) {
    showScreen();
    Node* title = root->getChildByName("title");
    int callbacks = 0;
    timeline->setLastFrameCallFunc([&] { ++callbacks; });
    timeline->setFrameEventCallFunc([&](const FrameEvent&) { ++callbacks; });

    timeline->gotoFrameAndPause(15);
    EXPECT_EQ(title->getPosition(), Vec2(320, 900));
    EXPECT_FALSE(timeline->isPlaying());
    driver.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    timeline->gotoFrameAndPause(500); // clamped to the last frame
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(callbacks, 0);

    timeline->play("in", false);
    driver.step(6);
    timeline->pause();
    driver.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    timeline->resume();
    timeline->setTimeSpeed(2);
    driver.step(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    driver.step(8);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(callbacks, 2); // the event at 30 and the last frame
}

TEST_F(LayoutTest, UnknownAnimationOrRangeLogsOnceAndPlaysNothing) {
    showScreen();
    int callbacks = 0;
    timeline->setLastFrameCallFunc([&] { ++callbacks; });
    driver.clearLog();
    EXPECT_FALSE(timeline->play("out", false));
    EXPECT_EQ(driver.logLines().size(), 1u);
    EXPECT_EQ(linesWith({"Timeline::play", "layout/screen.csb", "\"out\""}), 1);
    EXPECT_FALSE(timeline->gotoFrameAndPlay(50, 70, false));
    EXPECT_EQ(linesWith({"Timeline::gotoFrameAndPlay", "50 to 70"}), 1);
    driver.step(100);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(root->getChildByName("title")->getPosition(), Vec2(320, 1000)); // untouched
}

TEST_F(LayoutTest, FrameEventsNameTheirNodeAndCallbacksMayRemoveTheRoot) {
    showScreen();
    std::vector<std::string> events;
    timeline->setFrameEventCallFunc([&](const FrameEvent& e) {
        events.push_back(e.name + "@" + std::to_string(e.frame) + " on " +
                         (e.node ? e.node->getName() : "?"));
    });
    timeline->play("in", false);
    driver.step(31);
    EXPECT_EQ(events, std::vector<std::string>{"landed@30 on title"});

    // A callback that takes the whole layout away ends the play; nothing else runs on it.
    RefPtr<Node> keep(root);
    timeline->setFrameEventCallFunc([&](const FrameEvent& e) {
        events.push_back(e.name);
        root->removeFromParent();
    });
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    timeline->play("standby", true);
    driver.step(200);
    EXPECT_EQ(events.back(), "pulse");
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(lastFrames, 0);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

TEST_F(LayoutTest, LastFrameCallbackMayRemoveTheRoot) {
    showScreen();
    timeline->setLastFrameCallFunc([&] { root->removeFromParent(); });
    timeline->play("in", true);
    driver.step(100); // would loop; the root is gone after the first pass
    EXPECT_EQ(scene->getChildByName("screen"), nullptr);
}

TEST_F(LayoutTest, HeldKeysAreSetOnceSoTheGameMayChangeThemBetweenKeys) {
    showScreen();
    Node* close = root->getChildByName("btn_close");
    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    Node* badge = root->getChildByName("badge");
    ASSERT_NE(bg, nullptr);

    timeline->play("in", false);
    driver.step(11);
    EXPECT_FALSE(close->isVisible());
    close->setVisible(true); // the screen shows it early
    driver.step(5);
    EXPECT_TRUE(close->isVisible());

    timeline->play("standby", false);
    EXPECT_EQ(badge->getLocalZOrder(), 1); // a jump takes the value in force there
    EXPECT_EQ(bg->getContentSize(), Size(200, 100));
    driver.step(10);
    EXPECT_EQ(badge->getLocalZOrder(), 9); // the key at 40
    driver.step(6);
    EXPECT_EQ(bg->getContentSize(), Size(100, 50)); // the picture swapped at 46
}

TEST_F(LayoutTest, TimelineAdvancesOnlyWhileItsRootRuns) {
    RefPtr<Node> held = LayoutLoader::createNode("layout/screen.csb"); // nothing else holds it off the scene
    root = held.get();
    timeline = LayoutLoader::createTimeline("layout/screen.csb");
    ASSERT_TRUE(root && timeline);
    root->runAction(timeline);
    timeline->play("in", false);
    driver.step(20);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    scene->addChild(root);
    driver.step(21);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
}

TEST_F(LayoutTest, PositionKeysFollowTheLayoutPass) {
    Director* director = Director::getInstance();
    director->setFrameSize(1080, 1920); // visible 540 x 960: the title is centred at x = 270
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    showScreen();
    Node* title = root->getChildByName("title");
    EXPECT_EQ(title->getPositionX(), 270);
    timeline->play("in", false);
    EXPECT_EQ(title->getPosition(), Vec2(270, 1000));
    driver.step(31);
    EXPECT_EQ(title->getPosition(), Vec2(270, 800));
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
}

TEST_F(LayoutTest, TracksWithoutTheirNodeAreSkipped) {
    Node* bare = Node::create();
    scene->addChild(bare);
    timeline = LayoutLoader::createTimeline("layout/screen.csb");
    ASSERT_NE(timeline, nullptr);
    driver.clearLog();
    bare->runAction(timeline);
    EXPECT_EQ(linesWith({"layout/screen.csb", "no node at"}), 5); // one line per missing path
    int passes = 0;
    timeline->setLastFrameCallFunc([&] { ++passes; });
    timeline->play("in", false);
    driver.step(31);
    EXPECT_EQ(passes, 1);
}

TEST_F(LayoutTest, NestedLayoutPlaysItsOwnTimeline) {
    showScreen();
    Node* star = root->getChildByName("badge")->getChildByName("star");
    EXPECT_EQ(star->getScaleX(), 1.0f);
    driver.step();  // time zero of the nested play
    driver.step(4); // four frames at 60 per second: two frames at the nested 30
    EXPECT_FLOAT_EQ(star->getScaleX(), 1.2f);
}

TEST_F(LayoutTest, FileWithoutTimelineGivesNullSilently) {
    std::string path =
        writeScratch("still.csb", R"({"format": "layout", "version": 1, "root": {"kind": "Node"}})");
    EXPECT_EQ(LayoutLoader::createTimeline(path), nullptr);
    EXPECT_TRUE(driver.logLines().empty());
    std::string bad =
        writeScratch("bad_keys.csb", R"({"format": "layout", "version": 1, "root": {"kind": "Node"},
        "timeline": {"tracks": [{"node": "", "property": "opacity",
                                 "keys": [{"frame": 5, "value": 0}, {"frame": 5, "value": 9}]}]}})");
    EXPECT_EQ(LayoutLoader::createTimeline(bad), nullptr);
    EXPECT_EQ(linesWith({"LayoutLoader::createTimeline", bad, "key 1", "does not come after"}), 1);
    EXPECT_EQ(LayoutLoader::createTimeline("layout/none.csb"), nullptr);
    EXPECT_EQ(linesWith({"LayoutLoader::createTimeline", "layout/none.csb", "no such file"}), 1);
}

} // namespace
