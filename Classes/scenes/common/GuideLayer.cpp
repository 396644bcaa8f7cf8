/*
 * Darkens the screen except for a hole shaped like a mask, and closes the guide when a touch ends
 * in the hole's rectangle. The show functions use the mask as the stencil of an inverted clipping
 * node and put the shade layer inside it, while the tip panel, hand and ring hang directly on the
 * parent and need their own removal. A tap in the hole and the delay are two separate ways to the
 * end, each with its own notification. The names clipping, hand and mask_box link the code that
 * adds nodes to the code that removes them.
 */
#include "scenes/common/GuideLayer.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/CSVParse.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/notification_center.h"
#include "engine/input/touch.h"
#include "engine/io/settings_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/render/render_texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/text.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr uint8_t SHADE_OPACITY = 160;
// The guide's parts share one parent, so these orders decide the stacking: shade lowest, then the
// ring, then hand and tip panel at the top value.
constexpr int CLIPPING_Z = 32767;
constexpr int HAND_Z = 2147483647;
constexpr int RING_Z = 2147483646;
constexpr int TIP_PANEL_Z = 2147483647;
constexpr float TIP_FONT_SIZE = 32;
constexpr const char* TIP_FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* TIP_LAYOUT = "res/guide.csb";
constexpr const char* HAND_LAYOUT = "res/click.csb";
constexpr const char* RING_PICTURE = "content/public/hand_clickquan.png";
constexpr const char* WORDS_HEARD_KEY = "isFirstGuideword";
constexpr const char* CLICK_GUIDE = "click_guide";
constexpr const char* GUIDE_CLOSED = "GuideLayer Close";

/// A sprite showing the target's picture at the target's place in world space: a mask of its outline.
Sprite* outlineOf(Node* target) {
    if (!target)
        return nullptr;
    RenderTexture* canvas = GameHelper::getInstance()->captureNodeImage(target);
    if (!canvas)
        return nullptr;
    Sprite* mask = Sprite::createWithTexture(canvas->getTexture());
    if (!mask)
        return nullptr;
    // A render texture holds its rows bottom up, so the picture has to be flipped to stand
    // upright.
    mask->setFlippedY(true);
    Size s = target->getContentSize();
    mask->setPosition(target->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    return mask;
}
} // namespace

GuideLayer::GuideLayer() = default;

GuideLayer::~GuideLayer() {
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

GuideLayer* GuideLayer::showGuideWithMaskNodeWithTipWords(Node* parent, Node* mask,
                                                          const std::vector<std::string>& words, float hand,
                                                          float delay) {
    if (!parent || !mask) {
        log("GuideLayer::showGuideWithMaskNodeWithTipWords: no %s", parent ? "mask" : "parent");
        return nullptr;
    }
    ClippingNode* clipping = ClippingNode::create(mask);
    if (!clipping)
        return nullptr;
    // Inverted, the mask cuts the shade away instead of limiting the shade to it.
    clipping->setInverted(true);
    // At threshold 0 the mask's fully transparent pixels do not count, so the hole follows the
    // picture's outline and not its rectangle.
    clipping->setAlphaThreshold(0);
    // The callback holds the clipping node weakly: the parent owns it, and the callback only detaches it.
    Node* clip = clipping;
    GuideLayer* overlay = createWithGuideNode(
        parent, mask, [clip] { clip->removeFromParent(); }, words, hand, delay);
    if (!overlay) {
        log("GuideLayer::showGuideWithMaskNodeWithTipWords: the overlay could not be made");
        return nullptr; // nothing goes on screen without it
    }
    clipping->addChild(overlay);
    // The delayed close in loadTipModelAndWords finds the node by this name.
    clipping->setName("clipping");
    parent->addChild(clipping, CLIPPING_Z);
    return overlay;
}

GuideLayer* GuideLayer::showGuideOnNodeWithTipWords(Node* parent, Node* target,
                                                    const std::vector<std::string>& words, float hand,
                                                    float delay) {
    return showGuideWithMaskNodeWithTipWords(parent, outlineOf(target), words, hand, delay);
}

GuideLayer* GuideLayer::showGuideOnNodeWithTipConfig(Node* parent, Node* target, std::string config,
                                                     float hand, float delay) {
    return showGuideWithMaskNodeWithTipConfig(parent, outlineOf(target), config, hand, delay);
}

GuideLayer* GuideLayer::showGuideWithMaskNodeWithTipConfig(Node* parent, Node* mask, std::string& config,
                                                           float hand, float delay) {
    std::vector<std::string> words;
    if (!config.empty()) {
        if (CSVParse* table = CSVParse::create(config, false)) {
            // Row 0 is skipped: a table of 4 rows gives 3 lines. When no table is created the list
            // stays empty, and then no tip panel is made.
            for (unsigned row = 1; row < table->getRows(); ++row)
                words.emplace_back(table->getDatas(row, "value"));
        }
    }
    return showGuideWithMaskNodeWithTipWords(parent, mask, words, hand, delay);
}

void GuideLayer::showGuideOnNodes(Node*, const std::vector<Node*>&, std::string) {}

GuideLayer* GuideLayer::createWithGuideNode(Node* parent, Node* mask, std::function<void()> close,
                                            const std::vector<std::string>& words, float hand, float delay) {
    auto* layer = new GuideLayer();
    if (layer->initWithGuideNode(parent, mask, std::move(close), words, hand, delay)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GuideLayer::initWithGuideNode(Node* parent, Node* mask, std::function<void()> close,
                                   const std::vector<std::string>& words, float hand, float delay) {
    Size win = Director::getInstance()->getWinSize();
    // The failing cases leave before anything is added to the parent, so the caller has nothing to
    // take down.
    if (!initWithColor(Color4B(0, 0, 0, SHADE_OPACITY), win.width, win.height) || !parent || !mask)
        return false;
    _words = words;
    _close = std::move(close);
    _parent = parent;
    _mask = mask;
    Size maskSize = mask->getContentSize();
    // Taken once, in world coordinates: a 200 x 100 mask at scale 0.5 gives a 100 x 50 hole. The
    // mask must already be in place, because moving it later does not move this rectangle.
    _holeRect = Rect(mask->convertToWorldSpace(Vec2()),
                     Size(maskSize.width * mask->getScaleX(), maskSize.height * mask->getScaleY()));

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegin(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMove(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnd(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { touchCancel(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _listener = listener;

    if (!_words.empty())
        loadTipModelAndWords(delay);
    if (hand != 0)
        showHandClickAnimation();
    return true;
}

void GuideLayer::loadTipModelAndWords(float delay) {
    GameHelper* helper = GameHelper::getInstance();
    Node* panel = helper->loadCSB(TIP_LAYOUT);
    if (panel) {
        _tipPanel = panel;
        // Over the visible area, so that pinned widgets land on screen at every frame size.
        LayoutLoader::fitToVisibleArea(panel);
        // Added to the parent and not to this layer, whose content is clipped by the mask.
        _parent->addChild(panel, TIP_PANEL_Z);
        _tipTimeline = helper->getActionTimeLine(TIP_LAYOUT, panel);
        if (_tipTimeline)
            _tipTimeline->play("in", false);
        showWord(0);
    }
    // With 0 the guide stays up until it is tapped. The delay depends on the word list too, since
    // this method is skipped when there are no words.
    if (delay != 0) {
        runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                       if (!_tipPanel)
                                           return;
                                       // Removing the clipping node can release the last other
                                       // reference to this layer while the lambda still runs.
                                       RefPtr<GuideLayer> self(this);
                                       _tipPanel->removeFromParent();
                                       _tipPanel = nullptr;
                                       if (Node* clipping = _parent->getChildByName("clipping"))
                                           clipping->removeFromParent();
                                       NotificationCenter::getInstance().postNotification(GUIDE_CLOSED);
                                   })));
    }
}

void GuideLayer::showWord(size_t index) {
    if (!_tipPanel || index >= _words.size())
        return;
    auto* text = dynamic_cast<ui::Text*>(_tipPanel->findByName("Text"));
    if (!text)
        return;
    text->setFontName(TIP_FONT);
    text->setFontSize(TIP_FONT_SIZE);
    text->setString(_words[index]);
}

void GuideLayer::showHandClickAnimation() {
    Vec2 at = _mask->getPosition();
    float maskScale = _mask->getScale();
    if (Node* hand = GameHelper::getInstance()->loadRunCSBAction(HAND_LAYOUT, "click", true, nullptr)) {
        hand->setPosition(at);
        hand->setName("hand");
        // The hand shrinks with a small mask but does not grow: scale 0.6 gives 0.6, scale 1.5
        // gives 1, while the ring takes 1.5.
        hand->setScale(maskScale < 1 ? maskScale : 1);
        _parent->addChild(hand, HAND_Z);
        log("nPos=====>Vec2(%f,%f)", at.x, at.y);
    }
    if (Sprite* ring = Sprite::create(RING_PICTURE)) {
        ring->setPosition(at);
        ring->setScale(maskScale);
        ring->setName("mask_box");
        _parent->addChild(ring, RING_Z);
        log("mask_boxPos=====>Vec2(%f,%f)", at.x, at.y);
    }
}

bool GuideLayer::touchBegin(Touch* touch) {
    // Decided for each touch: one that begins in the hole also reaches what lies under it, every other is
    // swallowed, whatever an earlier touch did.
    if (_holeRect.containsPoint(touch->getLocation()))
        _passingTouches.insert(touch->getId());
    else
        _passingTouches.erase(touch->getId());
    swallowUnlessPassing(touch);
    // Claims touches outside the hole too, or their move and end would not arrive here.
    return true;
}

void GuideLayer::swallowUnlessPassing(Touch* touch) {
    // The listener has one swallow flag for all fingers, so it is set again at each event for the
    // touch in question.
    if (_listener)
        _listener->setSwallowTouches(!_passingTouches.count(touch->getId()));
}

void GuideLayer::touchMove(Touch* touch) {
    swallowUnlessPassing(touch);
}

void GuideLayer::touchCancel(Touch* touch) {
    swallowUnlessPassing(touch);
    _passingTouches.erase(touch->getId());
}

void GuideLayer::touchEnd(Touch* touch) {
    // Before the erase: afterwards the id would count as not passing, and a button under the hole
    // would miss the end of its touch.
    swallowUnlessPassing(touch);
    _passingTouches.erase(touch->getId());
    // The place where the touch ends decides, wherever it began. An empty _close means there is
    // nothing left to close.
    if (!_holeRect.containsPoint(touch->getLocation()) || !_close)
        return;
    RefPtr<GuideLayer> self(this); // the close callback detaches us
    if (Node* hand = _parent->findByName("hand")) {
        Node* ring = _parent->getChildByName("mask_box");
        hand->removeFromParent();
        if (ring)
            ring->removeFromParent();
    }
    if (_tipPanel) {
        _tipPanel->removeFromParent();
        _tipPanel = nullptr;
    }
    // Emptied before the call, so that a second finger or a nested event cannot run it twice.
    auto close = std::move(_close);
    _close = nullptr;
    close();
    NotificationCenter::getInstance().postNotification(CLICK_GUIDE);
}

bool GuideLayer::isOnSkipButton(Touch* touch) const {
    if (!_tipPanel)
        return false;
    Node* skip = _tipPanel->findByName("btn_skip");
    if (!skip)
        return false;
    return Rect(skip->convertToWorldSpace(Vec2()), skip->getContentSize())
        .containsPoint(touch->getLocation());
}

bool GuideLayer::tipTouchBegin(Touch* touch) {
    return !isOnSkipButton(touch);
}
void GuideLayer::tipTouchMove(Touch*) {}
void GuideLayer::tipTouchCancel(Touch*) {}

void GuideLayer::tipTouchEnd(Touch* touch) {
    if (!isOnSkipButton(touch))
        loadNextTipWords();
}

void GuideLayer::rememberWordsHeard() {
    SettingsStore& store = SettingsStore::getInstance();
    store.setBoolForKey(WORDS_HEARD_KEY, true);
    store.flush();
}

void GuideLayer::loadNextTipWords() {
    if (size_t(_wordIndex) < _words.size()) {
        // Counts the lines called up so far, so it is one ahead of the list index: from 1 it goes
        // to 2, shows _words[1] and plays map_leadinline2.mp3.
        ++_wordIndex;
        showWord(size_t(_wordIndex - 1));
        if (!SettingsStore::getInstance().getBoolForKey(WORDS_HEARD_KEY, false)) {
            ZQAudioUtil* audio = ZQAudioUtil::getInstance();
            audio->stopAllEffect();
            // Fits any 32-bit index: 27 characters, up to 11 for the number, 4 for the ending and
            // the final zero make 43.
            char voice[64];
            std::snprintf(voice, sizeof voice, "sounds/voice/map_leadinline%d.mp3", _wordIndex);
            audio->playEffect(voice, false);
        }
    } else {
        showHandClickAnimation();
        rememberWordsHeard();
    }
}

void GuideLayer::onSkipButtonClicked(Ref*, ui::Widget::TouchEventType type) {
    // The widget reports other phases of a touch as well; acting on them would run the steps more
    // than once per tap.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    showHandClickAnimation();
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // Comes before the click sound, which it would otherwise cut off.
    audio->stopAllEffect();
    audio->playEffect("sounds/ui/bt_common.mp3", false);
    // Skipping counts as having heard the words, so loadNextTipWords shows later lines without a
    // voice.
    rememberWordsHeard();
}
