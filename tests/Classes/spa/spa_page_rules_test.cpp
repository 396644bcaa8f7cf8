// The spa's page rules and one-time hints, each checked on its own: the done button on the last page and
// the next button again when the child goes back, one reward however often the done button is tapped,
// the dry look when the drier's page is left backward, the dark-circle hint that blinks only once, and the
// last page's coins and hearts.
#include "spa_fixture.h"

#include "scenes/common/VirtualCurrencyLayer.h"

#include "scenes/economy/GotCSBLayer.h"

using engine::Vec2;

namespace spa_test {
namespace {

class SpaPageRulesTest : public SpaFixture {
protected:
    /// A page change as a swipe of the tray reports it.
    void swipeTo(long target) {
        scene->getToolPages()->scrollToPage(target, true);
        driver->advance(1.0f);
    }
    int rewardPopUps() const {
        int count = 0;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            count += dynamic_cast<GotCSBLayer*>(child) != nullptr;
        return count;
    }
};

TEST_F(SpaPageRulesTest, LastPageShowsDoneAndGoingBackShowsNextAgain) {
    startScene();
    goToPage(SpaScene::PAGE_COUNT);
    EXPECT_EQ(buttonCentre("btn_next"), Vec2(0, 0));
    ASSERT_NE(buttonCentre("btn_done"), Vec2(0, 0));
    swipeTo(SpaScene::PAGE_COUNT - 1);
    EXPECT_EQ(buttonCentre("btn_done"), Vec2(0, 0));
    EXPECT_NE(buttonCentre("btn_next"), Vec2(0, 0)) << "page 9 goes on with the next button";
}

TEST_F(SpaPageRulesTest, TappingDoneAgainOpensNoSecondReward) {
    startScene();
    goToPage(SpaScene::PAGE_COUNT);
    const Vec2 done = buttonCentre("btn_done");
    driver->tap(done);
    driver->advance(0.2f);
    driver->tap(done);
    driver->advance(2.0f);
    driver->tap(done);
    driver->advance(0.5f);
    EXPECT_EQ(rewardPopUps(), 1);
}

TEST_F(SpaPageRulesTest, LeavingTheDriersPageBackwardShowsTheDryLook) {
    startScene();
    goToPage(3);
    swipeTo(2);
    for (const char* shown : {"dry_hair_1", "spahair_2"})
        EXPECT_TRUE(scene->isBoneShow(shown)) << shown;
    for (const char* hidden : {"towel_on_hair", "spahair_1", "wet_hair_1"})
        EXPECT_FALSE(scene->isBoneShow(hidden)) << hidden;
}

TEST_F(SpaPageRulesTest, DarkCircleHintBlinksOnlyTheFirstTime) {
    startScene();
    goToPage(9);
    Tool* cream = tool(9, 1);
    ASSERT_NE(cream, nullptr);
    pickUp(cream, face());
    EXPECT_NE(scene->getChildByName("tool_tips"), nullptr) << "the hint points at the dark circles";
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("isFirstDarkCircleTip", true));
    release();
    driver->advance(1.0f);
    EXPECT_EQ(scene->getChildByName("tool_tips"), nullptr) << "the hint goes after blinking";
    pickUp(cream, face());
    EXPECT_EQ(scene->getChildByName("tool_tips"), nullptr) << "and never comes back";
    release();
}

int childrenNamed(engine::Node* parent, const std::string& name) {
    int count = 0;
    for (engine::Node* child : parent->getChildren())
        count += child->getName() == name;
    return count;
}

TEST_F(SpaPageRulesTest, PerfumeOnTheLastPagePopsOneHeartPerTenCoinsRoundedUp) {
    startScene();
    goToPage(SpaScene::PAGE_COUNT);
    Tool* perfume = tool(SpaScene::PAGE_COUNT, 2);
    ASSERT_NE(perfume, nullptr);
    ASSERT_TRUE(perfume->getPrecentEnable());
    GameData::getInstance()->setModuleTotalCoin(19); // earned on the pages before
    VirtualCurrencyLayer* counter = scene->getCurrency();
    const int hearts = childrenNamed(counter, "heart"), coins = childrenNamed(counter, "coin");
    pickUp(perfume, face());
    for (int row = 0; row < 10 && perfume->getPrecentEnable(); ++row)
        for (int col = 0; col < 10 && perfume->getPrecentEnable(); ++col)
            moveResponseTo(perfume, Vec2(93.9f + 45 * col + 22.5f, 393.5f + 50 * row + 25));
    EXPECT_FALSE(perfume->getPrecentEnable()) << "the perfume has paid";
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 21);
    EXPECT_EQ(childrenNamed(counter, "heart") - hearts, 3) << "21 coins earned: three hearts";
    const int popped = childrenNamed(counter, "coin") - coins;
    EXPECT_GE(popped, 1);
    EXPECT_LE(popped, 2);
    release();
}

} // namespace
} // namespace spa_test
