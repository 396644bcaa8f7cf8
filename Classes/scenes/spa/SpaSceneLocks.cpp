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
#include "GameFramework/KestroLibrary/utils/StringHelper.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cmath>
#include <utility>

using engine::Vec2;

namespace {
constexpr int VIDEO_BADGE_Z = 100;
constexpr int COIN_BADGE_Z = 65535;
constexpr float PAY_AT = 0.3f;
constexpr float DARK_CIRCLE_PAYS_AT = 0.05f;
constexpr int PAY_COINS = 2;
constexpr int RESULT_REWARDED = 1;
constexpr int FINAL_PAGE = 10, FINAL_POSITION = 2;
constexpr float VIDEO_DELAY = 0.25f;
/// The coverage area of every counting tool, in world points: the girl's face.
const engine::Rect FACE_RECT(93.9f, 393.5f, 450, 500);
} // namespace

// ---- deciding a tool's lock or reward ----------------------------------------------------------------

void SpaScene::toolAdded(Tool* tool) {
    if (!tool)
        return;
    reportBadRow(tool);
    for (const tray_locks::ToolOffer& offer : tray_locks::offersOf(tool)) {
        if (offer.kind == tray_locks::ToolOffer::VIDEO_LOCK)
            addVideoBadge(tool);
        else if (offer.kind == tray_locks::ToolOffer::COIN_LOCK)
            addCoinBadge(tool, offer.price);
        else
            tray_locks::countProgress(tool, FACE_RECT,
                                      [this](Tool* t, float fraction) { toolPrecentCallback(t, fraction); });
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
    engine::Sprite* badge = tray_locks::makeVideoBadge();
    const engine::Size size = tool->getContentSize();
    badge->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    tool->addChild(badge, VIDEO_BADGE_Z);
    m_videoBadges.emplace_back(badge);
    updateToolRewardLock(badge);
}

void SpaScene::addCoinBadge(Tool* tool, int price) {
    engine::Sprite* badge = tray_locks::makeCoinBadge(price);
    const engine::Size size = tool->getContentSize();
    badge->setPosition(Vec2(size.width * 0.5f, size.height * 0.2f));
    // Added as no touchable part of the tool, above all of its pictures.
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
        tray_locks::unlockEffects(tool, tool->getOriginDefault());
        m_videoRequest.asked(sort, 0);
        tray_locks::askForVideo(sort, 0, VIDEO_DELAY);
    } else if (tool->getChildByTag(BADGE_COIN)) {
        buyToolWithCoins(tool);
    }
}

void SpaScene::buyToolWithCoins(Tool* tool) {
    // The price hint hangs from the middle of the whole tool.
    const engine::Size size = tool->getContentSize();
    tray_locks::CoinTap tap;
    tap.counter = m_currency;
    tap.effectsLayer = getUILayer();
    tap.point = tool->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    if (tray_locks::tapCoinLockedTool(tool, m_coinTool, tap))
        tray_locks::removeBadge(m_coinBadges, tool->getChildByTag(BADGE_COIN));
}

void SpaScene::onRewardAdsPlayed(const std::string&, int code, bool skipped, const std::string& rewardName,
                                 int rewardIndex, int) {
    // A video that another screen, or a pop-up, asked for unlocks nothing here.
    if (!m_videoRequest.isAnsweredBy(code, rewardName, rewardIndex)) {
        ZQAudioUtil::getInstance()->resumeBackgroundMusic();
        return;
    }
    // Whatever the result, the request is over: a later video must not unlock this one's tool.
    engine::RefPtr<Tool> waiting = std::move(m_rewardTool);
    if (code == RESULT_REWARDED && !skipped && waiting && waiting->getConfigData("sort") == rewardName) {
        ZQAudioUtil::getInstance()->playEffect("sounds/got.mp3", false);
        TBXManager::getInstance()->purchase(rewardName, rewardIndex);
        tray_locks::removeBadge(m_videoBadges, waiting->getChildByTag(BADGE_VIDEO));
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
