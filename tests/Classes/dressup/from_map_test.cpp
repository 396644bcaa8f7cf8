// The dress-up story reached the way a child reaches it: from the town map, by touch. Each of the three
// screens works as the first one of a run (no painted face, no stored girl or boy), and a visit to both
// rooms and then the airport keeps the couple's clothes up to the photo before the destination.
#include "dress_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/GameData.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_attachment.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/airport/PraiseSprite.h"
#include "scenes/common/GuideLayer.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/map/MapScene.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;

namespace dressup_test {
namespace {

constexpr int GIRLS_ROOM = 2;
constexpr int BOYS_ROOM = 3;
constexpr int AIRPORT = 5;

template <class T> void collect(Node* node, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(node))
        out.push_back(found);
    for (Node* child : node->getChildren())
        collect(child, out);
}

template <class T> T* first() {
    std::vector<T*> found;
    collect(Director::getInstance()->getRunningScene(), found);
    return found.empty() ? nullptr : found.front();
}

/// The middle of what a slot of the skeleton draws, in world space.
Vec2 slotCentre(SkeletonAnimation* skeleton, const char* name) {
    Slot* slot = skeleton->findSlot(name);
    Attachment* picture = slot ? slot->getAttachment() : nullptr;
    if (!picture || picture->getLocalVertices().empty())
        return Vec2();
    Vec2 sum;
    for (const Vec2& local : picture->getLocalVertices())
        sum = sum + skeleton->convertToWorldSpace(slot->getBone()->localToWorld(local));
    return sum * (1.0f / float(picture->getLocalVertices().size()));
}

class FromMapTest : public DressFixture {
protected:
    void SetUp() override {
        DressFixture::SetUp();
        // The questions and the phone call of a first install are answered: the map shows its town.
        SettingsStore& settings = SettingsStore::getInstance();
        for (const char* done : {"count_sex_finish", "count_age_finish", "finishDialog"})
            settings.setBoolForKey(done, true);
        settings.flush();
        GameData::getInstance()->setPopDailyBounds(false);
    }
    void TearDown() override {
        GameData::getInstance()->setPopDailyBounds(false);
        DressFixture::TearDown();
    }

    void openMap() {
        start(MapScene::createScene());
        driver->advance(1.5f); // the first entry's pan
    }
    /// Closes the daily bonus that the map opens after a game, by its close button.
    void closeDailyBonus() {
        if (!first<DailyBoundsLayer>())
            return;
        driver->advance(1.0f);
        tapNode(find("btn_close"));
        driver->advance(1.5f);
    }
    /// Drags the town until the building is in the middle of the screen, taps it and waits for its game.
    void enterBuilding(int row) {
        MapScene* map = first<MapScene>();
        ASSERT_NE(map, nullptr);
        Node* spot = map->getScrollView()->getChildByTag(MapScene::FIRST_BUILDING_TAG + row);
        ASSERT_NE(spot, nullptr);
        const Size visible = Director::getInstance()->getVisibleSize();
        const Vec2 origin = Director::getInstance()->getVisibleOrigin();
        const float middle = origin.x + visible.width / 2;
        auto target = [&] { return spot->convertToWorldSpace(Vec2(spot->getContentSize().width / 2, 500)); };
        for (int i = 0; i < 40 && std::fabs(target().x - middle) > visible.width / 4; ++i) {
            const float dx = std::clamp(middle - target().x, -300.0f, 300.0f);
            driver->drag(Vec2(middle - dx / 2, origin.y + 400), Vec2(middle + dx / 2, origin.y + 400), 20);
            driver->advance(1.0f);
        }
        ASSERT_LE(std::fabs(target().x - middle), visible.width / 4) << "building " << row << " out of view";
        driver->tap(target());
        driver->advance(3.5f); // the loading layer, then the game's entrance
    }
    /// Taps a bar button of the running screen and waits for the map.
    void backToMap() {
        tapNode(find("btn_map"));
        driver->advance(3.5f);
        ASSERT_NE(first<MapScene>(), nullptr);
        closeDailyBonus();
    }
    void chooseTab(const std::string& name) {
        tapTab(name);
        driver->advance(1.0f);
    }
    void tapItem(DressRoom* room, long index) {
        ASSERT_NE(room->getAdapter(), nullptr);
        tapNode(room->getAdapter()->getItem(index - 1));
        driver->advance(0.5f);
    }
    /// The first tap on the airport answers its question panel.
    void answerQuestion() {
        Node* question = find("tip_panel");
        ASSERT_NE(question, nullptr);
        tapNode(question);
        driver->advance(0.6f);
        EXPECT_EQ(find("tip_panel"), nullptr);
    }
    /// Every picture, sound, layout and glyph that the screens visited so far name was found.
    void expectNoMissingAssets() const {
        std::vector<std::string> found;
        for (const std::string& line : driver->logLines())
            for (const char* sign : {"not found", "missing asset", "cannot load glyph", "cannot be loaded"})
                if (line.find(sign) != std::string::npos)
                    found.push_back(line);
        EXPECT_TRUE(found.empty()) << found.size() << " problems, the first: " << found.front();
    }
    Node* goButton(int card) {
        ChooseLayer* picker = first<ChooseLayer>();
        return picker && picker->getCard(card) ? picker->getCard(card)->getChildByTag(card) : nullptr;
    }
};

TEST_F(FromMapTest, TheGirlsRoomWorksAsTheFirstScreenOfARun) {
    openMap();
    enterBuilding(GIRLS_ROOM);
    auto* room = first<DressUpScene>();
    ASSERT_NE(room, nullptr);
    SkeletonAnimation* girl = room->getSpineModel();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->getParent(), room->getContentLayer());
    // No face was painted: her own brows show and nothing is laid over her face.
    EXPECT_GT(girl->findSlot("brow")->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(girl->findSlot("top_1")->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(girl->findSlot("bottoms_1")->getAlpha(), 1.0f);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("top"), 0);
    chooseTab("dress");
    tapItem(room, 1);
    EXPECT_FLOAT_EQ(girl->findSlot("dress_1")->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(girl->findSlot("top_1")->getAlpha(), 0.0f);
    driver->advance(2.0f);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 1) << "the first dress flies a coin";
    backToMap();
    EXPECT_EQ(GameData::getInstance()->getDressModel(), girl) << "the dressed girl is kept for the run";
    expectNoMissingAssets();
}

TEST_F(FromMapTest, TheBoysRoomWorksAsTheFirstScreenOfARun) {
    openMap();
    enterBuilding(BOYS_ROOM);
    auto* room = first<DressManScene>();
    ASSERT_NE(room, nullptr);
    Armature* boy = room->getArmatureModel();
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->getParent(), room->getContentLayer());
    EXPECT_EQ(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr) << "he comes without a coat";
    chooseTab("boy_coat");
    tapItem(room, 1);
    EXPECT_NE(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);
    driver->advance(2.0f);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 1);
    backToMap();
    EXPECT_EQ(GameData::getInstance()->getDressManModel(), boy);
    expectNoMissingAssets();
}

TEST_F(FromMapTest, TheAirportWorksAsTheFirstScreenOfARunWithTheDefaultCouple) {
    openMap();
    enterBuilding(AIRPORT);
    auto* airport = first<AirPortScene>();
    ASSERT_NE(airport, nullptr);
    SkeletonAnimation* girl = airport->getGirlModel();
    ASSERT_NE(girl, nullptr);
    ASSERT_NE(airport->getBoyModel(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getDressModel(), nullptr);
    for (const char* hidden : {"coat_1", "dress_1", "shoes_1", "earrings_1", "bottoms_2"})
        EXPECT_FLOAT_EQ(girl->findSlot(hidden)->getAlpha(), 0.0f) << hidden;
    EXPECT_FLOAT_EQ(girl->findSlot("top_1")->getAlpha(), 1.0f);
    driver->advance(1.0f); // the picker's input lock ends
    answerQuestion();
    setCoins(10);
    Node* go = goButton(3);
    ASSERT_NE(go, nullptr);
    tapNode(go);
    ASSERT_EQ(first<ChooseLayer>(), nullptr) << "the beach was bought";
    EXPECT_EQ(coins(), 0);
    driver->advance(2.5f);
    // The very first visit shows the guide bubble under a mask; the stream waits for its tap.
    EXPECT_FALSE(SettingsStore::getInstance().getBoolForKey(AirPortScene::FIRST_BUBBLE_KEY, true));
    ASSERT_NE(first<GuideLayer>(), nullptr);
    PraiseSprite* guide = first<PraiseSprite>();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(airport->isBubbleStreamRunning());
    tapNode(guide);
    driver->advance(0.5f);
    EXPECT_TRUE(airport->isBubbleStreamRunning());
    EXPECT_EQ(first<GuideLayer>(), nullptr);
    tapNode(airport->getPhotographLayout()->findByName("btn_photos"));
    driver->advance(1.0f);
    EXPECT_NE(first<PhotoPreviewLayer>(), nullptr);
    EXPECT_FALSE(airport->isBubbleStreamRunning());
    expectNoMissingAssets();
}

TEST_F(FromMapTest, TheCoupleKeepsItsClothesUpToThePhotoBeforeTheDestination) {
    openMap();
    enterBuilding(GIRLS_ROOM);
    auto* girlRoom = first<DressUpScene>();
    ASSERT_NE(girlRoom, nullptr);
    chooseTab("dress");
    tapItem(girlRoom, 1);
    SkeletonAnimation* girl = girlRoom->getSpineModel();
    backToMap();
    enterBuilding(BOYS_ROOM);
    auto* boyRoom = first<DressManScene>();
    ASSERT_NE(boyRoom, nullptr);
    chooseTab("boy_coat");
    tapItem(boyRoom, 1);
    Armature* boy = boyRoom->getArmatureModel();
    backToMap();
    SettingsStore::getInstance().setBoolForKey(AirPortScene::FIRST_BUBBLE_KEY, false);
    enterBuilding(AIRPORT);
    auto* airport = first<AirPortScene>();
    ASSERT_NE(airport, nullptr);
    ASSERT_EQ(airport->getGirlModel(), girl);
    ASSERT_EQ(airport->getBoyModel(), boy);
    EXPECT_FLOAT_EQ(girl->findSlot("dress_1")->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(girl->findSlot("top_1")->getAlpha(), 0.0f);
    EXPECT_NE(boy->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr);

    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    std::vector<Node*> backdrop = {airport->getBgLayer()};
    RefPtr<Image> hall = adopt(GameHelper::getInstance()->captureScreen(backdrop, visible, true)->newImage());
    driver->advance(1.0f);
    answerQuestion();
    // Nine coins are refused with a rising hint, ten buy the beach.
    setCoins(9);
    Node* go = goButton(3);
    ASSERT_NE(go, nullptr);
    tapNode(go);
    ASSERT_NE(first<ChooseLayer>(), nullptr);
    EXPECT_EQ(coins(), 9);
    std::vector<Label*> hints;
    collect(go, hints);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->getString(), "你需要更多的金币");
    driver->advance(2.5f);
    setCoins(10);
    tapNode(go);
    ASSERT_EQ(first<ChooseLayer>(), nullptr);
    EXPECT_EQ(coins(), 0);
    driver->advance(2.5f); // the couple walks in
    tapNode(airport->getPhotographLayout()->findByName("btn_photos"));
    driver->advance(1.0f);
    auto* preview = first<PhotoPreviewLayer>();
    ASSERT_NE(preview, nullptr);
    Image* photo = preview->getPhoto();
    ASSERT_NE(photo, nullptr);
    shoot("from_map_airport_photo");

    // What the photo shows, against the same layers drawn again with a piece stepped out of the picture.
    std::vector<Node*> layers = {airport->getBgLayer(), airport->getContentLayer()};
    auto without = [&](std::function<void(bool)> show) {
        show(false);
        RefPtr<Image> image =
            adopt(GameHelper::getInstance()->captureScreen(layers, visible, true)->newImage());
        show(true);
        return image;
    };
    RefPtr<Image> noGirl = without([&](bool on) { girl->setVisible(on); });
    RefPtr<Image> noCoat =
        without([&](bool on) { boy->getBone("boy_coat_1")->changeDisplayWithIndex(on ? 0 : -1, true); });
    RefPtr<Image> noCouple = without([&](bool on) {
        girl->setVisible(on);
        boy->setVisible(on);
    });
    ASSERT_TRUE(hall && noGirl && noCoat && noCouple);
    auto pixel = [&](Image* image, Vec2 world) {
        return image->getPixel(int(world.x - origin.x), int(visible.height - (world.y - origin.y)));
    };
    auto differs = [](Color4B a, Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    };
    const Vec2 dress = slotCentre(girl, "dress_1");
    EXPECT_TRUE(differs(pixel(photo, dress), pixel(noGirl.get(), dress)))
        << "the girl's dress is in the photo";
    // Over the boy's chest; the girl in front of him covers part of it.
    bool coatShows = false;
    for (float dy = 0; dy <= 160 && !coatShows; dy += 10)
        for (float dx = -80; dx <= 80 && !coatShows; dx += 10) {
            const Vec2 at = boy->convertToWorldSpace(Vec2(dx, dy));
            coatShows = differs(pixel(photo, at), pixel(noCoat.get(), at));
        }
    EXPECT_TRUE(coatShows) << "the boy's coat is in the photo";
    const Vec2 sky = origin + Vec2(visible.width - 30, visible.height - 250);
    EXPECT_FALSE(differs(pixel(photo, sky), pixel(noCouple.get(), sky))) << "beside the couple: the backdrop";
    EXPECT_TRUE(differs(pixel(photo, sky), pixel(hall.get(), sky)))
        << "the backdrop is the beach, not the hall";
    expectNoMissingAssets();
}

} // namespace
} // namespace dressup_test
