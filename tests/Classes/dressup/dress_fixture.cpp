/*
 * Runs the dressing and airport scenes on the engine driver from a clean game state and reaches
 * their controls by node name and touch. SetUp prepares engine, assets and item table; a test then
 * calls start once for its first scene and enter for each later one. The tap helpers work on
 * whichever scene is running, so they need one of those calls first.
 */
#include "dress_fixture.h"

#include <cmath>

#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature_data_manager.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/airport/ChooseLayer.h"
#include "tests/Classes/common/launch_steps.h"

using namespace engine;

namespace dressup_test {

void DressFixture::SetUp() {
    // The driver comes first because the steps after it work on the engine's singletons, which end
    // with the driver in TearDown.
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = game_test::makePrivateFolder("dressup");
    // A fatal failure inside a helper returns only from that helper; the wrapper makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder));
    gameFramework::SCREEN_SIZE = Director::getInstance()->getVisibleSize();
    // The item manager is a singleton that outlives a test, so its old rows go before the table is
    // loaded again.
    TBXManager::getInstance()->clearDatas();
    game_test::loadItemTable();
    game_test::startFreshRun();
    GameData::getInstance()->setParBtnNum(0);
}

void DressFixture::TearDown() {
    game_test::endDressedScreenTest(driver, folder);
}

void DressFixture::start(Scene* scene) {
    ASSERT_NE(scene, nullptr);
    // The item grid lays itself out when drawn, so the frames are drawn as on a phone.
    driver->setDrawing(true);
    Director::getInstance()->runWithScene(scene);
    driver->advance(1.2f);
}

void DressFixture::enter(Scene* scene) {
    ASSERT_NE(scene, nullptr);
    Director::getInstance()->replaceScene(scene);
    driver->advance(1.2f);
}

Node* DressFixture::find(const std::string& name) const {
    return testing_support::findInRunningScene(name);
}

void DressFixture::tapNode(Node* node) {
    ASSERT_NE(node, nullptr);
    driver->tap(centreOf(node));
    driver->step(2);
}

// Scrolls the vertical strip until the tab's centre is at least 50 inside both ends, then taps it.
// For a strip from y 100 to 700 and a tab at 60, the finger drags from 300 up to 500. The position
// is measured again after each drag, and after ten drags the tap is made wherever the tab is.
void DressFixture::tapTab(const std::string& name) {
    Node* tab = find(name);
    Node* strip = find("dress_ScrollView");
    ASSERT_NE(tab, nullptr) << name;
    ASSERT_NE(strip, nullptr);
    const Size size = strip->getContentSize();
    const Vec2 low = strip->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = strip->convertToWorldSpace(Vec2(size.width, size.height));
    const float x = (low.x + high.x) / 2, middle = (low.y + high.y) / 2;
    for (int i = 0; i < 10; ++i) {
        const float y = centreOf(tab).y;
        if (y > low.y + 50 && y < high.y - 50)
            break;
        // Up brings a tab from below into view, down one from above.
        const float dy = y < low.y + 50 ? 200.0f : -200.0f;
        driver->drag(Vec2(x, middle - dy / 2), Vec2(x, middle + dy / 2), 20);
        driver->advance(1.0f);
    }
    tapNode(tab);
}

void DressFixture::setCoins(int n) {
    // Written as a save would hold it: any total, without arithmetic on the old one.
    engine::SettingsStore::getInstance().setIntegerForKey("data_key_coin", n);
    engine::SettingsStore::getInstance().flush();
}

// Asks the game's manager, not the settings key that setCoins writes, so a test compares the total
// the game itself reports.
int DressFixture::coins() const {
    return TBXManager::getInstance()->getTotalCoin();
}

void DressFixture::shoot(const std::string& name) {
    // The frame size is part of the name so that runs at different sizes keep separate pictures,
    // such as airport_picker_640x960.png.
    const std::string path =
        "/tmp/" + name + "_" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) + ".png";
    EXPECT_TRUE(driver->saveScreenshot(path)) << path;
}

ChooseLayer* DressFixture::picker() {
    auto* airport = testing_support::runningLayerOf<AirPortScene>();
    if (!airport)
        return nullptr;
    return testing_support::firstChildOfType<ChooseLayer>(airport->getUILayer());
}

void DressFixture::tapGo(int card) {
    // An open tip panel is tapped and given time to go before the cards are touched.
    if (Node* question = find("tip_panel")) {
        tapNode(question);
        driver->advance(0.6f);
    }
    ChooseLayer* choose = picker();
    ASSERT_NE(choose, nullptr);
    // A card's button carries the card's own number as its tag.
    Node* button = choose->getCard(card)->getChildByTag(card);
    ASSERT_NE(button, nullptr);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    // Drags the row until the button is within a quarter of the width from the middle, six times
    // at most. At width 640 and origin 0, a button at x 560 is 240 off, more than 160, so the
    // finger goes from 320 to 120.
    for (int i = 0;
         i < 6 && std::abs(centreOf(button).x - (origin.x + visible.width / 2)) > visible.width / 4; ++i) {
        const float dx = centreOf(button).x > origin.x + visible.width / 2 ? -200.0f : 200.0f;
        driver->drag(Vec2(origin.x + visible.width / 2, origin.y + 300),
                     Vec2(origin.x + visible.width / 2 + dx, origin.y + 300), 12);
        driver->advance(1.5f);
    }
    tapNode(button);
}

} // namespace dressup_test
