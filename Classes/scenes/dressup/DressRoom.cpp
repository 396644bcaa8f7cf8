/*
 * Runs a dress-up room from a RoomConfig: tabs choose a category, the grid shows its items, and a
 * tap is checked against the cell's badge before the derived room puts the item on. A tab tap sets
 * currentType, which showGrid loads into the adapter; an item tap goes through itemClick and
 * unlockByBadge to putOnItem. A video unlock leaves this path at askVideoFor and comes back later
 * through onRewardAdsPlayed. popupShown and gridSwitching record where the pop-up and the grid
 * stand, and the buttons and tabs share them. The room listens to the reward manager from init
 * until it leaves.
 */
#include "scenes/dressup/DressRoom.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/check_box.h"
#include "engine/ui/scroll_view.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/GotCSBLayer.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr const char* TAB_STRIP = "dress_ScrollView";
constexpr const char* GRID_FRAME = "dress_table_bg2";
constexpr const char* VIDEO_UNLOCK_SOUND = "sounds/ui/video_unlock.mp3";
constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
constexpr const char* CLICK_SOUND = "sounds/ui/bt_common.mp3";
constexpr const char* GOT_SOUND = "sounds/got.mp3";
constexpr const char* VIDEO_FAILED = "Sorry, the video is fail to play. Please try again later.";
/// How far the grid slides out while it changes category, and how long each half takes.
constexpr float GRID_SLIDE = 150;
// One half of the change: out and back together take 0.5 s.
constexpr float GRID_SLIDE_TIME = 0.25f;
constexpr float GRID_SCROLL_TIME = 0.5f;
constexpr float TAB_SCROLL_TIME = 0.2f;
constexpr float VIDEO_DELAY = 0.5f;
/// The "new" mark is the town map's look-here marker at half size: a corner badge inside its tab, clear
/// of the tab above.
constexpr float GUIDANCE_SCALE = 0.5f;
constexpr float COMPLIMENT_SECONDS = 4.0f;
constexpr int MAX_DONE_HEARTS = 10;
constexpr int SCENE_MAP = 2;
/// The coin badge's centre as a share of the cell: high enough that the price label, which hangs below the
/// coin, stays inside the cell instead of under the next cell down.
const Vec2 COIN_BADGE_POSITION{0.75f, 0.45f};
} // namespace

// lastTabName is read from config, since roomConfig has been moved from by then. It starts as the
// first category so that "btn_pre" has a tab to select before any tab was tapped. Although an
// empty list is tolerated here, later steps take front() unchecked, so a room needs at least one
// category.
DressRoom::DressRoom(RoomConfig roomConfig) : config(std::move(roomConfig)) {
    lastTabName = config.categories.empty() ? std::string() : config.categories.front();
}

// The manager holds a plain pointer to the room, so the room must be off its list before it dies,
// also when it never got as far as onExit.
DressRoom::~DressRoom() {
    ZQRewardManager::getInstance()->removeDelegate(this);
}

// The layout has to load first, because the later steps look up their nodes by name under the root
// node. A failed load returns before the room is registered with the reward manager.
bool DressRoom::init() {
    if (!DressLayer::initWithCSBFile(config.layout))
        return false;
    ZQAudioUtil::getInstance()->preloadEffect(config.leadVoice);
    ZQRewardManager::getInstance()->addDelegate(this);
    setBackground(config.background);
    initUi();
    addGuidanceNode();
    if (auto* strip = findViewByName<engine::ui::ScrollView>(getRootNode(), TAB_STRIP))
        strip->setScrollBarEnabled(false);
    fitTabStripToWholeTabs();
    addChild(NoBannerNode::create());
    return true;
}

// Can be called repeatedly: the grid and the adapter are each built once and then kept. If the
// layout has no frame, both stay null, which is why the other methods test them before use.
void DressRoom::initGridAndAdapter() {
    engine::Node* frame = findViewByName<engine::Node>(getRootNode(), GRID_FRAME);
    if (!gridView && frame) {
        const engine::Size size = frame->getContentSize();
        // The grid is 40 lower than its frame and sits slightly off its centre: a frame of 300 x
        // 600 gives a grid of 300 x 560 centred at (175, 301).
        gridView = GridView::create(engine::Size(size.width, size.height - 40));
        if (gridView) {
            gridView->setAnchorPoint(Vec2(0.5f, 0.5f));
            gridView->setPosition(size.width * 0.5f + 25, size.height / 2 + 1);
            gridView->setDirection(GridView::VERTICAL, 1);
            gridView->setVSpace(10);
            gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
            frame->addChild(gridView);
        }
    }
    if (!gridView) {
        engine::log("DressRoom::initGridAndAdapter: no %s in %s", GRID_FRAME, config.layout);
        return;
    }
    if (!adapter) {
        adapter =
            TBXAdapter::createWithFiles(gridView, BADGE_LOCK, BADGE_VIDEO, BADGE_COIN, CHOSEN_FRAME, "", "");
        adapter->setSelectedZorder(-1);
        adapter->setCoinPosition(COIN_BADGE_POSITION);
        // The first category is filled at once, so the grid has content before any tab is tapped.
        changeGridData(config.categories.front());
        loadPicturesAhead(config.categories);
    }
}

void DressRoom::initUi() {
    // The bar's photo preview opens inside the bar, so the bar lies above the layout's tabs and grid:
    // otherwise they would be drawn over the photo and still take the taps meant for it.
    const engine::Node* root = getRootNode();
    const int barZ = root ? root->getLocalZOrder() + 1 : 0;
    buttonLayer = UIButtonLayer::create("res/btn_ui.csb", true);
    if (buttonLayer) {
        // The UI layer is not among the captured layers, so tabs, grid and counter are not handed
        // over for the picture.
        buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        if (config.photoLogo)
            buttonLayer->setLogo(engine::Sprite::create("res/assets_ld/public/photos/photos_logo.png"));
        buttonLayer->playUIAction("default", false);
        buttonLayer->setPreviewActionCallBack([](bool) {});
        addToUILayer(buttonLayer, barZ);
    }
    // The counter goes one step above the button bar: with the root at z-order 0 the bar gets 1
    // and the counter 2.
    currencyLayer = VirtualCurrencyLayer::create();
    if (currencyLayer)
        addToUILayer(currencyLayer, barZ + 1);
}

void DressRoom::addGuidanceNode() {
    // Starts at 1 because the first category is already open on entry and so is not new to the
    // child.
    for (size_t i = 1; i < config.categories.size(); ++i) {
        engine::ui::CheckBox* tab = findTab(config.categories[i]);
        if (!tab)
            continue;
        if (engine::Sprite* mark = engine::Sprite::create(GUIDANCE)) {
            // onCheckBoxClick removes the mark by this name when the tab is first selected, so
            // both places must use the same one.
            mark->setName("guidance");
            mark->setScale(GUIDANCE_SCALE);
            mark->setPosition(20, tab->getContentSize().height - 10);
            tab->addChild(mark);
        }
    }
}

// Shortens the visible column to a whole number of tabs so that none is cut at the lower edge,
// keeping the upper edge where it was. With 6 tabs in 720 of content the pitch is 120; a column
// 500 high holds four whole tabs and becomes 480.
void DressRoom::fitTabStripToWholeTabs() {
    auto* strip = findViewByName<engine::ui::ScrollView>(getRootNode(), TAB_STRIP);
    if (!strip)
        return;
    const std::vector<engine::Node*>& children = strip->getInnerContainer()->getChildren();
    // Only check boxes count as tabs; another kind of child in the strip would otherwise make the
    // pitch too small.
    const auto tabs = std::count_if(children.begin(), children.end(), [](engine::Node* child) {
        return dynamic_cast<engine::ui::CheckBox*>(child) != nullptr;
    });
    if (tabs == 0)
        return;
    const engine::Size size = strip->getContentSize();
    const float content = strip->getInnerContainerSize().height;
    // The tabs stand one pitch apart and fill the column's content from its top.
    const float pitch = content / float(tabs);
    // A column that already shows all its content needs no trimming, and a pitch of zero could not
    // be divided by.
    if (pitch <= 0 || size.height >= content)
        return;
    // At least one tab stays visible, even when the column is lower than a single pitch.
    const float height = std::max(pitch, std::floor(size.height / pitch) * pitch);
    // The upper edge is worked out from the anchor so it can be restored after the resize: at y
    // 300 with anchor 0.5 and height 500 it is 550, and with height 480 the new y is 310.
    const float top = strip->getPositionY() + (1 - strip->getAnchorPoint().y) * size.height;
    strip->setContentSize(engine::Size(size.width, height));
    strip->setPositionY(top - (1 - strip->getAnchorPoint().y) * height);
    strip->jumpToPercentVertical(0);
}

engine::ui::CheckBox* DressRoom::findTab(const std::string& name) const {
    return findViewByName<engine::ui::CheckBox>(getRootNode(), name);
}

void DressRoom::playTimeline(const std::string& animation) {
    if (_timeline)
        _timeline->play(animation, false);
}

Vec2 DressRoom::screenCentre() const {
    return Vec2(gameFramework::SCREEN_SIZE.width / 2, gameFramework::SCREEN_SIZE.height / 2);
}

// Makes the check boxes act like radio buttons: every configured tab is cleared before the named
// one is set. An unknown name leaves all of them clear.
void DressRoom::selectTab(const std::string& name) {
    for (const std::string& category : config.categories)
        if (engine::ui::CheckBox* other = findTab(category))
            other->setSelected(false);
    if (engine::ui::CheckBox* tab = findTab(name))
        tab->setSelected(true);
}

// Moves the strip's content just far enough to bring a partly hidden tab fully into view. Both are
// compared in world space because the tab moves with the inner container while the strip stands
// still. A tab whose lower edge is at 80 under a strip edge at 100 moves up by 20; one that sticks
// out at the top moves down by the overhang.
void DressRoom::scrollTabIntoView(engine::ui::CheckBox* tab) {
    auto* strip = findViewByName<engine::ui::ScrollView>(getRootNode(), TAB_STRIP);
    if (!strip || !tab)
        return;
    const engine::Size tabSize = tab->getContentSize();
    const engine::Size stripSize = strip->getContentSize();
    const Vec2 tabLow = tab->convertToWorldSpace(Vec2(0, 0));
    const Vec2 stripLow = strip->convertToWorldSpace(Vec2(0, 0));
    engine::Node* inner = strip->getInnerContainer();
    if (stripLow.y > tabLow.y)
        inner->runAction(engine::MoveBy::create(TAB_SCROLL_TIME, Vec2(0, stripLow.y - tabLow.y)));
    const Vec2 tabHigh = tab->convertToWorldSpace(Vec2(tabSize.width, tabSize.height));
    const Vec2 stripHigh = strip->convertToWorldSpace(Vec2(stripSize.width, stripSize.height));
    if (stripHigh.y < tabHigh.y)
        inner->runAction(engine::MoveBy::create(TAB_SCROLL_TIME, Vec2(0, stripHigh.y - tabHigh.y)));
}

// The check box has already changed its state when this runs. Selected means the child chose
// another tab, or the same one after clearing it; not selected means the open tab was tapped
// again, which toggles the pop-up.
void DressRoom::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType /*type*/) {
    auto* tab = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!tab)
        return;
    if (config.scrollTabs)
        scrollTabIntoView(tab);
    if (tab->isSelected()) {
        // lastTabName survives the later deselection of the tab, so "btn_pre" can return to it.
        currentType = lastTabName = tab->getName();
        engine::log("=============>typeNames=%lu", static_cast<unsigned long>(config.categories.size()));
        selectTab(tab->getName());
        tab->removeChildByName("guidance");
        if (!popupShown) {
            playTimeline("dress_popup_standby_in");
            popupShown = true;
            onPopupOpenedByTab();
        }
        // Items count from 1, so 0 means none. Without the reset, an item with the same number in
        // the new category would count as tapped already, and its first tap could buy it.
        if (adapter)
            adapter->setLastSelected(0);
        showGrid();
        ZQAudioUtil::getInstance()->playEffect(CLICK_SOUND, false);
    } else {
        // The animation is chosen from the old state, so it has to be played before popupShown is
        // flipped.
        playTimeline(popupShown ? "dress_popup_standby_out" : "dress_popup_standby_in");
        popupShown = !popupShown;
        onTabDeselected();
    }
}

// A visible grid slides aside, changes its data at the far end and slides back; a hidden one is
// filled first and then comes in with the pop-up.
void DressRoom::showGrid() {
    if (!gridView)
        return;
    if (gridView->isVisible()) {
        // A second slide must not start while one is running. The running slide reads currentType
        // only at its halfway point, so a tab tapped before that is still the one loaded.
        if (gridSwitching) {
            if (config.loadWhileSwitch)
                changeGridData(currentType);
            return;
        }
        gridSwitching = true;
        gridView->runAction(engine::Sequence::create(
            engine::MoveBy::create(GRID_SLIDE_TIME, Vec2(GRID_SLIDE, 0)),
            engine::CallFunc::create([this] { changeGridData(currentType); }),
            engine::MoveBy::create(GRID_SLIDE_TIME, Vec2(-GRID_SLIDE, 0)), engine::CallFunc::create([this] {
                gridSwitching = false;
                // The new category's cells glide back to the first one from where the list stood.
                gridView->scrollToLeftAndTop(GRID_SCROLL_TIME, false);
            })));
        afterShowGrid();
    } else {
        changeGridData(currentType);
        playTimeline("dress_popup_in");
        gridView->setVisible(true);
        gridView->scrollToLeftAndTop(GRID_SCROLL_TIME, true);
    }
    gridView->setVisible(true);
    gridView->refresh();
    popupShown = true;
}

// Hiding the grid also makes the next showGrid take its opening branch instead of the sideways
// slide.
void DressRoom::hideGrid() {
    popupShown = false;
    playTimeline("dress_popup_standby_out_sub");
    if (gridView)
        gridView->setVisible(false);
}

void DressRoom::addSparkle(engine::Node* parent, const char* file, Vec2 at) {
    if (!parent)
        return;
    // The effect removes itself when it ends, so nothing keeps track of it. The position is in the
    // parent's space.
    if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(file)) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(at);
        parent->addChild(sparkle, 100);
    }
}

void DressRoom::showUnlockHint(long index) {
    ZQAudioUtil::getInstance()->playEffect(VIDEO_UNLOCK_SOUND, false);
    if (!adapter)
        return;
    if (engine::ParticleSystem* particle = engine::ParticleSystem::create(UNLOCK_PARTICLE)) {
        particle->setAutoRemoveOnFinish(true);
        // The cell's position is in world space, but the particle is added to the UI layer and
        // needs that layer's coordinates.
        particle->setPosition(getUILayer()->convertToNodeSpace(adapter->getItemWorldPos(index)));
        addToUILayer(particle, 100);
    }
}

// Returns true only when the item may be put on now. A locked cell is refused, a video cell starts
// the request and is refused for the moment, and a cell without a badge passes. A coin cell needs
// two taps in a row: with a price of 5, the first tap on item 3 shows the price, and the second
// buys it if 5 coins are there. Items count from 1 and cells from 0, hence index - 1.
bool DressRoom::unlockByBadge(GridView* /*grid*/, long index, long previous, const std::string& category) {
    engine::Node* cell = adapter->getItem(index - 1);
    if (!cell || cell->getChildByTag(IAPAdapter::TAG_LOCK))
        return false;
    if (cell->getChildByTag(IAPAdapter::TAG_REWARD)) {
        showUnlockHint(index);
        askVideoFor(category, index);
        return false;
    }
    if (!cell->getChildByTag(IAPAdapter::TAG_COIN))
        return true;
    const Vec2 position = adapter->getItemWorldPos(index);
    const int price = TBXManager::getInstance()->getVGC(category, int(index));
    // The first tap only marks the item and shows the price, so coins are not spent by one stray
    // touch.
    if (previous != index) {
        adapter->setChoose(index, "");
        if (currencyLayer)
            currencyLayer->showConfirmTextOrGoShop(price, position, Vec2(1, 0.5f),
                                                   engine::TextHAlignment::RIGHT,
                                                   engine::TextVAlignment::BOTTOM);
        showUnlockHint(index);
        return false;
    }
    if (!TBXManager::getInstance()->canAfford(price)) {
        // While the hint is still on screen, further taps do not stack another one on top of it.
        if (currencyLayer && !currencyLayer->isShowingConfirmText()) {
            currencyLayer->showConfirmTextOrGoShop(price, position, Vec2(1, 0.5f),
                                                   engine::TextHAlignment::RIGHT,
                                                   engine::TextVAlignment::BOTTOM);
            showUnlockHint(index);
        }
        return false;
    }
    TBXManager* items = TBXManager::getInstance();
    // The purchase comes before the two refreshes below, because the counter and the cells are
    // redrawn from what the manager has stored.
    items->buyWithCoins(items->findCSVItem(category, int(index)), price);
    if (currencyLayer) {
        currencyLayer->showText(price, position, Vec2(1, 0), engine::TextHAlignment::RIGHT,
                                engine::TextVAlignment::BOTTOM);
        currencyLayer->updateUI();
    }
    if (gridView)
        gridView->refresh();
    return true;
}

// The previous selection is read before it is overwritten, since unlockByBadge compares the two to
// recognise a second tap. The new one is stored even if the item is refused, otherwise a second
// tap would never be seen.
void DressRoom::itemClick(GridView* grid, long index) {
    if (!adapter)
        return;
    const long previous = adapter->getLastSelected();
    adapter->setLastSelected(index);
    const std::string category = adapter->getType();
    if (!unlockByBadge(grid, index, previous, category))
        return;
    putOnItem(grid, index, category);
}

// Pays one coin the first time each item is put on in this room; later tries pay nothing. The key
// joins category and number, so item 3 of "boy_top" becomes "boy_top3".
void DressRoom::payFirstTry(const std::string& category, long index) {
    const std::string key = category + std::to_string(index);
    if (triedItems.count(key))
        return;
    triedItems[key] = true;
    if (currencyLayer)
        currencyLayer->addVirtualCoinWithAction(1, screenCentre(), nullptr, false);
}

void DressRoom::speakCompliment(int pick) {
    if (config.compliments.empty())
        return;
    // The remainder keeps any pick inside the list: 5 with four voices gives voice 1. An empty
    // list was turned away above, as the remainder by zero is undefined.
    ZQAudioUtil::getInstance()->playModelEffect(config.compliments[size_t(pick) % config.compliments.size()],
                                                COMPLIMENT_SECONDS);
}

void DressRoom::onRewardAdsStateChanged() {
    if (gridView)
        gridView->refresh();
}

void DressRoom::askVideoFor(const std::string& category, long index) {
    // The request is noted before the video starts, so that onRewardAdsPlayed can tell this room's
    // answer from another's.
    videoRequest.asked(category, index);
    // Without a network the request ends here and no video is started. The delayed call captures
    // copies and not the room, so it does not depend on the room still being there half a second
    // later.
    if (ZQSystemFunction().checkNetworkAvailable())
        GameHelper::getInstance()->delayInvoked(VIDEO_DELAY, [category, index] {
            ZQRewardManager::getInstance()->showRewardAd(category, index);
            ZQAudioUtil::getInstance()->pauseBackgroundMusic();
        });
}

void DressRoom::onRewardAdsPlayed(const std::string& /*name*/, int code, bool skipped,
                                  const std::string& rewardName, int rewardIndex, int /*value*/) {
    // A video that another screen, or a pop-up, asked for unlocks nothing here.
    const bool asked = videoRequest.isAnsweredBy(code, rewardName, rewardIndex);
    if (code == 1 && asked) {
        if (skipped) {
            ZQSystemFunction().popAlertDialog(VIDEO_FAILED, "");
        } else {
            ZQAudioUtil::getInstance()->resumeBackgroundMusic();
            ZQAudioUtil::getInstance()->playEffect(GOT_SOUND, false);
            // The order matters: the purchase is stored, the refresh redraws the cells from it,
            // and only then may the derived room act, since its hook can tap the item again and
            // meet the badge check.
            TBXManager::getInstance()->purchase(rewardName, rewardIndex);
            if (gridView)
                gridView->refresh();
            afterVideoUnlock(rewardName, rewardIndex);
        }
    }
    // Reached for every answer, also a failed, skipped or foreign one, so that music paused for a
    // video does not stay silent.
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
}

// beforeLeaving gives the derived room its chance to release data before the scene change is
// requested.
void DressRoom::leaveToMap() {
    beforeLeaving();
    SceneEnter::getInstance()->enterScene(SceneEnter::SceneType(SCENE_MAP), SceneEnter::kAdsDefault);
}

void DressRoom::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_map") {
        ZQRewardManager::getInstance()->removeDelegate(this);
        leaveToMap();
    } else if (name == "btn_done") {
        // Has to be read before hideGrid, which clears popupShown; the model moves only if the
        // pop-up was really out.
        const bool wasOut = popupShown;
        hideGrid();
        if (wasOut)
            onDoneWithPopupOut();
        // The reward is given once per room, however often the button is pressed.
        if (firstDone && currencyLayer) {
            firstDone = false;
            currencyLayer->popCoinWithAction(GameHelper::getInstance()->randomI(1, 2));
            const int earned = GameData::getInstance()->getModuleTotalCoin();
            // One heart for every ten coins begun, at most ten: 23 coins give 3 hearts, 100 or
            // more give 10, and 0 gives none. Dividing by 10.0 keeps the fraction that ceil rounds
            // up.
            const int hearts = std::min(MAX_DONE_HEARTS, int(std::ceil(earned / 10.0)));
            if (hearts > 0)
                currencyLayer->popHeartWithAction(hearts);
        }
    } else if (name == "btn_pre") {
        const bool reopened = !popupShown;
        if (reopened) {
            // Pressing the button selects the last tab again only if the pop-up was away; if it is
            // still out, showGrid just reloads the current category.
            selectTab(lastTabName);
            popupShown = true;
            onPreReopened();
        }
        showGrid();
        afterPre();
    } else if (name == "btn_next") {
        ZQRewardManager::getInstance()->clearDelegates();
        GotCSBLayer::showGotCSBLayer(
            this, kGiftTypeCoin, REWARD_ICON, GameHelper::getInstance()->randomI(5, 10), true, [this] {
                // The wait runs as an action of the room itself, so it ends with the room and
                // cannot call back into a deleted one.
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                        beforeLeaving();
                        SceneEnter::getInstance()->enterScene(SceneEnter::SceneType(config.nextScene),
                                                              SceneEnter::kAdsDefault);
                    })));
            });
    }
}

bool DressRoom::onBackKeyDown() {
    leaveToMap();
    ZQAdsManager::getInstance()->showFullAds("main");
    return true;
}

void DressRoom::onEnter() {
    DressLayer::onEnter();
    playTimeline("default");
    // The coin count is cleared on entry and again on exit, so the hearts for "btn_done" reflect
    // this visit alone.
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->beginEvent(config.analyticsEvent);
}

void DressRoom::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    // The button and pop-up entrance plays once per room, while the tab, the lead voice and the
    // music below are set on every entry.
    if (firstEnter) {
        firstEnter = false;
        if (buttonLayer)
            buttonLayer->playEnterAction();
        playTimeline("dress_popup_in");
        popupShown = true;
    }
    const std::string& first = config.categories.front();
    if (engine::ui::CheckBox* tab = findTab(first)) {
        tab->setSelected(false);
        tab->setSelected(true);
    }
    // Set directly to match the tab chosen here, because showGrid loads whatever currentType
    // names.
    currentType = first;
    ZQAudioUtil::getInstance()->playEffect(config.leadVoice, false);
    ZQAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
}

void DressRoom::onExit() {
    ZQRewardManager::getInstance()->removeDelegate(this);
    // The model is handed over before the base class runs its own exit, while the room's nodes are
    // still in place.
    storeModel();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->endEvent(config.analyticsEvent);
    DressLayer::onExit();
}
