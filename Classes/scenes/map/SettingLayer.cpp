/*
 * Runs the settings panel: two sound switches, a volume slider, and buttons to rate the app, open
 * the website and close. updateUI fills the controls from the audio utility, and each change goes
 * straight back to it, so it is heard at once. Saving waits until onExit, whichever way the panel
 * is left. The rate button follows the same path as the rate-us prompt: a static callback, a hop
 * to the engine thread, then the saved flag and the coin pop-up.
 */
#include "scenes/map/SettingLayer.h"

#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "scenes/economy/GotCSBLayer.h"

namespace {

constexpr const char* LAYOUT = "res/setting.csb";
// The same key that RatingGuideLayer reads: once it is false here, that prompt is not offered
// either. The two strings have to stay equal.
constexpr const char* RATED_KEY = "KEY_RATED_FLAG";
constexpr const char* GIFT_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_COMMON = "sounds/ui/bt_common.mp3";
constexpr int SLIDER_MAX = 100;
/// The music plays at half the slider's volume, the effects at the full value.
constexpr float MUSIC_SHARE = 0.5f;

} // namespace

SettingLayer* SettingLayer::showInNode(engine::Node* parent, DismissCallback callback) {
    if (!parent)
        return nullptr;
    SettingLayer* panel = create();
    if (!panel)
        return nullptr;
    // Set before the panel joins the tree, so the callback is in place by the time the panel is
    // entered.
    panel->setDismissCallback(std::move(callback));
    parent->addChild(panel, LAYER_Z);
    ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
    return panel;
}

SettingLayer* SettingLayer::create() {
    return engine::initAutoreleased(new SettingLayer());
}

// Without its layout the panel is not built, and showInNode then returns null.
bool SettingLayer::init() {
    if (!initWithCSBFile(LAYOUT) || !getRootNode())
        return false;
    updateUI();
    return true;
}

void SettingLayer::updateUI() {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    engine::Node* root = getRootNode();
    _musicBox = findViewByName<engine::ui::CheckBox>(root, "btn_music");
    _effectBox = findViewByName<engine::ui::CheckBox>(root, "btn_effect");
    // The boxes mean "off": a ticked box stands for a muted sound, hence the negation.
    // onCheckBoxClick uses the same sense, so change both or neither.
    if (_musicBox)
        _musicBox->setSelected(!audio->getBgMusicState());
    if (_effectBox)
        _effectBox->setSelected(!audio->getEffectState());
    _volumeSlider = findViewByName<engine::ui::Slider>(root, "volume");
    if (!_volumeSlider)
        return;
    // Comes before setPercent, so that the percentage is set on the same scale of 0 to 100 that
    // onVolumeChanged divides by.
    _volumeSlider->setMaxPercent(SLIDER_MAX);
    // The stored music volume as the percentage: the slider opens at half the place where it was left,
    // because moving it stores half the fraction as the music volume.
    _volumeSlider->setPercent(int(audio->getBgVolume() * SLIDER_MAX));
    // Attached after the slider has its opening position, so placing it does not call
    // onVolumeChanged and overwrite the stored volumes. Only changes of the percentage are passed
    // on.
    _volumeSlider->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
            if (auto* slider = dynamic_cast<engine::ui::Slider*>(sender))
                onVolumeChanged(slider->getPercent());
    });
}

// Sets both volumes from the one slider. At 50 the fraction is 0.5: the effects get 0.5 and the
// music 0.25, so the slider stands at 25 when the panel is next opened.
void SettingLayer::onVolumeChanged(int percent) {
    const float v = float(percent) / SLIDER_MAX;
    engine::log("_pAudioSlider------->  slide %f", v);
    ZQAudioUtil::getInstance()->setBgMusicVolume(v * MUSIC_SHARE);
    ZQAudioUtil::getInstance()->setEffectMusicVolume(v);
}

void SettingLayer::onEnter() {
    StudioLayer::onEnter();
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("in", false);
    ZQAdsManager::getInstance()->setBannerVisibility(true);
}

void SettingLayer::onExit() {
    // The banner is shown on leaving only while no NoBannerNode is counted.
    if (NoBannerNode::_iBannerCount < 1)
        ZQAdsManager::getInstance()->setBannerVisibility(true);
    // Saves switches and volume together. Slider moves and ticks are not written one by one, so
    // this call is what makes them last.
    ZQAudioUtil::getInstance()->saveAudioConfig();
    StudioLayer::onExit();
}

void SettingLayer::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!box)
        return;
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // SELECTED means the tick was just set, which turns the sound off; any other event turns it
    // back on.
    const bool selected = type == engine::ui::CheckBox::EventType::SELECTED;
    if (box->getName() == "btn_music")
        selected ? audio->closeBgMusic() : audio->openBgMusic();
    else if (box->getName() == "btn_effect")
        selected ? audio->closeAllEffect() : audio->openAllEffect();
}

// Acts on the release only and tells the buttons apart by their layout names. A release on a node
// with another name just plays the click sound.
void SettingLayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_close") {
        if (engine::Timeline* timeline = getActionTimeLine(); timeline && timeline->hasAnimation("out")) {
            // Removal waits for the last frame, so the panel stays in the tree, and onExit with
            // its saving has not run, until "out" is over.
            timeline->setLastFrameCallFunc([this, timeline] {
                timeline->clearLastFrameCallFunc();
                removeFromParent();
            });
            timeline->play("out", false);
        } else {
            removeFromParent();
        }
    } else if (name == "btn_buy") {
        // The callback is static and holds no pointer to the panel, so the result can arrive after
        // the panel has been closed. The analytics event marks the tap, not a finished rating.
        ZQSystemFunction().go2MarketDetail(&SettingLayer::showRatingReward);
        ZQAnalysis::getInstance()->sendEvent("RateUsID", "rateus");
    } else if (name == "btn_buy_0") {
        // Opens the website with no callback, so there is no reward on this path.
        ZQSystemFunction().showOfficalWebsite();
        ZQAnalysis::getInstance()->sendEvent("RateOfficalWebsiteID", "officalweb");
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_COMMON, false);
}

// Does no work itself but queues the reward step, since that step changes the scene and belongs on
// the engine thread.
void SettingLayer::showRatingReward() {
    performInEngineThread(&SettingLayer::grantRatingReward);
}

// The flag is flushed before the pop-up appears, so the saved state already shows the reward as
// taken. The pop-up is added to the running scene because the panel may be gone by then.
void SettingLayer::grantRatingReward() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(RATED_KEY, false);
    store.flush();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        GotCSBLayer::showGotCSBLayer(scene, kGiftTypeCoin, GIFT_ICON, REWARD_COINS, false, nullptr);
}
