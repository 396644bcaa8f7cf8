/*
 * Runs the button bar: a tap is handled by the name of the button tapped, then passed to the
 * scene's callback, then followed by a short input lock. Those names also carry the preview state,
 * since entering or leaving the preview swaps names and pictures while the bar is out of sight. In
 * preview mode the camera button leads through a flash to the capture and the photo preview, from
 * where the picture is saved or shared. A share that pays comes back through a result handler,
 * moves to the engine thread and opens a gift popup, whose button uses the same tap handler to pay
 * out the coins.
 */
#include "scenes/common/UIButtonLayer.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "GameFramework/GameCommon.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "GameFramework/PopDialog.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/layout/layout_loader.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr const char* PICTURE_DONE = "res/assets_ld/public/button/btn_done.png";
constexpr const char* PICTURE_NEXT = "res/assets_ld/public/button/btn_next.png";
constexpr const char* PICTURE_BACK = "res/assets_ld/public/button/btn_back.png";
constexpr const char* PICTURE_MAP = "res/assets_ld/public/button/btn_map.png";
constexpr const char* PICTURE_CAMERA = "res/assets_ld/public/photos/btn_photos.png";

constexpr const char* SOUND_COMMON = "sounds/ui/bt_common.mp3";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_CAMERA = "sounds/ui/bt_camera.mp3";
constexpr const char* SOUND_FOLDER = "sounds/ui/bt_folder.mp3";

constexpr const char* GIFT_POPUP_LAYOUT = "res/gift_popup.csb";
constexpr const char* RATE_US_LAYOUT = "res/rateus.csb";
constexpr const char* DONE_PARTICLE = "particle/finish_2.plist";

/// Seconds that input stays locked after every bar button.
constexpr float INPUT_LOCK_SECONDS = 0.5f;
/// How far above the bottom edge the camera button rests in preview mode.
constexpr float CAMERA_LIFT = 100;
constexpr float CAMERA_SLIDE_SECONDS = 0.3f;
// 180 of 255 leaves the white sheet about 70 percent opaque, so the scene still shows faintly
// through the flash.
constexpr uint8_t FLASH_ALPHA = 180;
constexpr float FLASH_SECONDS = 0.35f;
constexpr int FLASH_BLINKS = 2;
/// The logo's bottom-right corner, from the bottom-right of the visible area.
constexpr float LOGO_MARGIN = 20;
constexpr int LOGO_Z = 65534;
// The largest int, so no sibling can have a higher order and cover the popup.
constexpr int GIFT_POPUP_Z = 2147483647;
// Used both for the popup's text and for the payment, so the amount promised and the amount paid
// stay equal.
constexpr int SHARE_REWARD_COINS = 20;
constexpr int PARTICLE_Z = 100;

void playSound(const char* file) {
    ZQAudioUtil::getInstance()->playEffect(file, false);
}

// Places on screen are taken from the engine's visible area, which need not start at the design origin
// (the no-border policy crops the design area on wide or tall frames).
Rect visibleRect() {
    Director* director = Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

Vec2 screenCentre() {
    Rect v = visibleRect();
    return Vec2(v.getMidX(), v.getMidY());
}
} // namespace

UIButtonLayer* UIButtonLayer::create(const std::string& layoutFile, bool preview) {
    auto* bar = new UIButtonLayer();
    // On failure the reference from `new` is given back and the caller gets null. On success the
    // bar is autoreleased, so the caller must add it to the tree or retain it.
    if (bar->init(layoutFile, preview)) {
        bar->autorelease();
        return bar;
    }
    bar->release();
    return nullptr;
}

UIButtonLayer::~UIButtonLayer() = default;

bool UIButtonLayer::init(const std::string& layoutFile, bool preview) {
    // An empty name gives the plain base layers.
    if (!initWithCSBFile(layoutFile))
        return false;
    // The flag has to be set before initPreview, which reads it to decide whether the bar gets its
    // done and camera buttons.
    setPreviewEnable(preview);
    initPreview();
    if (_timeline && _lastFrameCallback)
        _timeline->setLastFrameCallFunc(_lastFrameCallback);
    Node* root = getRootNode();
    if (auto* music = findViewByName<ui::CheckBox>(root, "btn_music")) {
        music->setVisible(false);
        music->setEnabled(false);
    }
    // Hidden and disabled are separate states: setButtonVisable can bring this button back into
    // view, but it would still not take taps.
    if (auto* parents = findViewByName<ui::Button>(root, "btn_forparrents")) {
        parents->setVisible(false);
        parents->setEnabled(false);
    }
    return true;
}

void UIButtonLayer::initPreview() {
    if (!getPreviewEnable() || !getRootNode())
        return;
    // In preview mode the bar starts with "btn_done", the name that opens the preview when tapped;
    // a layout without "btn_next" is left as it is.
    renameButton("btn_next", "btn_done", PICTURE_DONE);
    _photoButton = ui::Button::create(PICTURE_CAMERA, "", "", ui::TextureResType::LOCAL);
    // Without the camera picture the preview still works, which is why later uses of _photoButton
    // test it first.
    if (!_photoButton)
        return;
    _photoButton->setName("btn_photos");
    _photoButton->setAnchorPoint(Vec2(0.5f, 0));
    _photoButton->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClick(sender, type); });
    // Centred on the visible area, waiting just below its bottom edge.
    Rect visible = visibleRect();
    // The anchor is the bottom middle, so one button height below the edge puts the button's top
    // exactly on it. With the edge at 0 and a height of 120 it waits at y -120.
    _photoButton->setPosition(
        Vec2(visible.getMidX(), visible.getMinY() - _photoButton->getContentSize().height));
    _photoButton->setVisible(false);
    addToUILayer(_photoButton, 0, 0);
}

void UIButtonLayer::setLogo(Sprite* logo) {
    // The bar holds its own reference, so the logo outlives being added to and removed from the
    // capture layer and serves for the next photo.
    _logo.reset(logo);
}

void UIButtonLayer::onEnter() {
    StudioLayer::onEnter();
}
void UIButtonLayer::onExit() {
    StudioLayer::onExit();
}

// ---- animations --------------------------------------------------------------------------------------

void UIButtonLayer::playUIAction(const std::string& animation, bool loop) {
    if (_timeline)
        _timeline->play(animation, loop);
}

void UIButtonLayer::playUIAction(const std::string& nodeName, Action* action) {
    // Without a root or a node of that name the action is not run.
    Node* root = getRootNode();
    if (Node* node = root ? root->findByName(nodeName) : nullptr)
        node->runAction(action);
}

void UIButtonLayer::stopUIAction(const std::string& nodeName) {
    Node* root = getRootNode();
    if (Node* node = root ? root->findByName(nodeName) : nullptr)
        node->stopAllActions();
}

void UIButtonLayer::playEnterAction() {
    playUIAction("btn_in", false);
}
void UIButtonLayer::playExitAction() {
    playUIAction("btn_out", false);
}

void UIButtonLayer::setButtonVisable(const std::string& name, bool visible) {
    if (auto* button = findViewByName<ui::Button>(getRootNode(), name))
        button->setVisible(visible);
}

namespace {
/// The first button without a name below root: the reward button.
ui::Button* unnamedButton(Node* node) {
    if (!node)
        return nullptr;
    // The search is depth first and takes a node before its children, so the first nameless button
    // in tree order wins. Another nameless button placed earlier in the layout would take over the
    // wobble, and onButtonClick would open the "more games" page for it too.
    if (auto* button = dynamic_cast<ui::Button*>(node); button && button->getName().empty())
        return button;
    for (Node* child : node->getChildren())
        if (ui::Button* found = unnamedButton(child))
            return found;
    return nullptr;
}
} // namespace

void UIButtonLayer::playRewardBtnAnimate() {
    ui::Button* button = unnamedButton(getRootNode());
    if (!button)
        return;
    // One wobble takes 0.3 + 0.5 + 0.2 = 1 second and ends upright, so the two rounds join without
    // a jump and the button is left straight.
    auto* wobble =
        Sequence::create(RotateTo::create(0.3f, 10), RotateTo::create(0.5f, -10), RotateTo::create(0.2f, 0));
    button->runAction(Repeat::create(wobble, 2));
}

// ---- preview mode ------------------------------------------------------------------------------------

void UIButtonLayer::renameButton(const std::string& from, const std::string& to, const char* picture) {
    auto* button = findViewByName<ui::Button>(getRootNode(), from);
    // A button already renamed is no longer found under `from`, so a repeated call changes
    // nothing.
    if (!button)
        return;
    button->loadTextures(picture, "", "", ui::TextureResType::LOCAL);
    button->setName(to);
}

void UIButtonLayer::afterButtonsOut(std::function<void()> then) {
    // Without the leaving animation no last frame would ever come, so the step runs at once and
    // before this call returns.
    if (!_timeline || !_timeline->hasAnimation("btn_out")) {
        then(); // nothing to wait for
        return;
    }
    // One-shot: the callback clears itself before it acts.
    _timeline->setLastFrameCallFunc([this, then] {
        // The step may call into the scene, so the bar is held until the callback is done.
        RefPtr<UIButtonLayer> self(this);
        // The steps passed in play "btn_in" on this same timeline. With the callback still set,
        // the last frame of that animation would run the step a second time.
        _timeline->clearLastFrameCallFunc();
        then();
    });
    _timeline->play("btn_out", false);
}

void UIButtonLayer::showPreview() {
    // The scene hears of the preview before the buttons start to leave; hidePreview tells it only
    // after they have left.
    if (_previewCallback)
        _previewCallback(true);
    afterButtonsOut([this] {
        // The new names change what a tap does: "btn_pre" leads back through hidePreview, while
        // "btn_next" leaves the work to the scene's callback.
        renameButton("btn_map", "btn_pre", PICTURE_BACK);
        renameButton("btn_done", "btn_next", PICTURE_NEXT);
        playUIAction("btn_in", false);
        if (_photoButton) {
            _photoButton->setVisible(true);
            // For a button 120 high the lift is 220, from y -120 to 100 above an edge at 0.
            float lift = _photoButton->getContentSize().height + CAMERA_LIFT;
            _photoButton->runAction(MoveBy::create(CAMERA_SLIDE_SECONDS, Vec2(0, lift)));
        }
    });
}

void UIButtonLayer::hidePreview() {
    if (_photoButton) {
        // The drop must equal the lift in showPreview. Both are relative moves, so any difference
        // would shift the button's resting place with every round of the preview.
        float drop = CAMERA_LIFT + _photoButton->getContentSize().height;
        _photoButton->runAction(
            Sequence::create(MoveBy::create(CAMERA_SLIDE_SECONDS, Vec2(0, -drop)), Hide::create()));
    }
    afterButtonsOut([this] {
        renameButton("btn_pre", "btn_map", PICTURE_MAP);
        renameButton("btn_next", "btn_done", PICTURE_DONE);
        playUIAction("btn_in", false);
        if (_previewCallback)
            _previewCallback(false);
        if (_bgLayer)
            _bgLayer->removeChildByName("remove_banner");
    });
}

// ---- photo -------------------------------------------------------------------------------------------

void UIButtonLayer::startCapture() {
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();
    ColorLayer* flash =
        ColorLayer::create(Color4B(255, 255, 255, FLASH_ALPHA), visible.width, visible.height);
    // The flash is only decoration: if it cannot be made, the photo is taken straight away.
    if (!flash) {
        showPhotoFrame();
        return;
    }
    flash->setIgnoreAnchorPointForPosition(false);
    flash->setAnchorPoint(Vec2(0.5f, 0.5f));
    flash->setPosition(origin + Vec2(visible.width / 2, visible.height / 2));
    // The sheet starts hidden and is seen only while Blink switches it on.
    flash->setVisible(false);
    addToUILayer(flash, 0, 0);
    // The capture waits for the end of the blinking, about a third of a second, and the sheet is
    // removed after it.
    flash->runAction(Sequence::create(Blink::create(FLASH_SECONDS, FLASH_BLINKS),
                                      CallFunc::create([this] { showPhotoFrame(); }), RemoveSelf::create()));
}

void UIButtonLayer::showPhotoFrame() {
    RefPtr<UIButtonLayer> self(this);
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    // The logo is added only when there is a layer to capture; it goes into the last one. With a
    // visible area of 960 by 640 at origin (0, 0), its bottom right corner lands at (940, 20).
    if (_logo && !_captureLayers.empty()) {
        _logo->removeFromParent(); // left over from a capture whose removal has not run yet
        _logo->setAnchorPoint(Vec2(1, 0));
        // In the capture layer's space, whose visible part is what the photo shows.
        Vec2 origin = director->getVisibleOrigin();
        _logo->setPosition(origin + Vec2(visible.width - LOGO_MARGIN, LOGO_MARGIN));
        _captureLayers.back()->addChild(_logo.get(), LOGO_Z);
        // Gone at the next action step: the logo is seen only in the photo.
        _logo->runAction(RemoveSelf::create());
    }
    RenderTexture* canvas = GameHelper::getInstance()->captureScreen(_captureLayers, visible, true);
    if (!canvas) {
        log("UIButtonLayer::showPhotoFrame: the capture failed");
        return;
    }
    // The image from newImage is adopted, not retained once more, so it is freed when the last
    // RefPtr to it goes.
    RefPtr<Image> photo = adopt(canvas->newImage());
    if (!photo) {
        log("UIButtonLayer::showPhotoFrame: the capture could not be read");
        return;
    }
    PhotoPreviewLayer::showPhotoPreviewLayer(this, photo.get());
}

void UIButtonLayer::hidePhotoFrame() {
    if (_uiLayer)
        _uiLayer->removeChildByName("name_frame");
    // This check does not depend on a frame having been there, so each call can bring up a
    // full-screen ad.
    if (TBXManager::getInstance()->shouldShowAds())
        ZQAdsManager::getInstance()->showFullAds("main");
}

void UIButtonLayer::saveFrameCapture() {
    playSound(SOUND_COMMON);
    // The capture is dropped after a save, so a second tap on save makes the sound and does
    // nothing more.
    if (!_frameCapture)
        return;
    RefPtr<Image> image = adopt(_frameCapture->newImage());
    ZQSystemFunction().saveToAlbum(
        image.get(),
        [](bool saved) {
            // Only success is reported to the player; a failed save shows no dialog.
            if (saved)
                ZQSystemFunction().popAlertDialog("Save Successfully!", "");
        },
        "default");
    _frameCapture = nullptr;
    GameHelper::getInstance()->lockScreen();
    // The frame and the input lock end together half a second after the save.
    auto finish = CallFunc::create([this] {
        GameHelper::getInstance()->unlockScreen();
        if (_photoButton)
            _photoButton->setVisible(true);
        hidePhotoFrame();
    });
    // The frame leaves over half a second (the engine has no page-turn grid effect).
    if (_frameNode)
        _frameNode->runAction(Sequence::create(DelayTime::create(0.5f), finish));
    else
        runAction(Sequence::create(DelayTime::create(0.5f), finish));
}

void UIButtonLayer::shareFrameCapture() {
    if (_frameCapture) {
        RefPtr<Image> image = adopt(_frameCapture->newImage());
        bool pays = GameData::getInstance()->canGetCoinByShare;
        log("canGetCoinByShare====%d", int(pays));
        // The handler is set before the share starts so that it is in place when the result comes.
        // When no coins are due the picture is still shared, but no handler is set here.
        if (pays)
            ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(
                [this](int result) { onSocialNeworkResult(result); });
        ZQSocialNetwork::getInstance()->shareWithImage(image.get());
    }
    playSound(SOUND_COMMON);
}

void UIButtonLayer::onSocialNeworkResult(int) {
    log("canGetCoinByShare====");
    GameData* data = GameData::getInstance();
    // Cleared as soon as a result arrives, so a further share pays nothing until the flag is set
    // again.
    data->canGetCoinByShare = false;
    data->delayResetShareStatus();
    // The posted function runs later, so it carries its own reference; the bar could otherwise be
    // gone by then.
    RefPtr<UIButtonLayer> self(this);
    // What follows removes and adds nodes, which belongs on the engine thread.
    Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        [self] { self->onSocialNeworkResultFunc(); });
}

void UIButtonLayer::onSocialNeworkResultFunc() {
    log("canGetCoinByShare2222====");
    if (_photoButton)
        _photoButton->setVisible(true);
    hidePhotoFrame();
    GameHelper* helper = GameHelper::getInstance();
    Node* popup = helper->loadCSB(GIFT_POPUP_LAYOUT);
    if (popup) {
        // Its shade covers the whole frame and its card sits in the middle of what is seen.
        LayoutLoader::fitToVisibleArea(popup);
        _giftPopup = popup;
        _giftTimeline = helper->getActionTimeLine(GIFT_POPUP_LAYOUT, popup);
        if (_giftTimeline) {
            _giftTimeline->play("gift_in", false);
            // A plain pointer on purpose: the timeline stores this callback, and a RefPtr to
            // itself inside it would keep the timeline alive for good.
            Timeline* timeline = _giftTimeline.get();
            // The callback stays set, so after "gift_in" it starts "gift_standby", and starts it
            // again whenever that reaches its end.
            _giftTimeline->setLastFrameCallFunc([timeline] { timeline->play("gift_standby", false); });
        }
        // The popup goes beside the bar, not into it, so that its high order counts against the
        // bar as well; a bar without a parent uses the running scene.
        Node* host = getParent();
        if (!host)
            host = Director::getInstance()->getRunningScene();
        if (host)
            host->addChild(popup, GIFT_POPUP_Z);
        if (auto* quantity = helper->findViewByName<ui::Text>(popup, "quantity")) {
            char text[16];
            // Gives "+20". Even the longest int needs only 13 characters here with the sign and
            // the closing zero, so 16 are enough.
            std::snprintf(text, sizeof text, "+%d", SHARE_REWARD_COINS);
            quantity->setString(text);
        }
        // The popup's button goes through the bar's own tap handler, where "btn_get" leads to
        // collectShareReward.
        if (auto* get = helper->findViewByName<ui::Button>(popup, "btn_get"))
            get->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClick(sender, type); });
    } else {
        log("UIButtonLayer::onSocialNeworkResultFunc: no %s; the reward waits for none", GIFT_POPUP_LAYOUT);
    }
    // The handler is taken off after the one reward; the next paying share sets it again.
    ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
}

void UIButtonLayer::collectShareReward() {
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        // The counter is looked up by its common name in the running scene, and the coins start
        // from the middle of the visible area. The popup is closed whether or not a counter is
        // found.
        if (auto* counter =
                dynamic_cast<VirtualCurrencyLayer*>(scene->findByName(VirtualCurrencyLayerCommonName)))
            counter->addVirtualCoinWithAction(SHARE_REWARD_COINS, screenCentre(), nullptr, false);
    }
    if (_giftPopup) {
        _giftPopup->removeFromParent();
        _giftPopup = nullptr;
        _giftTimeline = nullptr;
    }
}

// ---- dispatch ----------------------------------------------------------------------------------------

void UIButtonLayer::lockBriefly() {
    GameHelper::getInstance()->lockScreen();
    // The unlock is an action of the bar, so it comes only while the bar's actions run.
    runAction(Sequence::create(DelayTime::create(INPUT_LOCK_SECONDS),
                               CallFunc::create([] { GameHelper::getInstance()->unlockScreen(); })));
}

void UIButtonLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType type) {
    // Acts only when the finger lifts on the button; press, move and cancel are ignored.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    // Collecting the reward removes the popup together with the tapped button, yet the sender is
    // still passed to the scene's callback below.
    RefPtr<Ref> keep(sender);
    // A branch or the scene's callback may take the bar out of the tree, and lockBriefly still
    // needs it at the end.
    RefPtr<UIButtonLayer> self(this);
    // A copy, because the branches can rename the button. Without a leaving animation "btn_done"
    // is already "btn_next" when the scene's callback gets the sender; with one, it still has its
    // old name.
    const std::string name = node->getName();
    const bool preview = getPreviewEnable();

    if (name == "btn_home") {
        SceneEnter::getInstance()->enterScene(SceneEnter::kHomeScene, SceneEnter::kAdsDefault);
        playSound(SOUND_COMMON);
    } else if (name.empty()) {
        ZQSystemFunction().showMoreGame();
        playSound(SOUND_COMMON);
    } else if (name == "btn_forparrents") {
        ZQSystemFunction().showPrivacy();
        playSound(SOUND_COMMON);
    } else if (name == "btn_rateus") {
        PopDialog::showInNode(
            this, "rateus_in", [] { ZQSystemFunction().rateUs(); }, nullptr, nullptr, RATE_US_LAYOUT);
        playSound(SOUND_POP);
        ZQAnalysis::getInstance()->sendEvent("RateUsID", "rateus");
    } else if (name == "btn_map") {
        // The bar adds only the sound here, as for "btn_next"; what the tap leads to is up to the
        // scene's callback.
        playSound(SOUND_COMMON);
    } else if (name == "btn_photos" && preview) {
        // Locked before the flash starts, so no other tap falls between the flash and the capture.
        lockBriefly();
        startCapture();
        playSound(SOUND_CAMERA);
    } else if (name == "btn_pre" && preview) {
        hidePreview();
        playSound(SOUND_COMMON);
    } else if (name == "btn_done" && preview) {
        // Ends any action still running on the button before the bar's animation takes it away.
        node->stopAllActions();
        if (ParticleSystem* particles = ParticleSystem::create(DONE_PARTICLE)) {
            Rect visible = visibleRect(); // its top-right corner
            particles->setPosition(Vec2(visible.getMaxX() - 50, visible.getMaxY() - 50));
            addToUILayer(particles, PARTICLE_Z, 0);
        }
        showPreview();
        playSound(SOUND_COMMON);
    } else if (name == "btn_Restart" && preview) {
        // Restart leaves the photo and the preview, while "btn_close" leaves only the photo and
        // stays in the preview.
        hidePhotoFrame();
        hidePreview();
        playSound(SOUND_COMMON);
    } else if (name == "btn_close" && preview) {
        hidePhotoFrame();
        playSound(SOUND_COMMON);
    } else if (name == "btn_save") {
        saveFrameCapture();
    } else if (name == "btn_share") {
        shareFrameCapture();
    } else if (name == "btn_next") {
        playSound(SOUND_COMMON);
    } else if (name == "btn_get") {
        collectShareReward();
    }

    // Reached for every finished tap, including names the chain does not know and preview buttons
    // tapped outside preview mode, so a scene can handle buttons of its own. It runs after the
    // bar's own work.
    if (_sceneCallback)
        _sceneCallback(sender, ui::Widget::TouchEventType::ENDED);
    lockBriefly();
}

void UIButtonLayer::onCheckBoxClick(Ref* sender, ui::CheckBox::EventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    const std::string& name = node->getName();
    if (name == "fold") {
        // The fold consists of animations only, so without a timeline the tap has no effect and
        // makes no sound.
        if (!_timeline)
            return;
        playUIAction(type == ui::CheckBox::EventType::SELECTED ? "btn_fold_open" : "btn_fold_unfold", false);
        playSound(SOUND_FOLDER);
    } else if (name == "btn_music") {
        // Check boxes, unlike buttons, neither reach the scene's callback nor lock the input.
        ZQAudioUtil::getInstance()->switchAllAudio();
        playSound(SOUND_COMMON);
    }
}
