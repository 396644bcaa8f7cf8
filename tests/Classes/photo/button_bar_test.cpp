// The common button bar: the phases it reacts to, the input lock after every button, the fold menu, the
// preview mode and the camera with its logo.
#include "screen_fixture.h"

#include "depends/component/data/GameData.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/common/UIButtonLayer.h"

using namespace engine;

namespace photo_test {
namespace {

using Phase = ui::Widget::TouchEventType;

// Each test builds one bar with makeBar, drives it by taps or by direct onButtonClick calls, then
// compares what the two callbacks recorded with what is on screen. Simulated time moves only when
// the test advances the driver, so each wait is chosen against the bar's lock and animation times.
class ButtonBarTest : public ScreenFixture {
protected:
    // Returns null when the layout cannot be loaded into a bar. Both callbacks are set before the
    // bar joins the scene, so nothing it reports on entering is missed; the frame run at the end
    // lets it appear before a test touches it.
    UIButtonLayer* makeBar(const std::string& file, bool preview) {
        bar = UIButtonLayer::create(file, preview);
        if (!bar)
            return nullptr;
        bar->setDelegate([this](Ref* sender, Phase phase) {
            // An entry is the sender's name, a colon and the phase as a number: an ended tap on
            // btn_next becomes "btn_next:2".
            heard.push_back(dynamic_cast<Node*>(sender)->getName() + ":" + std::to_string(int(phase)));
        });
        bar->setPreviewActionCallBack([this](bool entering) {
            modes.push_back(entering);
            // The bar's buttons are still in their old place when the mode starts, and back in when it ends.
            namesAtModeChange.push_back(bar->findByName("btn_next") ? "next" : "done");
        });
        scene->addChild(bar, 100);
        frame();
        return bar;
    }
    // Null means either that no node has this name now or that the node is not a button. The bar
    // renames its buttons when the mode changes, so look one up again instead of keeping the
    // pointer.
    ui::Button* button(const std::string& name) const {
        return dynamic_cast<ui::Button*>(bar->findByName(name));
    }
    /// A button of that name that is not on screen, for the names a layout lacks.
    static ui::Button* loose(const std::string& name) {
        // No parent holds this button, so callers keep it in a RefPtr while frames run.
        ui::Button* b = ui::Button::create();
        b->setName(name);
        return b;
    }

    // Not an owning pointer: the scene holds the bar as its child.
    UIButtonLayer* bar = nullptr;
    std::vector<std::string> heard;
    std::vector<bool> modes;
    std::vector<std::string> namesAtModeChange;
};

TEST_F(ButtonBarTest, OnlyTheEndedPhaseActsAndEveryButtonThenLocksInputBriefly) {
    makeBar("res/btn_ui.csb", false);
    // The handler is called directly with a name that has no action of its own, which leaves only
    // the reporting and the lock to observe.
    RefPtr<ui::Button> unknown(loose("btn_whatever"));
    for (Phase p : {Phase::BEGAN, Phase::MOVED, Phase::CANCELED})
        bar->onButtonClick(unknown.get(), p);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(inputLocked());

    bar->onButtonClick(unknown.get(), Phase::ENDED);
    EXPECT_EQ(heard, std::vector<std::string>{"btn_whatever:2"});
    EXPECT_TRUE(inputLocked());
    driver->advance(0.55f);
    EXPECT_FALSE(inputLocked());
}

TEST_F(ButtonBarTest, SecondTapWithinHalfASecondIsSwallowed) {
    makeBar("res/btn_ui.csb", false);
    ui::Button* next = button("btn_next");
    ASSERT_NE(next, nullptr);
    // The first tap is heard and the second, about 0.2 s later, falls inside the lock. The third
    // comes about 0.6 s after the first but only 0.4 s after the second, so it also shows that a
    // swallowed tap does not start the lock again.
    driver->advance(0.3f);
    tapNode(next);
    driver->advance(0.2f);
    tapNode(next);
    EXPECT_EQ(heard, std::vector<std::string>{"btn_next:2"});
    driver->advance(0.4f);
    tapNode(next);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(driver->soundPlayed("sounds/ui/bt_common.mp3"));
}

TEST_F(ButtonBarTest, InitHidesTheAudioSwitchAndTheParentsButton) {
    makeBar("res/btn_ui.csb", false);
    for (const char* name : {"btn_music", "btn_forparrents"}) {
        // The cast is to Widget because one of these may be a check box rather than a button.
        auto* widget = dynamic_cast<ui::Widget*>(bar->findByName(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->isVisible()) << name;
        EXPECT_FALSE(widget->isEnabled()) << name;
    }
}

TEST_F(ButtonBarTest, BarWithoutPreviewLeavesThePhotoButtonsToTheScene) {
    makeBar("res/btn_ui.csb", false);
    EXPECT_EQ(bar->getPhotoButton(), nullptr);
    EXPECT_NE(button("btn_next"), nullptr);
    for (const char* name : {"btn_photos", "btn_pre", "btn_done", "btn_Restart", "btn_close"}) {
        RefPtr<ui::Button> b(loose(name));
        bar->onButtonClick(b.get(), Phase::ENDED);
        // Longer than the lock, so no click falls under the one set by the click before it.
        driver->advance(0.6f);
    }
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_TRUE(modes.empty());
    EXPECT_NE(button("btn_next"), nullptr);
    EXPECT_EQ(bar->getChildByName("PhotoPreviewLayer"), nullptr);
}

TEST_F(ButtonBarTest, DoneEntersPreviewModeAndBackLeavesIt) {
    makeBar("res/btn_ui.csb", true);
    ASSERT_NE(button("btn_done"), nullptr); // the preview bar's next is a done button from the start
    EXPECT_EQ(button("btn_next"), nullptr);
    // The camera exists from the start but waits hidden, its own height below the bottom edge,
    // until preview mode brings it up.
    ui::Button* camera = bar->getPhotoButton();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->isVisible());
    EXPECT_FLOAT_EQ(camera->getPositionY(), -camera->getContentSize().height);

    tapNode(button("btn_done"));
    ASSERT_EQ(modes, std::vector<bool>{true});
    EXPECT_EQ(namesAtModeChange.back(), "done"); // told before the buttons slide out
    EXPECT_NE(button("btn_done"), nullptr);      // renamed only at the end of "btn_out"
    // By now the out animation has ended and the names have changed: btn_pre and btn_next are
    // found, btn_map is not. The camera needs the second wait to reach its place.
    driver->advance(0.4f);
    EXPECT_NE(button("btn_pre"), nullptr);
    EXPECT_NE(button("btn_next"), nullptr);
    EXPECT_EQ(button("btn_map"), nullptr);
    driver->advance(0.4f);
    EXPECT_TRUE(camera->isVisible());
    EXPECT_FLOAT_EQ(camera->getPositionY(), 100);

    tapNode(button("btn_pre"));
    driver->advance(0.8f);
    // Both modes record "done", for opposite reasons: entering is reported before the renaming,
    // leaving after the old names have returned.
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(namesAtModeChange.back(), "done"); // told once the buttons are back
    EXPECT_NE(button("btn_map"), nullptr);
    EXPECT_NE(button("btn_done"), nullptr);
    EXPECT_FALSE(camera->isVisible());
}

class TallScreenButtonBarTest : public ButtonBarTest {
protected:
    void SetUp() override {
        // Set before the base SetUp so that the screen is created with this size. With 640 points
        // across 1536 pixels, 2048 pixels show about 853 of the 960 points in height; half of the
        // 107 cut off gives the 53.
        frameWidth = 1536; // the visible area starts 53 points above the design origin
        frameHeight = 2048;
        ButtonBarTest::SetUp();
    }
};

TEST_F(TallScreenButtonBarTest, CameraRisesCentredOverTheVisibleBottomEdge) {
    makeBar("res/btn_ui.csb", true);
    Vec2 origin = Director::getInstance()->getVisibleOrigin();
    Size visible = Director::getInstance()->getVisibleSize();
    // With an origin of zero the checks below could not tell the visible edge from the design
    // edge.
    ASSERT_GT(origin.y, 50);
    ui::Button* camera = bar->getPhotoButton();
    EXPECT_FLOAT_EQ(camera->getPositionX(), origin.x + visible.width / 2);
    EXPECT_FLOAT_EQ(camera->getPositionY(), origin.y - camera->getContentSize().height);
    tapNode(button("btn_done"));
    driver->advance(1);
    EXPECT_FLOAT_EQ(camera->getPositionY(), origin.y + 100);
}

// This layout has no next button to turn into a done button, and the camera must not depend on
// one.
TEST_F(ButtonBarTest, MapBarWithoutNextStillGetsTheCamera) {
    makeBar("res/map_btn_ui.csb", true);
    EXPECT_EQ(button("btn_next"), nullptr);
    EXPECT_EQ(button("btn_done"), nullptr);
    ASSERT_NE(bar->getPhotoButton(), nullptr);
    EXPECT_FALSE(bar->getPhotoButton()->isVisible());
}

TEST_F(ButtonBarTest, FoldOpensAndClosesTheMenu) {
    makeBar("res/btn_ui.csb", false);
    Node* fold = bar->findByName("fold");
    Node* menu = bar->findByName("fold_panel");
    ASSERT_NE(fold, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    tapNode(fold);
    driver->advance(0.4f);
    EXPECT_TRUE(menu->isVisible());
    // Full scale shows that the opening animation has finished, not merely begun.
    EXPECT_FLOAT_EQ(menu->getScale(), 1);
    EXPECT_TRUE(driver->soundPlayed("sounds/ui/bt_folder.mp3"));
    tapNode(fold);
    driver->advance(0.4f);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(heard.empty()); // check boxes neither reach the scene nor lock
    EXPECT_FALSE(inputLocked());
}

TEST_F(ButtonBarTest, UnnamedButtonOpensTheMoreGamesPage) {
    makeBar("res/btn_ui.csb", false);
    RefPtr<ui::Button> more(loose(""));
    // Cleared so that only this click can have logged the line checked next.
    driver->clearLog();
    bar->onButtonClick(more.get(), Phase::ENDED);
    EXPECT_TRUE(driver->logContains("showMoreGame"));
    // The empty name leaves just the colon and phase, which shows that the scene is told as well.
    EXPECT_EQ(heard, std::vector<std::string>{":2"});
}

TEST_F(ButtonBarTest, CameraCapturesTheSceneWithTheLogoWhichThenLeavesTheScreen) {
    frameWidth = 640;
    makeBar("res/btn_ui.csb", true);
    Sprite* logo = Sprite::create("res/assets_ld/public/button/btn_home.png");
    bar->setLogo(logo);
    bar->setCaptureLayers({background, content});
    tapNode(button("btn_done"));
    driver->advance(1);
    ASSERT_TRUE(bar->getPhotoButton()->isVisible());
    driver->advance(0.6f);
    tapNode(bar->getPhotoButton());
    EXPECT_TRUE(driver->soundPlayed("sounds/ui/bt_camera.mp3"));
    driver->advance(0.5f); // the flash blinks, then the photo is taken
    PhotoPreviewLayer* preview = nullptr;
    // The preview is found by its type among the bar's direct children.
    for (Node* child : bar->getChildren())
        if (auto* p = dynamic_cast<PhotoPreviewLayer*>(child))
            preview = p;
    ASSERT_NE(preview, nullptr);
    Image* photo = preview->getPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getWidth(), 640);
    EXPECT_EQ(photo->getHeight(), 960);
    EXPECT_EQ(logo->getParent(), nullptr); // gone from the screen
    // The logo (120 x 120) has its bottom-right corner 20 points in from the photo's; its pink shows there,
    // while the opposite corner is the background's blue.
    if (const char* dir = std::getenv("PHOTO_SHOTS"))
        photo->saveToFile(std::string(dir) + "/photo.png");
    // The logo covers x 500 to 620 and y 820 to 940, counted from the top left, so this samples
    // (518, 880), 18 in and 60 down from the logo's corner.
    Color4B stamped =
        photo->getPixel(640 - 20 - 120 + 18, 960 - 20 - 120 + 60); // the pillow left of the house
    Color4B plain = photo->getPixel(60, 60);
    // The red limits do not overlap, so a photo without the logo, blue at both points, cannot
    // pass.
    EXPECT_GT(stamped.r, 200);
    EXPECT_LT(plain.r, 170);
    EXPECT_GT(plain.b, 220);
}

TEST_F(ButtonBarTest, ShareResultPaysThroughTheGiftPopupAndClosesTheWindow) {
    makeBar("res/btn_ui.csb", true);
    bar->onSocialNeworkResult(0);
    // The share reward is switched off as soon as the result arrives, before the popup is even
    // collected.
    EXPECT_FALSE(GameData::getInstance()->canGetCoinByShare);
    frame(2);
    Node* popup = bar->getGiftPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), static_cast<Node*>(scene));
    auto* quantity = dynamic_cast<ui::Text*>(popup->findByName("quantity"));
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->getString(), "+20");
    driver->advance(0.6f);
    // Collecting removes the popup from the scene; this reference keeps it alive for the parent
    // check after the tap.
    RefPtr<Node> held(popup);
    tapNode(popup->findByName("btn_get"));
    EXPECT_EQ(popup->getParent(), nullptr); // removed even without a coin counter
    EXPECT_EQ(bar->getGiftPopup(), nullptr);
    // Sharing can pay again once this wait is over.
    driver->advance(30);
    EXPECT_TRUE(GameData::getInstance()->canGetCoinByShare);
}

} // namespace
} // namespace photo_test
