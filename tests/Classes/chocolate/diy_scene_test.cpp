// The decorating screen by touch: the filling stays inside the chosen shape, stickers drag, pinch, turn
// and can be thrown away, the box takes the chocolate, its paper and ribbon and closes step by step by
// tap and by itself; and the mended faults: a change of category forgets the pending coin tap, a video's
// result unlocks the item asked for and puts it on only where it shows, and a sticker that dies in the
// hand does not block the next one.
#include "diy_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "engine/skeleton/track_entry.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/NailDecoSprite.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "tests/Classes/common/tool_tray.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace chocolate_test {
namespace {

using engine::Vec2;

int channelGap(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class DiySceneTest : public DiyFixture {
protected:
    void SetUp() override {
        DiyFixture::SetUp();
        startScene();
    }
    void goToPage(int p) {
        while (page() < p)
            nextPage();
    }
    /// One page back by a swipe across the tray's empty left end.
    void swipeBack() {
        const Vec2 start = scene->getToolPages()->convertToWorldSpace(Vec2(8, 30));
        driver->drag(start, start + Vec2(360, 0), 12);
        driver->advance(0.8f);
    }
    std::vector<NailDecoSprite*> stickers() const {
        std::vector<NailDecoSprite*> found;
        for (engine::Node* child : scene->getStickerClip()->getChildren())
            if (auto* sticker = dynamic_cast<NailDecoSprite*>(child))
                found.push_back(sticker);
        return found;
    }
    static Vec2 worldCentre(engine::Node* node) { return centreOf(node); }
    std::string playing(int track) const {
        engine::TrackEntry* entry = scene->getBox()->getCurrent(track);
        return entry ? entry->getAnimationName() : "";
    }
    Vec2 boxCentre() const {
        engine::SkeletonAnimation* box = scene->getBox();
        const engine::Rect bounds = box->getBoundingBox();
        return box->getParent()->convertToWorldSpace(Vec2(bounds.getMidX(), bounds.getMidY()));
    }
    static engine::Texture2D* picture(const std::string& file) {
        return engine::TextureCache::getInstance().addImage(file);
    }
};

TEST_F(DiySceneTest, AGridLoadsItsItemsPicturesAsItOpensBeforeAnyIsTapped) {
    // Each grid of each page opened in turn: fn(key) with the grid in view.
    auto forEachGrid = [this](const std::function<void(const std::string&)>& fn) {
        for (int p = 1; p <= ChocolateDiyScene::PAGE_COUNT; ++p) {
            goToPage(p);
            ASSERT_EQ(page(), p);
            for (int i = 1; tool(p, i); ++i) {
                tapTool(p, i);
                const std::string key = MakeUpLayer::gridKeyOf(tool(p, i));
                if (scene->getAdapter()->getType() == key && scene->getGridView()->isVisible())
                    fn(key);
            }
        }
    };
    // Every free item tapped, noting the item pictures (under the screen's content folder) it asks for...
    std::map<std::string, std::vector<std::string>> shown;
    forEachGrid([&](const std::string& key) {
        shown[key] = game_test::picturesOfFreeItems(*scene->getAdapter(), scene->getMakeUpRootPath(),
                                                    [this](long index) { tapCell(index); });
    });
    ASSERT_GE(shown.size(), 5u) << "shapes, colours, patterns, stickers, papers and ribbons";
    // ...is in the cache on a new screen once the grid has opened, before any tap on it.
    engine::TextureCache::getInstance().removeAllTextures();
    startScene();
    forEachGrid([&](const std::string& key) {
        EXPECT_EQ(game_test::missingAfterPurge(*driver, shown[key]), std::vector<std::string>()) << key;
    });
}

TEST_F(DiySceneTest, TheFillingStaysInsideTheChosenShape) {
    tapTool(1, 1);
    tapCell(2); // the round chocolate
    EXPECT_EQ(scene->getShapeIndex(), 2);
    nextPage();
    tapTool(2, 1);
    tapCell(3); // white chocolate
    EXPECT_EQ(scene->getPureIndex(), 3);

    const Vec2 centre = chocolateCentre();
    const float scale = scene->getModel()->getScale();
    // The round face has a radius of 190 points: inside near the edge, and outside in the corner of
    // the decoration square.
    const Vec2 inside = centre + Vec2(-110, 110) * scale, outsideCorner = centre + Vec2(-165, 165) * scale;
    driver->capture();
    const engine::Color4B insideBefore = driver->pixelAtDesign(inside);
    const engine::Color4B centreBefore = driver->pixelAtDesign(centre);
    const engine::Color4B outsideBefore = driver->pixelAtDesign(outsideCorner);

    driver->advance(2.0f); // the shape's first-pick coins land
    const int earned = GameData::getInstance()->getModuleTotalCoin();
    Tool* bag = tool(2, 1);
    pickUp(bag, centre);
    for (float y = -200; y <= 200; y += 25)
        for (float x = -200; x <= 200; x += 25)
            moveResponseTo(bag, centre + Vec2(x, y) * scale);
    release();
    driver->step(2);
    driver->capture();
    EXPECT_GT(channelGap(driver->pixelAtDesign(centre), centreBefore), 60) << "white over the dark start";
    EXPECT_GT(channelGap(driver->pixelAtDesign(inside), insideBefore), 60);
    EXPECT_LE(channelGap(driver->pixelAtDesign(outsideCorner), outsideBefore), 3)
        << "nothing beside the shape";
    shot("fill_inside_shape");
    driver->advance(2.0f);
    const int paid = GameData::getInstance()->getModuleTotalCoin() - earned;
    EXPECT_GE(paid, 2) << "a well covered chocolate pays";
    EXPECT_LE(paid, 3);

    // Kept as the screen always did it: a new shape starts again in colour 1, the chosen colour stays.
    swipeBack();
    ASSERT_EQ(page(), 1);
    tapTool(1, 1);
    tapCell(1);
    driver->step(2);
    driver->capture();
    EXPECT_LE(channelGap(driver->pixelAtDesign(centre), centreBefore), 12) << "colour 1 again";
    EXPECT_EQ(scene->getPureIndex(), 3);
}

TEST_F(DiySceneTest, StickersDragPinchTurnAndCanBeThrownAway) {
    goToPage(3);
    tapTool(3, 2);
    const int earnedBefore = GameData::getInstance()->getModuleTotalCoin();
    driver->tap(scene->getAdapter()->getItemWorldPos(1));
    driver->step();
    ASSERT_EQ(stickers().size(), 1u);
    NailDecoSprite* first = stickers()[0];
    EXPECT_GT(first->getScale(), 1.2f) << "it starts large below the chocolate";
    driver->advance(2.0f);
    EXPECT_NEAR(first->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(first->getPosition(), Vec2(0, 50));
    const int paid = GameData::getInstance()->getModuleTotalCoin() - earnedBefore;
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 3);
    tapCell(2);
    driver->advance(2.0f);
    ASSERT_EQ(stickers().size(), 2u);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin() - earnedBefore, paid)
        << "one pick per category pays";

    // The newer sticker lies on top: one finger drags it.
    NailDecoSprite* sticker = stickers()[1];
    const Vec2 start = worldCentre(sticker);
    driver->drag(start, start + Vec2(60, -30), 6);
    EXPECT_LT(worldCentre(sticker).distance(start + Vec2(60, -30)), 1.0f);
    EXPECT_EQ(worldCentre(first), start) << "the one below stays";

    // Two fingers: the second may land anywhere; spreading scales, turning turns, both within bounds.
    const Vec2 c = worldCentre(sticker);
    driver->touchDown(0, c);
    driver->touchDown(1, c + Vec2(100, 0));
    driver->touchMove(1, c + Vec2(150, 0));
    EXPECT_NEAR(sticker->getScale(), 1.5f, 0.01f);
    driver->touchMove(1, c + Vec2(0, 150)); // a quarter turn counter-clockwise
    EXPECT_NEAR(sticker->getRotation(), -90.0f, 0.5f);
    driver->touchMove(1, c + Vec2(400, 0));
    EXPECT_NEAR(sticker->getScale(), 2.0f, 0.001f);
    driver->touchMove(1, c + Vec2(20, 0));
    EXPECT_NEAR(sticker->getScale(), 0.5f, 0.001f);
    driver->touchUp(1, c + Vec2(20, 0));
    driver->touchUp(0, c);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);

    // Dragged wholly out of the decoration area, it shrinks away; the other one stays.
    const engine::Rect area = scene->getDecoRect();
    driver->drag(worldCentre(sticker), Vec2(area.getMidX(), area.getMinY() - 150), 8);
    driver->advance(0.3f);
    ASSERT_EQ(stickers().size(), 1u);
    EXPECT_EQ(stickers()[0], first);
}

TEST_F(DiySceneTest, TheBoxTakesTheChocolateAndClosesByTapsThenByItself) {
    goToPage(4);
    tapTool(4, 1);
    EXPECT_TRUE(scene->isBoxShown());
    EXPECT_TRUE(scene->getBox()->isVisible());
    EXPECT_FALSE(scene->getModel()->isVisible());
    EXPECT_EQ(playing(1), "1");
    EXPECT_NE(SpineUtils::getRegisteredTexture("LD/3"), nullptr);
    tapCell(1); // paper item 1 dresses the box in paper 2
    EXPECT_EQ(SpineUtils::getRegisteredTexture("LD/Wrapping paper/1_1"),
              picture("content/chocolate/Wrapping paper/2_1.png"));
    EXPECT_EQ(SpineUtils::getRegisteredTexture("LD/Wrapping paper/1_2"),
              picture("content/chocolate/Wrapping paper/2_2.png"));

    engine::Texture2D* inTheBox = SpineUtils::getRegisteredTexture("LD/3");
    nextPage();
    EXPECT_EQ(SpineUtils::getRegisteredTexture("LD/3"), inTheBox) << "already in the box: not put in again";
    ASSERT_NE(scene->getClickPrompt(), nullptr);
    tapTool(5, 1);
    tapCell(3);
    engine::Slot* ribbon = scene->getBox()->findSlot("LD/ribbon/1");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FLOAT_EQ(ribbon->getAlpha(), 1.0f);
    EXPECT_EQ(SpineUtils::getRegisteredTexture("LD/ribbon/1"), picture("content/chocolate/ribbon/3.png"));

    driver->tap(boxCentre());
    EXPECT_EQ(playing(3), "3");
    EXPECT_EQ(scene->getCloseStep(), 2);
    EXPECT_EQ(scene->getClickPrompt(), nullptr);
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("clickPrompt", true));
    driver->tap(boxCentre()); // during the one-second lock
    EXPECT_EQ(scene->getCloseStep(), 2);
    driver->advance(1.1f);
    driver->tap(boxCentre());
    EXPECT_EQ(playing(4), "4");
    EXPECT_EQ(scene->getCloseStep(), 3);
    driver->advance(1.1f);

    // Page 6 after two taps plays the rest, "5" then "6", with the screen locked for a second.
    nextPage();
    EXPECT_EQ(playing(5), "5");
    bool sixPlayed = false;
    for (int frame = 0; frame < 300 && !sixPlayed; ++frame) {
        driver->step();
        sixPlayed = playing(6) == "6";
    }
    EXPECT_TRUE(sixPlayed) << "\"6\" follows when \"5\" ends";
    driver->advance(1.0f);
    ASSERT_NE(buttonCentre("btn_done"), Vec2(0, 0));

    // Back on the decoration pages the chocolate comes out and the box starts over.
    swipeBack();
    swipeBack();
    swipeBack();
    ASSERT_EQ(page(), 3);
    EXPECT_FALSE(scene->isBoxShown());
    EXPECT_TRUE(scene->getModel()->isVisible());
    EXPECT_EQ(scene->getCloseStep(), 1);
    EXPECT_FLOAT_EQ(ribbon->getAlpha(), 0.0f);
    EXPECT_NE(buttonCentre("btn_next"), Vec2(0, 0));

    // Once the box was tapped, the prompt stays away, also on a later visit.
    startScene();
    goToPage(5);
    EXPECT_TRUE(scene->isBoxShown());
    EXPECT_EQ(scene->getClickPrompt(), nullptr);
}

TEST_F(DiySceneTest, TheBoxsLockLastsItsTimeHoweverPageSixIsReached) {
    // The bar's "next" press ends with the bar's own half-second lock; the box's lock must outlast it.
    struct Case {
        int taps;     // closing steps tapped on page 5
        bool bySwipe; // page 6 reached by a swipe across the tray, else by the bar's "next"
        float lock;   // seconds the box keeps the screen locked from page 6
    } const cases[] = {{0, false, 3}, {2, false, 1}, {1, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taps) + (c.bySwipe ? " taps, by swipe" : " taps, by next"));
        startScene();
        goToPage(5);
        driver->advance(1.0f);
        for (int i = 0; i < c.taps; ++i) {
            driver->tap(boxCentre());
            driver->advance(1.1f);
        }
        ASSERT_EQ(scene->getCloseStep(), c.taps + 1);
        if (c.bySwipe) {
            const Vec2 start = scene->getToolPages()->convertToWorldSpace(Vec2(8, 30));
            driver->drag(start + Vec2(360, 0), start, 12);
        } else {
            driver->tap(buttonCentre("btn_next"));
        }
        ASSERT_EQ(page(), 6);
        driver->advance(c.lock - 0.35f);
        swipeBack(); // its touches fall just before the lock's end
        EXPECT_EQ(page(), 6) << "the screen took a swipe while the box was closing";
        swipeBack();
        EXPECT_EQ(page(), 5) << "the screen stayed locked";
    }
}

TEST_F(DiySceneTest, TakingTheChocolateOutEndsTheBoxsClosingChain) {
    goToPage(5);
    driver->advance(1.0f);
    nextPage(); // page 6 with no tap: the box closes by itself, "3" to "6"
    ASSERT_EQ(page(), 6);
    // The tray back on page 3 while the chain is still at "4" or "5".
    scene->getToolPages()->scrollToPage(3, true);
    ASSERT_FALSE(scene->isBoxShown());
    EXPECT_EQ(scene->getCloseStep(), 1);
    driver->advance(4.0f);
    EXPECT_EQ(scene->getCloseStep(), 1) << "a closing step was counted for a box that is gone";

    // The box works as new on the next visit of pages 5 and 6.
    nextPage();
    nextPage();
    ASSERT_EQ(page(), 5);
    driver->advance(1.0f);
    driver->tap(boxCentre());
    EXPECT_EQ(playing(3), "3");
    EXPECT_EQ(scene->getCloseStep(), 2);
    driver->advance(1.1f);
    driver->tap(buttonCentre("btn_next"));
    ASSERT_EQ(page(), 6);
    EXPECT_EQ(playing(4), "4") << "page 6 closes the rest";
    bool sixPlayed = false;
    for (int frame = 0; frame < 400 && !sixPlayed; ++frame) {
        driver->step();
        sixPlayed = playing(6) == "6";
    }
    EXPECT_TRUE(sixPlayed);
}

TEST_F(DiySceneTest, AChangeOfCategoryForgetsThePendingCoinTap) {
    TBXManager* items = TBXManager::getInstance();
    items->addCoin(100);
    goToPage(3);
    tapTool(3, 2);
    tapCell(3); // a free sticker: cell 3 is now the last tapped
    driver->advance(2.0f);
    tapTool(3, 1);
    ASSERT_EQ(scene->getAdapter()->getType(), "chocolate_pattern");
    const int coins = items->getTotalCoin();
    tapCell(3); // a coin pattern: the first tap only shows the price
    EXPECT_EQ(items->getTotalCoin(), coins);
    EXPECT_EQ(items->isFree("chocolate_pattern", 3), TBXManager::kTypeCoins);
    driver->tap(scene->getAdapter()->getItemWorldPos(3)); // the second buys and puts it on
    driver->step();
    EXPECT_EQ(items->getTotalCoin(), coins - 10);
    EXPECT_EQ(items->isFree("chocolate_pattern", 3), 0);
    EXPECT_NE(scene->getPatternSprite()->getTexture(), nullptr);
}

TEST_F(DiySceneTest, ASecondTapBuysWithJustEnoughCoins) {
    TBXManager* items = TBXManager::getInstance();
    goToPage(3);
    tapTool(3, 1);
    tapCell(1);
    driver->advance(3.0f); // the first pattern's coins have landed
    const int price = -items->getVGC("chocolate_pattern", 3);
    ASSERT_GT(price, 0);
    for (const int coins : {price - 1, price}) {
        SCOPED_TRACE(coins);
        items->addCoin(coins - items->getTotalCoin());
        tapCell(3);
        tapCell(3);
        EXPECT_EQ(items->isFree("chocolate_pattern", 3) == 0, coins >= price);
        EXPECT_EQ(items->getTotalCoin(), coins >= price ? 0 : coins);
        tapCell(2); // another cell: the next tap on 3 is a first tap again
    }
}

TEST_F(DiySceneTest, DonePaysOnceWithAHeartForEveryTenCoinsEarned) {
    for (const int earned : {25, 0}) {
        SCOPED_TRACE(earned);
        startScene();
        goToPage(ChocolateDiyScene::DONE_PAGE);
        driver->advance(4.0f); // the box closes by itself
        GameData::getInstance()->setModuleTotalCoin(earned);
        auto popped = [this](const char* name) {
            int n = 0;
            for (engine::Node* child : scene->getCurrencyLayer()->getChildren())
                n += child->getName() == name;
            return n;
        };
        driver->tap(buttonCentre("btn_done"));
        driver->step();
        EXPECT_EQ(popped("heart"), (earned + 9) / 10);
        const int coins = popped("coin");
        EXPECT_GE(coins, 1);
        EXPECT_LE(coins, 2);
        driver->advance(1.5f);
        driver->tap(buttonCentre("btn_pre")); // out of the photo preview, "done" again
        driver->advance(1.5f);
        ASSERT_NE(buttonCentre("btn_done"), Vec2(0, 0));
        driver->tap(buttonCentre("btn_done"));
        driver->step();
        EXPECT_LE(popped("coin"), coins) << "the second press pays nothing";
    }
}

TEST_F(DiySceneTest, AVideoUnlocksTheItemAskedForAndPutsItOnOnlyWhereItShows) {
    TBXManager* items = TBXManager::getInstance();
    goToPage(3);
    tapTool(3, 2); // the stickers show
    struct Result {
        int code;
        const char* sort;
        int index;
        bool unlocked;
        size_t stickersAfter;
    };
    const Result results[] = {
        {2, "chocolate_decorate", 5, false, 0}, // no video
        {3, "chocolate_decorate", 5, false, 0}, // no network
        {1, "chocolate_pattern", 4, true, 0},   // another category: unlocked, not put on
        {1, "chocolate_decorate", 5, true, 1},  // this category: unlocked and put on
    };
    // A report for a sticker that this visit never asked for (another screen's last reward) unlocks nothing.
    scene->onRewardAdsPlayed("reward", 1, false, "chocolate_decorate", 5, 0);
    EXPECT_EQ(items->isFree("chocolate_decorate", 5), TBXManager::kTypeRewardedVideo);
    for (const Result& r : results) {
        SCOPED_TRACE(std::string(r.sort) + " code " + std::to_string(r.code));
        scene->askVideoFor(r.sort, r.index);
        scene->onRewardAdsPlayed("reward", r.code, false, r.sort, r.index, 0);
        driver->step();
        EXPECT_EQ(items->isFree(r.sort, r.index) == 0, r.unlocked);
        EXPECT_EQ(stickers().size(), r.stickersAfter);
    }
    EXPECT_EQ(scene->getPatternSprite()->getTexture(), nullptr) << "the pattern was not put on";
    // A skipped video leaves its item locked.
    scene->askVideoFor("ribbon", 5);
    scene->onRewardAdsPlayed("reward", 1, true, "ribbon", 5, 0);
    EXPECT_EQ(items->isFree("ribbon", 5), TBXManager::kTypeRewardedVideo);
}

TEST_F(DiySceneTest, AStickerThatDiesInTheHandDoesNotBlockTheNext) {
    goToPage(3);
    tapTool(3, 2);
    tapCell(1);
    driver->advance(2.0f);
    ASSERT_EQ(stickers().size(), 1u);
    driver->touchDown(0, worldCentre(stickers()[0]));
    ASSERT_TRUE(NailDecoSprite::isHasDecoSelect);
    startScene(); // the screen is left while the finger still holds the sticker
    driver->touchUp(0, Vec2(10, 10));
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);

    goToPage(3);
    tapTool(3, 2);
    tapCell(1);
    driver->advance(2.0f);
    ASSERT_EQ(stickers().size(), 1u);
    const Vec2 start = worldCentre(stickers()[0]);
    driver->drag(start, start + Vec2(40, 0), 4);
    EXPECT_LT(worldCentre(stickers()[0]).distance(start + Vec2(40, 0)), 1.0f);
}

} // namespace
} // namespace chocolate_test
