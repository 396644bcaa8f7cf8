/*
 * Builds a screen from a layout file and funnels the input of its widgets into a few handlers.
 * Loading places the root in the UI layer and, for a .csb file, wires each button and check box to
 * onClick() or onCBClick() and starts the timeline on the root. On an event those two keep the
 * sender and the screen alive, call either the callback field or the overridable handler, and then
 * play the sound that the layout attaches to the widget.
 */
#include "GameFramework/StudioLayer.h"

#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/core/log.h"
#include "engine/layout/audio_component.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/widget_reader.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

namespace {

/// The layout root's place in the UI layer.
constexpr int ROOT_Z = 100;

// Shared by both factories, which differ only in the init function. The layer goes to the
// autorelease pool only after a successful init, so a failed one can be deleted directly. The
// caller has to add or retain the result before the pool drains.
template <class T> T* createLayer(bool (T::*initFn)(const std::string&), const std::string& file) {
    T* layer = new T();
    if ((layer->*initFn)(file)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

} // namespace

StudioLayer::~StudioLayer() {
    engine::TextureCache::getInstance().removeUnusedTextures();
}

StudioLayer* StudioLayer::createWithCSB(const std::string& csbFile) {
    return createLayer<StudioLayer>(&StudioLayer::initWithCSBFile, csbFile);
}

StudioLayer* StudioLayer::create(const std::string& jsonFile) {
    return createLayer<StudioLayer>(&StudioLayer::initWithFile, jsonFile);
}

bool StudioLayer::initWithCSBFile(const std::string& csbFile) {
    if (!CFLayer::init())
        return false;
    // An empty name skips the loader. As success is reported even without a root, callers must
    // expect getRootNode() to be null.
    engine::Node* root = csbFile.empty() ? nullptr : engine::LayoutLoader::createNode(csbFile);
    if (!root)
        return true;
    _rootNode = root;
    // Over the visible area, which need not start at the origin, so that edge-pinned widgets show.
    engine::LayoutLoader::fitToVisibleArea(root);
    addToUILayer(root, ROOT_Z, 0);
    // A null callback selects the onClick() route. The choice between _touchCallback and
    // onButtonClick() is then made at each event, so a screen may set its callback after loading.
    setClickForBtns(root, nullptr);
    setClickForCheckBoxs(root, nullptr);
    // The timeline must run as an action on the root for its animations to move the nodes. The
    // kept reference lets others start one by name, as PopDialog::dialogShow() does; it stays null
    // for a layout without a timeline.
    if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(csbFile)) {
        _timeline = timeline;
        root->runAction(timeline);
    }
    return true;
}

bool StudioLayer::initWithFile(const std::string& jsonFile) {
    if (!CFLayer::init())
        return false;
    // Unlike the .csb route, this one neither fits the root to the visible area nor wires buttons
    // and check boxes nor makes a timeline; a screen that wants clicks from it calls
    // setClickForBtns() itself.
    if (engine::ui::Widget* root = engine::WidgetReader::createWidget(jsonFile)) {
        _rootNode = root;
        addToUILayer(root, ROOT_Z, 0);
    }
    return true;
}

void StudioLayer::onEnter() {
    CFLayer::onEnter();
}

void StudioLayer::onExit() {
    CFLayer::onExit();
}

void StudioLayer::setBackground(const std::string& image) {
    if (_background) {
        _background->setTexture(image);
        return;
    }
    _background = engine::Sprite::create(image);
    // A failed load leaves _background null, so the next call tries to create the sprite again.
    if (!_background)
        return;
    engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    _background->setPosition(origin.x + gameFramework::SCREEN_SIZE.width / 2,
                             origin.y + gameFramework::SCREEN_SIZE.height / 2);
    addToBgLayer(_background, 0, 0);
}

void StudioLayer::setClickForBtns(engine::Node* node, const TouchCallback& callback) {
    if (!node)
        return;
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        // A callback given here goes straight to the button and bypasses onClick(), and with it
        // the retained references and the layout's click sound.
        if (callback)
            button->addTouchEventListener(callback);
        else
            button->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                    onClick(sender, type);
                });
    }
    // The walk also goes below a button, so buttons nested in other widgets are reached at any
    // depth.
    for (engine::Node* child : node->getChildren())
        setClickForBtns(child, callback);
}

void StudioLayer::setClickForCheckBoxs(engine::Node* node, const CheckBoxCallback& callback) {
    if (!node)
        return;
    if (auto* box = dynamic_cast<engine::ui::CheckBox*>(node)) {
        if (callback)
            box->addEventListener(callback);
        else
            box->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
                onCBClick(sender, type);
            });
    }
    for (engine::Node* child : node->getChildren())
        setClickForCheckBoxs(child, callback);
}

void StudioLayer::setBtnClickCall(engine::Node* node, const TouchCallback& callback) {
    if (!node)
        return;
    // One level only, and with no fallback to onClick(): an empty callback is handed to the
    // buttons as it is.
    for (engine::Node* child : node->getChildren())
        if (auto* button = dynamic_cast<engine::ui::Button*>(child))
            button->addTouchEventListener(callback);
}

void StudioLayer::setMusicClick(const std::string& checkBoxName) {
    auto* box = findViewByName<engine::ui::CheckBox>(_rootNode.get(), checkBoxName);
    if (!box)
        return;
    box->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType) {
        // The switch comes before the sound, so playEffectByNode() judges by the new state: the
        // tap that turns audio on is heard, the one that turns it off is not.
        ZQAudioUtil::getInstance()->switchAllAudio();
        playEffectByNode(dynamic_cast<engine::Node*>(sender));
    });
    // The initial tick is set from the current state, inverted: with audio on, the box starts
    // unselected.
    box->setSelected(!ZQAudioUtil::getInstance()->getAudioState());
}

void StudioLayer::setMusicClick(const std::string& checkBoxName, const std::string& soundFile) {
    auto* box = findViewByName<engine::ui::CheckBox>(_rootNode.get(), checkBoxName);
    if (!box)
        return;
    // The file name is captured by value because the listener outlives this call and its argument.
    box->addEventListener([soundFile](engine::Ref*, engine::ui::CheckBox::EventType) {
        ZQAudioUtil::getInstance()->switchAllAudio();
        ZQAudioUtil::getInstance()->playEffect(soundFile.c_str(), false);
    });
    box->setSelected(!ZQAudioUtil::getInstance()->getAudioState());
}

void StudioLayer::playEffectByNode(engine::Node* node) {
    if (!node)
        return;
    // The same key names both the node and the component on it: for a widget "btn_ok" this looks
    // for a node "btn_ok_Audio" carrying a component "btn_ok_Audio". If either is absent, the
    // click is silent.
    const std::string key = node->getName() + "_Audio";
    engine::Node* soundNode = node->findByName(key);
    if (!soundNode)
        return;
    auto* audio = dynamic_cast<engine::AudioComponent*>(soundNode->getComponent(key));
    if (audio && ZQAudioUtil::getInstance()->getAudioState())
        audio->playEffect();
}

void StudioLayer::onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The handler may remove the button or this screen.
    engine::RefPtr<engine::Ref> keep(sender);
    engine::RefPtr<StudioLayer> self(this);
    // The callback field replaces the overridable handler instead of adding to it. Both receive
    // every touch phase, so a handler has to filter for ENDED itself.
    if (_touchCallback)
        _touchCallback(sender, type);
    else
        onButtonClick(sender, type);
    // Limited to the end of the touch so that one click gives one sound. It follows the handler,
    // so a handler that switches audio off also silences its own click.
    if (type == engine::ui::Widget::TouchEventType::ENDED)
        playEffectByNode(dynamic_cast<engine::Node*>(sender));
}

void StudioLayer::onCBClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    // Held for the same reason as in onClick(). A check-box event has no phases, so the sound
    // below follows each one.
    engine::RefPtr<engine::Ref> keep(sender);
    engine::RefPtr<StudioLayer> self(this);
    if (_checkBoxCallback)
        _checkBoxCallback(sender, type);
    else
        onCheckBoxClick(sender, type);
    playEffectByNode(dynamic_cast<engine::Node*>(sender));
}

// Reached when a screen neither sets _touchCallback nor overrides this; the click is then only
// logged.
void StudioLayer::onButtonClick(engine::Ref*, engine::ui::Widget::TouchEventType) {
    engine::log("do something here...");
}

void StudioLayer::onCheckBoxClick(engine::Ref*, engine::ui::CheckBox::EventType) {
    engine::log("do something here...");
}
