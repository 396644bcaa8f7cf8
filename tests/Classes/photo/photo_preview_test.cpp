// The photo preview: the photo fitted into its frame, closing by touch, and the share reward window.
#include "screen_fixture.h"

#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"
#include "depends/component/data/GameData.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/economy/GotCSBLayer.h"

using namespace engine;

namespace photo_test {
namespace {

// Fills all four bytes of each pixel with 200, as the tests here look at the photo's size and not
// at its picture. Widening `w` first makes the whole product a size_t.
RefPtr<Image> solidImage(int w, int h) {
    RefPtr<Image> image = adopt(new Image());
    std::vector<uint8_t> px(size_t(w) * h * 4, 200);
    image->initWithRawData(px.data(), w, h, true);
    return image;
}

class PhotoPreviewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        watch("close_airport_photo");
    }
    void TearDown() override {
        // The callback lives in a singleton that outlasts the test, so it is cleared here, or the
        // next test could find it still registered.
        ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
        ScreenFixture::TearDown();
    }
    PhotoPreviewLayer* open(int w = 640, int h = 960) {
        // The image's RefPtr is a temporary that ends with this statement, so the preview must
        // have kept what it needs of the photo by then.
        PhotoPreviewLayer* p = PhotoPreviewLayer::showPhotoPreviewLayer(content, solidImage(w, h).get());
        driver->advance(0.5f); // past "photos_in", so that the buttons stand still
        return p;
    }
    // Takes the last child of "photos" as the photo. A missing frame, a frame without children or
    // a last child that is no sprite gives null.
    static Sprite* photoSprite(PhotoPreviewLayer* preview) {
        Node* frame = preview->findByName("photos");
        return frame && !frame->getChildren().empty() ? dynamic_cast<Sprite*>(frame->getChildren().back())
                                                      : nullptr;
    }
};

TEST_F(PhotoPreviewTest, PhotoCoversTheFrameLessThirtyOnEverySide) {
    PhotoPreviewLayer* preview = open(640, 960);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getLocalZOrder(), 100);
    Node* frame = preview->findByName("photos");
    ASSERT_NE(frame, nullptr);
    Size f = frame->getContentSize();
    Sprite* photo = photoSprite(preview);
    ASSERT_NE(photo, nullptr);
    // The larger ratio wins, so the photo fills the inset area and may overhang on one axis. With
    // a frame of 380 x 660 the ratios are 320 / 640 = 0.5 and 600 / 960 = 0.625; at 0.625 the
    // photo is 400 x 600, which covers 320 x 600.
    EXPECT_FLOAT_EQ(photo->getScale(), std::max((f.width - 60) / 640, (f.height - 60) / 960));
    EXPECT_EQ(photo->getPosition(), Vec2(f.width / 2, f.height / 2));
    EXPECT_FALSE(preview->findByName("photos_logo")->isVisible());

    // A photo of the inset frame's own shape fits exactly.
    PhotoPreviewLayer* exact = open(int(f.width - 60), int(f.height - 60));
    EXPECT_FLOAT_EQ(photoSprite(exact)->getScale(), 1);
}

TEST_F(PhotoPreviewTest, TouchEndingOnThePhotoAreaClosesAfterTheOutAnimation) {
    PhotoPreviewLayer* preview = open();
    // Closing takes the preview from its parent, so this reference keeps it valid for the
    // getParent() checks that follow.
    RefPtr<PhotoPreviewLayer> held(preview);
    Vec2 p = centreOf(preview->findByName("photo"));
    driver->touchDown(0, p);
    driver->touchUp(0, Vec2(p.x, -50)); // ends outside
    EXPECT_EQ(preview->getParent(), content);
    EXPECT_EQ(posted("close_airport_photo"), 0);

    driver->tap(Vec2(60, 900)); // the shade, away from the buttons
    // The post and the input lock come with the touch, but the preview stays in the tree while its
    // out animation plays. The lock has to end with the animation, or the screen below would stay
    // dead.
    EXPECT_EQ(posted("close_airport_photo"), 1);
    EXPECT_TRUE(inputLocked());
    EXPECT_EQ(preview->getParent(), content);
    driver->advance(0.5f);
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_FALSE(inputLocked());
}

TEST_F(PhotoPreviewTest, WithoutATimelineClosingUnlocksAtOnce) {
    // Written before open() so that this layout is found ahead of the packed one. It has the frame
    // and the touch area but no timeline.
    writeAsset("res/photos.csb", R"({"format": "layout", "version": 1, "root": {"kind": "Node", "name": "r",
        "children": [{"kind": "Sprite", "name": "photos", "size": [200, 300]},
                     {"kind": "Panel", "name": "photo", "size": [640, 960]}]}})");
    PhotoPreviewLayer* preview = open();
    ASSERT_NE(preview, nullptr);
    RefPtr<PhotoPreviewLayer> held(preview);
    EXPECT_EQ(preview->getActionTimeLine(), nullptr);
    // With no animation to wait for, time is not advanced here: the preview must be gone and input
    // free when tap() returns.
    driver->tap(Vec2(320, 480));
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_FALSE(inputLocked());
}

TEST_F(PhotoPreviewTest, ShareResultClosesThePreviewPaysOnceAndOpensTheReward) {
    PhotoPreviewLayer* preview = open();
    RefPtr<PhotoPreviewLayer> held(preview);
    EXPECT_TRUE(preview->findByName("share_award")->isVisible());
    tapNode(preview->findByName("btn_share"));
    // The test plays the network's part by fetching the registered callback and calling it with a
    // result.
    auto result = ZQSocialNetwork::getInstance()->getOnSocialNeworkResult();
    ASSERT_TRUE(bool(result)); // registered while a share pays
    result(0);
    // The flag drops inside the callback itself, before a frame runs, so a second share cannot pay
    // while the pop-up is still queued.
    EXPECT_FALSE(GameData::getInstance()->canGetCoinByShare);
    EXPECT_EQ(posted("close_airport_photo"), 0); // the pop-up half runs at a later pass
    frame(2);
    EXPECT_EQ(posted("close_airport_photo"), 1);
    // The reward window is looked for under the running scene, not under the preview, which is
    // closing at this moment.
    bool rewardOpen = false;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
        if (auto* got = dynamic_cast<GotCSBLayer*>(child))
            rewardOpen = got->getCount() == 20 && got->getGiftType() == kGiftTypeCoin;
    EXPECT_TRUE(rewardOpen);
    EXPECT_FALSE(bool(ZQSocialNetwork::getInstance()->getOnSocialNeworkResult()));

    // Within the window a new preview shows no badge and its share pays nothing.
    driver->advance(1);
    PhotoPreviewLayer* second = open();
    EXPECT_FALSE(second->findByName("share_award")->isVisible());
    tapNode(second->findByName("btn_share"));
    // A share that pays nothing registers no callback, so no result can lead to a reward.
    EXPECT_FALSE(bool(ZQSocialNetwork::getInstance()->getOnSocialNeworkResult()));
    // Together with the second above and the half second in open(), this puts more than 30 s
    // between the payment and the check.
    driver->advance(30);
    EXPECT_TRUE(GameData::getInstance()->canGetCoinByShare);
}

TEST_F(PhotoPreviewTest, QueuedShareResultOutlivesAPreviewThatIsRemoved) {
    PhotoPreviewLayer* preview = open();
    // No RefPtr holds the preview in this test, unlike the ones above: it would keep the object
    // alive and hide a queued half that fails to hold it itself.
    preview->onSocialNeworkResult(1);
    preview->removeFromParent(); // the only owner lets go before the queued half runs
    frame(2);
    EXPECT_EQ(posted("close_airport_photo"), 1);
}

TEST_F(PhotoPreviewTest, LeavingTheScreenDropsTheShareCallback) {
    PhotoPreviewLayer* preview = open();
    tapNode(preview->findByName("btn_share"));
    ASSERT_TRUE(bool(ZQSocialNetwork::getInstance()->getOnSocialNeworkResult()));
    // The callback has to go with the preview, or a late result would be sent to a layer that has
    // left the screen.
    preview->removeFromParent();
    EXPECT_FALSE(bool(ZQSocialNetwork::getInstance()->getOnSocialNeworkResult()));
}

} // namespace
} // namespace photo_test
