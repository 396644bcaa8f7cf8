/*
 * Decides whether the rate-us prompt may appear, runs its buttons and pays the reward for a
 * rating. showInNode checks the saved flag, the close in this run, the age of the install and the
 * platform before it builds the prompt. The rate button hands a static callback to the platform;
 * its result is moved to the engine thread, where the flag is saved, the coin pop-up is shown and
 * the live prompt, if there is one, is closed. s_livePrompt is the only link from that late result
 * back to the prompt. A separate pair of functions keeps its own visit time and count.
 */
#include "scenes/map/RatingGuideLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/Saturating.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/economy/GotCSBLayer.h"

#include <cstdlib>
#include <string>

namespace {

constexpr const char* LAYOUT = "reputation.csb";
// Works the other way round from its name: true, also the default, means the reward is still open,
// and grantRatingReward sets it to false.
constexpr const char* RATED_KEY = "KEY_RATED_FLAG";
constexpr const char* FIRST_INSTALL_TIME_KEY = "first install game time key";
constexpr const char* RATE_TIME_KEY = "KEY_RATE_TIME";
constexpr const char* RATE_POP_COUNT_KEY = "KEY_RATE_POP_COUNT";
constexpr const char* GIFT_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_COMMON = "sounds/ui/bt_common.mp3";
constexpr int PROMPT_Z = 100;
/// shouldShowRating: seconds into the run, seconds since the last visit, and the visits allowed.
constexpr int64_t MIN_RUN_SECONDS = 180;
// Compared with "greater than" on whole seconds, so 86400 seconds, one full day, is the first
// value that passes.
constexpr int64_t MIN_SECONDS_BETWEEN_VISITS = 86399;
constexpr int MAX_RATE_VISITS = 3;

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

/// A saved decimal number; `fallback` for a text that is not one.
int64_t parseMillis(const std::string& text, int64_t fallback) {
    if (text.empty())
        return fallback;
    char* end = nullptr;
    // The whole text must be a number: "123" gives 123, "12x" stops before the end and gives the
    // fallback. A value too large for the type is clamped by strtoll, which is why the callers
    // subtract with saturatingSub. RATE_TIME_KEY is read through here too, although it holds
    // seconds.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return (end && *end == '\0') ? int64_t(value) : fallback;
}

} // namespace

// Kept in memory only, so a close counts until the process ends or resetRun is called.
bool RatingGuideLayer::closedThisRun = false;
RatingGuideLayer* RatingGuideLayer::s_livePrompt = nullptr;

// The conditions are checked from left to right and the first that fails ends the test, so the
// platform is asked last, when the local ones already hold.
RatingGuideLayer* RatingGuideLayer::showInNode(engine::Node* parent, int value) {
    if (!parent || !settings().getBoolForKey(RATED_KEY, true) || closedThisRun || !isShowRateCountTime() ||
        !TBXManager::getInstance()->showRatingntrance())
        return nullptr;
    RatingGuideLayer* prompt = create(parent, value);
    if (!prompt)
        return nullptr;
    parent->addChild(prompt, PROMPT_Z);
    prompt->showRatingGuideLayer();
    ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
    return prompt;
}

RatingGuideLayer* RatingGuideLayer::create(engine::Node* parent, int value) {
    return engine::initAutoreleased(new RatingGuideLayer(), parent, value);
}

// Covers a prompt that goes away with its parent, without removeRatingBag. The comparison keeps an
// old prompt from clearing the pointer of a newer one.
RatingGuideLayer::~RatingGuideLayer() {
    if (s_livePrompt == this)
        s_livePrompt = nullptr;
}

bool RatingGuideLayer::init(engine::Node*, int) {
    if (!initWithCSBFile(LAYOUT))
        return false;
    // Set only after the layout has loaded, so a prompt that failed to build is never taken for
    // the live one.
    s_livePrompt = this;
    return true;
}

void RatingGuideLayer::onEnter() {
    StudioLayer::onEnter();
}

// A missing or unreadable install time falls back to now, which makes the difference 0 and the
// answer false. With a saved time, 86,399,999 ms is still too early and 86,400,000 ms passes.
bool RatingGuideLayer::isShowRateCountTime() {
    const int64_t now = GameHelper::getInstance()->currentTimeMillis();
    const int64_t firstLaunch =
        parseMillis(settings().getStringForKey(FIRST_INSTALL_TIME_KEY, std::to_string(now)), now);
    return saturatingSub(now, firstLaunch) > RATE_DELAY_MS - 1;
}

void RatingGuideLayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_close") {
        // Only this button blocks the prompt for the rest of the run; the other two leave the flag
        // as it is.
        closedThisRun = true;
        removeRatingBag();
    } else if (name == "btn_reputation") {
        // The prompt stays until the platform reports the rating result.
        ZQSystemFunction().go2MarketDetail(&RatingGuideLayer::showRatingReward);
    } else if (name == "btn_watch") {
        // Opens the rating page without a callback, so this way pays no coins and leaves RATED_KEY
        // unchanged.
        ZQSystemFunction().rateUs();
        removeRatingBag();
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_COMMON, false);
}

void RatingGuideLayer::showRatingReward() {
    performInEngineThread(&RatingGuideLayer::grantRatingReward);
}

// Works on static state and the running scene, not on a prompt, because the result can come after
// the prompt has gone. The flag is flushed before the coin pop-up is shown.
void RatingGuideLayer::grantRatingReward() {
    settings().setBoolForKey(RATED_KEY, false);
    settings().flush();
    engine::log("rate=====rate======>");
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        GotCSBLayer::showGotCSBLayer(scene, kGiftTypeCoin, GIFT_ICON, REWARD_COINS, false, nullptr);
    if (s_livePrompt)
        s_livePrompt->removeRatingBag();
}

void RatingGuideLayer::showRatingGuideLayer() {
    engine::Timeline* timeline = getActionTimeLine();
    if (!timeline)
        return;
    timeline->play("in", false);
    // Goes over from the single "in" to the looping "standby". The callback is dropped first, so
    // it serves the end of "in" only.
    timeline->setLastFrameCallFunc([timeline] {
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
    });
}

void RatingGuideLayer::removeRatingBag() {
    if (_closing)
        return;
    // Set before the animation starts, so another tap or a rating result during "out" cannot start
    // the removal again.
    _closing = true;
    // From this moment the prompt no longer counts as live, although it stays on screen until
    // "out" ends.
    if (s_livePrompt == this)
        s_livePrompt = nullptr;
    engine::Timeline* timeline = getActionTimeLine();
    if (!timeline || !timeline->hasAnimation("out")) {
        removeFromParent();
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([this, timeline] {
        timeline->clearLastFrameCallFunc();
        removeFromParent();
    });
}

// Works in seconds, unlike isShowRateCountTime. With no saved visit the last one counts as time 0,
// long ago, so only the run time and the count decide. A count of 3 stops the offer.
bool RatingGuideLayer::shouldShowRating() {
    const int64_t nowSeconds = GameHelper::getInstance()->currentTimeMillis() / 1000;
    const int64_t lastVisit = parseMillis(settings().getStringForKey(RATE_TIME_KEY, ""), 0);
    return nowSeconds - int64_t(GameData::getInstance()->getLaunchTime()) >= MIN_RUN_SECONDS &&
           saturatingSub(nowSeconds, lastVisit) > MIN_SECONDS_BETWEEN_VISITS &&
           settings().getIntegerForKey(RATE_POP_COUNT_KEY, 0) != MAX_RATE_VISITS;
}

// Records the visit, then opens the rating page. Time and count are the two values
// shouldShowRating reads, and the time must stay in seconds to match it.
void RatingGuideLayer::doIosRateAction() {
    const int count = settings().getIntegerForKey(RATE_POP_COUNT_KEY, 0);
    settings().setStringForKey(RATE_TIME_KEY,
                               std::to_string(GameHelper::getInstance()->currentTimeMillis() / 1000));
    settings().setIntegerForKey(RATE_POP_COUNT_KEY, saturatingAdd(count, 1));
    settings().flush();
    ZQSystemFunction().rateUs();
}
