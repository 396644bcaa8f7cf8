// Every control of the economy's screens lies on the visible area at the three phone frame sizes.
#include "economy_fixture.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/AdsRewardLayer.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/economy/UpgradeLayer.h"

namespace economy_test {
namespace {

struct FrameSize {
    int width, height;
};

class FrameSizesTest : public SceneFixture, public ::testing::WithParamInterface<FrameSize> {
protected:
    // The size of the current parameter goes into the fixture first, because SceneFixture::SetUp
    // builds the driver from it. The half second of frames lets the first scene settle.
    void SetUp() override {
        frameWidth = GetParam().width;
        frameHeight = GetParam().height;
        SceneFixture::SetUp();
        driver->advance(0.5f);
    }
    // Compares the centre of a control with the visible rectangle, edges included, so a control
    // may still stick out partly. A missing name ends the helper at once and leaves the names
    // after it unchecked.
    void expectOnScreen(const std::vector<std::string>& names) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size size = director->getVisibleSize();
        for (const std::string& name : names) {
            engine::Node* node = find(name);
            ASSERT_NE(node, nullptr) << name;
            const engine::Vec2 at = centreOf(node);
            EXPECT_GE(at.x, origin.x) << name;
            EXPECT_LE(at.x, origin.x + size.width) << name;
            EXPECT_GE(at.y, origin.y) << name;
            EXPECT_LE(at.y, origin.y + size.height) << name;
        }
    }
};

TEST_P(FrameSizesTest, CounterAndPopUpsKeepTheirControlsVisible) {
    // These three belong to the counter that SetUp put into the first scene.
    expectOnScreen({"gold_4", "feeling_5", "quantity_3"});
    GotCSBLayer::showGotCSBLayer(scene, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png", 5, true,
                                 nullptr);
    driver->advance(0.5f);
    expectOnScreen({"btn_get", "btn_getfree", "gift_star"});
    screenshot("reward_coins");
    // A fresh scene drops the previous pop-up. Otherwise a lookup could find a node of the wrong
    // layer: "btn_close", for one, is looked up in both the daily bonus and the free store.
    newScene(true);
    UpgradeLayer::show(scene, nullptr);
    driver->advance(1.2f);
    expectOnScreen({"box1", "box4", "feeling_7", "feeling_7_0"});
    screenshot("level_up_gifts");
    newScene(true);
    DailyBoundsLayer::showInNode(scene, DailyBoundsLayer::kShowAlways, nullptr);
    driver->advance(0.5f);
    expectOnScreen({"day1", "day5", "btn_close"});
    screenshot("daily_bonus");
    newScene(true);
    AdsRewardLayer::show(scene);
    driver->advance(0.5f);
    expectOnScreen({"btn_watch", "btn_close"});
    screenshot("free_store");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, FrameSizesTest,
                         ::testing::Values(FrameSize{640, 960}, FrameSize{1080, 1920}, FrameSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the sizes are joined by the letter x, as in 640x960.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace economy_test
