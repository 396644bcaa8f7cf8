#include "scenes/common/VirtualCurrencyLayer.h"

#include "GameFramework/GameCommon.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/io/settings_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "scenes/economy/UpgradeLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* LAYOUT = "res/currency.csb";
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* LEVEL_INFO_TEXT = "获得神秘礼物，并在达到下一级别时解锁更多约会场景。";
constexpr const char* TEXT_MORE_COINS = "去收集更多的金币";
constexpr const char* TEXT_TAP_TO_BUY = "再次点击购买";

constexpr const char* FLYING_COIN = "res/assets_ld/public/currency/gold.png";
constexpr const char* FLYING_HEART = "res/assets_ld/public/currency/feeling.png";
constexpr const char* TIP_CLICK = "ui/public/tipClick.png";
constexpr const char* CLICK_LAYOUT = "res/click.csb";

constexpr const char* SOUND_COIN = "sounds/ui/get_star.mp3";
constexpr const char* SOUND_FLASH = "sounds/ui/the stars flash.mp3";
constexpr const char* SOUND_PAY = "sounds/ui/pay_to_unlock.mp3";

constexpr int POPUP_Z = 200;
constexpr int FLIGHT_Z = 65534;
constexpr int COLLECTABLE_Z = 100;
constexpr int TAG_CONFIRM_TEXT = 10001;
constexpr int TAG_CONFIRM_IMAGE = 10002;

constexpr float FLIGHT_SECONDS = 0.75f;
constexpr float FLIGHT_FADE_SECONDS = 0.25f;
constexpr float FLIGHT_START_SCALE = 1.5f;
constexpr float TEXT_FONT_SIZE = 65;
constexpr float HINT_FONT_SIZE = 30;
constexpr float DRIFT_SECONDS = 2.0f;
constexpr float DRIFT_EASE_RATE = 0.6f;
const engine::Vec2 TEXT_DRIFT{0, 100};
const engine::Vec2 HINT_DRIFT{0, 150};
/// The floating amount appears to the lower right of the icon it lands on.
const engine::Vec2 TEXT_OFFSET{90, -60};
const engine::Vec2 TEXT_ANCHOR{1, 0};
/// The tap area over the heart icon, in the icon's own space.
constexpr float HEART_AREA_WIDTH = 150;
constexpr float HEART_AREA_HEIGHT = 50;
constexpr float FULL_PERCENT = 100;
/// The least gap, in points, between a price hint and the side of the visible area.
constexpr float HINT_EDGE_MARGIN = 10;

/// Moves a hint sideways into the visible area. The hints stand at the control that was tapped, and one at
/// the screen's edge would otherwise be cut off. `label` has the running scene as its space.
void keepInsideVisibleWidth(engine::Node* label) {
    engine::Director* director = engine::Director::getInstance();
    const float left = director->getVisibleOrigin().x + HINT_EDGE_MARGIN;
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width - HINT_EDGE_MARGIN;
    const engine::Rect box = label->getBoundingBox();
    float shift = 0;
    if (box.getMaxX() > right)
        shift = right - box.getMaxX();
    if (box.getMinX() + shift < left)
        shift = left - box.getMinX();
    label->setPositionX(label->getPositionX() + shift);
}

} // namespace

/// One kind of collectable: its picture, scale, node name, auto-collect delay and final flight scale.
struct VirtualCurrencyLayer::Collectable {
    const char* picture;
    float scale;
    const char* name;
    float autoCollectDelay;
    float arrivalScale;
    bool isHeart;
};

namespace {
const char* const COIN_NAME = "coin";
const char* const HEART_NAME = "heart";
} // namespace

VirtualCurrencyLayer* VirtualCurrencyLayer::create() {
    auto* layer = new VirtualCurrencyLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool VirtualCurrencyLayer::init() {
    if (!initWithCSBFile(LAYOUT))
        return false;
    setName(VirtualCurrencyLayerCommonName);
    engine::Node* root = getRootNode();
    if (auto* info = findViewByName<engine::ui::Text>(root, "Text")) {
        info->setFontName(FONT);
        info->setString(LEVEL_INFO_TEXT);
    }
    _heartDialogShown = false;
    _coinLabel = findViewByName<engine::ui::Text>(root, "quantity_3");
    _heartLabel = findViewByName<engine::ui::Text>(root, "quantity_1");
    if (_coinLabel)
        _coinLabel->setString(std::to_string(TBXManager::getInstance()->getTotalCoin()));
    updateHeartUI();
    if (engine::Timeline* timeline = getActionTimeLine()) {
        timeline->play("in", false);
        timeline->setLastFrameCallFunc([this] { afterEntry(); });
    }
    return true;
}

void VirtualCurrencyLayer::onEnter() {
    // The totals may have changed since this counter was made: the counter of the screen that left
    // credits what its child had not collected as it leaves, after this one was made for the next screen.
    if (_coinLabel)
        _coinLabel->setString(std::to_string(TBXManager::getInstance()->getTotalCoin()));
    updateHeartUI(); // not running yet: a level reached so opens its gifts below
    StudioLayer::onEnter();
    if (!_upgradePending)
        return;
    _upgradePending = false;
    engine::Node* top = this;
    while (top->getParent())
        top = top->getParent();
    UpgradeLayer::show(top, nullptr);
}

void VirtualCurrencyLayer::onExit() {
    StudioLayer::onExit();
    creditUncollected();
}

void VirtualCurrencyLayer::creditUncollected() {
    // Collectables still listed have not been credited: the child left before tapping them or before
    // their flight or the automatic collection ended. They go with the counter, so they are credited now,
    // once (taking them off the list and the tree stops every flight and credit they still had).
    const int hearts = int(_poppedHearts.size());
    const int coins = int(_poppedCoins.size());
    for (auto* list : {&_poppedHearts, &_poppedCoins}) {
        const std::vector<engine::RefPtr<engine::Sprite>> sprites = std::move(*list);
        list->clear();
        for (const auto& sprite : sprites)
            sprite->removeFromParentAndCleanup(true);
    }
    TBXManager* items = TBXManager::getInstance();
    if (hearts > 0)
        items->addHeart(hearts);
    if (coins > 0)
        items->addCoin(coins);
}

void VirtualCurrencyLayer::playOnce(const std::string& animation) {
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play(animation, false);
}

void VirtualCurrencyLayer::afterEntry() {
    getActionTimeLine()->clearLastFrameCallFunc();
    engine::Node* root = getRootNode();
    auto centreOf = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    };
    if (auto* coin = findViewByName<engine::Node>(root, "gold_4"))
        _coinTarget = centreOf(coin);
    auto* heart = findViewByName<engine::Node>(root, "feeling_5");
    if (!heart)
        return;
    _heartTarget = centreOf(heart);

    auto* area =
        engine::ColorLayer::create(engine::Color4B(255, 255, 0, 0), HEART_AREA_WIDTH, HEART_AREA_HEIGHT);
    area->setPosition(0, 0);
    heart->addChild(area);
    const engine::Vec2 low = area->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = area->convertToWorldSpace(engine::Vec2(HEART_AREA_WIDTH, HEART_AREA_HEIGHT));
    _heartArea = engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                              std::fabs(high.y - low.y));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (_heartArea.containsPoint(touch->getLocation())) {
            ZQAudioUtil::getInstance()->playEffect(SOUND_COIN, false);
            playOnce("dialog_in");
            _heartDialogShown = true;
            return true;
        }
        if (_heartDialogShown) {
            playOnce("dialog_out");
            _heartDialogShown = false;
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  area);
}

void VirtualCurrencyLayer::updateUI() {
    if (_coinLabel)
        _coinLabel->setString(std::to_string(TBXManager::getInstance()->getTotalCoin()));
    ZQAudioUtil::getInstance()->playEffect(SOUND_COIN, false);
}

void VirtualCurrencyLayer::updateHeartUI() {
    TBXManager* items = TBXManager::getInstance();
    LvManager* levels = LvManager::getInstance();
    if (levels->checkLevelIsUpgrade()) {
        if (_heartLabel)
            _heartLabel->setString(std::to_string(items->getTotalHeart()));
        // A counter made for a scene that does not run yet opens the gifts when it enters that scene, so
        // that they are not put on the scene that is about to go.
        if (isRunning())
            UpgradeLayer::show(engine::Director::getInstance()->getRunningScene(), nullptr);
        else
            _upgradePending = true;
    }
    engine::Node* root = getRootNode();
    auto* bar = findViewByName<engine::ui::LoadingBar>(root, "LoadingBar_1");
    const float hearts = float(items->getTotalHeart());
    const float cost = float(levels->getCurrentLevelHeartNum());
    // A level without a cost counts as full rather than dividing by zero.
    const float percent = cost > 0 ? hearts / cost * FULL_PERCENT : FULL_PERCENT;
    if (bar)
        bar->setPercent(percent);
    auto* needed = findViewByName<engine::ui::Text>(root, "quantity_2");
    if (levels->getLevel() == levels->getMaxLevel()) {
        if (bar)
            bar->setPercent(FULL_PERCENT);
        if (_heartLabel)
            _heartLabel->setVisible(false);
        if (needed)
            needed->setVisible(false);
        if (auto* beside = findViewByName<engine::Node>(root, "tex"))
            beside->setVisible(false);
    }
    if (_heartLabel)
        _heartLabel->setString(std::to_string(items->getTotalHeart()));
    if (auto* level = findViewByName<engine::ui::Text>(root, "Text_1"))
        level->setString(std::to_string(levels->getLevel()));
    if (needed)
        needed->setString(std::to_string(levels->getCurrentLevelHeartNum()));
}

void VirtualCurrencyLayer::addVirtualCoin(int n) {
    TBXManager::getInstance()->addCoin(n);
    updateUI();
}

void VirtualCurrencyLayer::addVirtualHeart(int n) {
    {
        // The hearts and the level-up that they may bring reach the file together.
        engine::SettingsStore::Batch hearts;
        TBXManager::getInstance()->addHeart(n);
        updateHeartUI();
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_COIN, false);
}

engine::Vec2 VirtualCurrencyLayer::local(engine::Vec2 world) const {
    return convertToNodeSpace(world);
}

engine::Vec2 VirtualCurrencyLayer::textPointOf(engine::Vec2 target) const {
    return target + TEXT_OFFSET;
}

void VirtualCurrencyLayer::flyIcon(const char* picture, engine::Vec2 from, engine::Vec2 target,
                                   std::function<void()> credit) {
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (!icon) {
        // Without the picture the amount still arrives, at the same moment.
        runAction(engine::Sequence::create(engine::DelayTime::create(FLIGHT_SECONDS + FLIGHT_FADE_SECONDS),
                                           engine::CallFunc::create(std::move(credit))));
        return;
    }
    icon->setScale(FLIGHT_START_SCALE);
    icon->setPosition(local(from));
    addChild(icon, FLIGHT_Z);
    icon->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(FLIGHT_SECONDS, local(target)),
                                                       engine::RotateBy::create(FLIGHT_SECONDS, 360),
                                                       engine::ScaleTo::create(FLIGHT_SECONDS, 1.0f)),
                                 engine::FadeOut::create(FLIGHT_FADE_SECONDS),
                                 engine::CallFunc::create(std::move(credit)), engine::RemoveSelf::create()));
}

void VirtualCurrencyLayer::addVirtualCoinWithAction(int n, engine::Vec2 from, engine::Node*,
                                                    bool skipCredit) {
    if (n < 1) {
        showText(n, textPointOf(_coinTarget), TEXT_ANCHOR, engine::TextHAlignment::RIGHT,
                 engine::TextVAlignment::BOTTOM);
        addVirtualCoin(n);
        ZQAudioUtil::getInstance()->playEffect(SOUND_FLASH, false);
        return;
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_FLASH, false);
    GameData* run = GameData::getInstance();
    run->setModuleTotalCoin(run->getModuleTotalCoin() + n);
    flyIcon(FLYING_COIN, from, _coinTarget, [this, n, skipCredit] {
        if (skipCredit)
            return;
        showText(n, textPointOf(_coinTarget), TEXT_ANCHOR, engine::TextHAlignment::RIGHT,
                 engine::TextVAlignment::BOTTOM);
        addVirtualCoin(n);
    });
}

void VirtualCurrencyLayer::addVirtualHeartWithAction(int n, engine::Vec2 from, engine::Node*,
                                                     bool skipCredit) {
    if (n < 1) {
        showText(n, textPointOf(_heartTarget), TEXT_ANCHOR, engine::TextHAlignment::RIGHT,
                 engine::TextVAlignment::BOTTOM);
        addVirtualHeart(n);
        ZQAudioUtil::getInstance()->playEffect(SOUND_FLASH, false);
        return;
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_FLASH, false);
    flyIcon(FLYING_HEART, from, _heartTarget, [this, n, skipCredit] {
        if (skipCredit)
            return;
        showText(n, textPointOf(_heartTarget), TEXT_ANCHOR, engine::TextHAlignment::RIGHT,
                 engine::TextVAlignment::BOTTOM);
        addVirtualHeart(n);
    });
}

engine::Label* VirtualCurrencyLayer::createText(const std::string& text, float fontSize,
                                                engine::Vec2 position, engine::Vec2 anchor,
                                                engine::TextHAlignment h, engine::TextVAlignment v) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Label* label = engine::Label::createWithTTF(text, FONT, fontSize);
    if (!label || !scene)
        return nullptr;
    label->setAnchorPoint(anchor);
    label->setAlignment(h, v);
    label->setPosition(position);
    label->setTextColor(engine::Color4B(255, 236, 160, 255));
    label->enableOutline(engine::Color4B(122, 70, 82, 255), 3);
    return label;
}

void VirtualCurrencyLayer::showText(int n, engine::Vec2 position, engine::Vec2 anchor,
                                    engine::TextHAlignment h, engine::TextVAlignment v) {
    if (n < 0)
        ZQAudioUtil::getInstance()->playEffect(SOUND_PAY, false);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", n < 1 ? "-" : "+", std::abs(n));
    engine::Label* label = createText(text, TEXT_FONT_SIZE, position, anchor, h, v);
    if (!label)
        return;
    engine::Director::getInstance()->getRunningScene()->addChild(label, POPUP_Z);
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(DRIFT_SECONDS, TEXT_DRIFT), DRIFT_EASE_RATE),
        engine::RemoveSelf::create()));
}

void VirtualCurrencyLayer::showConfirmTextOrGoShop(int price, engine::Vec2 position, engine::Vec2 anchor,
                                                   engine::TextHAlignment h, engine::TextVAlignment v) {
    const bool tooPoor = TBXManager::getInstance()->getTotalCoin() < std::abs(price);
    engine::Label* label =
        createText(tooPoor ? TEXT_MORE_COINS : TEXT_TAP_TO_BUY, HINT_FONT_SIZE, position, anchor, h, v);
    if (!label)
        return;
    keepInsideVisibleWidth(label);
    engine::Director::getInstance()->getRunningScene()->addChild(label, POPUP_Z, TAG_CONFIRM_TEXT);
    _confirmTextShowing = true;
    // The hint may outlive the counter (it is on the scene); it clears the flag only while the counter lives.
    engine::RefPtr<VirtualCurrencyLayer> self(this);
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(DRIFT_SECONDS, HINT_DRIFT), DRIFT_EASE_RATE),
        engine::CallFunc::create([self] { self->_confirmTextShowing = false; }),
        engine::RemoveSelf::create()));
}

void VirtualCurrencyLayer::showConfirmImageOrGoShop(int price, engine::Vec2 position, engine::Vec2 anchor) {
    if (TBXManager::getInstance()->getTotalCoin() < std::abs(price))
        return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Sprite* tip = engine::Sprite::create(TIP_CLICK);
    if (!tip || !scene)
        return;
    tip->setAnchorPoint(anchor);
    tip->setPosition(position);
    scene->addChild(tip, POPUP_Z, TAG_CONFIRM_IMAGE);
    _confirmImageShowing = true;
    engine::RefPtr<VirtualCurrencyLayer> self(this);
    tip->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(DRIFT_SECONDS, HINT_DRIFT), DRIFT_EASE_RATE),
        engine::CallFunc::create([self] { self->_confirmImageShowing = false; }),
        engine::RemoveSelf::create()));
    showClickTipAnimation(position);
}

void VirtualCurrencyLayer::showClickTipAnimation(engine::Vec2 position) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* tap = engine::LayoutLoader::createNode(CLICK_LAYOUT);
    if (!tap || !scene)
        return;
    tap->setPosition(position);
    scene->addChild(tap, POPUP_Z);
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(CLICK_LAYOUT);
    if (!timeline) {
        tap->removeFromParent();
        return;
    }
    tap->runAction(timeline);
    timeline->play("click", false);
    timeline->setLastFrameCallFunc([timeline, tap] {
        timeline->clearLastFrameCallFunc();
        tap->removeFromParentAndCleanup(true);
    });
}

void VirtualCurrencyLayer::show() {
    playOnce("in");
}

void VirtualCurrencyLayer::hide() {
    playOnce("out");
}

// ---- collectables ------------------------------------------------------------------------------------

namespace {
const float COIN_SCALE = 0.7f;
} // namespace

void VirtualCurrencyLayer::popCoinWithAction(int n) {
    static const Collectable coin{
        "res/assets_ld/public/gift/gift_star.png", COIN_SCALE, COIN_NAME, 5.0f, 0.3f, false};
    popWithAction(coin, n);
}

void VirtualCurrencyLayer::popHeartWithAction(int n) {
    static const Collectable heart{"content/public/feeling.png", 1.0f, HEART_NAME, 3.0f, 0.5f, true};
    popWithAction(heart, n);
}

void VirtualCurrencyLayer::popWithAction(const Collectable& kind, int n) {
    GameHelper* helper = GameHelper::getInstance();
    auto r = [helper](float a, float b) { return helper->randomF(a, b, 2); };
    // The middle of what the player sees (the visible area may not start at the origin).
    const engine::Vec2 centre =
        engine::Director::getInstance()->getVisibleOrigin() +
        engine::Vec2(gameFramework::SCREEN_SIZE.width / 2, gameFramework::SCREEN_SIZE.height / 2);
    for (int i = 1; i <= n; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(kind.picture);
        if (!sprite)
            continue;
        if (!kind.isHeart)
            sprite->setScale(kind.scale);
        addChild(sprite, COLLECTABLE_Z);
        sprite->setName(kind.name);
        const engine::Vec2 start = local(centre);
        sprite->setPosition(start);
        (kind.isHeart ? _poppedHearts : _poppedCoins).emplace_back(sprite);

        const float x1 = start.x + r(-100, 100);
        const float y1 = start.y + r(0, 150);
        const float x2 = x1 < start.x ? x1 - r(50, 100) : x1 + r(50, 100);
        const float y2 = y1 - r(80, 150);
        sprite->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(x1, y1)),
                                                   engine::MoveTo::create(0.5f, engine::Vec2(x2, y2))));
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0, 10)),
                                     engine::MoveBy::create(1.0f, engine::Vec2(0, -10)))));
        helper->addNodeEvent(
            sprite, [this](GameHelper::_EventParams params) { popSpriteClick(params); }, true);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kind.autoCollectDelay),
                                       engine::CallFunc::create([this] { automaticCollect(); })));
}

void VirtualCurrencyLayer::popSpriteClick(GameHelper::_EventParams params) {
    if (params.isTouchEndedInSide())
        collectHeartCoinWithAction(params.getRef<engine::Node>());
}

void VirtualCurrencyLayer::collectHeartCoinWithAction(engine::Node* node) {
    ZQAudioUtil::getInstance()->playEffect(SOUND_FLASH, false);
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite)
        return;
    const bool heart = sprite->getName() == HEART_NAME;
    if (!heart && sprite->getName() != COIN_NAME)
        return;
    const engine::Vec2 target = local(heart ? _heartTarget : _coinTarget);
    const float arrivalScale = heart ? 0.5f : 0.3f;
    sprite->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.5f, target),
                                                       engine::ScaleTo::create(0.5f, arrivalScale)),
                                 engine::FadeOut::create(0.3f),
                                 engine::CallFunc::create([this, sprite] { creditCollectable(sprite); })));
}

void VirtualCurrencyLayer::creditCollectable(engine::Sprite* sprite) {
    engine::RefPtr<engine::Sprite> keep(sprite);
    const bool heart = sprite->getName() == HEART_NAME;
    auto& list = heart ? _poppedHearts : _poppedCoins;
    bool listed = false;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == sprite) {
            list.erase(it);
            listed = true;
            break;
        }
    }
    // Removing the sprite stops every flight it still has, so each collectable is credited once.
    sprite->removeFromParentAndCleanup(true);
    if (!listed)
        return;
    if (heart) {
        addVirtualHeart(1);
        showText(1, textPointOf(_heartTarget), TEXT_ANCHOR, engine::TextHAlignment::RIGHT,
                 engine::TextVAlignment::BOTTOM);
    } else {
        addVirtualCoin(1);
        showText(1, textPointOf(_coinTarget), TEXT_ANCHOR, engine::TextHAlignment::RIGHT,
                 engine::TextVAlignment::BOTTOM);
    }
}

void VirtualCurrencyLayer::automaticCollect() {
    const std::vector<engine::RefPtr<engine::Sprite>> hearts = _poppedHearts;
    for (const auto& sprite : hearts)
        collectHeartCoinWithAction(sprite.get());
    const std::vector<engine::RefPtr<engine::Sprite>> coins = _poppedCoins;
    for (const auto& sprite : coins)
        collectHeartCoinWithAction(sprite.get());
}
