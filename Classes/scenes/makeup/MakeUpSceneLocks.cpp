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
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/TrayLocks.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cstdio>
#include <utility>

using engine::Vec2;

namespace {
constexpr int BADGE_Z = 100;
constexpr float TOOL_VIDEO_DELAY = 0.25f, ITEM_VIDEO_DELAY = 0.5f;
// The one result code that can unlock something in onRewardAdsPlayed. Even then nothing is
// unlocked when the video is reported as skipped.
constexpr int RESULT_REWARDED = 1;
// Area in which progress is counted for tools other than rouge, and for rouge as well when the
// model or its lip bone is not there.
const engine::Rect FACE_RECT(93.9f, 393.5f, 450, 500);
const engine::Size ROUGE_RECT(136, 48);
} // namespace

// ---- tools -------------------------------------------------------------------------------------------

void MakeUpScene::toolAdded(Tool* tool) {
    // A tool may carry several offers, and they are handled one by one: a lock adds a badge, while
    // the remaining kind starts counting progress.
    for (const tray_locks::ToolOffer& offer : tray_locks::offersOf(tool)) {
        if (offer.kind == tray_locks::ToolOffer::VIDEO_LOCK) {
            addVideoBadge(tool);
        } else if (offer.kind == tray_locks::ToolOffer::COIN_LOCK) {
            addCoinBadge(tool, offer.price);
        } else {
            engine::Bone* lip = m_model ? m_model->getBone("bling_lip_1") : nullptr;
            // The lip bone's position, turned into world space, becomes the origin of the 136 by
            // 48 rouge area. The rectangle is worked out once, when the tool is added, so it does
            // not follow a model that moves afterwards.
            const engine::Rect rect =
                tool->getToolTag() == "rouge" && lip
                    ? engine::Rect(m_model->convertToWorldSpace(lip->getPositionInArmature()), ROUGE_RECT)
                    : FACE_RECT;
            // The callback keeps a bare pointer to the scene, so it may only run while the scene
            // is alive.
            tray_locks::countProgress(tool, rect,
                                      [this](Tool* t, float fraction) { toolPrecentCallback(t, fraction); });
        }
    }
}

// The badge lives in two places: as a child of the tool, where touchTool finds it, and in
// m_videoBadges, through which onRewardAdsStateChanged reaches it. Taking one off therefore goes
// through removeBadge, which is given both the list and the node.
void MakeUpScene::addVideoBadge(Tool* tool) {
    engine::Sprite* badge = tray_locks::makeVideoBadge();
    badge->setPosition(tray_locks::badgePlace(tool));
    tool->addChild(badge, BADGE_Z);
    m_videoBadges.emplace_back(badge);
    updateToolRewardLock(badge);
}

void MakeUpScene::addCoinBadge(Tool* tool, int price) {
    engine::Sprite* badge = tray_locks::makeCoinBadge(price);
    badge->setPosition(tray_locks::badgePlace(tool));
    tool->addChild(badge, BADGE_Z);
    m_coinBadges.emplace_back(badge);
}

void MakeUpScene::updateToolRewardLock(engine::Sprite* badge) {
    tray_locks::showVideoReadiness(badge);
}

void MakeUpScene::onRewardAdsStateChanged() {
    if (m_gridView)
        m_gridView->refresh();
    for (const auto& badge : m_videoBadges)
        updateToolRewardLock(dynamic_cast<engine::Sprite*>(badge.get()));
}

// A tool is usable exactly when it carries none of the three badges, so removing the badge is what
// unlocks it here. A null tool is refused.
bool MakeUpScene::touchTool(Tool* tool) {
    return tool && !tool->getChildByTag(BADGE_PLAIN) && !tool->getChildByTag(BADGE_VIDEO) &&
           !tool->getChildByTag(BADGE_COIN);
}

// Answers the use of a locked tool according to its badge. The badges are tested in the order
// plain, video, coin, so a tool that carried both a video and a coin badge would take the video
// way.
void MakeUpScene::toolCanNotUse(Tool* tool) {
    if (!tool)
        return;
    const std::string sort = tool->getConfigData("sort");
    if (tool->getChildByTag(BADGE_PLAIN)) {
        ToolManager::getInstance()->clearSavedTool();
    } else if (tool->getChildByTag(BADGE_VIDEO)) {
        // The sort is the name under which the video is asked for and later purchased; without one
        // there is nothing to ask for.
        if (sort.empty())
            return;
        // Remembered so that onRewardAdsPlayed knows which tool's badge to remove when the video
        // has been watched.
        m_rewardTool = tool;
        tray_locks::unlockEffects(tool, tool->getOriginDefault());
        // Index 0 marks a request made for a tool, since grid items count from 1. The request is
        // noted before the video is asked for, so that the answer can be matched against it.
        m_videoRequest.asked(sort, 0);
        tray_locks::askForVideo(sort, 0, TOOL_VIDEO_DELAY);
    } else if (tool->getChildByTag(BADGE_COIN)) {
        buyToolWithCoins(tool);
    }
}

void MakeUpScene::buyToolWithCoins(Tool* tool) {
    // The price hint hangs from the middle of the tool's tray picture.
    engine::Sprite* normal = tool->getNormalSprite();
    const engine::Size size = normal ? normal->getContentSize() : engine::Size();
    tray_locks::CoinTap tap;
    tap.counter = m_currency;
    tap.effectsLayer = getUILayer();
    tap.point = normal ? normal->convertToWorldSpace(Vec2(size.width / 2, size.height / 2))
                       : tool->convertToWorldSpace(Vec2(0, 0));
    // Until this returns true the badge stays on, and with it the refusal in touchTool. m_coinTool
    // is handed in on each tap and emptied only after a completed purchase.
    if (!tray_locks::tapCoinLockedTool(tool, m_coinTool, tap))
        return;
    tray_locks::removeBadge(m_coinBadges, tool->getChildByTag(BADGE_COIN));
    m_coinTool.reset();
}

// ---- the item grid -----------------------------------------------------------------------------------

void MakeUpScene::changeGridData(const std::string& key) {
    // Compared before the base class receives the new key, while the adapter still names the
    // category on show. Zero can stand for no selection because item indexes start at 1.
    if (m_adapter && m_adapter->getType() != key)
        m_adapter->setLastSelected(0); // a tap in another category is never a second tap
    MakeUpLayer::changeGridData(key);
}

// Decides by the badge on the tapped cell whether the item is ignored, offered for a video,
// offered for coins or put on. The index counts from 1 but the adapter's cells from 0, so a tap on
// item 3 looks at getItem(2).
void MakeUpScene::itemClick(GridView* grid, long index) {
    if (!m_adapter || !grid)
        return;
    const std::string key = m_adapter->getType();
    // Read before it is overwritten in the next step; otherwise the first tap on a coin item would
    // already look like the second.
    const long previous = m_adapter->getLastSelected();
    m_adapter->setLastSelected(index);
    engine::Node* cell = m_adapter->getItem(index - 1);
    if (!cell)
        return;
    if (cell->getChildByTag(BADGE_PLAIN))
        return;
    const Vec2 point = m_adapter->getItemWorldPos(index);
    if (cell->getChildByTag(BADGE_VIDEO)) {
        tray_locks::unlockEffects(getUILayer(), getUILayer()->convertToNodeSpace(point));
        askVideoFor(key, index);
        return;
    }
    if (cell->getChildByTag(BADGE_COIN)) {
        // Stays false after a tap that bought nothing, which ends the click. Once the item is
        // bought it turns true, and the same tap goes on to put the item on.
        bool applyNow = false;
        itemCoinTap(key, index, previous, applyNow);
        if (!applyNow)
            return;
    }
    applyChosenItem(grid, key, index);
}

// Reports through applyNow, which is left untouched when nothing was bought, so the caller has to
// start it at false.
void MakeUpScene::itemCoinTap(const std::string& key, long index, long previous, bool& applyNow) {
    tray_locks::CoinTap tap;
    tap.counter = m_currency;
    tap.effectsLayer = getUILayer();
    tap.sparkleWhileHintShows = true;
    if (!tray_locks::tapCoinLockedItem(m_adapter, key, index, previous, tap))
        return;
    if (m_gridView)
        m_gridView->refresh();
    applyNow = true;
}

void MakeUpScene::applyChosenItem(GridView* grid, const std::string& key, long index) {
    // Coins are paid at most once per category. The key is marked even if it is not among the
    // paying ones or there is no coin counter, so such a category is not looked at again.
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
    // The brush at page 8, position 1 takes on the chosen colour: item 3 gives it
    // makeup/blusher_brush3_s.png.
    if (key == "blusher" && m_toolPages)
        if (Tool* brush = m_toolPages->getTool(8, 1))
            brush->updateUseImg(blusherUsePicture(index));
    ZQAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3", false);
}

std::vector<std::string> MakeUpScene::itemPictures(Tool* gridTool, const std::string& key, long index) {
    std::vector<std::string> paths = MakeUpLayer::itemPictures(gridTool, key, index);
    if (key == "blusher")
        paths.push_back(blusherUsePicture(index)); // see applyChosenItem
    return paths;
}

// The choice is stored before the base class acts, so it stays stored even if the base class
// returns false.
bool MakeUpScene::changeClothes(const std::string& key, long index) {
    GameData::getInstance()->insertIndexData(key, index);
    return MakeUpLayer::changeClothes(key, index);
}

// ---- rewarded videos ---------------------------------------------------------------------------------

void MakeUpScene::askVideoFor(const std::string& key, long index) {
    // Forgets a tool still waiting from an earlier request; otherwise this item's video would
    // remove that tool's badge instead of putting the item on.
    m_rewardTool.reset();
    m_videoRequest.asked(key, index);
    if (tray_locks::networkAvailable())
        tray_locks::askForVideo(key, index, ITEM_VIDEO_DELAY);
}

void MakeUpScene::onRewardAdsPlayed(const std::string&, int code, bool skipped, const std::string& rewardName,
                                    int rewardIndex, int) {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // A video that another screen, or a pop-up, asked for unlocks nothing here.
    if (!m_videoRequest.isAnsweredBy(code, rewardName, rewardIndex)) {
        audio->resumeBackgroundMusic();
        return;
    }
    // Whatever the result, the request is over: a later video must not unlock this one's item.
    engine::RefPtr<Tool> waitingTool = std::move(m_rewardTool);
    if (code == RESULT_REWARDED && skipped) {
        tray_locks::reportSkippedVideo();
    } else if (code == RESULT_REWARDED) {
        audio->playEffect("sounds/got.mp3", false);
        // The purchase comes before the refresh, and both before itemClick below. itemClick
        // examines the cell's badges again, and a video badge still there would ask for another
        // video.
        TBXManager::getInstance()->purchase(rewardName, rewardIndex);
        if (m_gridView)
            m_gridView->refresh();
        if (waitingTool) {
            engine::Node* badge = waitingTool->getChildByTag(BADGE_VIDEO);
            // The plain badge is the fallback for a tool that no longer carries the video badge
            // when the answer arrives.
            tray_locks::removeBadge(m_videoBadges, badge ? badge : waitingTool->getChildByTag(BADGE_PLAIN));
        } else if (rewardIndex != 0 && m_adapter && m_gridView && m_adapter->getType() == rewardName &&
                   m_adapter->getItem(rewardIndex - 1)) {
            // Put the item on only while its category still shows; it is unlocked either way.
            itemClick(m_gridView, rewardIndex);
        }
    }
    audio->resumeBackgroundMusic();
}
