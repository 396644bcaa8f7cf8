// The airport photo scene, its destination picker and the praise bubbles, by touch: the couple from the
// dress-up rooms, paying for a destination, the photo set, and the faults mended around the bubbles.
#include "dress_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "engine/ui/button.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/airport/PraiseSprite.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"

using namespace engine;

namespace dressup_test {
namespace {

int countNamed(Node* parent, const std::string& name) {
    int n = 0;
    for (Node* child : parent->getChildren())
        n += child->getName() == name;
    return n;
}

class AirportTest : public DressFixture {
protected:
    void startAirport() {
        start(AirPortScene::createScene());
        driver->advance(1.5f); // the picker's intro spin and input lock
        SettingsStore::getInstance().setBoolForKey(AirPortScene::FIRST_BUBBLE_KEY, false);
    }
};

TEST_F(AirportTest, NineCoinsAreRefusedAndTenBuyTheDestination) {
    startAirport();
    auto* airport = testing_support::runningLayerOf<AirPortScene>();
    ASSERT_NE(airport, nullptr);
    ASSERT_NE(picker(), nullptr);
    shoot("airport_picker");
    setCoins(9);
    tapGo(3);
    driver->advance(0.5f);
    EXPECT_NE(picker(), nullptr) << "too few coins leave the picker";
    EXPECT_EQ(coins(), 9);
    Node* go = picker()->getCard(3)->getChildByTag(3);
    Label* hint = nullptr;
    for (Node* child : go->getChildren())
        if (auto* label = dynamic_cast<Label*>(child))
            hint = label;
    ASSERT_NE(hint, nullptr) << "a hint rises over the button";
    EXPECT_EQ(hint->getString(), "你需要更多的金币");
    EXPECT_EQ(airport->getPhotographLayout(), nullptr);
    setCoins(10);
    tapGo(3);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(coins(), 0);
    ASSERT_NE(airport->getPhotographLayout(), nullptr);
    EXPECT_NE(airport->getPhotographLayout()->findByName("btn_photos"), nullptr);
    driver->advance(2.5f);
    shoot("airport_photo_set");
}

TEST_F(AirportTest, LockedCardsHideTheirGoButtons) {
    startAirport();
    ChooseLayer* choose = picker();
    ASSERT_NE(choose, nullptr);
    // A first run is at level 1: only card 3 opens.
    EXPECT_FALSE(choose->getCard(1)->getChildByTag(1)->isVisible());
    EXPECT_FALSE(choose->getCard(2)->getChildByTag(2)->isVisible());
    EXPECT_TRUE(choose->getCard(3)->getChildByTag(3)->isVisible());
    // The intro spin comes to rest with the open card in the middle of the screen, at full size.
    const float middle =
        Director::getInstance()->getVisibleOrigin().x + Director::getInstance()->getVisibleSize().width / 2;
    EXPECT_NEAR(centreOf(choose->getCard(3)).x, middle, 20.0f);
    EXPECT_GT(choose->getCard(3)->getScale(), 0.97f);
    // The row reads 1, 2, 3 round in a ring after the spin and any drag.
    std::vector<int> order = choose->rowOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ((order[1] - order[0] + 3) % 3, 1);
    EXPECT_EQ((order[2] - order[1] + 3) % 3, 1);
}

TEST_F(AirportTest, TheCoupleKeepsTheClothesOfTheRooms) {
    start(DressUpScene::createScene());
    tapNode(find("dress"));
    driver->advance(1.0f);
    auto* girlRoom = testing_support::runningLayerOf<DressUpScene>();
    tapNode(girlRoom->getAdapter()->getItem(0));
    SkeletonAnimation* girl = girlRoom->getSpineModel();
    enter(Scene::create());
    enter(DressManScene::createScene());
    tapNode(find("boy_coat"));
    driver->advance(1.0f);
    auto* boyRoom = testing_support::runningLayerOf<DressManScene>();
    tapNode(boyRoom->getAdapter()->getItem(0));
    Armature* boy = boyRoom->getArmatureModel();
    enter(Scene::create());
    enter(AirPortScene::createScene());
    auto* airport = testing_support::runningLayerOf<AirPortScene>();
    ASSERT_EQ(airport->getGirlModel(), girl);
    ASSERT_EQ(airport->getBoyModel(), boy);
    EXPECT_FLOAT_EQ(girl->getSkeleton()->findSlot("dress_1")->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(girl->getSkeleton()->findSlot("top_1")->getAlpha(), 0.0f);
    EXPECT_NE(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);
    driver->advance(1.5f);
    SettingsStore::getInstance().setBoolForKey(AirPortScene::FIRST_BUBBLE_KEY, false);
    setCoins(10);
    tapGo(3);
    driver->advance(2.5f);
    // The couple stands before the destination, and the photo button opens the photo frame.
    EXPECT_GT(girl->getPositionX(), 0);
    tapNode(airport->getPhotographLayout()->findByName("btn_photos"));
    driver->advance(1.0f);
    shoot("airport_couple_photo");
}

TEST_F(AirportTest, TheTwentiethBubbleIsDroppedAndStopsTheStream) {
    startAirport();
    auto* airport = testing_support::runningLayerOf<AirPortScene>();
    GameData::getInstance()->setParBtnNum(19);
    airport->showRandomBtn(0);
    EXPECT_EQ(GameData::getInstance()->getParBtnNum(), 0);
    int bubbles = 0;
    for (Node* child : airport->getChildren())
        bubbles += dynamic_cast<PraiseSprite*>(child) != nullptr;
    EXPECT_EQ(bubbles, 0);
    EXPECT_FALSE(airport->isBubbleStreamRunning());
    driver->advance(3.0f); // the dropped bubble's show animation must not run on
}

TEST_F(AirportTest, HeartsOutliveTheirBubbleAndAnyBubbleStopsThem) {
    startAirport();
    Scene* scene = Director::getInstance()->getRunningScene();
    PraiseSprite* hearts = PraiseSprite::create("res/assets_ld/show/btn_particle1.png", "1", 0, true);
    ASSERT_NE(hearts, nullptr);
    scene->addChild(hearts, 300);
    driver->advance(0.6f);
    tapNode(hearts);
    driver->advance(1.0f); // the bubble has shrunk away and is gone
    for (Node* child : scene->getChildren())
        EXPECT_EQ(dynamic_cast<PraiseSprite*>(child), nullptr);
    const int running = countNamed(scene, "par_heart");
    EXPECT_GT(running, 0);
    driver->advance(0.5f);
    EXPECT_GT(countNamed(scene, "par_heart"), running) << "the trail goes on after its bubble";
    PraiseSprite* other = PraiseSprite::create("res/assets_ld/show/btn_particle2.png", "2", 0, true);
    scene->addChild(other, 300);
    driver->advance(0.6f);
    // A touch that misses the live bubble clears the effects.
    const Vec2 at = centreOf(other);
    driver->tap(Vec2(at.x > 320 ? 40 : 600, at.y));
    driver->step(2);
    const int stopped = countNamed(scene, "par_heart");
    driver->advance(0.5f);
    EXPECT_LE(countNamed(scene, "par_heart"), stopped);
}

} // namespace
} // namespace dressup_test
