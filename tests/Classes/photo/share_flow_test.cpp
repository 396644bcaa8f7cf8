// The whole photo flow of a game scene: done, camera, the preview of a real photo with the logo in it,
// a share that pays 20 coins through the reward pop-up into the coin counter, and a second share within
// 30 seconds that pays nothing.
#include "screen_fixture.h"

#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"
#include "depends/component/data/TBXManager.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/GotCSBLayer.h"

using namespace engine;

namespace photo_test {
namespace {

class ShareFlowTest : public ScreenFixture {
protected:
    void TearDown() override {
        ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
        ScreenFixture::TearDown();
    }
    PhotoPreviewLayer* takePhoto() {
        tapNode(bar->getPhotoButton());
        driver->advance(1.0f);
        for (Node* child : bar->getChildren())
            if (auto* p = dynamic_cast<PhotoPreviewLayer*>(child); p && p->getParent())
                return p;
        return nullptr;
    }
    /// Shares from the preview and lets the share centre answer as the Java side would.
    void share(PhotoPreviewLayer* preview) {
        tapNode(preview->findByName("btn_share"));
        if (auto result = ZQSocialNetwork::getInstance()->getOnSocialNeworkResult())
            result(0);
        driver->advance(1.5f); // the reward pop-up's "in"
    }
    GotCSBLayer* rewardPopup() const {
        for (Node* child : scene->getChildren())
            if (auto* got = dynamic_cast<GotCSBLayer*>(child))
                return got;
        return nullptr;
    }

    UIButtonLayer* bar = nullptr;
};

TEST_F(ShareFlowTest, DoneCameraShareGivesAPhotoWithTheLogoAndTwentyCoinsOncePerWindow) {
    VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
    ASSERT_NE(counter, nullptr);
    scene->addChild(counter, 90);
    bar = UIButtonLayer::create("res/btn_ui.csb", true);
    scene->addChild(bar, 100);
    bar->setCaptureLayers({background, content});
    bar->setLogo(Sprite::create("res/assets_ld/public/button/btn_home.png"));
    driver->advance(1.0f);
    const int coinsBefore = TBXManager::getInstance()->getTotalCoin();

    tapNode(bar->findByName("btn_done"));
    driver->advance(1.0f);
    PhotoPreviewLayer* preview = takePhoto();
    ASSERT_NE(preview, nullptr);
    Image* photo = preview->getPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_GT(photo->getPixel(640 - 20 - 102, 960 - 20 - 60).r, 200); // the logo's pink pillow

    share(preview);
    GotCSBLayer* reward = rewardPopup();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getCount(), 20);
    tapNode(reward->findByName("btn_get_1"));
    driver->advance(4.0f);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), coinsBefore + 20);

    driver->advance(1.0f);
    PhotoPreviewLayer* second = takePhoto();
    ASSERT_NE(second, nullptr);
    share(second);
    EXPECT_EQ(rewardPopup(), nullptr);
    driver->advance(4.0f);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), coinsBefore + 20);
}

} // namespace
} // namespace photo_test
