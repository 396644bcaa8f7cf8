// The level-up gift pop-up: four boxes, one choice, one grant, and ad events of others left alone.
#include "economy_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/economy/UpgradeLayer.h"

#include <algorithm>
#include <cstdlib>

namespace economy_test {
namespace {

struct Listener : KSAdsDelegate {
    int rewards = 0;
    void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
};

// Goes to the registered listeners without saying whose video it was. The tests use it as the
// answer to someone else's request, which the pop-up must not take for its own.
void adRewarded(bool skipped) {
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, 3571,
                                                       std::string("video"), 1, skipped);
}

class UpgradePopupTest : public SceneFixture {
protected:
    void TearDown() override {
        ZQAdsManager::getInstance()->clearDelegates();
        SceneFixture::TearDown();
    }
    // The level is stored before the pop-up is shown, because the pop-up displays it together with
    // the one before: 5 and 4. Exactly one pop-up is expected, and the answer is null if there is
    // none.
    UpgradeLayer* open() {
        engine::SettingsStore::getInstance().setIntegerForKey("user_key_level", 5);
        UpgradeLayer::show(scene, nullptr);
        auto popups = all<UpgradeLayer>();
        EXPECT_EQ(popups.size(), size_t(1));
        return popups.empty() ? nullptr : popups.front();
    }
    // Null until the box has arrived, which the arrival test relies on to time each one.
    engine::Node* box(UpgradeLayer* popup, int number) {
        return GameHelper::getInstance()->findViewByName<engine::Node>(popup->getBackground(),
                                                                       "box" + std::to_string(number));
    }
    // A box without a quantity text gives an empty string rather than a failure.
    std::string quantityOf(engine::Node* node) {
        auto* text = GameHelper::getInstance()->findViewByName<engine::ui::Text>(node, "quantity");
        return text ? text->getString() : "";
    }
    // A search by name finds the box itself first, so the tappable child has to be picked out by
    // hand; null if there is none.
    engine::Node* touchAreaOf(engine::Node* boxNode) {
        // The box's touch area carries the box's name too; it is the box's child.
        for (engine::Node* child : boxNode->getChildren())
            if (child->getName() == boxNode->getName())
                return child;
        return nullptr;
    }
    // Buys the items of type "3", the ones that can turn up as gifts, so that no candidate is
    // left.
    void lockAllGifts() {
        for (const auto& item : TBXManager::getInstance()->getItemCollector())
            if (item->getType() == "3")
                item->purchase();
    }
};

TEST_F(UpgradePopupTest, BoxesArriveAQuarterSecondApartAndShowTheLevels) {
    UpgradeLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(played("sounds/ui/shake fanally.mp3"));
    engine::Node* bg = popup->getBackground();
    // Both level holders contain a child called "Text_4", so the holder is looked up first and the
    // text taken from its direct children.
    auto levelText = [&](const char* holder) {
        engine::Node* node = GameHelper::getInstance()->findViewByName<engine::Node>(bg, holder);
        return dynamic_cast<engine::ui::Text*>(node->getChildByName("Text_4"))->getString();
    };
    EXPECT_EQ(levelText("feeling_7"), "4");
    EXPECT_EQ(levelText("feeling_7_0"), "5");
    EXPECT_NE(box(popup, 1), nullptr);
    EXPECT_EQ(box(popup, 2), nullptr);
    // Box 1 is there at once and the others follow every 0.25 s: 0.26 s is past box 2 but before
    // box 3 at 0.5 s. The next step reaches 0.81 s, past box 4 at 0.75 s.
    driver->advance(0.26f);
    EXPECT_NE(box(popup, 2), nullptr);
    EXPECT_EQ(box(popup, 3), nullptr);
    driver->advance(0.55f);
    EXPECT_NE(box(popup, 4), nullptr);
    // Top left, top right, bottom left, bottom right.
    EXPECT_LT(box(popup, 1)->getPositionX(), box(popup, 2)->getPositionX());
    // The vertical axis points up, so the upper row has the larger value.
    EXPECT_GT(box(popup, 1)->getPositionY(), box(popup, 3)->getPositionY());
    EXPECT_FALSE(GameHelper::getInstance()->findViewByName<engine::Node>(bg, "btn_get")->isVisible());
    // The pop-up takes the back key itself, which keeps it from the screens below.
    EXPECT_TRUE(popup->onBackKeyDown());
}

TEST_F(UpgradePopupTest, WithoutCandidatesEveryBoxHoldsCoinsOfItsVariant) {
    // Has to come before open(), so that no box can be filled with an item.
    lockAllGifts();
    UpgradeLayer* popup = open();
    driver->advance(1.0f);
    const std::vector<int>& variants = popup->getBoxVariants();
    // Variants count from 1, so entry 0 is only a filler. Each range spans ten coins above its low
    // end: variant 3 allows 70 to 80.
    const int low[] = {0, 20, 40, 70, 90};
    for (int i = 1; i <= 4; ++i) {
        // The text starts with a plus sign, which is stepped over: "+47" is read as 47.
        const int amount = std::atoi(quantityOf(box(popup, i)).c_str() + 1);
        const int variant = variants[size_t(i - 1)];
        EXPECT_GE(amount, low[variant]) << i;
        EXPECT_LE(amount, low[variant] + 10) << i;
    }
}

TEST_F(UpgradePopupTest, ChoosingABoxRevealsAllAndTheGetButtonGrantsOnce) {
    UpgradeLayer* popup = open();
    driver->advance(1.2f);
    screenshot("level_up_gifts");
    engine::Node* chosen = box(popup, 1);
    tapNode(touchAreaOf(chosen));
    tapNode(touchAreaOf(box(popup, 2))); // blocked by the lock during the reveal
    driver->advance(1.0f);
    // Two boxes were tapped; the first one is still the opened one, so the second tap changed
    // nothing.
    EXPECT_EQ(popup->getOpenedBox(), chosen);
    driver->advance(1.0f);
    EXPECT_TRUE(popup->isOpened());
    screenshot("level_up_gifts_open");
    auto* get =
        GameHelper::getInstance()->findViewByName<engine::ui::Widget>(popup->getBackground(), "btn_get");
    ASSERT_NE(get, nullptr);
    EXPECT_TRUE(get->isVisible());
    // Read before the get button is tapped, because the boxes leave together with the pop-up.
    const std::string quantity = quantityOf(chosen);
    tapNode(get);
    tapNode(get);
    adRewarded(false); // also during the closing animation
    auto rewards = all<GotCSBLayer>();
    ASSERT_EQ(rewards.size(), size_t(1));
    // "+1" can only mean an item, since the smallest coin gift is 20.
    if (quantity == "+1") {
        EXPECT_EQ(rewards.front()->getGiftType(), kGiftTypeItem);
    } else {
        EXPECT_EQ(rewards.front()->getGiftType(), kGiftTypeCoin);
        EXPECT_EQ("+" + std::to_string(rewards.front()->getCount()), quantity);
    }
    driver->advance(1.0f);
    EXPECT_TRUE(all<UpgradeLayer>().empty());
}

TEST_F(UpgradePopupTest, AnItemBoxUnlocksItsItem) {
    TBXManager* items = TBXManager::getInstance();
    UpgradeLayer* popup = open();
    driver->advance(1.2f);
    engine::Node* itemBox = nullptr;
    for (int i = 1; i <= 4; ++i)
        if (quantityOf(box(popup, i)) == "+1")
            itemBox = box(popup, i);
    ASSERT_NE(itemBox, nullptr); // the table has more than two locked gift items: two boxes hold items
    // Counted after the pop-up has opened and before the choice, so the difference is the work of
    // the grant alone.
    const size_t lockedBefore = items->getAllUnpurchasedItems().size();
    tapNode(touchAreaOf(itemBox));
    driver->advance(2.5f);
    tapNode(GameHelper::getInstance()->findViewByName<engine::Node>(popup->getBackground(), "btn_get"));
    // No time is advanced after the tap: the item is unlocked as soon as the get button is
    // pressed.
    EXPECT_EQ(items->getAllUnpurchasedItems().size(), lockedBefore - 1);
}

TEST_F(UpgradePopupTest, AdEventsBeforeAChoiceGiveNothingAndStillReachTheOtherListeners) {
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    Listener below; // the screen under the pop-up, waiting for its own video
    ads->addDelegate(&below);
    UpgradeLayer* popup = open();
    driver->advance(1.2f);
    adRewarded(false);
    adRewarded(true);
    ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
    driver->advance(1.0f);
    // Both reward events arrive, the skipped one too; the click is not counted, as the listener
    // handles rewards only.
    EXPECT_EQ(below.rewards, 2);
    ASSERT_EQ(all<UpgradeLayer>().size(), size_t(1)) << "no answer of the pop-up's own closes it";
    EXPECT_TRUE(all<GotCSBLayer>().empty());

    // The child still chooses, and the get button gives the gift.
    tapNode(touchAreaOf(box(popup, 2)));
    driver->advance(2.5f);
    adRewarded(false); // not the pop-up's video either
    EXPECT_TRUE(all<GotCSBLayer>().empty());
    tapNode(GameHelper::getInstance()->findViewByName<engine::Node>(popup->getBackground(), "btn_get"));
    EXPECT_EQ(all<GotCSBLayer>().size(), size_t(1));
    driver->advance(1.0f);
    EXPECT_TRUE(all<UpgradeLayer>().empty());
    // The pop-up has closed and dropped its own registration by now; the listener that was there
    // before it must still be on the list.
    const auto registered = ads->getStoredDelegates();
    EXPECT_NE(std::find(registered.begin(), registered.end(), &below), registered.end());
    ads->removeDelegate(&below);
}

TEST_F(UpgradePopupTest, WhenNoVideoCanPlayTheVideoButtonGivesTheGiftAtOnce) {
    UpgradeLayer* popup = open();
    driver->advance(1.2f);
    tapNode(touchAreaOf(box(popup, 4)));
    driver->advance(2.5f);
    auto* get =
        GameHelper::getInstance()->findViewByName<engine::ui::Widget>(popup->getBackground(), "btn_get");
    ASSERT_NE(get, nullptr);
    // A video was ready when the pop-up opened; none can play now (offline here: no Java side at all).
    get->setName("btn_getfree");
    // Taken before the tap, as the box goes with the pop-up; it decides below which type of reward
    // is expected.
    const std::string quantity = quantityOf(box(popup, 4));
    tapNode(get);
    auto rewards = all<GotCSBLayer>();
    ASSERT_EQ(rewards.size(), size_t(1));
    EXPECT_EQ(rewards.front()->getGiftType(), quantity == "+1" ? kGiftTypeItem : kGiftTypeCoin);
    driver->advance(1.0f);
    EXPECT_TRUE(all<UpgradeLayer>().empty());
}

TEST_F(UpgradePopupTest, LeavingDuringTheRevealReleasesTheLock) {
    UpgradeLayer* popup = open();
    driver->advance(1.2f);
    tapNode(touchAreaOf(box(popup, 3)));
    // The lock is a child of the scene and not of the pop-up, so it does not disappear with it by
    // itself. Left behind, it would go on blocking touches.
    EXPECT_NE(scene->getChildByTag(GameHelper::LOCK_LAYER_TAG), nullptr);
    popup->removeFromParent(); // its screen goes
    driver->step();
    EXPECT_TRUE(all<GotCSBLayer>().empty());
    EXPECT_EQ(scene->getChildByTag(GameHelper::LOCK_LAYER_TAG), nullptr);
}

} // namespace
} // namespace economy_test
