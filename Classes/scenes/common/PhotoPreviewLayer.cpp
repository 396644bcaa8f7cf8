/*
 * Builds the photo pop-up from a layout, scales the photo into its frame and turns touches into
 * closing, saving or sharing. A rewarded share takes three steps: the button registers a callback,
 * the callback ends the chance to earn and queues its second half, and that half closes the
 * preview and shows the reward. Touch and share both leave through closePreviewLayer, which
 * removes the node once the out animation has ended. The share callback holds a bare pointer to
 * the preview, so onExit has to empty it.
 */
#include "scenes/common/PhotoPreviewLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/GameData.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/notification_center.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/economy/GotCSBLayer.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* LAYOUT = "res/photos.csb";
constexpr int PREVIEW_Z = 100;
/// The photo covers the frame less this margin in total per dimension (30 on each side).
constexpr float FRAME_INSET = 60;
constexpr int SHARE_REWARD_COINS = 20;
constexpr const char* SHARE_REWARD_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* CLOSED_NOTIFICATION = "close_airport_photo";
} // namespace

PhotoPreviewLayer* PhotoPreviewLayer::showPhotoPreviewLayer(Node* parent, Image* image) {
    if (!parent)
        return nullptr;
    PhotoPreviewLayer* preview = create(image);
    if (!preview)
        return nullptr;
    parent->addChild(preview, PREVIEW_Z);
    return preview;
}

PhotoPreviewLayer* PhotoPreviewLayer::create(Image* image) {
    return engine::initAutoreleased(new PhotoPreviewLayer(), image);
}

bool PhotoPreviewLayer::init(Image* image) {
    if (!initWithCSBFile(LAYOUT))
        return false;
    Node* root = getRootNode();
    if (Node* logo = findViewByName<Node>(root, "photos_logo"))
        logo->setVisible(false);
    _photo = image;
    fitPhoto();
    if (_timeline)
        _timeline->play("photos_in", false);

    if (Node* photoArea = findViewByName<Node>(root, "photo")) {
        GameHelper::getInstance()->addNodeEvent(
            photoArea,
            [this](GameHelper::_EventParams params) {
                if (!params.isTouchEndedInSide())
                    return;
                // Input stays locked through the out animation, so a second tap cannot start
                // another close; the finish step in closePreviewLayer unlocks it.
                GameHelper::getInstance()->lockScreen();
                closePreviewLayer();
            },
            true);
    } else {
        log("PhotoPreviewLayer::init: %s has no node \"photo\"; the preview closes only after a share",
            LAYOUT);
    }
    if (!GameData::getInstance()->canGetCoinByShare) {
        if (Node* badge = findViewByName<Node>(root, "share_award"))
            badge->setVisible(false);
    }
    return true;
}

void PhotoPreviewLayer::fitPhoto() {
    Node* frame = findViewByName<Node>(getRootNode(), "photos");
    if (!frame) {
        log("PhotoPreviewLayer::fitPhoto: %s has no node \"photos\"; the photo is not shown", LAYOUT);
        return;
    }
    // A zero width or height would divide by zero in the scale below. The preview still opens
    // without a photo, with nothing added to the frame.
    if (!_photo || _photo->getWidth() <= 0 || _photo->getHeight() <= 0) {
        log("PhotoPreviewLayer::fitPhoto: no photo to show");
        return;
    }
    Texture2D* texture = Texture2D::createWithImage(_photo.get()); // autoreleased; the sprite keeps it
    if (!texture)
        return;
    Sprite* sprite = Sprite::createWithTexture(texture);
    if (!sprite)
        return;
    Size f = frame->getContentSize();
    // The larger ratio wins, so the photo fills the inset area and may overhang it on one axis. A
    // frame of 660 x 460 and a photo of 1200 x 1000 give 600/1200 = 0.5 and 400/1000 = 0.4; at 0.5
    // the photo is drawn 600 x 500.
    float scale = std::max((f.width - FRAME_INSET) / float(_photo->getWidth()),
                           (f.height - FRAME_INSET) / float(_photo->getHeight()));
    sprite->setScale(scale);
    sprite->setPosition(Vec2(f.width / 2, f.height / 2));
    frame->addChild(sprite);
}

void PhotoPreviewLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    const std::string& name = node->getName();
    if (name == "btn_save") {
        // The result handler captures nothing of the preview, so it can run after the preview has
        // gone; a failed save shows no message.
        ZQSystemFunction().saveToAlbum(
            _photo.get(),
            [](bool saved) {
                if (saved)
                    ZQSystemFunction().popAlertDialog("Save Successfully!", "");
            },
            "default");
    } else if (name == "btn_share") {
        ZQSocialNetwork* share = ZQSocialNetwork::getInstance();
        // When no coins can be earned the share still goes out, but no callback is set for it.
        if (GameData::getInstance()->canGetCoinByShare) {
            // The share bridge delivers the result on the engine thread; onExit clears the callback, so a
            // result after the preview has gone reaches nobody.
            share->setOnSocialNeworkResult([this](int result) { onSocialNeworkResult(result); });
        }
        share->shareWithImage(_photo.get());
    }
}

void PhotoPreviewLayer::closePreviewLayer() {
    // The finish step can run before this method returns and drop the parent's reference, so this
    // one keeps the object alive to the end.
    RefPtr<PhotoPreviewLayer> self(this);
    auto finish = [this] {
        RefPtr<PhotoPreviewLayer> keep(this);
        if (_timeline)
            _timeline->clearLastFrameCallFunc();
        GameHelper::getInstance()->unlockScreen();
        removeFromParent();
    };
    if (_timeline && _timeline->hasAnimation("photos_out")) {
        _timeline->setLastFrameCallFunc(finish);
        _timeline->play("photos_out", false);
    } else {
        finish(); // nothing to wait for: unlock at once
    }
    // Posted as soon as the animation has started, so observers hear it while the preview may
    // still be on screen.
    NotificationCenter::getInstance().postNotification(CLOSED_NOTIFICATION);
}

void PhotoPreviewLayer::onSocialNeworkResult(int) {
    GameData* data = GameData::getInstance();
    // Cleared now rather than in the queued half, so a share made in between cannot register for a
    // second reward.
    data->canGetCoinByShare = false;
    data->delayResetShareStatus();
    // Held until the queued half has run, even if the preview leaves the screen first.
    RefPtr<PhotoPreviewLayer> self(this);
    Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        [self] { self->showSocialNeworkResultUI(); });
}

void PhotoPreviewLayer::showSocialNeworkResultUI() {
    closePreviewLayer();
    if (Node* scene = Director::getInstance()->getRunningScene())
        GotCSBLayer::showGotCSBLayer(scene, kGiftTypeCoin, SHARE_REWARD_ICON, SHARE_REWARD_COINS, false,
                                     nullptr);
    // Cleared here and not in onSocialNeworkResult, which is called from that very callback and
    // could destroy it while it runs.
    ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
    ZQAnalysis::getInstance()->sendEvent("SharePhotoID", "SharePhotoID");
}

void PhotoPreviewLayer::onExit() {
    StudioLayer::onExit();
    ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
}
