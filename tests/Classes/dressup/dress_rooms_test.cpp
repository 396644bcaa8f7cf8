// The two dress-up rooms, by touch: tabs, the item grid, what goes on the girl and the boy, coin items,
// the hand-over of the dressed models and the faults mended in the rooms.
#include "dress_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/render/render_texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"
#include "tests/Classes/common/tool_tray.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace dressup_test {
namespace {

float alphaOf(SkeletonAnimation* girl, const char* slot) {
    Slot* s = girl->findSlot(slot);
    return s ? s->getAlpha() : -1;
}

class DressRoomsTest : public DressFixture {
protected:
    /// Taps the category's tab and waits for the grid to settle.
    void chooseTab(const std::string& category) {
        tapTab(category);
        driver->advance(1.0f);
    }
    /// Taps cell index (1-based) of the grid on show.
    void tapItem(DressRoom* room, long index) {
        Node* cell = room->getAdapter()->getItem(index - 1);
        ASSERT_NE(cell, nullptr) << "no cell " << index;
        tapNode(cell);
    }
};

TEST_F(DressRoomsTest, GirlShowsEveryTabAndFillsTheGridOfTheFirst) {
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    ASSERT_NE(room, nullptr);
    for (const char* tab : {"top", "bottoms", "dress", "coat", "socks", "shoes", "bracelet", "handbag",
                            "headwear", "earrings", "necklace", "hair"})
        EXPECT_NE(dynamic_cast<ui::CheckBox*>(find(tab)), nullptr) << tab;
    EXPECT_EQ(room->getCurrentType(), "top");
    EXPECT_GE(room->getGridView()->getItemCount(), 5u);
    SkeletonAnimation* girl = room->getSpineModel();
    ASSERT_NE(girl, nullptr);
    // The default outfit, nothing of the start-hidden slots.
    EXPECT_FLOAT_EQ(alphaOf(girl, "top_1"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "bottoms_1"), 1.0f);
    for (const char* hidden : {"dress_1", "coat_1", "shoes_1", "bottoms_2"})
        EXPECT_FLOAT_EQ(alphaOf(girl, hidden), 0.0f) << hidden;
    shoot("dress_girl");
    // Each category offers at least five items to choose from.
    for (const char* tab : {"bottoms", "dress", "coat", "socks", "shoes", "bracelet", "handbag", "headwear",
                            "earrings", "necklace", "hair"}) {
        chooseTab(tab);
        EXPECT_EQ(room->getCurrentType(), tab);
        EXPECT_GE(room->getGridView()->getItemCount(), 5u) << tab;
    }
}

TEST_F(DressRoomsTest, EachRoomLoadsItsIconsAndItemPicturesBeforeTheyAreTapped) {
    for (bool boy : {false, true}) {
        if (boy)
            enter(DressManScene::createScene());
        else
            start(DressUpScene::createScene());
        auto* room = testing_support::runningLayerOf<DressRoom>();
        ASSERT_NE(room, nullptr);
        auto icon = [room](const std::string& category, int n) {
            return room->getIconPath(category) + "/" + std::to_string(n) + ".png";
        };
        auto item = [room](const std::string& category, int n) {
            return DressLayer::partPicture(room->getDressRootPath(category), category, n, 1);
        };
        const std::string last = room->getCategories().back();
        ASSERT_FALSE(item(last, 1).empty()) << last;
        std::vector<std::string> paths = {icon(last, 5), item(last, 5)};
        for (const std::string& category : room->getCategories()) {
            paths.push_back(icon(category, 1));
            paths.push_back(item(category, 2));
        }
        // The purge is what a change of clothes does: what is loaded ahead stays.
        EXPECT_EQ(game_test::missingAfterPurge(*driver, paths), std::vector<std::string>());
    }
}

TEST_F(DressRoomsTest, ATopReplacesADressAndBringsTheBottomsBack) {
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    SkeletonAnimation* girl = room->getSpineModel();
    chooseTab("bottoms");
    tapItem(room, 2); // free shorts
    chooseTab("dress");
    tapItem(room, 1);
    EXPECT_FLOAT_EQ(alphaOf(girl, "dress_1"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "top_1"), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "bottoms_1"), 0.0f);
    EXPECT_EQ(GameData::getInstance()->getLatestType(), "dress");
    chooseTab("top");
    tapItem(room, 2);
    EXPECT_FLOAT_EQ(alphaOf(girl, "dress_1"), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "top_1"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "bottoms_1"), 1.0f);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("bottoms"), 2);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("top"), 2);
    driver->advance(2.0f);
    // Three first tries, one coin each; the same item again pays nothing.
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 3);
    tapItem(room, 2);
    driver->advance(2.0f);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 3);
    shoot("dress_girl_top");
}

TEST_F(DressRoomsTest, DoneScattersHeartsByTheVisitsCoinsOnlyOnce) {
    // (coins earned in the visit, hearts): one per ten coins begun, at most ten. The ten hearts come last:
    // left uncollected, they are credited as the room is left and would fill the level, so that the next
    // visit opened with the level-up gifts over the room.
    const std::pair<int, int> cases[] = {{25, 3}, {0, 0}, {200, 10}};
    bool first = true;
    for (const auto& [earned, hearts] : cases) {
        SCOPED_TRACE(earned);
        if (first)
            start(DressUpScene::createScene());
        else
            enter(DressUpScene::createScene());
        first = false;
        auto* room = testing_support::runningLayerOf<DressUpScene>();
        ASSERT_NE(room, nullptr);
        GameData::getInstance()->setModuleTotalCoin(earned);
        auto count = [room](const char* name) {
            int n = 0;
            for (Node* child : room->getCurrencyLayer()->getChildren())
                n += child->getName() == name;
            return n;
        };
        tapNode(find("btn_done"));
        EXPECT_EQ(count("heart"), hearts) << earned << " coins";
        EXPECT_GE(count("coin"), 1);
        EXPECT_LE(count("coin"), 2);
        EXPECT_FALSE(room->isPopupShown());
        if (earned != 25)
            continue;
        driver->advance(6.0f); // everything scattered is collected
        ASSERT_EQ(count("heart") + count("coin"), 0);
        tapNode(find("btn_pre"));
        driver->advance(1.0f);
        tapNode(find("btn_done"));
        EXPECT_EQ(count("heart") + count("coin"), 0) << "the second done pays nothing";
    }
}

TEST_F(DressRoomsTest, PreReopensTheLastTabAndZoomsInForAccessories) {
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    SkeletonAnimation* girl = room->getSpineModel();
    chooseTab("earrings");
    EXPECT_NEAR(girl->getScale(), 1.8f, 0.01f) << "the earrings grid shows her close up";
    tapNode(find("btn_done"));
    driver->advance(1.5f);
    EXPECT_FALSE(room->isPopupShown());
    EXPECT_NEAR(girl->getScale(), 1.0f, 0.01f);
    tapNode(find("btn_pre"));
    driver->advance(1.0f);
    EXPECT_TRUE(room->isPopupShown());
    EXPECT_TRUE(room->getGridView()->isVisible());
    EXPECT_EQ(room->getCurrentType(), "earrings");
    EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(find("earrings"))->isSelected());
    EXPECT_NEAR(girl->getScale(), 1.8f, 0.01f);
}

TEST_F(DressRoomsTest, AnItemTapWorksWhenNoFrameIsDrawnAfterTheGridChanges) {
    // A phone may take the touch before the next frame is drawn: the grid's new cells must already be in
    // place then, not where the last category's cells were.
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    SkeletonAnimation* girl = room->getSpineModel();
    driver->setDrawing(false);
    chooseTab("dress");
    tapItem(room, 1);
    EXPECT_FLOAT_EQ(alphaOf(girl, "dress_1"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "top_1"), 0.0f);
}

TEST_F(DressRoomsTest, ACoinItemNeedsASecondTapAndEnoughCoinsAndIsPaidOnce) {
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    TBXManager* table = TBXManager::getInstance();
    const int price = -table->getVGC("top", 3);
    ASSERT_EQ(table->isFree("top", 3), TBXManager::kTypeCoins);
    ASSERT_GT(price, 0);
    for (int tooFew : {price - 1, std::numeric_limits<int>::min()}) {
        setCoins(tooFew); // the smallest total must not wrap round to a rich one when the price is added
        tapItem(room, 3);
        tapItem(room, 3);
        EXPECT_EQ(table->isFree("top", 3), TBXManager::kTypeCoins) << "too few coins buys nothing";
        EXPECT_EQ(coins(), tooFew);
        tapItem(room, 1);
    }
    setCoins(price);
    tapItem(room, 1);
    tapItem(room, 3); // a first tap again: only the hint
    EXPECT_EQ(table->isFree("top", 3), TBXManager::kTypeCoins);
    tapItem(room, 3);
    EXPECT_EQ(table->isFree("top", 3), 0);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("top"), 3);
    tapItem(room, 1);
    tapItem(room, 3);
    EXPECT_EQ(coins(), 0) << "a bought item is free from then on";
    EXPECT_EQ(GameData::getInstance()->getIndexByType("top"), 3);
}

/// The rectangle of a node in world space.
Rect worldBox(Node* node) {
    const Size size = node->getContentSize();
    const Vec2 low = node->convertToWorldSpace(Vec2());
    const Vec2 high = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                std::abs(high.y - low.y));
}

TEST_F(DressRoomsTest, ACoinPriceStaysInsideItsCellAboveTheNextOne) {
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(TBXManager::getInstance()->isFree("top", 3), TBXManager::kTypeCoins);
    Node* cell = room->getAdapter()->getItem(2);
    ASSERT_NE(cell, nullptr);
    Node* badge = cell->getChildByTag(IAPAdapter::TAG_COIN);
    ASSERT_NE(badge, nullptr);
    ASSERT_FALSE(badge->getChildren().empty());
    const Rect price = worldBox(badge->getChildren().front());
    const Rect box = worldBox(cell);
    // The cell below is drawn after this one, so a label hanging out of the bottom is half covered.
    EXPECT_GE(price.getMinY(), box.getMinY()) << "the price label sticks out under its cell";
    EXPECT_LE(price.getMaxX(), box.getMaxX() + 1);
}

TEST_F(DressRoomsTest, ThePhotoPreviewLiesAboveTheTabsAndTakesTheirTaps) {
    for (bool boy : {false, true}) {
        SCOPED_TRACE(boy ? "boy" : "girl");
        if (boy)
            enter(DressManScene::createScene());
        else
            start(DressUpScene::createScene());
        DressRoom* room = boy ? static_cast<DressRoom*>(testing_support::runningLayerOf<DressManScene>())
                              : static_cast<DressRoom*>(testing_support::runningLayerOf<DressUpScene>());
        ASSERT_NE(room, nullptr);
        const std::string first = room->getCurrentType();
        tapNode(find("btn_done"));
        driver->advance(1.6f);
        UIButtonLayer* bar = room->getButtonLayer();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->getPhotoButton()->isVisible());
        tapNode(bar->getPhotoButton());
        driver->advance(0.5f);
        PhotoPreviewLayer* preview = nullptr;
        for (Node* child : bar->getChildren())
            if (auto* p = dynamic_cast<PhotoPreviewLayer*>(child))
                preview = p;
        ASSERT_NE(preview, nullptr);
        driver->advance(1.0f);
        // A tab that shows beside the photo: a tap there belongs to the preview, not to the strip.
        const std::string other = boy ? "boy_top" : "bottoms";
        Node* tab = find(other);
        ASSERT_NE(tab, nullptr);
        tapNode(tab);
        driver->advance(1.0f);
        EXPECT_EQ(room->getCurrentType(), first) << "a tab took a tap through the photo preview";
        EXPECT_FALSE(room->isPopupShown());
    }
}

TEST_F(DressRoomsTest, AnItemTappedDuringTheGridSwitchTakesItsOwnCategorysPictures) {
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    chooseTab("bottoms");
    // A make-up category is chosen, and before the grid's midpoint the child taps a bottoms item.
    tapTab("necklace");
    ASSERT_TRUE(room->isGridSwitching());
    EXPECT_EQ(room->getAdapter()->getType(), "bottoms");
    room->itemClick(room->getGridView(), 2);
    SkeletonAnimation* girl = room->getSpineModel();
    EXPECT_FLOAT_EQ(alphaOf(girl, "bottoms_1"), 1.0f)
        << "the shorts must not be hidden for want of a picture";
    EXPECT_EQ(GameData::getInstance()->getIndexByType("bottoms"), 2);
}

TEST_F(DressRoomsTest, TheGirlWearsThePaintedFaceUpright) {
    // A make-up picture whose top half is red and bottom half blue, as the make-up table hands it over.
    RefPtr<RenderTexture> canvas(RenderTexture::create(64, 64));
    canvas->beginWithClear(0, 0, 1, 1);
    canvas->end();
    RenderTexture* red = RenderTexture::create(64, 32);
    red->beginWithClear(1, 0, 0, 1);
    red->end();
    red->getSprite()->setAnchorPoint(Vec2(0, 0));
    red->getSprite()->setPosition(0, 32);
    canvas->begin();
    canvas->renderNode(red->getSprite());
    canvas->end();
    Sprite* face = Sprite::createWithSpriteFrame(canvas->getSprite()->getSpriteFrame());
    face->setFlippedY(canvas->getSprite()->isFlippedY());
    GameData::getInstance()->setMakeUpSprite(face);
    start(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    SkeletonAnimation* girl = room->getSpineModel();
    EXPECT_FLOAT_EQ(alphaOf(girl, "makeup"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(girl, "brow"), 0.0f);
    // Close the pop-up so nothing covers the face, then read the face's top and bottom.
    tapNode(find("top"));
    driver->advance(1.5f);
    girl->clearTracks();
    driver->step(2);
    shoot("dress_girl_makeup");
    // The face picture lies over the head: 256 x 256 body units around (200, 212), at the rig's 1.6.
    const Vec2 origin = girl->convertToWorldSpace(Vec2(0, 0));
    const Vec2 upper = origin + Vec2(0, (620 - 165) * 1.6f);
    const Vec2 lower = origin + Vec2(0, (620 - 250) * 1.6f);
    Color4B top = driver->pixelAtDesign(upper);
    Color4B bottom = driver->pixelAtDesign(lower);
    EXPECT_GT(top.r, top.b) << "the top of the painted face shows at the top of her face";
    EXPECT_GT(bottom.b, bottom.r);
}

TEST_F(DressRoomsTest, BoyWearsTheChosenItemsAndLosesCoatAndTieOnTheNextVisit) {
    start(DressManScene::createScene());
    auto* room = testing_support::runningLayerOf<DressManScene>();
    ASSERT_NE(room, nullptr);
    Armature* boy = room->getArmatureModel();
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(room->getCurrentType(), "boy_hair");
    EXPECT_EQ(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);
    chooseTab("boy_coat");
    tapItem(room, 1);
    EXPECT_NE(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);
    chooseTab("boy_bottoms");
    tapItem(room, 2); // shorts: the trouser legs go
    EXPECT_EQ(boy->getBone("boy_bottoms_2")->getDisplayRenderNode(), nullptr);
    shoot("dress_boy");
    // Leaving drops the armature file's data while the stored boy lives on; then back through another
    // screen, as the town map would be.
    ArmatureDataManager::getInstance().removeArmatureFileInfo(DressManScene::ARMATURE_FILE);
    enter(Scene::create());
    enter(DressManScene::createScene());
    auto* again = testing_support::runningLayerOf<DressManScene>();
    ASSERT_EQ(again->getArmatureModel(), boy) << "the same boy comes back";
    EXPECT_EQ(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);
    EXPECT_NE(boy->getBone("boy_bottoms_1")->getDisplayRenderNode(), nullptr);
}

TEST_F(DressRoomsTest, BoysVideoUnlockPutsOnOnlyAnItemStillOnShow) {
    start(DressManScene::createScene());
    auto* room = testing_support::runningLayerOf<DressManScene>();
    Armature* boy = room->getArmatureModel();
    TBXManager* table = TBXManager::getInstance();
    ASSERT_EQ(table->isFree("boy_coat", 4), TBXManager::kTypeRewardedVideo);
    // A report for a coat that this visit never asked for (the last reward another screen named) unlocks
    // nothing.
    room->onRewardAdsPlayed("reward", 1, false, "boy_coat", 4, 0);
    EXPECT_EQ(table->isFree("boy_coat", 4), TBXManager::kTypeRewardedVideo);
    // The video for a coat comes back while the hair grid shows: unlocked, not put on.
    room->askVideoFor("boy_coat", 4);
    room->onRewardAdsPlayed("reward", 1, false, "boy_coat", 4, 0);
    EXPECT_EQ(table->isFree("boy_coat", 4), 0);
    EXPECT_EQ(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);
    chooseTab("boy_coat");
    ASSERT_EQ(table->isFree("boy_coat", 4), 0);
    ASSERT_EQ(table->isFree("boy_tie", 4), TBXManager::kTypeRewardedVideo);
    room->askVideoFor("boy_tie", 4);
    room->onRewardAdsPlayed("reward", 1, false, "boy_tie", 4, 0);
    EXPECT_EQ(boy->getBone("boy_tie_1")->getDisplayRenderNode(), nullptr);
    ASSERT_EQ(table->isFree("boy_shoes", 4), TBXManager::kTypeRewardedVideo);
    chooseTab("boy_shoes");
    room->askVideoFor("boy_shoes", 4);
    room->onRewardAdsPlayed("reward", 1, false, "boy_hat", 4, 0); // a video for something else
    EXPECT_EQ(table->isFree("boy_shoes", 4), TBXManager::kTypeRewardedVideo);
    room->onRewardAdsPlayed("reward", 1, false, "boy_shoes", 4, 0);
    EXPECT_NE(boy->getBone("boy_shoes_1")->getDisplayRenderNode(), nullptr)
        << "an item on show goes on at once";
}

} // namespace
} // namespace dressup_test
