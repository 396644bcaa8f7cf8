/*
 * Dresses item cells from the item table: the current category key and the cell index give a kind,
 * which decides between a video badge, a coin badge with a price, or none. Building a cell adds
 * the badge and a hidden selection marker; refreshing it renews the video badge or strips a badge
 * from an item that is now free. Child tags are how both passes find what a cell already carries.
 * Touches go to the base adapter first and then to an optional callback.
 */
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"

#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
constexpr const char* PRICE_FONT = "fonts/shishangzhongheijianti.ttf";
constexpr float PRICE_FONT_SIZE = 30;
constexpr float COIN_BADGE_SCALE = 0.8f;
/// The price label's anchor point inside the coin badge: its top centre sits this high above the bottom.
constexpr float PRICE_LABEL_Y = 10;
const Color4B PRICE_OUTLINE(4, 63, 114, 255);
constexpr int PRICE_OUTLINE_WIDTH = 3;
} // namespace

TBXAdapter::TBXAdapter(GridView* grid, const std::string& lockPath, const std::string& rewardPath,
                       const std::string& coinPath, std::string selectedPath, const std::string& extraPath1,
                       const std::string& extraPath2)
    : IAPAdapter(grid, lockPath, selectedPath, extraPath1, extraPath2), _rewardPath(rewardPath),
      _coinPath(coinPath) {}

TBXAdapter* TBXAdapter::createWithFiles(GridView* grid, const std::string& lockPath,
                                        const std::string& rewardPath, const std::string& coinPath,
                                        std::string selectedPath, const std::string& extraPath1,
                                        const std::string& extraPath2) {
    auto* adapter =
        new TBXAdapter(grid, lockPath, rewardPath, coinPath, std::move(selectedPath), extraPath1, extraPath2);
    adapter->autorelease();
    return adapter;
}

// The fraction is scaled by the cell size: (0.75, 0.25) in a 200 by 100 cell puts the badge at
// (150, 25).
void TBXAdapter::addBadge(Node* cell, const std::string& path, Vec2 fraction, int tag, int z) {
    Sprite* badge = Sprite::create(path);
    if (!badge)
        return;
    Size s = cell->getContentSize();
    badge->setPosition(Vec2(fraction.x * s.width, fraction.y * s.height));
    badge->setTag(tag);
    cell->addChild(badge, z);
}

void TBXAdapter::showVideoBadge(Node* cell) {
    // An earlier call may have left either badge, so both tags are cleared first; otherwise
    // repeated refreshes would stack sprites.
    cell->removeChildByTag(TAG_REWARD);
    cell->removeChildByTag(TAG_LOCK);
    if (ZQAdsManager::getInstance()->isRewardAvailable())
        addBadge(cell, _rewardPath, _rewardPosition, TAG_REWARD, _rewardZorder);
    else
        addBadge(cell, _lockPath, _lockPosition, TAG_LOCK, _lockZorder);
}

void TBXAdapter::addCoinBadge(Node* cell, int price) {
    Sprite* badge = Sprite::create(_coinPath);
    if (!badge)
        return;
    Size s = cell->getContentSize();
    badge->setScale(COIN_BADGE_SCALE);
    badge->setPosition(Vec2(_coinPosition.x * s.width, _coinPosition.y * s.height));
    badge->setTag(TAG_COIN);
    cell->addChild(badge, _coinZorder);

    // As a child of the badge, the label shrinks with its 0.8 scale and goes when the badge is
    // removed.
    Label* label = Label::createWithTTF("0", PRICE_FONT, PRICE_FONT_SIZE, Size(), TextHAlignment::CENTER,
                                        TextVAlignment::TOP);
    if (!label)
        return;
    // Coin prices arrive negative, so -50 is shown as 50.
    char text[16];
    std::snprintf(text, sizeof text, "%d", std::abs(price));
    label->setString(text);
    label->enableOutline(PRICE_OUTLINE, PRICE_OUTLINE_WIDTH);
    label->setPosition(Vec2(badge->getContentSize().width / 2, PRICE_LABEL_Y));
    badge->addChild(label);
}

// Replaces the base version without calling it, so the marker takes its place and z-order from the
// settable fields. They are read as the marker is built: a later setter call does not move an
// existing one.
void TBXAdapter::itemView(Node* cell, long index) {
    if (!cell)
        return;
    TBXManager* tbx = TBXManager::getInstance();
    int kind = tbx->isFree(_key, int(index));
    if (kind == TBXManager::kTypeRewardedVideo && tbx->shouldShowAds()) {
        showVideoBadge(cell);
    } else if (kind == TBXManager::kTypeCoins) {
        int price = tbx->getVGC(_key, int(index));
        // A price of zero or more gets no badge, and the tag check keeps a second pass from adding
        // another.
        if (price < 0 && !cell->getChildByTag(TAG_COIN))
            addCoinBadge(cell, price);
    }
    if (!_selectedPath.empty() && !cell->getChildByTag(TAG_SELECTED)) {
        Sprite* marker = Sprite::create(_selectedPath);
        if (!marker)
            return;
        Size s = cell->getContentSize();
        marker->setLocalZOrder(_selectedZorder);
        marker->setPosition(Vec2(_selectedPosition.x * s.width, _selectedPosition.y * s.height));
        marker->setTag(TAG_SELECTED);
        marker->setVisible(false);
        cell->addChild(marker, _selectedZorder);
    }
}

void TBXAdapter::itemRefresh(Node* cell, long index) {
    if (!cell)
        return;
    TBXManager* tbx = TBXManager::getInstance();
    int kind = tbx->isFree(_key, int(index));
    if (kind == TBXManager::kTypeFree) {
        // An unlocked item loses its badge; only the first one found goes.
        for (int tag : {TAG_LOCK, TAG_REWARD, TAG_COIN}) {
            if (Node* badge = cell->getChildByTag(tag)) {
                cell->removeChild(badge, true);
                break;
            }
        }
    } else if (kind == TBXManager::kTypeRewardedVideo && tbx->shouldShowAds()) {
        showVideoBadge(cell);
    }
}

void TBXAdapter::notifyTouch(Node* cell, TouchEventType type) {
    // Calling an empty std::function throws, so this test is what makes the callback optional.
    if (_touchEventCall)
        _touchEventCall(cell, type);
}

void TBXAdapter::itemDown(Node* cell) {
    Adapter::itemDown(cell);
    notifyTouch(cell, PRESSED);
}

void TBXAdapter::itemUp(Node* cell) {
    Adapter::itemUp(cell);
    notifyTouch(cell, RELEASED);
}

void TBXAdapter::itemCancel(Node* cell) {
    Adapter::itemCancel(cell);
    notifyTouch(cell, CANCELLED);
}

Node* TBXAdapter::getItem(long index) const {
    if (index < 0 || index >= long(_items.size()))
        return nullptr;
    return _items[size_t(index)].get();
}

long TBXAdapter::getIndexByNode(Node* cell) const {
    if (!cell)
        return -1;
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == cell)
            return long(i + 1);
    return -1;
}

Vec2 TBXAdapter::getItemWorldPos(long index) const {
    // getItem counts from 0, so index 1 reads _items[0], while index 0 becomes -1 and ends in the
    // null branch.
    Node* cell = getItem(index - 1);
    if (!cell) {
        log("TBXAdapter::getItemWorldPos: no cell %ld", index);
        return Vec2();
    }
    Size s = cell->getContentSize();
    // The conversion uses the cell's current transform, so the result goes stale once the grid
    // scrolls.
    return cell->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// The returned pointers are not retained; they stay valid only while something else, such as
// _items, holds the cells.
std::vector<Node*> TBXAdapter::getItems() const {
    std::vector<Node*> out;
    for (auto& item : _items)
        out.push_back(item.get());
    return out;
}
