/*
 * Shows a chat of six bubbles and plays the voice line of the bubble whose button is tapped. init
 * gives the play buttons numbered names, and those names later lead from a tap through onBtnClick
 * to the matching entry of the message table. One line plays at a time: starting another first
 * cancels the sound, the delayed stop and the wave timer of the one before. The current and
 * previous button fields tell which picture to reset. Closing sets a flag that blocks further
 * taps, then cancels the timers before the layout is removed.
 */
#include "scenes/map/MessageLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

#include <array>
#include <cstdio>

namespace {

constexpr const char* LAYOUT = "res/call_2.csb";
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* IDLE_PICTURE = "res/assets_ld/map/btn_play.png";
// The number runs from 1 to WAVE_PICTURES; updateBtnPlayImage fills it in.
constexpr const char* WAVE_PICTURE = "res/assets_ld/map/play_%d.png";
constexpr const char* SOUND_OPEN = "sounds/ui/bt_folder.mp3";
constexpr const char* SOUND_CLOSE = "sounds/ui/close.mp3";
constexpr const char* ANIMATION_KEY = "VoiceAnimation";
constexpr const char* PLAY_PREFIX = "btn_play_";
constexpr float WAVE_INTERVAL = 0.3f;
constexpr int WAVE_PICTURES = 3;

// One chat line. Bubble n uses the entry at index n - 1, so the order of the table is the order of
// the conversation.
struct Message {
    const char* text;
    const char* voice;
    /// The line's length in seconds (a fixed table, not measured from the file).
    float seconds;
};
const std::array<Message, MessageLayer::MESSAGE_COUNT> MESSAGES = {{
    {"嗨，丽莎，你的工作怎么样？你明天有空吗？", "sounds/voice/man_1.mp3", 4.0f},
    {"嗨克里斯，我刚完成今天的工作，怎么了？", "sounds/voice/woman_2.mp3", 4.5f},
    {"我找到了休息的好地方。想和我一起出去吗？", "sounds/voice/man_3.mp3", 4.0f},
    {"哇！那是约会吗？", "sounds/voice/woman_4.mp3", 1.5f},
    {"是的，我明天晚上6点可以接你。", "sounds/voice/man_5.mp3", 3.6f},
    {"好哒，明天见！", "sounds/voice/woman_6.mp3", 2.9f},
}};

std::string bubbleName(int n) {
    return "dialog_" + std::to_string(n);
}

// Null is a normal argument here: on the first play there is no previous button to reset.
void setIdle(engine::ui::Button* button) {
    if (button)
        button->loadTextures(IDLE_PICTURE, "", "");
}

} // namespace

MessageLayer* MessageLayer::showMessageLayer(engine::Node* parent) {
    if (!parent)
        return nullptr;
    MessageLayer* layer = create();
    if (layer)
        parent->addChild(layer, LAYER_Z);
    return layer;
}

MessageLayer* MessageLayer::create() {
    return engine::initAutoreleased(new MessageLayer());
}

bool MessageLayer::init() {
    if (!initWithCSBFile(LAYOUT) || !getRootNode())
        return false;
    _touchCallback = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onBtnClick(sender, type);
    };
    engine::Node* root = getRootNode();
    // A release inside this panel closes the pop-up, the same as btn_back does.
    if (auto* panel = findViewByName<engine::Node>(root, "Panel_1"))
        GameHelper::getInstance()->addNodeEvent(
            panel,
            [this](GameHelper::_EventParams params) {
                if (params.isTouchEndedInSide())
                    close();
            },
            true);
    if (auto* scroll = findViewByName<engine::ui::ScrollView>(root, "ScrollView_1"))
        scroll->setScrollBarEnabled(false);
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("in", false);
    changeTextMessageBtnName();
    showTextMessage();
    ZQAudioUtil::getInstance()->playEffect(SOUND_OPEN, false);
    return true;
}

// The play buttons share the name "btn_play" in the layout, so each is looked up inside its own
// bubble and given its number, such as "btn_play_3" in "dialog_3". Without this messageNumberOf
// returns 0 and a tap plays nothing. A missing bubble or button is passed over.
void MessageLayer::changeTextMessageBtnName() {
    for (int n = 1; n <= MESSAGE_COUNT; ++n)
        if (auto* bubble = findViewByName<engine::Node>(getRootNode(), bubbleName(n)))
            if (auto* play = findViewByName<engine::ui::Button>(bubble, "btn_play"))
                play->setName(PLAY_PREFIX + std::to_string(n));
}

void MessageLayer::showTextMessage() {
    for (int n = 1; n <= MESSAGE_COUNT; ++n)
        if (auto* bubble = findViewByName<engine::Node>(getRootNode(), bubbleName(n)))
            if (auto* text = findViewByName<engine::ui::Text>(bubble, "Text")) {
                text->setFontName(FONT);
                text->setString(MESSAGES[size_t(n - 1)].text);
            }
}

// Takes exactly one digit after the prefix: "btn_play_3" gives 3, while "btn_play_7" is out of
// range and "btn_play_12" is too long, so both give 0. The number of messages therefore cannot
// grow past 9 without a change here.
int MessageLayer::messageNumberOf(const std::string& name) {
    const std::string prefix = PLAY_PREFIX;
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const int n = name.back() - '0';
    return (n >= 1 && n <= MESSAGE_COUNT) ? n : 0;
}

void MessageLayer::onBtnClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button || type != engine::ui::Widget::TouchEventType::ENDED || _closing)
        return;
    if (button->getName() == "btn_back")
        close();
    else if (messageNumberOf(button->getName()) != 0)
        playTextMessageVoice(button);
}

// Starts the line that belongs to the button and animates the button for the line's fixed length.
// Does nothing for null, for a button without a valid number, or once the pop-up is closing.
void MessageLayer::playTextMessageVoice(engine::ui::Button* button) {
    const int n = button ? messageNumberOf(button->getName()) : 0;
    if (n == 0 || _closing)
        return;
    const Message& message = MESSAGES[size_t(n - 1)];
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->stopAllEffect();
    stopAllActions();
    audio->playEffect(message.voice, false);
    _previousButton = _currentButton;
    _currentButton = button;
    // The old wave has to stop before its button gets the idle picture, or its next tick would
    // draw over it. When the same button is tapped again, previous and current are equal and the
    // button simply starts afresh.
    unschedule(ANIMATION_KEY);
    setIdle(_previousButton);
    runAction(engine::Sequence::create(engine::DelayTime::create(message.seconds),
                                       engine::CallFunc::create([this] { stopVoiceAnimation(); })));
    updateBtnPlayImage(_currentButton);
}

// Runs when the line's time is up. The timer goes first, so that the idle picture is the last one
// set.
void MessageLayer::stopVoiceAnimation() {
    unschedule(ANIMATION_KEY);
    setIdle(_currentButton);
}

// Swaps the button's picture at a fixed interval: steps 0, 1, 2, 3 show pictures 1, 2, 3 and 1
// again. The step is not reset between lines, so a new wave goes on from where the last one
// stopped. The button is held as a plain pointer, so the timer must be cancelled before the layout
// is removed.
void MessageLayer::updateBtnPlayImage(engine::ui::Button* button) {
    schedule(
        [this, button](float) {
            char picture[64];
            std::snprintf(picture, sizeof picture, WAVE_PICTURE, _animationStep % WAVE_PICTURES + 1);
            button->loadTextures(picture, "", "");
            ++_animationStep;
        },
        WAVE_INTERVAL, ANIMATION_KEY);
}

// Ends the pop-up once; a second call returns at the flag. The "in" animation need not be
// finished.
void MessageLayer::close() {
    if (_closing)
        return;
    // From here on nothing may touch the play buttons: the layout goes when "out" ends.
    _closing = true;
    ZQAudioUtil::getInstance()->stopAllEffect();
    // Also drops the delayed stopVoiceAnimation, which would otherwise run during "out".
    stopAllActions();
    ZQAudioUtil::getInstance()->playEffect(SOUND_CLOSE, false);
    unschedule(ANIMATION_KEY);
    _currentButton = nullptr;
    _previousButton = nullptr;
    engine::Timeline* timeline = getActionTimeLine();
    // Takes away the layout and clears _rootNode, so that getRootNode does not hand out a removed
    // node. The layer itself is not removed here.
    auto removeLayout = [this] {
        if (engine::Node* root = getRootNode()) {
            root->removeFromParent();
            _rootNode = nullptr;
        }
    };
    if (!timeline || !timeline->hasAnimation("out")) {
        removeLayout();
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([timeline, removeLayout] {
        timeline->clearLastFrameCallFunc();
        removeLayout();
    });
}
