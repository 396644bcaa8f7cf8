/*
 * Lays out the destination cards in the middle of a very wide scroll container and makes the row
 * look endless by moving the card at one end to the other as it scrolls. init builds the cards and
 * locks input, then onEnter jumps to the middle and starts the intro scroll. Scroll events run
 * _udpateItemPositionAndScale, which tells the direction by comparing the container's position
 * with lastInnerX. A tap on a go button reaches touchEvent, which checks the coins, calls
 * chooseCallback and removes the layer.
 */
#include "scenes/airport/ChooseLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine::Vec2;

namespace {
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr float FONT_SIZE = 30;
constexpr const char* HIGHER_LEVEL = "更高的等级解锁";
constexpr const char* MORE_COINS = "你需要更多的金币";
// The row starts at half this width, 5,000,000, which leaves about that much room to scroll either
// way. Floats of that size step by 0.5, and a much wider container would make card positions
// coarser.
constexpr float INNER_WIDTH = 10000000;
constexpr float INNER_HEIGHT = 1136;
constexpr float CARD_DROP = 230;
constexpr float TEXT_RISE = 150;
constexpr float TEXT_TIME = 2.0f;
constexpr float TEXT_EASE = 0.6f;
constexpr float SIDE_SHRINK = 0.2f;
constexpr float MIN_SCALE = 0.7f;
constexpr uint8_t DIM_OPACITY = 150;
constexpr int BADGE_Z = 100;
} // namespace

ChooseLayer* ChooseLayer::create() {
    return engine::initAutoreleased(new ChooseLayer());
}

ChooseLayer::~ChooseLayer() = default;

// The label comes back without a parent: the caller adds it, and the action sequence removes it
// after 2 s.
engine::Label* ChooseLayer::floatingText(const std::string& text, Vec2 at, Vec2 anchor) {
    engine::Label* label =
        engine::Label::createWithTTF(text, FONT, FONT_SIZE, engine::Size(), engine::TextHAlignment::CENTER,
                                     engine::TextVAlignment::BOTTOM);
    if (!label)
        return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(TEXT_TIME, Vec2(0, TEXT_RISE)), TEXT_EASE),
        engine::RemoveSelf::create()));
    return label;
}

// x comes in as the left edge of this card and goes out as that of the next: a card 300 wide at
// 5,000,000 is centred on 5,000,150 and leaves x at 5,000,320. A card without a picture returns
// before x moves, so it leaves no gap.
void ChooseLayer::addCard(int number, float& x, float centreY, int level) {
    char picture[64];
    std::snprintf(picture, sizeof picture, "content/airport/bg_%d.png", number);
    engine::Sprite* card = engine::Sprite::create(picture);
    if (!card) {
        engine::log("ChooseLayer::init: no card picture %s", picture);
        return;
    }
    card->setAnchorPoint(Vec2(0.5f, 0));
    scrollView->addChild(card, 0, number);
    const float w = card->getContentSize().width;
    card->setPosition(x + w / 2, centreY - CARD_DROP);
    x += w + itemSpace;

    // Cards count from 1, the tables from 0: card 1 needs level 10 and 1000 coins, card 3 needs
    // level 1 and 10 coins.
    const int required = unlockLevels[size_t(number - 1)];
    const int price = unlockCoins[size_t(number - 1)];
    // The price sits as far into its plate as half the level badge reaches, so both numbers line up.
    engine::Size badgeSize;
    if (engine::Sprite* badge = engine::Sprite::create("res/assets_ld/public/currency/feeling.png")) {
        badgeSize = badge->getContentSize();
        badge->setPosition(w / 2, 40);
        card->addChild(badge, BADGE_Z);
        if (engine::Label* label = engine::Label::createWithTTF(std::to_string(required), FONT, FONT_SIZE)) {
            const engine::Size s = badge->getContentSize();
            label->setPosition(s.width / 2, s.height / 2);
            badge->addChild(label, 0);
        }
    }
    if (engine::Sprite* plate = engine::Sprite::create("res/assets_ld/public/currency/quantity_bg.png")) {
        plate->setPosition(w / 2, -60);
        card->addChild(plate, 0);
        const engine::Size ps = plate->getContentSize();
        if (engine::Sprite* coin = engine::Sprite::create("res/assets_ld/public/currency/gold.png")) {
            coin->setPosition(0, ps.height / 2);
            plate->addChild(coin, 0);
        }
        if (engine::Label* label = engine::Label::createWithTTF(std::to_string(price), FONT, FONT_SIZE)) {
            label->setPosition(Vec2(badgeSize.width / 2, badgeSize.height / 2) + Vec2(30, -5));
            plate->addChild(label, 0);
        }
    }
    engine::ui::Button* go = engine::ui::Button::create("content/airport/btn_go.png");
    go->setPosition(Vec2(w / 2, -120));
    // touchEvent learns the chosen card from this tag.
    go->setTag(number);
    go->setName("btn_go");
    go->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { touchEvent(sender, type); });
    card->addChild(go, 0, number);

    // Reaching the level exactly is enough: at level 6, card 1 (10) is locked while cards 2 (6)
    // and 3 (1) are open. A locked card hides its go button and gets a lock picture that answers
    // taps with a hint.
    const bool locked = level < required;
    if (locked) {
        if (engine::Sprite* lock = engine::Sprite::create("content/airport/unopened.png")) {
            const engine::Size cs = card->getContentSize();
            lock->setPosition(cs.width / 2, cs.height / 2);
            lock->setName("unopened");
            card->addChild(lock, 0);
            GameHelper::getInstance()->addNodeEvent(
                lock,
                [lock](GameHelper::_EventParams params) {
                    if (!params.isTouchEndedInSide())
                        return;
                    const engine::Size ls = lock->getContentSize();
                    if (engine::Label* text =
                            floatingText(HIGHER_LEVEL, Vec2(ls.width / 2, ls.height / 2), Vec2(0.5f, 0)))
                        lock->addChild(text);
                },
                false);
        }
        go->setVisible(false);
    }
    if (engine::Sprite* state = engine::Sprite::create(locked ? "content/airport/deblocking_d.png"
                                                              : "content/airport/deblocking_s.png")) {
        state->setPosition(w / 2 + 50, 40);
        card->addChild(state, BADGE_Z);
    }
}

bool ChooseLayer::init() {
    if (!engine::Layer::init())
        return false;
    const int level = LvManager::getInstance()->getLevel();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    scrollView = engine::ui::ScrollView::create();
    scrollView->setContentSize(visible);
    scrollView->setPosition(origin);
    scrollView->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    scrollView->setBackGroundColor(engine::Color3B(0, 0, 0));
    scrollView->setBackGroundColorOpacity(DIM_OPACITY);
    scrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scrollView->setInnerContainerSize(engine::Size(INNER_WIDTH, INNER_HEIGHT));

    float x = INNER_WIDTH / 2;
    const float centreY = (origin + Vec2(visible.width / 2, visible.height / 2)).y;
    for (int number = 1; number <= CARD_COUNT; ++number)
        addCard(number, x, centreY, level);
    addChild(scrollView);
    // The ends are looked up by tag once the cards are in. If card 1 or card 3 failed to load, one
    // of them is null and recycling and scaling stay off.
    firstItem = scrollView->getChildByTag(1);
    lastItem = scrollView->getChildByTag(CARD_COUNT);

    // The lock outlasts the 2 s intro scroll by 0.25 s. The unlock is an action of this layer, so
    // it depends on the layer staying in the scene until then.
    GameHelper::getInstance()->lockScreen(director->getRunningScene());
    runAction(engine::Sequence::create(
        engine::DelayTime::create(INPUT_LOCK_TIME), engine::CallFunc::create([] {
            GameHelper::getInstance()->unlockScreen(engine::Director::getInstance()->getRunningScene());
        })));
    scrollView->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType) {
        // Must run before lastInnerX is stored, because it reads the scroll direction from the
        // difference between the old and new positions.
        _udpateItemPositionAndScale();
        lastInnerX = scrollView->getInnerContainer()->getPositionX();
    });
    return true;
}

void ChooseLayer::onEnter() {
    // Minus half the width brings the place where the row begins to the view's left edge.
    // lastInnerX is taken after this jump, so later events are not compared with the position
    // before it.
    scrollView->setInnerContainerPosition(Vec2(-(scrollView->getInnerContainerSize().width / 2), 0));
    lastInnerX = scrollView->getInnerContainer()->getPositionX();
    // In a view 640 wide the scrollable width is 9,999,360, and 50.022 per cent of it is about
    // 5,001,880, so the row travels some 1,880 points left.
    scrollView->scrollToPercentHorizontal(INTRO_PERCENT, INTRO_TIME, true);
    ZQAudioUtil::getInstance()->playEffect("sounds/ui/Notification_blip.mp3", false);
    engine::Layer::onEnter();
}

void ChooseLayer::onExit() {
    engine::Layer::onExit();
}

engine::Node* ChooseLayer::getCard(int number) const {
    return scrollView ? scrollView->getChildByTag(number) : nullptr;
}

// Cards are anchored at their horizontal middle, so the result does not depend on the current
// scale.
float ChooseLayer::worldX(engine::Node* card) const {
    const engine::Size s = card->getContentSize();
    return card->convertToWorldSpace(Vec2(s.width / 2, 0)).x;
}

// Recycling changes positions but not tags: after one move of card 1 to the right end the result
// is 2, 3, 1.
std::vector<int> ChooseLayer::rowOrder() const {
    std::vector<int> order;
    std::vector<engine::Node*> cards;
    for (int n = 1; n <= CARD_COUNT; ++n)
        if (engine::Node* card = getCard(n))
            cards.push_back(card);
    std::sort(cards.begin(), cards.end(),
              [](engine::Node* a, engine::Node* b) { return a->getPositionX() < b->getPositionX(); });
    for (engine::Node* card : cards)
        order.push_back(card->getTag());
    return order;
}

void ChooseLayer::_udpateItemPositionAndScale() {
    if (!scrollView || !firstItem || !lastItem)
        return;
    engine::Director* director = engine::Director::getInstance();
    const float v0 = director->getVisibleOrigin().x;
    const float vw = director->getVisibleSize().width;
    // The child count doubles as the highest tag, so the scroll view may hold nothing but the
    // cards, tagged 1 to n without gaps.
    const int n = int(scrollView->getChildrenCount());
    const float innerX = scrollView->getInnerContainer()->getPositionX();
    auto width = [](engine::Node* card) { return card->getContentSize().width; };

    // The row moves right and the first card's centre is past the view's left edge, so the last
    // card goes in front of it. With cards 300 wide and the first at 1000, it lands on 1000 - 150
    // - 20 - 150 = 680. At most one card moves per call.
    if (innerX > lastInnerX && worldX(firstItem) > v0) {
        engine::Node* moved = lastItem;
        moved->setPositionX(firstItem->getPositionX() - width(firstItem) / 2 - itemSpace - width(moved) / 2);
        // The tag before the moved one, wrapping round: 3 gives (3 - 1 + 3) % 3 = 2, while 1 gives
        // 0, which stands for n.
        int newLast = (moved->getTag() - 1 + n) % n;
        if (newLast == 0)
            newLast = n;
        firstItem = moved;
        lastItem = scrollView->getChildByTag(newLast);
        engine::log("%s : %s", "_udpateItemPositionAndScale",
                    ("change " + std::to_string(moved->getTag()) + " to first").c_str());
        engine::log("%s : %s", "_udpateItemPositionAndScale",
                    ("change " + std::to_string(newLast) + " to last").c_str());
    } else if (innerX < lastInnerX && worldX(lastItem) < v0 + vw) {
        // The mirror case for a row moving left: the first card goes behind the last, and tag 1
        // follows tag n.
        engine::Node* moved = firstItem;
        moved->setPositionX(lastItem->getPositionX() + width(lastItem) / 2 + itemSpace + width(moved) / 2);
        const int newFirst = moved->getTag() < n ? moved->getTag() + 1 : 1;
        lastItem = moved;
        firstItem = scrollView->getChildByTag(newFirst);
        engine::log("%s : %s", "_udpateItemPositionAndScale",
                    ("change " + std::to_string(moved->getTag()) + " to last").c_str());
        engine::log("%s : %s", "_udpateItemPositionAndScale",
                    ("change " + std::to_string(newFirst) + " to first").c_str());
    }
    const float centre = v0 + vw / 2;
    // Scaling follows the recycling, so a card that has just moved is scaled for its new place.
    for (engine::Node* card : scrollView->getChildren()) {
        const float d = std::fabs(worldX(card) - centre);
        float scale = 1 - (d / (vw / 2)) * SIDE_SHRINK;
        clamp<float>(scale, MIN_SCALE, 1.0f);
        card->setScale(scale);
    }
}

void ChooseLayer::touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button)
        return;
    if (chooseCallback) {
        const int card = button->getTag();
        const int price = unlockCoins[size_t(card - 1)];
        // Exactly the price is enough: with 10 coins card 3 passes, with 9 a hint rises from the
        // button and the picker stays open.
        if (TBXManager::getInstance()->getTotalCoin() < price) {
            const engine::Size s = button->getContentSize();
            if (engine::Label* text =
                    floatingText(MORE_COINS, Vec2(s.width / 2, s.height / 2 + 30), Vec2(0.5f, 0.5f)))
                button->addChild(text);
            return;
        }
        const engine::Size s = button->getContentSize();
        // The position goes out in world coordinates because the button leaves the scene together
        // with this layer.
        chooseCallback(card, price, button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)),
                       button->getScale());
    }
    ZQAudioUtil::getInstance()->playEffect("sounds/ui/magic.mp3", false);
    // Keep this layer alive until the handler returns.
    engine::RefPtr<ChooseLayer> self(this);
    removeFromParent();
}
