/*
 * Runs the free store, where watched videos add up to an offer's reward, and the button that opens
 * it. A tap on "btn_watch" notes the offer in _pendingOffer and asks for a video; the ad callbacks
 * lead to dealWithRewardAction, which counts it and redraws through updateUI. Once the target is
 * reached, "btn_get" pays out and resets the offer. Three saved values, the window's start, its
 * count and the start of the last pause, limit how often a video may be watched, and both the
 * pop-up and the button's hint are governed by them.
 */
#include "scenes/economy/AdsRewardLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/GameCommon.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/AdsRewardDataManager.h"
#include "depends/component/data/Saturating.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/layout_node_data.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cstdlib>

namespace {

constexpr const char* LAYOUT = "freestore.csb";
constexpr const char* CARD_LAYOUT = "get.csb";
constexpr const char* BUTTON_LAYOUT = "btn_freestore.csb";
// Both start times are saved as decimal text in whole seconds and read back by atoll, while the
// count is saved as an integer. Changing a key or its form would lose the state already on the
// device.
constexpr const char* KEY_WINDOW_START = "ONEDAY_CLICK_ADS_TIME_KEY";
constexpr const char* KEY_WINDOW_COUNT = "CLICK_ADS_COUNT_KEY";
constexpr const char* KEY_PAUSE_START = "LAST_CLICK_ADS_TIME_KEY";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_CLICK = "sounds/ui/bt_common.mp3";
// The countdown is scheduled, looked up and stopped under this one key, so the three calls must
// keep using the same text.
constexpr const char* TICK_KEY = "AdsRewardLayer::updateCountDownTime";
constexpr const char* LOG_NOT_AT_LIMIT = "处理未达到当期最大次数";
constexpr int64_t DAY_WINDOW = 86400;
/// The window is exhausted once its count exceeds this (so 21 videos fit in one).
constexpr int WINDOW_LIMIT = 20;
// Five minutes, started by every second video of a window.
constexpr int64_t PAUSE_SECONDS = 300;
constexpr float TICK_SECONDS = 1.0f;
constexpr int COIN_REWARD = 10;
// Ten below the reward card, so that the card covers the store when both hang in the running
// scene.
constexpr int POPUP_Z = 2147483647 - 10;
constexpr int CARD_Z = 2147483647;
constexpr int BUTTON_LAYER_Z = 200;
constexpr int REMOVABLE_BADGE_TAG = 5555;
constexpr int AD_BANNER = 3568;
constexpr int AD_INTERSTITIAL = 3569;
constexpr double FULL_PERCENT = 100.0;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

int64_t nowSeconds() {
    return GameHelper::getInstance()->currentTimeMillis() / 1000;
}

// A key that was never saved, or text that is no number, reads as 0.
int64_t savedSeconds(const char* key) {
    return std::atoll(store().getStringForKey(key, "0").c_str());
}

/// The start of the current pause. A start later than now plus the pause can only come from a clock set
/// back; it counts as now and is saved so, so that the pause runs out 300 s later instead of whenever the
/// clock catches up.
int64_t pauseStart(int64_t now) {
    // With now at 1000, a saved 1200 is 200 ahead and is kept, while a saved 5000 is 4000 ahead
    // and is replaced by 1000. The saturating subtraction keeps an extreme saved number from
    // overflowing.
    const int64_t last = savedSeconds(KEY_PAUSE_START);
    if (saturatingSub(last, now) <= PAUSE_SECONDS)
        return last;
    store().setStringForKey(KEY_PAUSE_START, std::to_string(now));
    store().flush();
    return now;
}

// Checks both directions, so a start more than a day ahead, as after a clock set back, also ends
// the window. Exactly 86400 seconds still counts as inside. A start of 0 lies outside under any
// present-day clock, which is what makes 0 usable as "no window yet".
bool outsideWindow(int64_t start, int64_t now) {
    return saturatingSub(start, now) > DAY_WINDOW || saturatingSub(now, start) > DAY_WINDOW;
}

template <class T> T* find(engine::Node* root, const std::string& name) {
    return GameHelper::getInstance()->findViewByName<T>(root, name);
}

} // namespace

// ---- the pop-up ------------------------------------------------------------------------------------------

AdsRewardLayer* AdsRewardLayer::create() {
    return engine::initAutoreleased(new AdsRewardLayer());
}

// Without a parent the pop-up goes into the running scene; with no scene, or when its layout does
// not load, nothing is shown.
void AdsRewardLayer::show(engine::Node* parent) {
    if (!parent)
        parent = engine::Director::getInstance()->getRunningScene();
    if (!parent)
        return;
    if (AdsRewardLayer* layer = create())
        parent->addChild(layer, POPUP_Z);
}

AdsRewardLayer::~AdsRewardLayer() {
    // Repeats the removal in onExit, so that the ads manager keeps no pointer to a layer that is
    // gone, however it ended. The class registers itself with a raw this.
    ZQAdsManager::getInstance()->removeDelegate(this);
}

// The mode picks the folder and the last two digits of the id pick the picture: mode "3", sort
// "shoes" and id "30512" give content/dress/shoes/icon/12.png. A mode without a case falls back to
// content/ itself.
std::string AdsRewardLayer::iconPathOf(const std::string& mode, const std::string& sort,
                                       const std::string& id) {
    const char* folder = "content/";
    switch (std::atoi(mode.c_str())) {
    case 2:
        folder = "content/makeup/";
        break;
    case 3:
        folder = "content/dress/";
        break;
    case 6:
        folder = "content/chocolate/";
        break;
    default:
        break;
    }
    return folder + sort + "/icon/" + std::to_string(std::atoi(id.c_str()) % 100) + ".png";
}

bool AdsRewardLayer::init() {
    // Without its layout the store would have no way out but the back key, so it is not made.
    if (!initWithCSBFile(LAYOUT) || !getRootNode()) {
        engine::log("AdsRewardLayer::init: %s did not load", LAYOUT);
        return false;
    }
    const std::string lastTime = store().getStringForKey(KEY_WINDOW_START, "0");
    engine::log("AdsRewardLayer::-lastTimeString------------>%s", lastTime.c_str());
    _windowStart = std::atoll(lastTime.c_str());
    _windowCount = store().getIntegerForKey(KEY_WINDOW_COUNT, 0);
    const int64_t now = nowSeconds();
    // An expired window is saved as starting now, but the member is set to 0. For this pop-up that
    // means no wait at all in getNextAdsTime, and the first counted video opens the window
    // properly with its own time and a count of 1.
    if (outsideWindow(_windowStart, now)) {
        store().setStringForKey(KEY_WINDOW_START, std::to_string(now));
        store().setIntegerForKey(KEY_WINDOW_COUNT, 0);
        store().flush();
        _windowStart = 0;
        _windowCount = 0;
    }
    // Hidden until the first tick of updateCountDownTime has real numbers to put into it.
    if (auto* countdown = find<engine::Node>(getRootNode(), "Panel_2"))
        countdown->setVisible(false);
    return true;
}

void AdsRewardLayer::onEnter() {
    StudioLayer::onEnter();
    // Registered only while the layer is on stage, in step with onExit, so that ad reports reach
    // it when its widgets can be redrawn.
    ZQAdsManager::getInstance()->addDelegate(this);
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("in", false);
    ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
    updateUI();
    // As a child of the pop-up this node enters and leaves the scene together with it.
    if (NoBannerNode* hider = NoBannerNode::create())
        addChild(hider);
}

void AdsRewardLayer::onExit() {
    ZQAdsManager::getInstance()->removeDelegate(this);
    // Coming back on stage starts the tick again if a wait is left, because onEnter calls
    // updateUI.
    unschedule(TICK_KEY);
    StudioLayer::onExit();
}

void AdsRewardLayer::closeAdsRewardLayer() {
    // A second tap or the back key during the closing animation would otherwise start it over.
    if (_closing)
        return;
    _closing = true;
    engine::Timeline* timeline = getActionTimeLine();
    // Without an "out" animation no last frame would ever come to remove the layer, so it goes at
    // once.
    if (!timeline || !timeline->hasAnimation("out")) {
        removeFromParent();
        return;
    }
    timeline->setLastFrameCallFunc([this, timeline] {
        timeline->clearLastFrameCallFunc();
        removeFromParent();
    });
    timeline->play("out", false);
}

// Gives the seconds until the next video may be watched, 0 meaning now. Above the window's limit
// the answer is the fixed length of a day; otherwise it depends on the pause.
int64_t AdsRewardLayer::getNextAdsTime() {
    if (_windowCount > WINDOW_LIMIT)
        return DAY_WINDOW;
    if (_windowStart == 0)
        return 0;
    const int64_t now = nowSeconds();
    const int64_t last = pauseStart(now);
    if (saturatingSub(now, last) > PAUSE_SECONDS) {
        engine::log("%s", LOG_NOT_AT_LIMIT);
        return 0;
    }
    // If the pause began 100 s ago, this gives -100 + 300 = 200. It is never negative here, since
    // more than 300 s elapsed has already returned 0, and pauseStart lets the start lie at most
    // 300 s ahead, which caps the result at 600.
    const int64_t distance = saturatingAdd(saturatingSub(last, now), PAUSE_SECONDS);
    engine::log("lastClickTime--------->%lld", static_cast<long long>(last));
    engine::log("nextTimeDistance--------->%lld", static_cast<long long>(distance));
    return distance;
}

// Can be called at any moment, as it rebuilds everything from the stored counts. Each offer's
// panel bears the offer's own name, which is how row and widgets are matched.
void AdsRewardLayer::updateUI() {
    AdsRewardDataManager* offers = AdsRewardDataManager::getInstance();
    engine::Node* list = find<engine::Node>(getRootNode(), "Panel_1");
    for (const std::string& name : offers->getRewardItemName()) {
        engine::Node* offer = list ? find<engine::Node>(list, name) : nullptr;
        AdsRewardItemData* row = offers->getRewardItem(name);
        if (!offer || !row)
            continue; // an offer without its panel is not shown
        const int target = std::atoi(row->getTarget().c_str());
        const int count = offers->getItemCurrentCount(name);
        auto* get = find<engine::ui::Widget>(offer, "btn_get");
        auto* watch = find<engine::ui::Widget>(offer, "btn_watch");
        // The two buttons exclude each other: at 2 of 3 "btn_watch" shows, at 3 of 3 "btn_get". A
        // target that is no number reads as 0, so that offer can be collected straight away.
        if (get)
            get->setVisible(count >= target);
        if (watch)
            watch->setVisible(count < target);
        const int64_t wait = getNextAdsTime();
        if (watch)
            watch->setEnabled(wait <= 0);
        // The wait is common to all offers, so this runs again for each of them; the isScheduled
        // test keeps the later ones, and later redraws, from scheduling the tick anew.
        if (wait == 0) {
            if (auto* countdown = find<engine::Node>(getRootNode(), "Panel_2"))
                countdown->setVisible(false);
            unschedule(TICK_KEY);
        } else if (!isScheduled(TICK_KEY)) {
            schedule([this](float dt) { updateCountDownTime(dt); }, TICK_SECONDS, TICK_KEY);
        }
        if (auto* grade = find<engine::ui::Text>(offer, "grade"))
            grade->setString(std::to_string(count) + "/" + std::to_string(target));
        // An offer without a target is complete: its bar is full rather than a division by zero.
        if (auto* bar = find<engine::ui::LoadingBar>(offer, "LoadingBar_1"))
            bar->setPercent(float(target > 0 ? double(count) / double(target) * FULL_PERCENT : FULL_PERCENT));
        // A product that is not in the item table leaves the icon as the layout has it; such an
        // offer pays coins.
        if (CSVItem* item = TBXManager::getInstance()->findCSVItem(offers->getRewardProductID(name)))
            if (auto* icon = find<engine::Sprite>(offer, "icon"))
                icon->setTexture(iconPathOf(item->getMode(), item->getSort(), item->getID()));
        // Has to come after the enabling by wait time above, which would otherwise switch the
        // button on again.
        if (!offers->canGetItemReward(name) && watch)
            watch->setEnabled(false);
    }
}

void AdsRewardLayer::updateCountDownTime(float) {
    engine::Node* root = getRootNode();
    if (auto* countdown = find<engine::Node>(root, "Panel_2"))
        countdown->setVisible(true);
    const int64_t t = getNextAdsTime();
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds.
    const int64_t hours = t / 3600, minutes = (t % 3600) / 60, seconds = t % 60;
    engine::log("hour--------->%lld", static_cast<long long>(hours));
    engine::log("minute--------->%lld", static_cast<long long>(minutes));
    engine::log("second--------->%lld", static_cast<long long>(seconds));
    if (auto* text = find<engine::ui::Text>(root, "time"))
        text->setString(std::to_string(hours));
    if (auto* text = find<engine::ui::Text>(root, "minute"))
        text->setString(std::to_string(minutes));
    if (auto* text = find<engine::ui::Text>(root, "sec"))
        text->setString(std::to_string(seconds));
    // The three parts are not negative, so their sum is 0 only when the wait is over. The tick
    // then stops itself, and updateUI enables the buttons and hides the panel.
    if (hours + minutes + seconds <= 0) {
        unschedule(TICK_KEY);
        updateUI();
    }
}

void AdsRewardLayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button)
        return;
    // Closing without an "out" animation takes the layer out of its parent in the middle of this
    // method; this reference keeps it alive until the end.
    engine::RefPtr<AdsRewardLayer> self(this);
    if (engine::Node* badge = button->getChildByTag(REMOVABLE_BADGE_TAG))
        badge->removeFromParent();
    const std::string& name = button->getName();
    // The panel around the button carries the offer's name, the key for every call on the offers
    // below.
    engine::Node* offer = button->getParent();
    if (name == "btn_close") {
        ZQAudioUtil::getInstance()->playEffect(SOUND_CLICK, false);
        closeAdsRewardLayer();
    } else if (name == "btn_watch" && offer) {
        ZQAudioUtil::getInstance()->playEffect(SOUND_CLICK, false);
        // Noted before the video is asked for, because the reports are counted only while an offer
        // is pending.
        _pendingOffer = offer->getName();
        ZQAdsManager::getInstance()->showRewardAds();
    } else if (name == "btn_get" && offer) {
        // The reward and the offer's reset reach the file together, so that it is collected once.
        engine::SettingsStore::Batch collect;
        AdsRewardDataManager* offers = AdsRewardDataManager::getInstance();
        TBXManager* items = TBXManager::getInstance();
        const std::string id = offers->getRewardProductID(offer->getName());
        // An id found in the item table unlocks that item, shown as quantity 1 with its icon. Any
        // other id pays 10 coins instead, and the empty icon path makes the card show its star.
        CSVItem* item = items->findCSVItem(id);
        int amount = 1;
        std::string icon;
        if (item) {
            items->purchase(id);
            icon = iconPathOf(item->getMode(), item->getSort(), item->getID());
        } else {
            amount = COIN_REWARD;
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            auto* counter = GameHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(
                scene, VirtualCurrencyLayerCommonName);
            // With a counter in the scene the coins fly to it from the middle of the visible area;
            // without one they are booked directly.
            if (counter) {
                const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
                counter->addVirtualCoinWithAction(
                    COIN_REWARD, engine::Vec2(visible.width / 2, visible.height / 2), nullptr, false);
            } else {
                items->addCoin(COIN_REWARD);
            }
        }
        showGetAnimation(amount, icon);
        // Sets the offer back after the payout, so the redraw that follows works from the cleared
        // count.
        offers->clearCurrentRewardItemData(offer->getName());
        updateUI();
    }
}

void AdsRewardLayer::showGetAnimation(int amount, const std::string& iconPath) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* card = engine::LayoutLoader::createNode(CARD_LAYOUT);
    if (!card || !scene)
        return;
    engine::LayoutLoader::fitToVisibleArea(card);
    // The card hangs in the scene and not in the pop-up, so it plays to its end even if the store
    // is closed meanwhile.
    scene->addChild(card, CARD_Z);
    auto* star = find<engine::Node>(card, "star");
    auto* icon = find<engine::Sprite>(card, "dress_icon");
    if (!iconPath.empty()) {
        if (star)
            star->setVisible(false);
        if (icon) {
            icon->setVisible(true);
            icon->setTexture(iconPath);
        }
    } else if (icon) {
        icon->setVisible(false);
    }
    if (auto* quantity = find<engine::ui::Text>(card, "quantity"))
        quantity->setString(std::to_string(amount));
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(CARD_LAYOUT);
    // The card is removed by the last frame of "in"; without that animation it would stay on
    // screen, so it is taken away at once.
    if (!timeline || !timeline->hasAnimation("in")) {
        card->removeFromParent();
        return;
    }
    card->runAction(timeline);
    timeline->setLastFrameCallFunc([timeline, card] {
        timeline->clearLastFrameCallFunc();
        card->removeFromParentAndCleanup(true);
    });
    timeline->play("in", false);
}

void AdsRewardLayer::dealWithRewardAction() {
    engine::log("AdsRewardDataManager::getInstance()->setInRewardAdsProgress(true);");
    // The offer's count and the day window's keys reach the file together.
    engine::SettingsStore::Batch countTogether;
    AdsRewardDataManager* offers = AdsRewardDataManager::getInstance();
    offers->increaseItemSuccessCount(_pendingOffer, 1);
    // One video may be reported both as rewarded and as clicked. Clearing the offer makes the
    // second report find nothing pending, so it counts once.
    _pendingOffer.clear();
    offers->setInRewardAdsProgress(true);
    const int64_t now = nowSeconds();
    // The first video after a window has run out opens the next one and is already its number 1;
    // later ones only raise the count and leave the start alone.
    if (outsideWindow(_windowStart, now)) {
        store().setStringForKey(KEY_WINDOW_START, std::to_string(now));
        store().setIntegerForKey(KEY_WINDOW_COUNT, 1);
        _windowStart = now;
        _windowCount = 1;
    } else {
        _windowCount = saturatingAdd(_windowCount, 1);
        store().setIntegerForKey(KEY_WINDOW_COUNT, _windowCount);
    }
    // Videos 2, 4, 6 and so on start a pause, the odd ones do not, so videos can be watched in
    // pairs.
    if (_windowCount % 2 == 0)
        store().setStringForKey(KEY_PAUSE_START, std::to_string(now));
    store().flush();
    updateUI();
}

// A skipped video counts nothing and leaves the offer pending.
void AdsRewardLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    if (!skipped && !_pendingOffer.empty())
        dealWithRewardAction();
}

// A tap on an interstitial counts like a watched video, provided an offer is waiting for one.
void AdsRewardLayer::onAdsClicked(int adKind) {
    if (!_pendingOffer.empty() && adKind == AD_INTERSTITIAL)
        dealWithRewardAction();
}

void AdsRewardLayer::onAdsLoaded(int adKind) {
    // The arrival of a banner does not touch the offers, so only the other kinds cause a redraw.
    if (adKind != AD_BANNER)
        updateUI();
}

bool AdsRewardLayer::onBackKeyDown() {
    // Takes the same way out as "btn_close", including the guard against closing twice.
    closeAdsRewardLayer();
    return true;
}

std::string AdsRewardLayer::getWidgetData(engine::Node* node) {
    return node ? engine::LayoutNodeData::userDataOf(node) : std::string();
}

// Answers from the saved values alone, so that the button can ask while no pop-up exists. It
// renews an expired window just as init does, which means that asking may write to the settings.
bool AdsRewardLayer::isRewardAdsReady() {
    int64_t start = savedSeconds(KEY_WINDOW_START);
    int count = store().getIntegerForKey(KEY_WINDOW_COUNT, 0);
    const int64_t now = nowSeconds();
    if (outsideWindow(start, now)) {
        store().setStringForKey(KEY_WINDOW_START, std::to_string(now));
        store().setIntegerForKey(KEY_WINDOW_COUNT, 0);
        store().flush();
        start = 0;
        count = 0;
    }
    if (count > WINDOW_LIMIT)
        return false;
    // Reached with 0 just after the window was renewed above; an old pause is then not looked at.
    if (start == 0)
        return true;
    const int64_t last = pauseStart(now);
    if (saturatingSub(now, last) > PAUSE_SECONDS) {
        engine::log("%s", LOG_NOT_AT_LIMIT);
        return true;
    }
    const int64_t remaining = saturatingAdd(saturatingSub(last, now), PAUSE_SECONDS);
    return remaining <= 0 && ZQAdsManager::getInstance()->isRewardAvailable();
}

// ---- the button ------------------------------------------------------------------------------------------

AdsRewardUILayer* AdsRewardUILayer::showInNode(engine::Node* parent) {
    // Without a parent the layer is still made and returned, but is not attached to anything.
    AdsRewardUILayer* layer = create(parent);
    if (layer && parent)
        parent->addChild(layer, BUTTON_LAYER_Z);
    return layer;
}

AdsRewardUILayer* AdsRewardUILayer::create(engine::Node* parent) {
    return engine::initAutoreleased(new AdsRewardUILayer(), parent);
}

bool AdsRewardUILayer::init(engine::Node*) {
    return initWithCSBFile(BUTTON_LAYOUT);
}

void AdsRewardUILayer::onEnter() {
    StudioLayer::onEnter();
    auto* button = find<engine::Node>(getRootNode(), "btn_freestore");
    if (AdsRewardLayer::isRewardAdsReady() && button) {
        // Removed before it is added, so that entering again does not leave two hints on the
        // button.
        GameHelper::getInstance()->removeGuidance(button);
        GameHelper::getInstance()->addGuidanceToNode(button);
    }
    if (engine::Timeline* timeline = getActionTimeLine()) {
        // Set before "in" starts: its last frame hands over to "standby", which then loops for as
        // long as the button is shown.
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
}

void AdsRewardUILayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::Widget::TouchEventType::ENDED || !button || button->getName() != "btn_freestore")
        return;
    GameHelper::getInstance()->removeGuidance(button);
    // Null sends the pop-up to the running scene, so it is not bound to the button's own parent.
    AdsRewardLayer::show(nullptr);
}
