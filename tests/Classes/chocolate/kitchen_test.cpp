// The cooking screen by touch: the five drops, a miss, the stirring to the 601st move with its bar, the
// four spoon taps and the finished story; leaving while a pour loops lets its sound go.
#include "chocolate_fixture.h"
#include "diy_fixture.h"
#include "tests/Classes/common/launch_steps.h"

#include "Component/controller/SceneEnter.h"
#include "Component/controller/SceneManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/chocolate/DragSprite.h"
#include "scenes/common/UIButtonLayer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace chocolate_test {
namespace {

using engine::Vec2;

// Runs the cooking scene as the running scene and lets tests read its state from the skeleton: the
// animation on a track, a bone's position on screen, a slot's opacity. Derived fixtures reuse this
// set-up.
class KitchenTest : public ChocolateFixture {
protected:
    void SetUp() override {
        ChocolateFixture::SetUp();
        engine::Scene* scene = ChocolateMakeScene::createScene();
        ASSERT_NE(scene, nullptr);
        run(scene);
        kitchenLayer = testing_support::firstChildOfType<ChocolateMakeScene>(scene);
        ASSERT_NE(kitchenLayer, nullptr);
        ASSERT_NE(kitchen(), nullptr) << "the kitchen skeleton loads";
    }

    engine::SkeletonAnimation* kitchen() const { return kitchenLayer->getKitchen(); }
    // Looked up by name on each call, because the node changes with every ingredient. Null means
    // that no ingredient or whisk is on offer at the moment, and the tests use that as the sign of
    // a successful drop.
    DragSprite* tool() const { return dynamic_cast<DragSprite*>(find("chocolate_tool")); }
    // An idle track gives an empty string, so a comparison with an animation name fails cleanly
    // instead of reading a null entry.
    std::string playing(int track) const {
        engine::TrackEntry* entry = kitchen()->getCurrent(track);
        return entry ? entry->getAnimationName() : "";
    }
    // Bone positions are in the skeleton's own space. Converting them to world space makes them
    // usable as touch points at any frame size. The name must exist in the skeleton, as the bone
    // is read without a check.
    Vec2 bone(const char* name) const {
        engine::SkeletonBone* b = kitchen()->findBone(name);
        return kitchen()->convertToWorldSpace(Vec2(b->getWorldX(), b->getWorldY()));
    }
    float alpha(const char* slot) const { return kitchen()->findSlot(slot)->getAlpha(); }
    /// Waits for the current one-shot to end and the next ingredient to slide in.
    DragSprite* waitForTool() {
        // A tool with no running actions has finished sliding in. The wait stops after 600 steps,
        // and the result may then be null or a tool that is still moving, so callers check it.
        for (int i = 0; i < 600 && !(tool() && tool()->getNumberOfRunningActions() == 0); ++i)
            driver->step();
        return tool();
    }
    // The assertion leaves only this helper, not the calling test. Callers therefore confirm the
    // drop themselves through the step number or the next tool.
    void dropOnStove() {
        DragSprite* ingredient = waitForTool();
        ASSERT_NE(ingredient, nullptr);
        driver->drag(centreOf(ingredient), bone("LD/ranqizao"), 10);
    }
    void tapSpoon() { driver->tap(bone("LD/spoon1")); }

    ChocolateMakeScene* kitchenLayer = nullptr;
};

TEST_F(KitchenTest, FiveDropsPourTheirIngredientsAndAMissFliesHome) {
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_ONCE), "1");
    DragSprite* first = waitForTool();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), "2");
    // Taken only after the slide has ended, so this is the resting place to which a miss must
    // return the ingredient.
    const Vec2 home = first->getPosition();
    EXPECT_NEAR(home.x, engine::Director::getInstance()->getVisibleSize().width / 2, 0.5f);

    // A miss: back home, nothing poured, and it can be dragged again.
    driver->drag(centreOf(first), Vec2(80, 150), 10);
    // Gives the flight home time to end before the position is compared.
    driver->advance(0.6f);
    EXPECT_NEAR(first->getPosition().distance(home), 0, 0.01f);
    EXPECT_EQ(kitchenLayer->getStep(), 1);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), "2");

    // What one drop must show: the one-shot during the pour, the loop after it, the sound, and the
    // seconds after the drop by which that sound is due.
    struct Drop {
        const char* pour;
        const char* idle;
        const char* sound;
        float soundAt;
    };
    // The names run in pairs: drop i pours with 2i + 3 and idles with 2i + 4, so i = 0 gives "3"
    // and "4", and i = 4 gives "11" and "12".
    const Drop drops[] = {{"3", "4", "sounds/tool/bowl_into_water.mp3", 0.0f},
                          {"5", "6", "sounds/tool/eyeball_use.mp3", 0.8f},
                          {"7", "8", "sounds/tool/eyeball_use.mp3", 0.0f},
                          {"9", "10", "sounds/tool/eyeball_use.mp3", 1.0f},
                          {"11", "12", "sounds/tool/pouring_water.mp3", 1.0f}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(drops[i].pour);
        // Three drops in a row share one sound file, so without clearing the record an earlier
        // drop could satisfy the check for a later one.
        driver->clearSounds();
        dropOnStove();
        // The step starts at 1 and each drop adds one: i = 0 leads to 2, i = 4 to 6.
        EXPECT_EQ(kitchenLayer->getStep(), i + 2);
        EXPECT_EQ(tool(), nullptr) << "the ingredient went into the pot";
        EXPECT_EQ(playing(ChocolateMakeScene::TRACK_ONCE), drops[i].pour);
        driver->advance(drops[i].soundAt + 0.1f);
        EXPECT_TRUE(driver->soundPlayed(drops[i].sound));
        // Tops the wait up to the same 1.3 s after every drop, whatever the sound's delay: for 0.8
        // it is 0.9 + 0.4. The pose checks below thus look at each pour at one fixed moment.
        driver->advance(1.2f - drops[i].soundAt);
        // Mid-pour the ingredient hangs tilted over the pot, and after the first its stream runs in.
        EXPECT_NE(kitchen()->findSlot("LD/pour")->getAttachment(), nullptr);
        if (i > 0) {
            EXPECT_GT(alpha("LD/stream"), 0.5f);
        }
        // After the fifth drop the tool that arrives is the whisk, so this wait holds for the last
        // round too.
        ASSERT_NE(waitForTool(), nullptr);
        EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), drops[i].idle);
        EXPECT_EQ(kitchen()->findSlot("LD/pour")->getAttachment(), nullptr);
    }
    // The chunks fell in and melted into a lumpy mixture.
    EXPECT_LT(alpha("LD/chunks"), 0.05f);
    EXPECT_GT(alpha("LD/stir1"), 0.95f);
    EXPECT_TRUE(GameData::getInstance()->getChocolateMakeToolMixMusic()) << "the whisk is offered";
    ASSERT_NE(kitchenLayer->getLoadingBarNode(), nullptr);
}

// Starts where the five drops end, at step 6 with the whisk at rest, so stirring tests need not
// repeat the pouring.
class StirTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        for (int i = 0; i < 5; ++i)
            dropOnStove();
        ASSERT_NE(waitForTool(), nullptr);
        ASSERT_EQ(kitchenLayer->getStep(), 6);
    }
    // Returns -1 when the bar isn't found. That lies outside the 0 to 100 range, so it can't pass
    // for a real reading.
    float barPercent() const {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(
            kitchenLayer->getLoadingBarNode()->findByName("LoadingBar_1"));
        return bar ? bar->getPercent() : -1;
    }
};

// Plays the rest of the story in one go, since each stage can only be reached through the one
// before it. A counted stir adds 3 to the progress, and 1800 is the full bar.
TEST_F(StirTest, The601stStirCompletesTheBarAndFourSpoonTapsFinishTheStory) {
    DragSprite* whisk = tool();
    EXPECT_FLOAT_EQ(barPercent(), 0);
    const Vec2 stove = bone("LD/ranqizao");
    // Moves far from the pot are not stirring.
    driver->touchDown(0, centreOf(whisk));
    // Lifts the whisk while it is still away from the pot: the sound belongs to holding it, the
    // progress to moving it over the pot.
    driver->touchMove(0, centreOf(whisk) + Vec2(0, 40));
    EXPECT_EQ(kitchenLayer->getStirProgress(), 0);
    EXPECT_TRUE(driver->soundPlayed("sounds/tool/ointment_use.mp3")) << "stirring sound while held";
    // Onto the pot: the first reported move starts "13" and turns the first swirl.
    driver->touchMove(0, stove);
    EXPECT_EQ(kitchenLayer->getStirProgress(), 3);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_STIR), "13");
    EXPECT_FLOAT_EQ(kitchen()->findBone("LD/stir1")->getRotation(), 3);
    Vec2 at = stove;
    // Starts at 2 because the move onto the pot was the first. Swinging between 6 left and 6 right
    // makes every call a real change of position; even moves, and so the 600th, end on the left.
    for (int move = 2; move <= 600; ++move) {
        at = stove + Vec2(move % 2 ? 6.0f : -6.0f, 0);
        driver->touchMove(0, at);
        // 180 moves make a progress of 540 out of 1800.
        if (move == 180) {
            // Half-way through the second band the lumps cross-fade into the swirl.
            EXPECT_NEAR(alpha("LD/stir1"), 0.5f, 0.02f);
            EXPECT_NEAR(alpha("LD/stir2"), 0.5f, 0.02f);
        }
    }
    EXPECT_EQ(kitchenLayer->getStirProgress(), 1800);
    // The bar is one stir behind the counter here: 599 stirs are 1797, which is about 99.83
    // percent, while the counter already reads 1800.
    EXPECT_NEAR(barPercent(), 1797.0f / 1800 * 100, 0.001f) << "the last shown value";
    EXPECT_EQ(kitchenLayer->getStep(), 6);
    EXPECT_NEAR(alpha("LD/stir3"), 1.0f, 0.02f);
    // The 600th move ended 6 left of the stove, so this one lands on the stove itself. Reaching
    // 1800 isn't enough to finish; it takes one more move.
    driver->touchMove(0, at + Vec2(6, 0)); // the 601st
    EXPECT_EQ(kitchenLayer->getStep(), 7);
    EXPECT_EQ(tool(), nullptr);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_ONCE), "14");
    EXPECT_NEAR(barPercent(), 1797.0f / 1800 * 100, 0.001f);
    // The whisk is already gone when the finger lifts, so the release must do no harm. It also
    // ends the touch before the spoon taps begin.
    driver->touchUp(0, at);
    driver->step(2);

    // "14" once, once more as a loop, then "15" brings the ladle; then the spoon waits for taps.
    driver->advance(1.1f);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), "14");
    driver->advance(1.0f);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_ONCE), "15");
    tapSpoon(); // not ready yet
    driver->advance(1.3f);
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), "16");
    ASSERT_NE(kitchenLayer->getSpoonTipNode(), nullptr);
    EXPECT_TRUE(kitchenLayer->getSpoonTipNode()->isVisible());

    driver->tap(bone("LD/spoon1") + Vec2(0, 80)); // outside the spoon's 300 x 90
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), "16");
    // Each tap plays a pour and then settles in the loop numbered one higher, which shows the
    // ladle's new state.
    const char* taps[][2] = {{"17", "18"}, {"19", "20"}, {"21", "22"}, {"23", "24"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(taps[i][0]);
        driver->clearSounds();
        tapSpoon();
        EXPECT_EQ(playing(ChocolateMakeScene::TRACK_ONCE), taps[i][0]);
        EXPECT_TRUE(kitchenLayer->isSpoonBusy());
        EXPECT_TRUE(driver->soundPlayed("sounds/tool/milking.mp3"));
        // A second tap during the pour must neither restart it nor skip ahead to the next pair.
        tapSpoon(); // busy: ignored
        EXPECT_EQ(playing(ChocolateMakeScene::TRACK_ONCE), taps[i][0]);
        driver->advance(2.0f);
        EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), taps[i][1]);
        char mould[16];
        // Moulds are numbered from 1, so tap i = 0 fills "LD/mould1".
        std::snprintf(mould, sizeof mould, "LD/mould%d", i + 1);
        EXPECT_GT(alpha(mould), 0.95f) << "the ladle filled the next mould";
    }
    EXPECT_EQ(kitchenLayer->getSpoonTipNode(), nullptr);
    auto* next = dynamic_cast<engine::ui::Button*>(
        kitchenLayer->getButtonLayer()->getRootNode()->findByName("btn_next"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    tapSpoon(); // the spoon is done
    EXPECT_EQ(playing(ChocolateMakeScene::TRACK_LOOP), "24");

    // Straight on to decorating: no loading layer and no fade.
    engine::Scene* before = running();
    driver->tap(centreOf(next));
    driver->step();
    ASSERT_NE(running(), before);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_NE(testing_support::firstChildOfType<ChocolateDiyScene>(running()), nullptr);
    EXPECT_FALSE(SceneManager::getInstance()->isInloading());
    expectNoMissingAssets(); // the whole story, from "1" to the decorating screen
}

// The whisk at the design frame and at the desktop window's 540 x 810.
class WhiskTouch : public StirTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The sizes are set in the constructor because the test framework runs it before SetUp, where
    // the scene is built.
    WhiskTouch() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(WhiskTouch, TakesAPressAnywhereOnIt) {
    DragSprite* whisk = tool();
    const Vec2 stove = bone("LD/ranqizao");
    // On its way in, and again where it rests on the pot: head, middle and handle all take the finger.
    for (const bool onPot : {false, true}) {
        // The ten moves of this drag and the two of each press stay far below the 601 that would
        // take the whisk away.
        if (onPot)
            driver->drag(centreOf(whisk), stove, 10);
        for (const float up : {90.0f, 0.0f, -90.0f}) {
            SCOPED_TRACE(testing::Message() << (onPot ? "on the pot, " : "offered, ") << up);
            // Worked out anew for every press, since the whisk may rest elsewhere after the
            // previous one.
            const Vec2 press = centreOf(whisk) + Vec2(0, up);
            const Vec2 before = whisk->getPosition();
            driver->touchDown(0, press);
            driver->touchMove(0, press + Vec2(20, 0));
            // The whisk must follow by the distance the finger travels. If it jumped to centre
            // itself under the finger, a press 90 off the middle would move it in y as well.
            EXPECT_NEAR(whisk->getPosition().x - before.x, 20, 0.5f);
            driver->touchMove(0, press);
            driver->touchUp(0, press);
            driver->advance(1.0f);
        }
    }
}

// Both frames have a 2:3 shape, so they differ in scale alone: 540 / 640 and 810 / 960 are both
// 0.84375.
INSTANTIATE_TEST_SUITE_P(FrameSizes, WhiskTouch,
                         testing::Values(std::make_tuple(640, 960), std::make_tuple(540, 810)));

TEST_F(KitchenTest, LeavingMidPourLetsThePourLoopGo) {
    dropOnStove();
    dropOnStove(); // "5": the squeezing loop starts at 0.8 s
    driver->advance(1.0f);
    // Copied out first, because the ids are needed after the layer has left the stage with its
    // scene.
    const std::vector<unsigned> loops = kitchenLayer->getLoopSoundIds();
    ASSERT_EQ(loops.size(), 1u);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio.isEffectPlaying(loops[0]));
    run(engine::Scene::create());
    // Lets the switch to the empty scene take effect before the sound is checked.
    driver->step(2);
    EXPECT_FALSE(audio.isEffectPlaying(loops[0]));
    EXPECT_FALSE(GameData::getInstance()->getChocolateMakeToolMixMusic());
}

// The scene is built but never run, so this covers only the choice made by type.
TEST_F(KitchenTest, TheSceneSwitchMakesTheKitchen) {
    engine::Scene* scene = SceneEnter::createSceneByType(SceneEnter::kChocolateMakeScene);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(testing_support::firstChildOfType<ChocolateMakeScene>(scene), nullptr);
}

} // namespace
} // namespace chocolate_test

namespace chocolate_test {
namespace {

/// A node's box in world coordinates (unrotated nodes).
engine::Rect worldBox(engine::Node* node) {
    // Two opposite corners are enough for an unrotated node. Taking the minimum and the absolute
    // difference keeps the box valid for a mirrored one: corners at x 300 and 200 give x 200 and
    // width 100.
    const engine::Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class StirBarPlacement : public DiyFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    StirBarPlacement() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

// Adds the bar directly instead of playing the five drops, as only its place on the screen matters
// here.
TEST_P(StirBarPlacement, TheStirBarLeavesTheCornerButtonsFree) {
    engine::Scene* root = ChocolateMakeScene::createScene();
    run(root);
    auto* kitchenLayer = dynamic_cast<ChocolateMakeScene*>(root->getChildren().front());
    ASSERT_NE(kitchenLayer, nullptr);
    kitchenLayer->onEnterTransitionDidFinish();
    driver->advance(1.0f);
    kitchenLayer->addLoadingbarCsb();
    driver->advance(1.0f); // the bar has grown in
    engine::Node* trough = kitchenLayer->getLoadingBarNode()->findByName("trough");
    ASSERT_NE(trough, nullptr);
    const engine::Rect bar = worldBox(trough);
    const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The top left and bottom right corners together prove that the whole box is visible, since
    // both rectangles are upright.
    EXPECT_TRUE(engine::Rect(origin, visible).containsPoint(Vec2(bar.getMinX(), bar.getMaxY())));
    EXPECT_TRUE(engine::Rect(origin, visible).containsPoint(Vec2(bar.getMaxX(), bar.getMinY())));
    for (const char* name : {"btn_map", "btn_home", "btn_next"}) {
        engine::Node* button = kitchenLayer->getButtonLayer()->getRootNode()->findByName(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(worldBox(button).intersectsRect(bar)) << name << " is under the stir bar";
    }
    shot("kitchen_stir_bar");
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, StirBarPlacement, game_test::phoneFrameSizes());

} // namespace
} // namespace chocolate_test

namespace chocolate_test {
namespace {

// Every ingredient reaches the pot at each phone frame, laid out as the launch lays out the screen.
class KitchenAtFrameSize : public KitchenTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    KitchenAtFrameSize() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

// A miss leaves the step as it was, so the rising step proves that each ingredient reached the pot
// at this frame size.
TEST_P(KitchenAtFrameSize, EveryIngredientCanBeDraggedIntoThePot) {
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        dropOnStove();
        EXPECT_EQ(kitchenLayer->getStep(), i + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, KitchenAtFrameSize, game_test::phoneFrameSizes());

} // namespace
} // namespace chocolate_test
