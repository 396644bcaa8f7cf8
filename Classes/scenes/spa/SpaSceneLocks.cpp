// The spa's economy: lock badges on tools, unlocking by rewarded video or by two taps with coins, the
// progress reward of tools used enough and the final reward of the last page.
#include "scenes/spa/SpaScene.h"

#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "GameFramework/KestroLibrary/utils/StringHelper.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Vec2;

namespace {
constexpr int VIDEO_BADGE_Z = 100;
constexpr int COIN_BADGE_Z = 65535;
constexpr int PARTICLE_Z = 100;
constexpr float PAY_AT = 0.3f;
constexpr float DARK_CIRCLE_PAYS_AT = 0.05f;
constexpr int PAY_COINS = 2;
constexpr int RESULT_REWARDED = 1;
constexpr int FINAL_PAGE = 10, FINAL_POSITION = 2;
constexpr const char* VIDEO_PICTURE = "content/public/lock_getfree.png";
constexpr const char* PLAIN_PICTURE = "content/public/lock.png";
constexpr const char* COIN_PICTURE = "res/assets_ld/public/currency/gold.png";
constexpr const char* UNLOCK_SOUND = "sounds/ui/video_unlock.mp3";
constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
constexpr const char* PRICE_FONT = "fonts/shishangzhongheijianti.ttf";
/// The coverage area of every counting tool, in world points: the girl's face.
const engine::Rect FACE_RECT(93.9f, 393.5f, 450, 500);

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

// ---- deciding a tool's lock or reward ----------------------------------------------------------------

void SpaScene::toolAdded(Tool* tool) {
    if (!tool)
        return;
    reportBadRow(tool);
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
                tool->setPrecentRect(FACE_RECT);
            }
        }
    }
}

void SpaScene::reportBadRow(Tool* tool) const {
    // A row may name a bone the model lacks or a logic nobody registered: the tool then does nothing on
    // the girl, and the rest of the spa plays on.
    const ToolBean* bean = tool->getToolBean();
    const std::string& tag = tool->getToolTag();
    if (bean && m_model && !bean->boneName.empty()) {
        std::vector<std::string> names;
        if (bean->boneName.front() == '{')
            StringHelper::splitWithForm(bean->boneName, &names);
        else
            names.push_back(bean->boneName);
        // Rectangle logics take every bone whose name contains the text: one such bone is enough.
        for (const std::string& name : names) {
            bool found = false;
            for (const auto& [boneName, bone] : m_model->getBoneDic())
                found = found || boneName.find(name) != std::string::npos;
            if (!found)
                engine::log("SpaScene::toolAdded: tool \"%s\" names no bone \"%s\" of the model", tag.c_str(),
                            name.c_str());
        }
    }
    const std::vector<std::string>& logics = ToolManager::getInstance()->getLogicNames();
    const int code = tool->getLogicCode();
    if (code >= 0 && code < int(logics.size()) && !tool->getLogic() &&
        !RuntimeFactory::getInstance()->isRegistered(logics[size_t(code)]))
        engine::log("SpaScene::toolAdded: tool \"%s\" names an unknown logic \"%s\"", tag.c_str(),
                    logics[size_t(code)].c_str());
}

void SpaScene::addVideoBadge(Tool* tool) {
    const bool online = ZQSystemFunction().checkNetworkAvailable();
    engine::Sprite* badge = engine::Sprite::create(online ? VIDEO_PICTURE : PLAIN_PICTURE);
    if (!badge)
        badge = engine::Sprite::create(); // keeps the lock even without its picture
    badge->setTag(BADGE_VIDEO);
    const engine::Size size = tool->getContentSize();
    badge->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    tool->addChild(badge, VIDEO_BADGE_Z);
    m_videoBadges.emplace_back(badge);
    updateToolRewardLock(badge);
}

void SpaScene::addCoinBadge(Tool* tool, int price) {
    engine::Sprite* badge = engine::Sprite::create(COIN_PICTURE);
    if (!badge)
        badge = engine::Sprite::create();
    badge->setTag(BADGE_COIN);
    badge->setScale(1.0f);
    const engine::Size size = tool->getContentSize();
    badge->setPosition(Vec2(size.width * 0.5f, size.height * 0.2f));
    if (engine::Label* label = engine::Label::createWithTTF("0", PRICE_FONT, 30)) {
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::TOP);
        label->setString(std::to_string(-price));
        const engine::Size badgeSize = badge->getContentSize();
        label->setPosition(Vec2(badgeSize.width / 2, badgeSize.height / 2));
        label->enableOutline(engine::Color4B(4, 63, 114, 255), 3);
        label->setName("coin_num");
        badge->addChild(label);
    }
    tool->addSlefChild(badge, false);
    badge->setLocalZOrder(COIN_BADGE_Z);
    m_coinBadges.emplace_back(badge);
}

bool SpaScene::touchTool(Tool* tool) {
    return tool && !tool->getChildByTag(BADGE_VIDEO) && !tool->getChildByTag(BADGE_COIN);
}

// ---- a touch on a locked tool ------------------------------------------------------------------------

void SpaScene::toolCanNotUse(Tool* tool) {
    if (!tool)
        return;
    if (tool->getChildByTag(BADGE_VIDEO)) {
        const std::string sort = tool->getConfigData("sort");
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

void SpaScene::buyToolWithCoins(Tool* tool) {
    const std::string sort = tool->getConfigData("sort");
    TBXManager* items = TBXManager::getInstance();
    const int price = items->getVGC(sort, 0);
    const engine::Size size = tool->getContentSize();
    const Vec2 point = tool->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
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
}

void SpaScene::onRewardAdsPlayed(const std::string&, int code, bool skipped, const std::string& rewardName,
                                 int rewardIndex, int) {
    // Whatever the result, the request is over: a later video must not unlock this one's tool.
    engine::RefPtr<Tool> waiting = std::move(m_rewardTool);
    if (code == RESULT_REWARDED && !skipped && waiting && waiting->getConfigData("sort") == rewardName) {
        ZQAudioUtil::getInstance()->playEffect("sounds/got.mp3", false);
        TBXManager::getInstance()->purchase(rewardName, rewardIndex);
        removeBadge(m_videoBadges, waiting->getChildByTag(BADGE_VIDEO));
    }
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
}

// ---- rewards -----------------------------------------------------------------------------------------

void SpaScene::toolPrecentCallback(Tool* tool, float fraction) {
    if (!tool)
        return;
    const float threshold = tool->getToolTag() == "dark_circle" ? DARK_CIRCLE_PAYS_AT : PAY_AT;
    if (fraction < threshold)
        return;
    tool->setPrecentEnable(false);
    if (m_currency)
        m_currency->addVirtualCoinWithAction(PAY_COINS, tool->getReponsePos(), nullptr, false);
    toolPercentAddVoice(tool);
    if (isTool(tool, FINAL_PAGE, FINAL_POSITION) && m_finalRewardPending) {
        m_finalRewardPending = false;
        if (m_currency) {
            m_currency->popCoinWithAction(GameHelper::getInstance()->randomI(1, 2));
            m_currency->popHeartWithAction(
                int(std::ceil(float(GameData::getInstance()->getModuleTotalCoin()) / 10.0f)));
        }
    }
}
