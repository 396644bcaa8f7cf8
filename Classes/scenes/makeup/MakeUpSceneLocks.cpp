// The make-up table's economy: lock badges on tools, unlocking by rewarded video or by two taps with
// coins, progress rewards switched on per tool, and what choosing an item of the item grid does.
#include "scenes/makeup/MakeUpScene.h"

#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

using engine::Vec2;

namespace {
constexpr int BADGE_Z = 100;
constexpr int PARTICLE_Z = 100;
constexpr const char* VIDEO_PICTURE = "content/public/lock_getfree.png";
constexpr const char* PLAIN_PICTURE = "content/public/lock.png";
constexpr const char* COIN_PICTURE = "res/assets_ld/public/currency/gold.png";
constexpr const char* UNLOCK_SOUND = "sounds/ui/video_unlock.mp3";
constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
constexpr const char* PRICE_FONT = "fonts/shishangzhongheijianti.ttf";
constexpr int RESULT_REWARDED = 1;
const engine::Rect FACE_RECT(93.9f, 393.5f, 450, 500);
const engine::Size ROUGE_RECT(136, 48);

/// Where a badge sits on a tool: the middle of its tray picture, a fifth of the way up.
Vec2 badgePlace(Tool* tool) {
    engine::Sprite* normal = tool->getNormalSprite();
    if (!normal)
        return Vec2(0, 0);
    const engine::Rect box = normal->getBoundingBox();
    return Vec2(box.getMidX(), box.getMinY() + box.size.height * 0.2f);
}

bool networkAvailable() {
    return ZQSystemFunction().checkNetworkAvailable();
}

void unlockEffects(engine::Node* parent, Vec2 at) {
    ZQAudioUtil::getInstance()->playEffect(UNLOCK_SOUND, false);
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(UNLOCK_PARTICLE)) {
        particles->setPosition(at);
        parent->addChild(particles, PARTICLE_Z);
    }
}

void removeBadge(std::vector<engine::RefPtr<engine::Node>>& badges, engine::Node* badge) {
    if (!badge)
        return;
    badges.erase(
        std::remove_if(badges.begin(), badges.end(), [badge](const auto& b) { return b.get() == badge; }),
        badges.end());
    badge->removeFromParent();
}
} // namespace

// ---- tools -------------------------------------------------------------------------------------------

void MakeUpScene::toolAdded(Tool* tool) {
    if (!tool)
        return;
    TBXManager* items = TBXManager::getInstance();
    for (const char* column : {"coin", "sort"}) {
        const std::string value = tool->getConfigData(column);
        if (value.empty())
            continue;
        const int kind = items->isFree(value, 0);
        if (kind == TBXManager::kTypeRewardedVideo) {
            addVideoBadge(tool);
        } else if (kind == TBXManager::kTypeCoins) {
            const int price = items->getVGC(value, 0);
            if (price < 0) {
                addCoinBadge(tool, price);
            } else {
                tool->setPrecentEnable(true);
                tool->setPrecentDelegate(
                    [this](Tool* t, float fraction) { toolPrecentCallback(t, fraction); });
                engine::Bone* lip = m_model ? m_model->getBone("bling_lip_1") : nullptr;
                if (tool->getToolTag() == "rouge" && lip)
                    tool->setPrecentRect(
                        engine::Rect(m_model->convertToWorldSpace(lip->getPositionInArmature()), ROUGE_RECT));
                else
                    tool->setPrecentRect(FACE_RECT);
            }
        }
    }
}

void MakeUpScene::addVideoBadge(Tool* tool) {
    engine::Sprite* badge = engine::Sprite::create(networkAvailable() ? VIDEO_PICTURE : PLAIN_PICTURE);
    if (!badge)
        badge = engine::Sprite::create(); // keeps the lock even without its picture
    badge->setTag(BADGE_VIDEO);
    badge->setPosition(badgePlace(tool));
    tool->addChild(badge, BADGE_Z);
    m_videoBadges.emplace_back(badge);
    updateToolRewardLock(badge);
}

void MakeUpScene::addCoinBadge(Tool* tool, int price) {
    engine::Sprite* badge = engine::Sprite::create(COIN_PICTURE);
    if (!badge)
        badge = engine::Sprite::create();
    badge->setTag(BADGE_COIN);
    badge->setPosition(badgePlace(tool));
    if (engine::Label* label = engine::Label::createWithTTF(std::to_string(-price), PRICE_FONT, 30)) {
        const engine::Size size = badge->getContentSize();
        label->setPosition(Vec2(size.width / 2, size.height / 2));
        label->enableOutline(engine::Color4B(4, 63, 114, 255), 3);
        label->setName("coin_num");
        badge->addChild(label);
    }
    tool->addChild(badge, BADGE_Z);
    m_coinBadges.emplace_back(badge);
}

void MakeUpScene::updateToolRewardLock(engine::Sprite* badge) {
    if (!badge)
        return;
    const bool ready = ZQAdsManager::getInstance()->isRewardAvailable() && networkAvailable();
    if (engine::Sprite* look = engine::Sprite::create(ready ? VIDEO_PICTURE : PLAIN_PICTURE))
        badge->setSpriteFrame(look->getSpriteFrame());
    badge->setTag(ready ? BADGE_VIDEO : BADGE_PLAIN);
}

void MakeUpScene::onRewardAdsStateChanged() {
    if (m_gridView)
        m_gridView->refresh();
    for (const auto& badge : m_videoBadges)
        updateToolRewardLock(dynamic_cast<engine::Sprite*>(badge.get()));
}

bool MakeUpScene::touchTool(Tool* tool) {
    return tool && !tool->getChildByTag(BADGE_PLAIN) && !tool->getChildByTag(BADGE_VIDEO) &&
           !tool->getChildByTag(BADGE_COIN);
}

void MakeUpScene::toolCanNotUse(Tool* tool) {
    if (!tool)
        return;
    const std::string sort = tool->getConfigData("sort");
    if (tool->getChildByTag(BADGE_PLAIN)) {
        ToolManager::getInstance()->clearSavedTool();
    } else if (tool->getChildByTag(BADGE_VIDEO)) {
        if (sort.empty())
            return;
        m_rewardTool = tool;
        unlockEffects(tool, tool->getOriginDefault());
        GameHelper::getInstance()->delayInvoked(0.25f, [sort] {
            ZQRewardManager::getInstance()->showRewardAd(sort, 0);
            ZQAudioUtil::getInstance()->pauseBackgroundMusic();
        });
    } else if (tool->getChildByTag(BADGE_COIN)) {
        buyToolWithCoins(tool);
    }
}

void MakeUpScene::buyToolWithCoins(Tool* tool) {
    const std::string sort = tool->getConfigData("sort");
    TBXManager* items = TBXManager::getInstance();
    const int price = items->getVGC(sort, 0);
    const engine::Size size =
        tool->getNormalSprite() ? tool->getNormalSprite()->getContentSize() : engine::Size();
    const Vec2 point =
        tool->getNormalSprite()
            ? tool->getNormalSprite()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2))
            : tool->convertToWorldSpace(Vec2(0, 0));
    auto hint = [this, price, point](Vec2 anchor) {
        if (m_currency)
            m_currency->showConfirmTextOrGoShop(price, point, anchor, engine::TextHAlignment::RIGHT,
                                                engine::TextVAlignment::BOTTOM);
        unlockEffects(getUILayer(), getUILayer()->convertToNodeSpace(point));
    };
    if (tool != m_coinTool.get()) {
        m_coinTool = tool;
        hint(Vec2(0.5f, 0.5f));
        return;
    }
    if (items->getTotalCoin() + price < 0) {
        if (!m_currency || !m_currency->isShowingConfirmText())
            hint(Vec2(1, 0.5f));
        return;
    }
    items->purchase(sort);
    items->addCoin(price);
    if (m_currency) {
        m_currency->showText(price, point, Vec2(1, 0), engine::TextHAlignment::RIGHT,
                             engine::TextVAlignment::BOTTOM);
        m_currency->updateUI();
    }
    removeBadge(m_coinBadges, tool->getChildByTag(BADGE_COIN));
    m_coinTool.reset();
}

// ---- the item grid -----------------------------------------------------------------------------------

void MakeUpScene::changeGridData(const std::string& key) {
    if (m_adapter && m_adapter->getType() != key)
        m_adapter->setLastSelected(0); // a tap in another category is never a second tap
    MakeUpLayer::changeGridData(key);
}

void MakeUpScene::itemClick(GridView* grid, long index) {
    if (!m_adapter || !grid)
        return;
    const std::string key = m_adapter->getType();
    const long previous = m_adapter->getLastSelected();
    m_adapter->setLastSelected(index);
    engine::Node* cell = m_adapter->getItem(index - 1);
    if (!cell)
        return;
    if (cell->getChildByTag(BADGE_PLAIN))
        return;
    const Vec2 point = m_adapter->getItemWorldPos(index);
    if (cell->getChildByTag(BADGE_VIDEO)) {
        unlockEffects(getUILayer(), getUILayer()->convertToNodeSpace(point));
        if (!networkAvailable())
            return;
        m_rewardTool.reset();
        GameHelper::getInstance()->delayInvoked(0.5f, [key, index] {
            ZQRewardManager::getInstance()->showRewardAd(key, index);
            ZQAudioUtil::getInstance()->pauseBackgroundMusic();
        });
        return;
    }
    if (cell->getChildByTag(BADGE_COIN)) {
        bool applyNow = false;
        itemCoinTap(key, index, previous, applyNow);
        if (!applyNow)
            return;
    }
    applyChosenItem(grid, key, index);
}

void MakeUpScene::itemCoinTap(const std::string& key, long index, long previous, bool& applyNow) {
    TBXManager* items = TBXManager::getInstance();
    const int price = items->getVGC(key, int(index));
    const Vec2 point = m_adapter->getItemWorldPos(index);
    // A first tap always shows the price; a second one without the coins repeats it unless it still shows.
    auto hint = [this, price, point](bool unlessShowing) {
        if (m_currency && !(unlessShowing && m_currency->isShowingConfirmText()))
            m_currency->showConfirmTextOrGoShop(price, point, Vec2(1, 0.5f), engine::TextHAlignment::RIGHT,
                                                engine::TextVAlignment::BOTTOM);
        unlockEffects(getUILayer(), getUILayer()->convertToNodeSpace(point));
    };
    if (previous != index) {
        m_adapter->setChoose(index, "");
        hint(false);
        return;
    }
    if (items->getTotalCoin() + price < 0) {
        hint(true);
        return;
    }
    items->purchase(key, int(index));
    items->addCoin(price);
    if (m_currency) {
        m_currency->showText(price, point, Vec2(1, 0), engine::TextHAlignment::RIGHT,
                             engine::TextVAlignment::BOTTOM);
        m_currency->updateUI();
    }
    if (m_gridView)
        m_gridView->refresh();
    applyNow = true;
}

void MakeUpScene::applyChosenItem(GridView* grid, const std::string& key, long index) {
    if (!m_rewardedKeys.count(key)) {
        m_rewardedKeys[key] = true;
        for (const char* paying : {"hair", "necklace", "earrings", "headwear", "eye"})
            if (key == paying && m_currency) {
                const engine::Size screen = gameFramework::SCREEN_SIZE;
                m_currency->addVirtualCoinWithAction(GameHelper::getInstance()->randomI(2, 3),
                                                     Vec2(screen.width / 2, screen.height / 2), nullptr,
                                                     false);
            }
    }
    if (m_model) {
        auto sparkle = [this](const char* file, Vec2 at) {
            if (engine::ParticleSystem* particles = engine::ParticleSystem::create(file)) {
                particles->setPosition(at);
                m_model->addChild(particles, 100);
            }
        };
        if (key == "hair" || key == "headwear") {
            sparkle("particle/change_light.plist", Vec2(0, 500));
        } else if (key == "earrings") {
            sparkle("particle/choose_bling.plist", Vec2(-160, 50));
            sparkle("particle/choose_bling.plist", Vec2(170, 50));
        } else if (key == "necklace") {
            sparkle("particle/dressup_star.plist", Vec2(0, -150));
        }
    }
    itemClickAddVoice(key);
    MakeUpLayer::itemClick(grid, index);
    if (key == "blusher" && m_toolPages)
        if (Tool* brush = m_toolPages->getTool(8, 1)) {
            char use[128];
            std::snprintf(use, sizeof use, "makeup/blusher_brush%ld_s.png", index);
            brush->updateUseImg(use);
        }
    ZQAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3", false);
}

bool MakeUpScene::changeClothes(const std::string& key, long index) {
    GameData::getInstance()->insertIndexData(key, index);
    return MakeUpLayer::changeClothes(key, index);
}

// ---- rewarded videos ---------------------------------------------------------------------------------

void MakeUpScene::onRewardAdsPlayed(const std::string&, int code, bool skipped, const std::string& rewardName,
                                    int rewardIndex, int) {
    // Whatever the result, the request is over: a later video must not unlock this one's item.
    engine::RefPtr<Tool> waitingTool = std::move(m_rewardTool);
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    if (code == RESULT_REWARDED && skipped) {
        if (GameHelper::getInstance()->isAndroidSystem())
            ZQSystemFunction().popAlertDialog("Sorry, the video is fail to play. Please try again later.",
                                              "");
    } else if (code == RESULT_REWARDED) {
        audio->playEffect("sounds/got.mp3", false);
        TBXManager::getInstance()->purchase(rewardName, rewardIndex);
        if (m_gridView)
            m_gridView->refresh();
        if (waitingTool) {
            engine::Node* badge = waitingTool->getChildByTag(BADGE_VIDEO);
            removeBadge(m_videoBadges, badge ? badge : waitingTool->getChildByTag(BADGE_PLAIN));
        } else if (rewardIndex != 0 && m_adapter && m_gridView && m_adapter->getType() == rewardName &&
                   m_adapter->getItem(rewardIndex - 1)) {
            // Put the item on only while its category still shows; it is unlocked either way.
            itemClick(m_gridView, rewardIndex);
        }
    }
    audio->resumeBackgroundMusic();
}
