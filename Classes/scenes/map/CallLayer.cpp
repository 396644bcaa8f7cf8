/*
 * Plays a scripted phone call over another screen, from the ringing to a button that ends it.
 * After the opening animation the phone rings until the checkbox is tapped; touches on the panel
 * then step _lineNumber through six spoken lines. The last line enables the checkbox again, this
 * time to hang up, which leads to a closing aside and the done button. The flags _answered,
 * _hungUp, _asideShown and _finished keep these stages in order, so that each is passed through
 * once.
 */
#include "scenes/map/CallLayer.h"

#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/notification_center.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <array>

namespace {

constexpr const char* LAYOUT = "res/call.csb";
constexpr const char* RING = "sounds/ui/ring.mp3";
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* DONE_PICTURE = "res/assets_ld/public/button/btn_done.png";
/// The speech box's two pictures: its tail points up at the phone (Chris) or at Lisa beside it.
constexpr const char* BOX_CHRIS = "res/assets_ld/call/dialog_box.png";
constexpr const char* BOX_LISA = "res/assets_ld/call/dialog_box_lisa.png";
// One string serves both as the name of the notification and as the key of the stored flag, so
// changing it affects listeners and saved settings alike.
constexpr const char* FINISH_KEY = "finishDialog";
constexpr const char* RING_KEY = "phoneRing";
constexpr float RING_INTERVAL = 2.0f;
constexpr float FIRST_LINE_DELAY = 1.0f;
constexpr float PANEL_LISTEN_DELAY = 2.0f;
constexpr float LOCK_SECONDS = 2.0f;
constexpr float SHADE_REMOVE_DELAY = 0.15f;
/// Lines up to this one lock the screen briefly after each press and release on the panel.
constexpr int LAST_LOCKED_LINE = 5;
// Index of the seventh voice, the one that belongs to no numbered line.
constexpr int ASIDE_VOICE = 6;
constexpr float DONE_BELOW_CENTRE = 200;
const engine::Color4B SHADE_COLOUR(0, 0, 0, 120);

// Line n uses entry n - 1, so the order has to match LINES; the entry after the six lines is for
// the aside.
const std::array<const char*, 7> VOICES = {
    "sounds/voice/man_1.mp3",   "sounds/voice/woman_2.mp3", "sounds/voice/man_3.mp3",
    "sounds/voice/woman_4.mp3", "sounds/voice/man_5.mp3",   "sounds/voice/woman_6.mp3",
    "sounds/voice/woman_7.mp3",
};

// What changes on screen with one line of the dialogue. The listener's portrait is hidden by its
// node name in the layout.
struct Line {
    const char* subtitle;
    /// The portrait hidden while the line is on screen: the listener's.
    const char* hiddenPortrait;
    bool lisaSpeaks;
};
/// Lines 1 to 6; Chris speaks the odd ones, Lisa the even ones.
const std::array<Line, 6> LINES = {{
    {"嗨，丽莎，你的工作怎么样？你明天有空吗？", "lisa_3", false},
    {"嗨克里斯，我刚完成今天的工作，怎么了？", "chris", true},
    {"我找到了休息的好地方。想和我一起出去吗？", "lisa_3", false},
    {"哇！那是约会吗？", "chris", true},
    {"是的，我明天晚上6点可以接你。", "lisa_3", false},
    {"好哒，明天见！", "chris", true},
}};
constexpr const char* ASIDE = "嗯，我需要以不同的方式打扮，给他一个惊喜！";

void setShown(engine::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

/// Points the speech box's tail at whoever speaks.
void pointBoxAt(engine::Node* box, bool lisaSpeaks) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(box))
        sprite->setTexture(lisaSpeaks ? BOX_LISA : BOX_CHRIS);
}

} // namespace

// The parent holds the layer, and the returned pointer is only for access. Null comes back when
// there is no parent or the layer could not be set up.
CallLayer* CallLayer::showCallLayer(engine::Node* parent) {
    if (!parent)
        return nullptr;
    CallLayer* layer = create();
    if (layer)
        parent->addChild(layer, LAYER_Z);
    return layer;
}

CallLayer* CallLayer::create() {
    return engine::initAutoreleased(new CallLayer());
}

bool CallLayer::init() {
    if (!initWithCSBFile(LAYOUT) || !getRootNode())
        return false;
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->preloadEffect(RING);
    for (const char* voice : VOICES) {
        _voiceFiles.emplace_back(voice);
        audio->preloadEffect(voice);
    }
    if (engine::Timeline* timeline = getActionTimeLine()) {
        timeline->play("in", false);
        // Ringing waits for the end of the opening animation, although the checkbox may be tapped
        // before that; startRinging allows for this.
        timeline->setLastFrameCallFunc([this] { startRinging(); });
    }
    setShown(findViewByName<engine::Node>(getRootNode(), "dialog_box"), false);
    return true;
}

void CallLayer::onEnter() {
    StudioLayer::onEnter();
}

void CallLayer::onExit() {
    StudioLayer::onExit();
}

void CallLayer::startRinging() {
    engine::Timeline* timeline = getActionTimeLine();
    // Cleared first because standby is played in a loop below, and its last frame would otherwise
    // start the ringing again.
    if (timeline)
        timeline->clearLastFrameCallFunc();
    // The player answered while the opening animation was still running, so the phone must stay
    // quiet.
    if (_answered)
        return;
    if (timeline)
        timeline->play("standby", true);
    // Rings once at once; the schedule takes care of the repeats. Its key lets onCheckBoxClick
    // stop them.
    ZQAudioUtil::getInstance()->playEffect(RING, false);
    schedule([this](float elapsed) { phoneRing(elapsed); }, RING_INTERVAL, RING_KEY);
}

void CallLayer::phoneRing(float) {
    ZQAudioUtil::getInstance()->playEffect(RING, false);
}

// One checkbox both answers and hangs up. The first tap finds _answered false and starts the
// dialogue, the second finds it true and ends the call. The event type is ignored, so checked and
// unchecked count alike.
void CallLayer::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!box || box->getName() != "btn_answer" || _hungUp)
        return;
    if (!_answered) {
        unschedule(RING_KEY);
        _answered = true;
        startDialog();
        box->setTouchEnabled(false);
        return;
    }
    // Hanging up, possible from line 6 on. Once only: a further tap must not start the dialogue again.
    _hungUp = true;
    _answered = false;
    box->setTouchEnabled(false);
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("out", false);
    // Touches on the panel would otherwise go on counting lines and change the box during the
    // aside.
    GameHelper::getInstance()->removeNodeEvent(findViewByName<engine::Node>(getRootNode(), "Panel_1"));
    girlAside();
}

void CallLayer::startDialog() {
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("standby", false);
    setShown(findViewByName<engine::Node>(getRootNode(), "lisa_3"), false);
    _lineNumber = 1;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(FIRST_LINE_DELAY), engine::CallFunc::create([this] {
            setShown(findViewByName<engine::Node>(getRootNode(), "dialog_box"), true);
            showSubtitle(LINES[0].subtitle);
            ZQAudioUtil::getInstance()->playEffect(_voiceFiles[0].c_str(), false);
        })));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(PANEL_LISTEN_DELAY), engine::CallFunc::create([this] {
            if (auto* panel = findViewByName<engine::Node>(getRootNode(), "Panel_1"))
                GameHelper::getInstance()->addNodeEvent(
                    panel, [this](GameHelper::_EventParams params) { onIphoneBgClick(params); }, true);
        })));
}

void CallLayer::onIphoneBgClick(GameHelper::_EventParams params) {
    if (params.isTouchEndedInSide())
        ++_lineNumber;
    GameHelper* helper = GameHelper::getInstance();
    if (_lineNumber <= LAST_LOCKED_LINE) {
        helper->lockScreen(nullptr);
        // The unlocking callback captures nothing, so it does not depend on this layer still being
        // alive.
        helper->delayInvoked(
            LOCK_SECONDS, [] { GameHelper::getInstance()->unlockScreen(nullptr); }, nullptr);
    }
    engine::Node* root = getRootNode();
    // Both portraits are shown first and then the listener's is hidden, so the one hidden for the
    // previous line comes back.
    setShown(findViewByName<engine::Node>(root, "lisa_3"), true);
    setShown(findViewByName<engine::Node>(root, "chris"), true);
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // Cuts off the voice of the previous line before the next one starts.
    audio->stopAllEffect();

    std::string subtitle;
    // Keeps the index inside LINES, so LAST_LINE may not exceed its six entries. Number 4, for
    // example, reads LINES[3]: Chris is hidden, the box points at Lisa and woman_4.mp3 plays.
    if (_lineNumber >= 2 && _lineNumber <= LAST_LINE) {
        const Line& line = LINES[size_t(_lineNumber - 1)];
        setShown(findViewByName<engine::Node>(root, line.hiddenPortrait), false);
        pointBoxAt(findViewByName<engine::Node>(root, "dialog_box"), line.lisaSpeaks);
        subtitle = line.subtitle;
        audio->playEffect(_voiceFiles[size_t(_lineNumber - 1)].c_str(), false);
        if (_lineNumber == LAST_LINE) {
            _dialogueFinished = true;
            if (auto* answer = findViewByName<engine::ui::CheckBox>(root, "btn_answer"))
                answer->setTouchEnabled(true);
        }
    } else if (_dialogueFinished) {
        setShown(findViewByName<engine::Node>(root, "dialog_box"), false);
    }
    showSubtitle(subtitle);
}

void CallLayer::showSubtitle(const std::string& text) {
    if (auto* subtitle = findViewByName<engine::ui::Text>(getRootNode(), "Text")) {
        subtitle->setFontName(FONT);
        subtitle->setString(text);
    }
}

void CallLayer::girlAside() {
    _shade = engine::ColorLayer::create(SHADE_COLOUR);
    engine::Director* director = engine::Director::getInstance();
    _shade->setContentSize(director->getVisibleSize());
    _shade->setPosition(director->getVisibleOrigin());
    // Placed below the layout inside this layer, so it darkens the screen underneath but not the
    // phone.
    addChild(_shade, -1);
    GameHelper::getInstance()->addNodeEvent(
        _shade, [](GameHelper::_EventParams) {}, true);

    ZQAudioUtil::getInstance()->stopAllEffect();
    _asideShown = true;
    engine::Node* root = getRootNode();
    auto* box = findViewByName<engine::Node>(root, "dialog_box");
    // Shown again because touches after the last line may have hidden it.
    setShown(box, true);
    pointBoxAt(box, true);
    showSubtitle(ASIDE);
    setShown(findViewByName<engine::Node>(root, "lisa_3"), true);
    setShown(findViewByName<engine::Node>(root, "chris"), false);
    ZQAudioUtil::getInstance()->playEffect(_voiceFiles[ASIDE_VOICE].c_str(), false);

    if (!box)
        return;
    _doneButton = engine::ui::Button::create(DONE_PICTURE);
    _doneButton->setName("btn_done");
    const engine::Size size = box->getContentSize();
    // Measured from the box's lower left corner: a box 600 wide and 300 high puts the button at
    // (300, -50), below its edge.
    _doneButton->setPosition(engine::Vec2(size.width / 2, size.height / 2 - DONE_BELOW_CENTRE));
    _doneButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onDone(sender, type); });
    box->addChild(_doneButton);
}

void CallLayer::onDone(engine::Ref*, engine::ui::Widget::TouchEventType) {
    // Acts on the press, the first event that reaches the button, and only once.
    if (!_asideShown || !getRootNode() || _finished)
        return;
    // Set before the notification goes out, so that a further touch event cannot finish the call
    // twice.
    _finished = true;
    engine::NotificationCenter::getInstance().postNotification(FINISH_KEY);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(FINISH_KEY, true);
    store.flush();
    // The button is inside the layout: removing it now would free it in the middle of its own press.
    getRootNode()->setVisible(false);
    scheduleOnce([this](float) { finish(); }, 0, "finishCall");
}

void CallLayer::finish() {
    if (engine::Node* root = getRootNode())
        root->removeFromParent();
    // The root and the done button inside it have just been taken off the screen, so neither
    // pointer may be used again; onDone also checks the root.
    _rootNode = nullptr;
    _doneButton = nullptr;
    // The member is emptied at once, while the local pointer lets the shade linger for 0.15
    // seconds and then remove itself.
    engine::ColorLayer* shade = _shade;
    _shade = nullptr;
    if (shade)
        shade->runAction(engine::Sequence::create(engine::DelayTime::create(SHADE_REMOVE_DELAY),
                                                  engine::RemoveSelf::create()));
}
