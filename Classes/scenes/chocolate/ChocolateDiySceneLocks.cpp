// The decorating screen's economy and item choices: lock badges on tools, coverage rewards, the tool
// callbacks, the item grid's taps (video, two coin taps, applying an item, first-pick coins) and the
// results of rewarded videos.
#include "scenes/chocolate/ChocolateDiyScene.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/TBXManager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cstdio>

using engine::Vec2;

namespace {
constexpr int BADGE_Z = 100;
constexpr int PARTICLE_Z = 100;
constexpr int RESULT_REWARDED = 1;
constexpr float PAY_AT = 0.3f;
constexpr float VIDEO_DELAY = 0.5f;
constexpr const char* CHOOSE_PARTICLE = "particle/choose deco.plist";
constexpr const char* PURE_KEY = "chocolate_pure";
// Where a coverage-paying tool counts its strokes: world coordinates, origin and size.
const engine::Rect COVERAGE_RECT(93.9f, 393.5f, 450, 500);

// The pattern must take the key as %s first and the index as %ld second. For key "chocolate_pure"
// and index 3 the usual pattern gives "content/chocolate/chocolate_pure/3.png". A path longer than
// 255 characters is cut off.
std::string itemPicture(const char* pattern, const std::string& key, long index) {
    char path[256];
    std::snprintf(path, sizeof path, pattern, key.c_str(), index);
    return path;
}

// Gives null both for a missing tool and for a tool with another kind of logic, so callers need
// only one test before they set a fill target.
Logic_SmearClippingBone* fillLogicOf(Tool* tool) {
    return tool ? dynamic_cast<Logic_SmearClippingBone*>(tool->getLogic()) : nullptr;
}
} // namespace

// ---- tools -------------------------------------------------------------------------------------------

void ChocolateDiyScene::toolAdded(Tool* tool) {
    // A tool may carry several offers, and each is handled on its own. Whatever is neither a video
    // lock nor a coin lock is treated as a reward for coverage.
    for (const tray_locks::ToolOffer& offer : tray_locks::offersOf(tool)) {
        if (offer.kind == tray_locks::ToolOffer::VIDEO_LOCK)
            addVideoBadge(tool);
        else if (offer.kind == tray_locks::ToolOffer::COIN_LOCK)
            addCoinBadge(tool, offer.value);
        else
            tray_locks::countProgress(tool, COVERAGE_RECT,
                                      [this](Tool* t, float share) { toolPrecentCallback(t, share); });
    }
}

void ChocolateDiyScene::addVideoBadge(Tool* tool) {
    engine::Sprite* badge = tray_locks::makeVideoBadge();
    badge->setPosition(tray_locks::badgePlace(tool));
    // The badge must be a direct child of the tool, as touchTool looks for it there by its tag.
    tool->addChild(badge, BADGE_Z);
    // The list retains the badge, so onRewardAdsStateChanged can go through it even after a badge
    // has left its tool.
    m_videoLocks.emplace_back(badge);
    updateToolRewardLock(badge);
}

void ChocolateDiyScene::addCoinBadge(Tool* tool, const std::string& group) {
    engine::Sprite* badge = tray_locks::makeCoinBadge(TBXManager::getInstance()->getVGC(group, 0));
    badge->setPosition(tray_locks::badgePlace(tool));
    tool->addChild(badge, BADGE_Z);
    m_coinLocks.emplace_back(badge);
}

void ChocolateDiyScene::updateToolRewardLock(engine::Sprite* badge) {
    if (TBXManager::getInstance()->shouldShowAds())
        tray_locks::showVideoReadiness(badge);
}

void ChocolateDiyScene::toolPrecentCallback(Tool* tool, float share) {
    if (!tool || share < PAY_AT)
        return;
    // Counting is switched off before the coins are paid, so later strokes cannot pay again. A
    // share of 0.29 pays nothing yet; the first report of 0.3 or more pays once.
    tool->setPrecentEnable(false);
    if (m_currencyLayer)
        m_currencyLayer->addVirtualCoinWithAction(GameHelper::getInstance()->randomI(2, 3),
                                                  tool->getReponsePos(), nullptr, false);
}

bool ChocolateDiyScene::touchTool(Tool* tool) {
    // The badge itself is the lock: while a child with one of the three tags is present the tool
    // cannot be used, and removing that child frees it.
    return tool && !tool->getChildByTag(BADGE_PLAIN) && !tool->getChildByTag(BADGE_VIDEO) &&
           !tool->getChildByTag(BADGE_COIN);
}

void ChocolateDiyScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    if (tool != getFillTool())
        return;
    if (Logic_SmearClippingBone* fill = fillLogicOf(tool))
        fill->setTarget(itemPicture("content/chocolate/%s/%ld.png", PURE_KEY, m_pureIndex));
}

void ChocolateDiyScene::toolMove(Tool* tool) {
    MakeUpLayer::toolMove(tool);
    // The panel is out of the way while the player smears and returns in toolEnd. The test for
    // null matters because getFillTool is null too when there is no tray.
    if (tool && tool == getFillTool())
        hideGrid();
}

void ChocolateDiyScene::toolEnd(Tool* tool) {
    MakeUpLayer::toolEnd(tool);
    if (tool && tool == getFillTool())
        showGridNoAction();
}

void ChocolateDiyScene::toolClick(Tool* tool) {
    MakeUpLayer::toolClick(tool);
    // The first tool of page 4 brings in the box unless it is already out; the first tool of page
    // 6 shows the "done" button.
    if (isTool(tool, BOX_PAGE, 1) && !m_boxShown)
        addChocolateBox();
    else if (isTool(tool, DONE_PAGE, 1))
        showBtnDone(true);
}

// ---- the item grid -----------------------------------------------------------------------------------

void ChocolateDiyScene::changeGridData(const std::string& key) {
    // A tap in another category is never the second tap on a coin item.
    if (m_adapter && m_adapter->getType() != key)
        m_adapter->setLastSelected(0);
    // The base is called last because the test above must still see the adapter's old category.
    // Item indices count from 1, so the 0 set there matches no item.
    MakeUpLayer::changeGridData(key);
}

void ChocolateDiyScene::itemClick(GridView* grid, long index) {
    if (!m_adapter || !grid)
        return;
    // Read before it is overwritten: itemCoinTap needs the earlier selection to tell a second tap
    // on the same item from a first one.
    const long previous = m_adapter->getLastSelected();
    m_adapter->setLastSelected(index);
    const std::string key = m_adapter->getType();
    // The grid's index counts from 1, the adapter's cells from 0.
    engine::Node* cell = m_adapter->getItem(index - 1);
    if (!cell || cell->getChildByTag(BADGE_PLAIN))
        return;
    if (cell->getChildByTag(BADGE_VIDEO)) {
        tray_locks::unlockEffects(getUILayer(),
                                  getUILayer()->convertToNodeSpace(m_adapter->getItemWorldPos(index)));
        // The tap ends here without putting the item on. If the video is rewarded,
        // onRewardAdsPlayed calls itemClick again for the same item, whose cell should by then
        // have no badge.
        askVideoFor(key, index);
        return;
    }
    // A tap that buys nothing stops here. A tap that buys the item goes on, so the item is put on
    // at once without a further tap.
    if (cell->getChildByTag(BADGE_COIN) && !itemCoinTap(key, index, previous))
        return;
    applyItem(key, index);
    payFirstPick(key);
    MakeUpLayer::itemClick(grid, index);
    ZQAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3", false);
}

bool ChocolateDiyScene::itemCoinTap(const std::string& key, long index, long previous) {
    tray_locks::CoinTap tap;
    tap.counter = m_currencyLayer;
    tap.effectsLayer = getUILayer();
    if (!tray_locks::tapCoinLockedItem(m_adapter, key, index, previous, tap))
        return false;
    // The cell still shows its coin badge after the purchase, so the grid is drawn again.
    if (m_gridView)
        m_gridView->refresh();
    return true;
}

void ChocolateDiyScene::applyItem(const std::string& key, long index) {
    const std::string path = itemPicture("content/chocolate/%s/%ld.png", key, index);
    if (key == "chocolate_shape") {
        m_shapeIndex = int(index);
        // The clipping has to follow the new shape before the fill is primed, so that the fill
        // covers the new outline and not the old one.
        setClippingNode(m_shapeIndex);
        primeFill();
    } else if (key == PURE_KEY) {
        m_pureIndex = int(index);
        // The index is kept even when the current grid tool has no fill logic; toolBegin then
        // applies it at the next stroke.
        if (Logic_SmearClippingBone* fill = fillLogicOf(m_gridTool)) {
            fill->setTarget(path);
            m_gridTool->updateUseImg(itemPicture("content/chocolate/%s/icon/%ld.png", key, m_pureIndex));
            // Set after updateUseImg, so that the anchor and the scale apply to the sprite showing
            // the new colour.
            if (engine::Sprite* use = m_gridTool->getUseSprite()) {
                use->setAnchorPoint(Vec2(0.5f, 0.45f));
                use->setScale(1.8f);
            }
        }
    } else if (key == "chocolate_pattern") {
        addPattern(path);
    } else if (key == "chocolate_decorate") {
        addDeco(path);
    } else if (key == PAPER_KEY) {
        if (m_box)
            if (engine::ParticleSystem* particles = engine::ParticleSystem::create(CHOOSE_PARTICLE)) {
                particles->setPosition(m_box->getPosition() + Vec2(0, 300));
                addToUILayer(particles, PARTICLE_Z);
            }
        // The box starts out in paper 1, so the grid offers the papers from 2 on: item 1 puts on
        // paper 2, with the pictures "2_1.png" and "2_2.png". itemPictures must use the same
        // shift.
        changeChocolateBox(index + 1);
    } else if (key == "ribbon") {
        m_ribbonIndex = int(index);
        changeChocolateRibbon(index);
    }
}

std::vector<std::string> ChocolateDiyScene::itemPictures(Tool* gridTool, const std::string& key, long index) {
    // Item index dresses the box in the paper after it (see applyItem).
    if (key == PAPER_KEY)
        return {paperPicture(index + 1, 1), paperPicture(index + 1, 2)};
    return MakeUpLayer::itemPictures(gridTool, key, index);
}

void ChocolateDiyScene::payFirstPick(const std::string& key) {
    if (m_pickedSorts.count(key))
        return;
    // The category is marked before the test below, so each one pays at most once per scene: the
    // first sticker pays 2 or 3 coins, the second nothing. The colour category is marked but never
    // pays.
    m_pickedSorts[key] = true;
    if (key == PURE_KEY || !m_currencyLayer)
        return;
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    m_currencyLayer->addVirtualCoinWithAction(GameHelper::getInstance()->randomI(2, 3),
                                              Vec2(screen.width * 0.5f, screen.height * 0.5f), nullptr,
                                              false);
}

bool ChocolateDiyScene::changeClothes(const std::string& key, long index) {
    return MakeUpLayer::changeClothes(key, index);
}

// ---- rewarded videos ---------------------------------------------------------------------------------

void ChocolateDiyScene::onRewardAdsStateChanged() {
    // Both places that show video badges are updated: the cells of the grid and the badges on the
    // tools.
    if (m_gridView)
        m_gridView->refresh();
    for (const auto& badge : m_videoLocks)
        updateToolRewardLock(dynamic_cast<engine::Sprite*>(badge.get()));
}

void ChocolateDiyScene::askVideoFor(const std::string& key, long index) {
    // The request is noted before the video is asked for, since onRewardAdsPlayed accepts only a
    // report that matches it. Without a network the note stays, but no video is asked for.
    m_videoRequest.asked(key, index);
    if (tray_locks::networkAvailable())
        tray_locks::askForVideo(key, index, VIDEO_DELAY);
}

void ChocolateDiyScene::onRewardAdsPlayed(const std::string&, int code, bool skipped,
                                          const std::string& rewardName, int rewardIndex, int) {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // A video that another screen, or a pop-up, asked for unlocks nothing here.
    if (!m_videoRequest.isAnsweredBy(code, rewardName, rewardIndex)) {
        // The music is resumed even for a report that is not meant for this screen.
        audio->resumeBackgroundMusic();
        return;
    }
    if (code == RESULT_REWARDED && skipped) {
        tray_locks::reportSkippedVideo();
    } else if (code == RESULT_REWARDED) {
        audio->resumeBackgroundMusic();
        audio->playEffect("sounds/got.mp3", false);
        // The item asked for is unlocked whatever shows now; it is put on only while its category still
        // shows and its cell is there.
        TBXManager::getInstance()->purchase(rewardName, rewardIndex);
        // The purchase and this refresh must both come before itemClick below. With the video
        // badge still on the cell, itemClick would ask for another video instead of putting the
        // item on.
        if (m_gridView)
            m_gridView->refresh();
        if (m_gridView && m_gridView->isVisible() && m_adapter && m_adapter->getType() == rewardName &&
            m_adapter->getItem(rewardIndex - 1))
            itemClick(m_gridView, rewardIndex);
    }
    // Failed and skipped videos reach this line too; their paths above do not resume the music
    // themselves.
    audio->resumeBackgroundMusic();
}
