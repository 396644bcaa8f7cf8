/*
 * Shows a won gift and hands it out, crediting coins through the scene's currency counter or
 * unlocking an item through TBXManager. init fills the layout and keeps the collect buttons locked
 * until the entrance animation ends. From there a collect button leads to clickBtnGet directly,
 * while the free button plays a video whose result arrives in onAdsRewarded and goes through
 * showReward. Both routes pass beginGrant, so the gift is given out once. An item is known only by
 * its icon path, from which its sort and number are read.
 */
#include "scenes/economy/GotCSBLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/GameCommon.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/TBXManager.h"
#include "engine/layout/layout_loader.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cctype>

namespace {

constexpr const char* LAYOUT = "res/got.csb";
constexpr const char* CARD_LAYOUT = "res/get.csb";
constexpr const char* PARTICLE = "particle/back_spa_done.plist";
constexpr const char* SOUND_OPEN = "sounds/ui/magic.mp3";
constexpr const char* SOUND_GOT = "sounds/got.mp3";
constexpr const char* SWITCH_INCENTIVE = "incentive_ad";
constexpr int POPUP_Z = 200;
// Lower than POPUP_Z, so when the pop-up hangs on the running scene itself, the card lies beneath
// it until the pop-up leaves.
constexpr int CARD_Z = 110;
constexpr int PARTICLE_Z = 101;
constexpr int AD_BANNER = 3568;
constexpr int AD_INTERSTITIAL = 3569;
constexpr float ITEM_ICON_SCALE = 1.5f;
/// The length of "/icon" in front of the file name of an item icon path.
constexpr size_t ICON_FOLDER_LENGTH = 5;

engine::Vec2 screenCentre() {
    return engine::Director::getInstance()->getVisibleOrigin() +
           engine::Vec2(gameFramework::SCREEN_SIZE.width / 2, gameFramework::SCREEN_SIZE.height / 2);
}

void setPicture(engine::Node* node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(picture);
}

} // namespace

void GotCSBLayer::showGotCSBLayer(engine::Node* parent, GiftType type, const std::string& icon, int count,
                                  bool offerDouble, DoneCallback onDone) {
    if (!parent)
        return;
    // A parent that listens to ads is taken off the list, so it does not also receive the events
    // of a video started from this pop-up. Nothing here puts it back.
    if (auto* listener = dynamic_cast<KSAdsDelegate*>(parent))
        ZQAdsManager::getInstance()->removeDelegate(listener);
    // The callback is moved into the pop-up; if the layout fails to load, nothing is shown and
    // nothing is granted.
    if (GotCSBLayer* popup = create(type, icon, count, offerDouble, std::move(onDone)))
        parent->addChild(popup, POPUP_Z);
}

GotCSBLayer* GotCSBLayer::create(GiftType type, const std::string& icon, int count, bool offerDouble,
                                 DoneCallback onDone) {
    auto* popup = new GotCSBLayer();
    if (popup->init(type, icon, count, offerDouble, std::move(onDone))) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

// Takes the item's sort and number from its icon path. For "a/hat/icon/12.png" the digits after
// the last slash give 12, cutting "/icon" leaves "a/hat", and the part after its last slash is
// "hat". A path without a slash gives an empty sort and 0, and a file name that does not start
// with a digit gives 0.
void GotCSBLayer::parseItemIconPath(const std::string& path, std::string& sort, int& index) {
    sort.clear();
    index = 0;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return;
    // A dot inside a folder name is not an extension; the whole rest of the path then counts as
    // the file name.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < slash)
        dot = path.size();
    for (size_t i = slash + 1; i < dot && std::isdigit(static_cast<unsigned char>(path[i])); ++i) {
        // Reading stops after six digits at the latest: "1234567.png" yields 123456.
        if (index > 99999) // no table has that many items; stops an overflow on a long digit run
            break;
        index = index * 10 + (path[i] - '0');
    }
    if (slash < ICON_FOLDER_LENGTH)
        return;
    // Five characters are cut without checking that they spell "/icon", so icon paths must keep
    // that folder just above the file.
    const std::string head = path.substr(0, slash - ICON_FOLDER_LENGTH);
    const size_t parent = head.rfind('/');
    sort = parent == std::string::npos ? head : head.substr(parent + 1);
}

GotCSBLayer::~GotCSBLayer() {
    // A pop-up that never entered (or was never added) must not stay in the registry.
    ZQAdsManager::getInstance()->removeDelegate(this);
}

bool GotCSBLayer::doubleOfferAvailable() const {
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    return ads->isAdsVersionPack() && ads->isRewardAvailable() &&
           TBXManager::getInstance()->getSwitchState(SWITCH_INCENTIVE);
}

// Only the layout is required; other named nodes may be absent and are skipped. The ad delegate is
// added as the last step, so a failed init leaves nothing registered.
bool GotCSBLayer::init(GiftType type, const std::string& icon, int count, bool offerDouble,
                       DoneCallback onDone) {
    if (!initWithCSBFile(LAYOUT) || !getRootNode())
        return false;
    _onDone = std::move(onDone);
    _count = count;
    _giftType = type;
    _iconPath = icon;

    engine::Node* root = getRootNode();
    auto* star = findViewByName<engine::Node>(root, "gift_star");
    if (star) {
        setPicture(star, icon);
        if (type == kGiftTypeItem)
            star->setScale(ITEM_ICON_SCALE);
    }
    if (auto* quantity = findViewByName<engine::ui::Text>(root, "quantity"))
        quantity->setString("+" + std::to_string(count));
    for (const char* name : {"wow", "congratulation"})
        if (auto* node = findViewByName<engine::Node>(root, name))
            node->setVisible(false);

    auto* get = findViewByName<engine::ui::Widget>(root, "btn_get");
    auto* getFree = findViewByName<engine::ui::Widget>(root, "btn_getfree");
    auto* getSingle = findViewByName<engine::ui::Widget>(root, "btn_get_1");
    auto* caption = findViewByName<engine::Node>(root, "Text_1");
    // With the double offer, "btn_get" is the plain collect button beside the free one; without
    // it, "btn_get_1" stands alone. onButtonClick treats the two collect buttons alike.
    if (offerDouble) {
        if (get)
            get->setVisible(true);
        if (getSingle)
            getSingle->setVisible(false);
        if (caption) {
            const bool available = doubleOfferAvailable();
            caption->setVisible(available);
            if (getFree)
                getFree->setEnabled(available);
        }
    } else {
        for (engine::Node* node : {static_cast<engine::Node*>(caption), static_cast<engine::Node*>(get),
                                   static_cast<engine::Node*>(getFree)})
            if (node)
                node->setVisible(false);
        if (getSingle)
            getSingle->setVisible(true);
    }
    // Locked until the "in" animation is over, when the callback below unlocks them and starts the
    // looping standby animation.
    for (engine::ui::Widget* button : {get, getSingle})
        if (button)
            button->setTouchEnabled(false);

    if (star) {
        if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(PARTICLE)) {
            const engine::Size size = star->getContentSize();
            // The sparkle is a child of the UI layer, not of the star, so the star's centre is
            // converted through world space.
            const engine::Vec2 world =
                star->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
            sparkle->setPosition(getUILayer()->convertToNodeSpace(world));
            addToUILayer(sparkle, PARTICLE_Z, 0);
        }
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_OPEN, false);

    playThen("in", [this, get, getSingle] {
        if (engine::Timeline* timeline = getActionTimeLine())
            timeline->play("standby", true);
        for (engine::ui::Widget* button : {get, getSingle})
            if (button)
                button->setTouchEnabled(true);
    });
    ZQAdsManager::getInstance()->addDelegate(this);
    return true;
}

// Runs the follow-up when the animation ends, or immediately when the layout has no such
// animation, so a missing animation never blocks unlocking, leaving or granting. Callers must
// therefore expect the follow-up to run before this method returns.
void GotCSBLayer::playThen(const std::string& animation, std::function<void()> then) {
    engine::Timeline* timeline = getActionTimeLine();
    if (!timeline || !timeline->hasAnimation(animation)) {
        then();
        return;
    }
    timeline->setLastFrameCallFunc([timeline, then] {
        timeline->clearLastFrameCallFunc();
        then();
    });
    timeline->play(animation, false);
}

void GotCSBLayer::onEnter() {
    StudioLayer::onEnter();
}

void GotCSBLayer::onExit() {
    ZQAdsManager::getInstance()->removeDelegate(this);
    // Covers a pop-up removed while its video still holds the music; resumeMusic does nothing if
    // it was not paused here.
    resumeMusic();
    StudioLayer::onExit();
}

void GotCSBLayer::resumeMusic() {
    if (!_musicPaused)
        return;
    _musicPaused = false;
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
}

// A one-way latch: the first caller gets true and later ones false, and it is not reset here. It
// stops a collect tap and a video result from both paying the gift.
bool GotCSBLayer::beginGrant() {
    if (_granting)
        return false;
    _granting = true;
    return true;
}

void GotCSBLayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button)
        return;
    const std::string& name = button->getName();
    if (name == "btn_get_1" || name == "btn_get") {
        if (beginGrant())
            clickBtnGet(false);
    } else if (name == "btn_getfree") {
        // The music waits for the video; a request that is refused plays none, so nothing waits.
        if (!_granting && !_musicPaused && ZQAdsManager::getInstance()->showRewardAds()) {
            ZQAudioUtil::getInstance()->pauseBackgroundMusic();
            _musicPaused = true;
        }
    }
    button->setTouchEnabled(false);
}

void GotCSBLayer::leave() {
    if (auto* quantity = findViewByName<engine::Node>(getRootNode(), "quantity"))
        quantity->setVisible(false);
    removeFromParent();
}

// Pays the gift. For a plain collect it first plays "getit" and leaves; in the doubled case
// showReward has already taken the pop-up away. Items go to loadGetCSB and return there, so
// _onDone and doubling belong to coins alone.
void GotCSBLayer::clickBtnGet(bool doubled) {
    // The pop-up may leave its parent below; it stays alive until this call returns.
    engine::RefPtr<GotCSBLayer> self(this);
    resumeMusic(); // collected without waiting for the video
    if (!doubled)
        playThen("getit", [this] { leave(); });
    if (_giftType != kGiftTypeCoin) {
        loadGetCSB();
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Coins are credited through this counter, so the running scene must contain a
    // VirtualCurrencyLayer under the common name for _onDone and the credit to take place.
    auto* counter = GameHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(
        scene, VirtualCurrencyLayerCommonName);
    if (!counter)
        return;
    if (_onDone)
        _onDone();
    // A gift of 20 coins is credited as 40 after a finished video.
    if (doubled)
        _count *= 2;
    counter->addVirtualCoinWithAction(_count, screenCentre(), nullptr, false);
}

// Shows the item card and unlocks the item. The card is added to the scene rather than to the
// pop-up, so it can finish its animation after the pop-up is gone.
void GotCSBLayer::loadGetCSB() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* card = engine::LayoutLoader::createNode(CARD_LAYOUT);
    if (card && scene) {
        engine::LayoutLoader::fitToVisibleArea(card);
        scene->addChild(card, CARD_Z);
        for (const char* name : {"gold", "fans"})
            if (auto* node = GameHelper::getInstance()->findViewByName<engine::Node>(card, name))
                node->setVisible(false);
        if (auto* quantity = GameHelper::getInstance()->findViewByName<engine::ui::Text>(card, "quantity"))
            quantity->setString("1");
        if (auto* icon = GameHelper::getInstance()->findViewByName<engine::Node>(card, "dress_icon")) {
            icon->setVisible(true);
            setPicture(icon, _iconPath);
        }
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline(CARD_LAYOUT);
        if (timeline && timeline->hasAnimation("in")) {
            card->runAction(timeline);
            timeline->setLastFrameCallFunc([timeline, card] {
                timeline->clearLastFrameCallFunc();
                card->removeFromParent();
            });
            timeline->play("in", false);
        } else {
            // With no animation to end it, the card would stay on screen, so it is removed
            // straight away.
            card->removeFromParent();
        }
    }
    // Placed outside the card block on purpose of order: the unlock happens even if the card or
    // its layout could not be shown.
    std::string sort;
    int index = 0;
    parseItemIconPath(_iconPath, sort, index);
    TBXManager::getInstance()->purchase(sort, index);
}

// Pays after a video. The pop-up leaves before the payout, and the extra reference keeps it alive
// for clickBtnGet. Only coins are passed on as doubled; an item is unlocked once, as with a plain
// collect.
void GotCSBLayer::showReward() {
    if (!beginGrant())
        return;
    playThen("click", [this] {
        engine::RefPtr<GotCSBLayer> self(this);
        leave();
        clickBtnGet(_giftType == kGiftTypeCoin);
    });
    _musicPaused = false;
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
    ZQAudioUtil::getInstance()->playEffect(SOUND_GOT, false);
}

void GotCSBLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    // The video has ended either way: the music it paused goes on; only a finished one doubles.
    if (skipped)
        resumeMusic();
    else
        showReward();
}

// A click on an interstitial counts like a finished video, so coins are doubled; beginGrant still
// limits it to one payout.
void GotCSBLayer::onAdsClicked(int adKind) {
    if (adKind == AD_INTERSTITIAL)
        showReward();
}

// A newly loaded ad may make the offer possible, so the free button is judged again. Banners have
// no bearing on that and are ignored.
void GotCSBLayer::onAdsLoaded(int adKind) {
    if (adKind == AD_BANNER)
        return;
    if (auto* getFree = findViewByName<engine::ui::Widget>(getRootNode(), "btn_getfree"))
        getFree->setEnabled(doubleOfferAvailable());
}
