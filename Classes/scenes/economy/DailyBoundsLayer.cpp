/*
 * Draws five day cells from saved progress, takes a tap as the claim for the next cell and pays it
 * through a GotCSBLayer pop-up. showInNode creates the panel, adds it to the parent and then calls
 * showDailyBounds, which fills the cells. A tap saves the day first, then either waits for a
 * rewarded video, whose result comes back in onAdsRewarded, or goes straight to showReward.
 * showReward closes the panel, pays, and only then moves the saved cell number on. The day number
 * decides whether a claim is open; the separate click time only feeds the countdown.
 */
#include "scenes/economy/DailyBoundsLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/Saturating.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/notification_center.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "scenes/economy/GotCSBLayer.h"

#include <cstdio>
#include <cstdlib>

DailyBoundsLayer* DailyBoundsLayer::m_pDBLayer = nullptr;

namespace {

constexpr const char* LAYOUT = "res/daily_bonus.csb";
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* COIN_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* COIN_DAY_ICON = "res/assets_ld/daily bonus/day1_icon.png";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_CLICK = "sounds/ui/bt_common.mp3";
// Number of cells already claimed in the running cycle, 0 to 4, so the next cell to claim is this
// value plus one.
constexpr const char* KEY_DAILY = "key_daily";
constexpr const char* KEY_LAST_DAY = "key_last_get_day";
constexpr const char* KEY_FIRST_CYCLE = "key_wheel";
// Time of the last claim in Unix seconds, kept as text and read back with atoll. It drives the
// countdown only; whether a claim is open depends on KEY_LAST_DAY.
constexpr const char* KEY_LAST_CLICK = "LAST_CLICK_TIME_KEY";
constexpr const char* ITEM_MODE = "20";
constexpr const char* TICK_KEY = "updateCountDownTime";
constexpr const char* NOTE_FINISH = "daliy_bounds_finish";
constexpr const char* NOTE_CLOSE = "daliy_bounds_close";
constexpr const char* NOTE_HIDE = "daliy_bounds_hide";
constexpr int PANEL_Z = 65534;
constexpr int AD_INTERSTITIAL = 3569;
constexpr int DAYS = 5;
constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr float TICK_SECONDS = 1.0f;
constexpr float CLOSE_SECONDS = 0.4f;
constexpr int FIRST_CYCLE_COINS = 20;
// Indexed by the number of cells claimed before the payout, so index 0 is day 1 with 10 coins and
// index 4 is day 5 with 60.
constexpr int LATER_COINS[DAYS] = {10, 20, 30, 40, 60};
const char* const DAY_NAMES[DAYS] = {"第一天", "第二天", "第三天", "第四天", "第五天"};

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

int64_t nowSeconds() {
    return GameHelper::getInstance()->currentTimeMillis() / 1000;
}

template <class T> T* childOf(engine::Node* node, const char* name) {
    return GameHelper::getInstance()->findViewByName<T>(node, name);
}

void showChild(engine::Node* node, const char* name, bool visible) {
    if (auto* child = childOf<engine::Node>(node, name))
        child->setVisible(visible);
}

} // namespace

DailyBoundsLayer* DailyBoundsLayer::showInNode(engine::Node* parent, DailyShowType type,
                                               engine::Node* target) {
    if (m_pDBLayer && m_pDBLayer->getParent())
        return m_pDBLayer; // one panel at a time: the open one
    if (!parent)
        return nullptr;
    if (!m_pDBLayer)
        m_pDBLayer = create(target);
    if (!m_pDBLayer)
        return nullptr;
    // A panel with nothing to claim is dropped before it gets a parent. The pointer is cleared at
    // once because the autoreleased object is about to go, and a later call must not pick it up.
    if (type == kShowWhenOpen && !m_pDBLayer->isBoundsTime()) {
        m_pDBLayer = nullptr;
        return nullptr;
    }
    DailyBoundsLayer* shown = m_pDBLayer;
    parent->addChild(shown, PANEL_Z);
    shown->showDailyBounds();
    return shown;
}

DailyBoundsLayer* DailyBoundsLayer::create(engine::Node* target) {
    return engine::initAutoreleased(new DailyBoundsLayer(), target);
}

DailyBoundsLayer::~DailyBoundsLayer() {
    if (m_pDBLayer == this)
        m_pDBLayer = nullptr;
    ZQAdsManager::getInstance()->removeDelegate(this);
}

bool DailyBoundsLayer::init(engine::Node*) {
    // Without its layout the panel would be a modal screen with no way out, so it is not made.
    if (!initWithCSBFile(LAYOUT) || !getRootNode()) {
        engine::log("DailyBoundsLayer::init: %s did not load", LAYOUT);
        return false;
    }
    // The listener accepts and swallows touches that reach the layer, which keeps them from nodes
    // beneath the panel.
    auto* modal = engine::EventListenerTouchOneByOne::create();
    modal->setSwallowTouches(true);
    modal->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(modal,
                                                                                                  this);
    panel = childOf<engine::Node>(getRootNode(), "Panel_2");
    return true;
}

void DailyBoundsLayer::onEnter() {
    StudioLayer::onEnter();
    ZQAdsManager::getInstance()->addDelegate(this);
    ZQAdsManager::getInstance()->setBannerVisibility(true);
}

// The entrance animation waits for the scene transition to end, while showDailyBounds has already
// started "count_in" on the same timeline.
void DailyBoundsLayer::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("in", false);
}

void DailyBoundsLayer::onExit() {
    ZQAdsManager::getInstance()->removeDelegate(this);
    // The banner that onEnter switched on stays only if no NoBannerNode is counted at this moment.
    ZQAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    StudioLayer::onExit();
}

engine::Node* DailyBoundsLayer::cell(int day) const {
    char name[16];
    std::snprintf(name, sizeof name, "day%d", day);
    return childOf<engine::Node>(getRootNode(), name);
}

// All three must hold: a build with ads, a rewarded video ready, and the "incentive_ad" switch on.
// It decides both the "getfree" mark on today's cell and whether a claim tries a video first.
bool DailyBoundsLayer::videoCondition() const {
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    return ads->isAdsVersionPack() && ads->isRewardAvailable() &&
           TBXManager::getInstance()->getSwitchState("incentive_ad");
}

int DailyBoundsLayer::todayAwayFrom() {
    // Whole days since the Unix epoch, so the number changes at midnight UTC. For example
    // 1,700,000,000 s / 86,400 gives 19675, and the remaining 80,000 s are dropped.
    return int(nowSeconds() / SECONDS_PER_DAY);
}

// A saved day of 0 means no claim has been recorded, which counts as open. Otherwise the bonus is
// closed only while the saved day equals today's number.
bool DailyBoundsLayer::isBoundsTime() {
    const int last = store().getIntegerForKey(KEY_LAST_DAY, 0);
    return !(last != 0 && last == todayAwayFrom());
}

bool DailyBoundsLayer::isStepOverDay() {
    const int last = store().getIntegerForKey(KEY_LAST_DAY, 0);
    // True once at least one whole day went by without a claim: last 19675 and today 19677 gives
    // 2, while 19676 gives 1 and is false. The saturating subtraction keeps a garbled saved day
    // from overflowing.
    return last != 0 && saturatingSub(todayAwayFrom(), last) >= 2;
}

void DailyBoundsLayer::updateTodayAwayFrom() {
    store().setIntegerForKey(KEY_LAST_DAY, todayAwayFrom());
    store().flush();
}

int DailyBoundsLayer::getSavedDaily() {
    const int saved = store().getIntegerForKey(KEY_DAILY, 0);
    // A garbled value starts the cycle again rather than naming a day that does not exist.
    return saved >= 0 && saved < DAYS ? saved : 0;
}

// After the fifth claim n is 5, which wraps to 0 and ends the first cycle for good, so the next
// bonus is day 1 at the later amounts. Values 1 to 4 are stored as they are.
void DailyBoundsLayer::updateDaily(int n) {
    engine::SettingsStore::Batch saveTogether;
    if (n > DAYS - 1) {
        n = 0;
        store().setBoolForKey(KEY_FIRST_CYCLE, false);
        store().flush();
    }
    store().setIntegerForKey(KEY_DAILY, n);
    store().flush();
}

// Appends one path per item in table order, so the first entry belongs to day 2. An id of "2007"
// gives 2007 % 100 = 7 and a path ending in "/icon/7.png". GotCSBLayer::parseItemIconPath reads
// the sort and number back out of this shape, so the two must change together. The list is not
// cleared first, so a second call would add the items again.
void DailyBoundsLayer::initEveryDayIcon() {
    for (CSVItem* item : TBXManager::getInstance()->getItemsByMode(ITEM_MODE))
        rewardIcons.push_back(item->getIconUrl() + "/" + item->getSort() + "/icon/" +
                              std::to_string(std::atoi(item->getID().c_str()) % 100) + ".png");
}

void DailyBoundsLayer::showDailyBounds() {
    engine::Node* root = getRootNode();
    auto* hours = childOf<engine::ui::Text>(root, "time");
    auto* minutes = childOf<engine::ui::Text>(root, "minute");
    auto* seconds = childOf<engine::ui::Text>(root, "sec");
    if (hours && minutes && seconds) {
        hours->setString("0");
        minutes->setString("0");
        seconds->setString("0");
    }
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("count_in", false);
    // The countdown shows while the last claim is less than a day old (its tick hides it at the end).
    showCountDown(getLeftTime() > 0);

    // Hides the claimed mark, glow and free-video mark on the cells first, so that the steps below
    // switch on just what the saved state calls for.
    for (int day = 1; day <= DAYS; ++day) {
        engine::Node* box = cell(day);
        if (!box)
            continue;
        for (const char* name : {"day_bg_d", "day_s", "getfree"})
            showChild(box, name, false);
        if (auto* label = childOf<engine::ui::Text>(box, "day")) {
            label->setFontName(FONT);
            label->setString(DAY_NAMES[day - 1]);
        }
    }
    const int claimed = getSavedDaily();
    engine::log("saveDaily===>%d", claimed);
    // With 2 saved, cells 2 and 1 are disabled and marked, and cell 3 is today's. The "day_bg_d"
    // mark is more than decoration: onCheckBoxClick looks for the first cell without it to find
    // the one being claimed.
    for (int day = claimed; day >= 1; --day) {
        if (auto* box = dynamic_cast<engine::ui::Widget*>(cell(day))) {
            box->setEnabled(false);
            showChild(box, "day_bg_d", true);
        }
    }
    // The saved value is at most 4, so this is at most cell 5. When today's claim is already made,
    // the next cell gets no highlight.
    auto* today = dynamic_cast<engine::ui::CheckBox*>(cell(claimed + 1));
    if (today && isBoundsTime()) {
        today->setSelected(true);
        showChild(today, "day", false);
        showChild(today, "getfree", videoCondition());
        if (auto* glow = childOf<engine::Node>(today, "day_s")) {
            glow->setVisible(true);
            glow->setOpacity(0);
            // One pulse lasts a second, 0.6 s out and 0.4 s in, and repeats until onCheckBoxClick
            // stops it.
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeOut::create(0.6f), engine::FadeIn::create(0.4f))));
        }
        today->setTouchEnabled(true);
    }
    const bool firstCycle = store().getBoolForKey(KEY_FIRST_CYCLE, true);
    if (engine::Node* first = cell(1))
        if (auto* amount = childOf<engine::ui::Text>(first, "quantity"))
            amount->setString("+" + std::to_string(firstCycle ? FIRST_CYCLE_COINS : LATER_COINS[0]));
    initEveryDayIcon();
    for (int day = 2; day <= DAYS; ++day) {
        engine::Node* box = cell(day);
        auto* icon = box ? childOf<engine::Sprite>(box, "icon") : nullptr;
        if (!icon)
            continue;
        auto* amount = childOf<engine::ui::Text>(box, "quantity");
        // Day 1 always gives coins, so items start at day 2: day 2 reads entry 0 and day 5 entry
        // 3. With only two items in the table, days 4 and 5 of the first cycle show 20 coins.
        // showReward picks by the same rule, so what a cell promises is what gets paid.
        const size_t entry = size_t(day - 2);
        if (firstCycle && entry < rewardIcons.size()) {
            icon->setTexture(rewardIcons[entry]);
            if (amount)
                amount->setString("+1");
        } else {
            // Later cycles, and first-cycle days the item table has no item for, give coins.
            icon->setTexture(COIN_DAY_ICON);
            if (amount)
                amount->setString("+" +
                                  std::to_string(firstCycle ? FIRST_CYCLE_COINS : LATER_COINS[day - 1]));
        }
    }
    if (panel) {
        panel->setOpacity(0);
        panel->runAction(engine::FadeIn::create(0.2f));
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
}

// The sender does not choose the day. The first cell without a claimed mark is the candidate, and
// it must also match the saved progress, so the display and the store have to agree before
// anything is paid. Once a claim has saved today's number, isBoundsTime is false and further taps
// only switch off the tapped cell.
void DailyBoundsLayer::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    auto* tapped = dynamic_cast<engine::ui::Widget*>(sender);
    if (isBoundsTime()) {
        int found = 0;
        for (int day = 1; day <= DAYS; ++day) {
            auto* box = dynamic_cast<engine::ui::CheckBox*>(cell(day));
            if (!box)
                continue;
            box->setSelected(false);
            showChild(box, "day", true);
            auto* mark = childOf<engine::Node>(box, "day_bg_d");
            if (mark && !mark->isVisible()) {
                found = day;
                break;
            }
        }
        const int claimed = getSavedDaily();
        engine::log("savedDay========>%d", claimed);
        if (found != 0 && found == claimed + 1) {
            engine::Node* box = cell(found);
            showChild(box, "day_bg_d", true);
            if (auto* glow = childOf<engine::Node>(box, "day_s")) {
                glow->stopAllActions();
                glow->setVisible(false);
            }
            ZQAudioUtil::getInstance()->playEffect(SOUND_CLICK, false);
            // The claim's keys reach the file together.
            engine::SettingsStore::Batch claim;
            // Both are set before the video request: showReward stores nextDaily, and the saved
            // day closes the bonus while the video is still running. KEY_DAILY itself stays
            // unchanged until showReward, which needs the old value to pick the reward.
            nextDaily = claimed + 1;
            updateTodayAwayFrom();
            // A refused video must not spend the day: the reward comes at once then.
            if (videoCondition() && ZQAdsManager::getInstance()->showRewardAds())
                _claimPending = true;
            else
                showReward();
            // Has to be written before showCountDown, whose tick works out the time left from this
            // key.
            store().setStringForKey(KEY_LAST_CLICK, std::to_string(nowSeconds()));
            store().flush();
            showCountDown(true);
        }
    }
    if (tapped)
        tapped->setTouchEnabled(false);
}

// Pays the cell after the saved ones, so it must run before updateDaily. With 0 saved it pays day
// 1, 20 coins or later 10; with 1 saved it pays the first item, or 20 coins in later cycles.
// Clearing _claimPending first makes further ad events for the same claim have no effect.
void DailyBoundsLayer::showReward() {
    _claimPending = false;
    closeDailyBounds(0);
    const int claimed = getSavedDaily();
    // Read before updateDaily, which may end the first cycle; the fifth claim of that cycle is
    // therefore still paid as a first-cycle reward.
    const bool firstCycle = store().getBoolForKey(KEY_FIRST_CYCLE, true);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const size_t entry = size_t(claimed > 0 ? claimed - 1 : 0);
    if (firstCycle && claimed > 0 && entry < rewardIcons.size())
        GotCSBLayer::showGotCSBLayer(scene, kGiftTypeItem, rewardIcons[entry], 1, false, nullptr);
    else
        GotCSBLayer::showGotCSBLayer(scene, kGiftTypeCoin, COIN_ICON,
                                     firstCycle ? FIRST_CYCLE_COINS : LATER_COINS[claimed], false, nullptr);
    updateDaily(nextDaily);
    engine::NotificationCenter::getInstance().postNotification(NOTE_FINISH);
}

// Stops the countdown, then shrinks the panel over 0.4 s after the delay and removes the layer.
// _closing keeps a second call, such as the back key during the animation, from starting another
// removal. Without a "Panel_2" node there is nothing to animate, so the layer leaves immediately.
void DailyBoundsLayer::closeDailyBounds(float delay) {
    showCountDown(false);
    ZQAudioUtil::getInstance()->playEffect(SOUND_CLICK, false);
    if (_closing)
        return;
    _closing = true;
    auto finish = [this] {
        // Cleared before the removal, so showInNode can make a new panel from then on.
        if (m_pDBLayer == this)
            m_pDBLayer = nullptr;
        removeFromParent();
    };
    if (!panel) {
        finish();
        return;
    }
    panel->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::EaseBackIn::create(engine::ScaleTo::create(CLOSE_SECONDS, 0)),
                                 engine::CallFunc::create(finish)));
}

// Hides just the inner panel and tells listeners; the layer stays in the tree and m_pDBLayer keeps
// pointing to it.
void DailyBoundsLayer::hideDailyBonuds() {
    if (panel)
        panel->setVisible(false);
    engine::NotificationCenter::getInstance().postNotification(NOTE_HIDE);
}

// Starts and stops the one-second tick under the same key, so the visible countdown and its timer
// go together.
void DailyBoundsLayer::showCountDown(bool show) {
    if (auto* countdown = childOf<engine::Node>(getRootNode(), "Panel_2_0"))
        countdown->setVisible(show);
    if (show)
        schedule([this](float dt) { updateCountDownTime(dt); }, TICK_SECONDS, TICK_KEY);
    else
        unschedule(TICK_KEY);
}

// Last claim plus 86,400 s minus now. A claim 1,000 s ago leaves 85,400. With no claim saved the
// result is far below zero, which keeps the countdown hidden.
int64_t DailyBoundsLayer::getLeftTime() {
    const int64_t last = std::atoll(store().getStringForKey(KEY_LAST_CLICK, "0").c_str());
    return saturatingAdd(saturatingSub(last, nowSeconds()), SECONDS_PER_DAY);
}

// Splits the time into fields: 3,725 s becomes 1, 2 and 5. At zero or below, no field is positive,
// so the sum is under 1 and the countdown hides itself and stops its tick.
void DailyBoundsLayer::updateCountDownTime(float) {
    const int64_t left = getLeftTime();
    const int64_t hours = left / 3600, minutes = (left % 3600) / 60, seconds = left % 60;
    engine::Node* root = getRootNode();
    auto* hourText = childOf<engine::ui::Text>(root, "time");
    auto* minuteText = childOf<engine::ui::Text>(root, "minute");
    auto* secondText = childOf<engine::ui::Text>(root, "sec");
    if (hourText && minuteText && secondText) {
        hourText->setString(std::to_string(hours));
        minuteText->setString(std::to_string(minutes));
        secondText->setString(std::to_string(seconds));
    }
    if (hours + minutes + seconds < 1)
        showCountDown(false);
}

void DailyBoundsLayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button)
        return;
    engine::log("btnName =======>%s", button->getName().c_str());
    if (button->getName() == "btn_close") {
        button->setTouchEnabled(false);
        closeDailyBounds(0);
        // Posted for the close button only; closing by the back key or by a claim does not send
        // it.
        engine::NotificationCenter::getInstance().postNotification(NOTE_CLOSE);
    }
}

bool DailyBoundsLayer::onBackKeyDown() {
    closeDailyBounds(0);
    return true;
}

void DailyBoundsLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    if (!_claimPending)
        return; // only a claim waiting for its video is rewarded, once
    // A skipped video still pays the claim; a full-screen ad is requested first.
    if (skipped)
        ZQAdsManager::getInstance()->showFullAds("main");
    showReward();
}

// A click on an interstitial also settles a waiting claim; other ad kinds and idle panels are
// ignored.
void DailyBoundsLayer::onAdsClicked(int adKind) {
    if (adKind == AD_INTERSTITIAL && _claimPending)
        showReward();
}

void DailyBoundsLayer::onAdsLoaded(int) {}
