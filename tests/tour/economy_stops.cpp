// Tour stops of the economy: the coin and heart counter with its level bubble and collectables, the reward
// pop-up (coins, and an item with its card), the level-up gifts closed and opened, the daily bonus, the
// free store and its button. Each stop starts from a fresh scene that holds a counter, as a game screen
// does, so that what an earlier stop left cannot cover it.
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/AdsRewardLayer.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/economy/UpgradeLayer.h"
#include "tests/tour/tour.h"

#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace tour {

namespace {

constexpr const char* COIN_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* ITEM_ICON = "content/dress/bow/icon/12.png";

/// A fresh running scene with a soft background and the counter; the counter's entry has played.
VirtualCurrencyLayer* freshScreen(Session& session) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color4B(255, 240, 226, 255)), -10);
    VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
    if (counter)
        scene->addChild(counter);
    engine::Director* director = engine::Director::getInstance();
    ZQAdsManager::getInstance()->clearDelegates();
    director->replaceScene(scene);
    session.advance(0.5f);
    return counter;
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

} // namespace

bool coinCounter(Session& session) {
    VirtualCurrencyLayer* counter = freshScreen(session);
    if (!counter)
        return false;
    session.driver().tap(counter->getHeartTarget());
    session.advance(0.4f);
    return counter->isHeartDialogShown();
}

bool collectables(Session& session) {
    VirtualCurrencyLayer* counter = freshScreen(session);
    if (!counter)
        return false;
    counter->popCoinWithAction(4);
    counter->popHeartWithAction(2);
    session.advance(0.8f);
    return counter->getPoppedCoinCount() == 4;
}

bool rewardCoins(Session& session) {
    if (!freshScreen(session))
        return false;
    GotCSBLayer::showGotCSBLayer(runningScene(), kGiftTypeCoin, COIN_ICON, 8, true, nullptr);
    session.advance(0.6f);
    return session.find("btn_getfree") != nullptr;
}

bool rewardItemCard(Session& session) {
    if (!freshScreen(session))
        return false;
    GotCSBLayer::showGotCSBLayer(runningScene(), kGiftTypeItem, ITEM_ICON, 1, false, nullptr);
    session.advance(0.6f);
    if (!session.tapNode("btn_get_1"))
        return false;
    session.advance(0.35f);
    return session.find("dress_icon") != nullptr;
}

bool levelUpGifts(Session& session) {
    // As after a level-up from 1 to 2.
    engine::SettingsStore::getInstance().setIntegerForKey("user_key_level", 2);
    if (!freshScreen(session))
        return false;
    UpgradeLayer::show(runningScene(), nullptr);
    session.advance(1.2f);
    return session.find("box4") != nullptr;
}

bool levelUpGiftsOpen(Session& session) {
    // The box's touch area carries the box's name; the first node of that name is the box itself.
    engine::Node* box = session.find("box2");
    engine::Node* area = box ? box->getChildByName("box2") : nullptr;
    if (!area)
        return false;
    const engine::Size s = area->getContentSize();
    session.driver().tap(area->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    session.advance(2.3f);
    return true;
}

bool dailyBonus(Session& session) {
    if (!freshScreen(session))
        return false;
    DailyBoundsLayer* panel =
        DailyBoundsLayer::showInNode(runningScene(), DailyBoundsLayer::kShowAlways, nullptr);
    session.advance(0.6f);
    return panel != nullptr;
}

bool freeStore(Session& session) {
    if (!freshScreen(session))
        return false;
    AdsRewardLayer::show(nullptr);
    session.advance(0.6f);
    return session.find("Panel_1") != nullptr;
}

bool freeStoreButton(Session& session) {
    if (!freshScreen(session))
        return false;
    AdsRewardUILayer* button = AdsRewardUILayer::showInNode(runningScene());
    session.advance(0.6f);
    return button != nullptr;
}

} // namespace tour
