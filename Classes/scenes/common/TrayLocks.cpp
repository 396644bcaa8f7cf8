/*
 * Works out how a tray tool is locked, makes the matching badges and handles the taps and requests
 * that unlock it. Coin purchases take two taps on the same thing: tapCoinLockedTool and
 * tapCoinLockedItem fill in the price and decide whether the tap repeats the last one, then hand
 * over to tapCoinLock, which shows a hint or buys. What was tapped last is kept by the caller, as
 * the pending tool or the previous index. For videos this code only starts the ad and pauses the
 * music.
 */
#include "scenes/common/TrayLocks.h"

#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/TBXManager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using engine::Vec2;

namespace tray_locks {

namespace {
constexpr int PARTICLE_Z = 100;
constexpr const char* VIDEO_PICTURE = "content/public/lock_getfree.png";
constexpr const char* PLAIN_PICTURE = "content/public/lock.png";
constexpr const char* COIN_PICTURE = "res/assets_ld/public/currency/gold.png";
constexpr const char* UNLOCK_SOUND = "sounds/ui/video_unlock.mp3";
constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
constexpr const char* PRICE_FONT = "fonts/shishangzhongheijianti.ttf";
constexpr float PRICE_SIZE = 30;
constexpr int PRICE_OUTLINE = 3;
const engine::Color4B PRICE_OUTLINE_COLOUR(4, 63, 114, 255);
const Vec2 REPEATED_HINT_ANCHOR(1, 0.5f); // middle right
const Vec2 ITEM_HINT_ANCHOR(1, 0.5f);     // beside a grid cell, towards the screen
const Vec2 PAID_ANCHOR(1, 0);             // bottom right
} // namespace

// ---- what a tool offers ------------------------------------------------------------------------------

std::vector<ToolOffer> offersOf(const Tool* tool) {
    std::vector<ToolOffer> offers;
    if (!tool)
        return offers;
    TBXManager* items = TBXManager::getInstance();
    // Both columns are read, coin first, so one tool can yield two offers; an empty value or one
    // of another kind adds none.
    for (const char* column : {"coin", "sort"}) {
        const std::string value = tool->getConfigData(column);
        if (value.empty())
            continue;
        const int kind = items->isFree(value, 0);
        if (kind == TBXManager::kTypeRewardedVideo) {
            offers.push_back({ToolOffer::VIDEO_LOCK, value, 0});
        } else if (kind == TBXManager::kTypeCoins) {
            const int price = items->getVGC(value, 0);
            // The sign of the table price picks the offer: -50 is a coin lock, while 0 or 30 pays
            // as progress. The price is stored with its sign.
            offers.push_back({price < 0 ? ToolOffer::COIN_LOCK : ToolOffer::PAYS_PROGRESS, value, price});
        }
    }
    return offers;
}

void countProgress(Tool* tool, const engine::Rect& worldRect, std::function<void(Tool*, float)> onProgress) {
    tool->setPrecentEnable(true);
    tool->setPrecentDelegate(std::move(onProgress));
    tool->setPrecentRect(worldRect);
}

// ---- badges ------------------------------------------------------------------------------------------

bool networkAvailable() {
    return ZQSystemFunction().checkNetworkAvailable();
}

Vec2 badgePlace(Tool* tool) {
    engine::Sprite* normal = tool ? tool->getNormalSprite() : nullptr;
    if (!normal)
        return Vec2(0, 0);
    const engine::Rect box = normal->getBoundingBox();
    // Centred, a fifth of the way up from the lower edge: a box at (10, 0) of 80 x 100 gives (50,
    // 20), in the coordinates of the sprite's parent.
    return Vec2(box.getMidX(), box.getMinY() + box.size.height * 0.2f);
}

engine::Sprite* makeVideoBadge() {
    engine::Sprite* badge = engine::Sprite::create(networkAvailable() ? VIDEO_PICTURE : PLAIN_PICTURE);
    if (!badge)
        badge = engine::Sprite::create(); // keeps the lock even without its picture
    badge->setTag(BADGE_VIDEO);
    return badge;
}

engine::Sprite* makeCoinBadge(int price) {
    engine::Sprite* badge = engine::Sprite::create(COIN_PICTURE);
    if (!badge)
        badge = engine::Sprite::create();
    badge->setTag(BADGE_COIN);
    // Coin locks carry negative prices, so -50 is shown as 50.
    if (engine::Label* label =
            engine::Label::createWithTTF(std::to_string(std::abs(price)), PRICE_FONT, PRICE_SIZE)) {
        const engine::Size size = badge->getContentSize();
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
        label->setPosition(Vec2(size.width / 2, size.height / 2));
        label->enableOutline(PRICE_OUTLINE_COLOUR, PRICE_OUTLINE);
        label->setName("coin_num");
        badge->addChild(label);
    }
    return badge;
}

void showVideoReadiness(engine::Sprite* badge) {
    if (!badge)
        return;
    const bool ready = ZQAdsManager::getInstance()->isRewardAvailable() && networkAvailable();
    // Only the picture is swapped, so the badge node keeps its place, its parent and its entry in
    // any badge list. If the picture cannot be loaded the old look stays, but the tag below still
    // changes.
    if (engine::Sprite* look = engine::Sprite::create(ready ? VIDEO_PICTURE : PLAIN_PICTURE))
        badge->setSpriteFrame(look->getSpriteFrame());
    badge->setTag(ready ? BADGE_VIDEO : BADGE_PLAIN);
}

void removeBadge(Badges& badges, engine::Node* badge) {
    if (!badge)
        return;
    badges.erase(
        std::remove_if(badges.begin(), badges.end(), [badge](const auto& b) { return b.get() == badge; }),
        badges.end());
    badge->removeFromParent();
}

// ---- unlocking ---------------------------------------------------------------------------------------

void unlockEffects(engine::Node* parent, Vec2 at) {
    ZQAudioUtil::getInstance()->playEffect(UNLOCK_SOUND, false);
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(UNLOCK_PARTICLE)) {
        // The position is in the parent's own coordinates; tapCoinLock converts its world point
        // before calling.
        particles->setPosition(at);
        parent->addChild(particles, PARTICLE_Z);
    }
}

void askForVideo(const std::string& name, long index, float delay) {
    // Name and index are copied because the call runs after the delay, when the caller's string
    // may be gone.
    GameHelper::getInstance()->delayInvoked(delay, [name, index] {
        ZQRewardManager::getInstance()->showRewardAd(name, index);
        ZQAudioUtil::getInstance()->pauseBackgroundMusic();
    });
}

void reportSkippedVideo() {
    if (GameHelper::getInstance()->isAndroidSystem())
        ZQSystemFunction().popAlertDialog("Sorry, the video is fail to play. Please try again later.", "");
}

// Returns true only when the item has been bought. A first tap gives a hint and a sparkle even if
// the coins would suffice; a confirming tap buys, or hints again when the coins fall short.
bool tapCoinLock(const CoinTap& tap, CSVItem* item) {
    // Read before hint() can bring the text up itself. Without a counter it is false, so a
    // confirming tap that lacks the coins sparkles each time.
    const bool hintShows = tap.counter && tap.counter->isShowingConfirmText();
    auto sparkle = [&tap] {
        unlockEffects(tap.effectsLayer, tap.effectsLayer->convertToNodeSpace(tap.point));
    };
    auto hint = [&tap, &sparkle](Vec2 anchor) {
        if (tap.counter)
            tap.counter->showConfirmTextOrGoShop(tap.price, tap.point, anchor, engine::TextHAlignment::RIGHT,
                                                 engine::TextVAlignment::BOTTOM);
        sparkle();
    };
    if (!tap.confirming) {
        hint(tap.firstAnchor);
        return false;
    }
    TBXManager* items = TBXManager::getInstance();
    if (!items->canAfford(tap.price)) {
        // A hint still on screen is not raised again; the tap then gives at most a sparkle, as the
        // caller chose.
        if (!hintShows)
            hint(REPEATED_HINT_ANCHOR);
        else if (tap.sparkleWhileHintShows)
            sparkle();
        return false;
    }
    items->buyWithCoins(item, tap.price);
    if (tap.counter) {
        tap.counter->showText(tap.price, tap.point, PAID_ANCHOR, engine::TextHAlignment::RIGHT,
                              engine::TextVAlignment::BOTTOM);
        // Refreshed after the purchase, so the counter can show the reduced balance.
        tap.counter->updateUI();
    }
    return true;
}

bool tapCoinLockedTool(Tool* tool, engine::RefPtr<Tool>& pending, CoinTap tap) {
    const std::string sort = tool->getConfigData("sort");
    tap.price = TBXManager::getInstance()->getVGC(sort, 0);
    // Compared before pending is replaced. Tapping A, B, A gives three hints and no purchase,
    // while A, A reaches the coin check. Since pending holds a reference, a new tool cannot take
    // the address of a freed one and pass for a repeated tap.
    tap.confirming = tool == pending.get();
    if (!tap.confirming)
        pending = tool;
    return tapCoinLock(tap, TBXManager::getInstance()->findCSVItem(sort));
}

bool tapCoinLockedItem(TBXAdapter* adapter, const std::string& key, long index, long previous, CoinTap tap) {
    tap.price = TBXManager::getInstance()->getVGC(key, int(index));
    tap.point = adapter->getItemWorldPos(index);
    // The caller passes the index chosen before this tap. With previous at 3, a tap on 3 confirms,
    // while a tap on 5 moves the choice to 5 and only hints. Point and first anchor are set here,
    // whatever the caller put in tap.
    tap.confirming = previous == index;
    tap.firstAnchor = ITEM_HINT_ANCHOR;
    if (!tap.confirming)
        adapter->setChoose(index, "");
    return tapCoinLock(tap, TBXManager::getInstance()->findCSVItem(key, int(index)));
}

} // namespace tray_locks
