/*
 * Follows one finger with a picture and settles what happens on release. The touch listener calls
 * touchBegan, which lifts the sprite to the top and stops the hint timer, then touchMoved, then
 * touchEnded, which either calls the owner's response callback or starts the flight home. That
 * flight ends by putting the z-order back and restarting the hint timer. Grab and flight share
 * _rememberedZOrder, so a change to one must be checked against the other.
 */
#include "scenes/chocolate/DragSprite.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/layout/timeline.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "scenes/chocolate/SpriteTouches.h"

#include <climits>

namespace {
constexpr const char* HINT_LAYOUT = "res/click_1.csb";
constexpr const char* HINT_ANIMATION = "click";
constexpr const char* USE_SOUND = "sounds/tool/ointment_use.mp3";
constexpr const char* HINT_TIMER = "drag_sprite_hint";
constexpr float HINT_PERIOD = 5.0f;
constexpr float RETURN_SPEED = 1920.0f;
constexpr int TOP_Z = INT_MAX;
} // namespace

DragSprite* DragSprite::create(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    if (!texture) {
        engine::log("DragSprite::create: cannot load %s", file.c_str());
        return nullptr;
    }
    return create(texture);
}

DragSprite* DragSprite::create(engine::Texture2D* texture) {
    auto* sprite = new DragSprite();
    if (texture && sprite->init(texture)) {
        sprite->autorelease();
        return sprite;
    }
    // Not yet autoreleased at this point, so nothing else would free the object.
    delete sprite;
    engine::log("DragSprite::create: the sprite cannot be initialised");
    return nullptr;
}

DragSprite::~DragSprite() {
    if (_listener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener = nullptr;
}

bool DragSprite::init(engine::Texture2D* texture) {
    if (!initWithTexture(texture))
        return false;
    setTouchEnable(true);
    return true;
}

void DragSprite::setTouchEnable(bool enable) {
    // relisten drops the sprite's earlier listeners first, so a repeated call does not make the
    // handlers run twice for one touch.
    _listener = sprite_touches::relisten(this, enable);
    startHintTimer();
}

void DragSprite::onEnter() {
    engine::Sprite::onEnter();
    // Home is wherever the sprite stands as it enters the scene, so it must be placed before that;
    // entering again overwrites a home given by setOriginalPosition.
    _homePosition = getPosition();
}

void DragSprite::onExit() {
    // The use sound loops only while the sprite is held; a sprite that leaves the scene in the hand
    // takes its loop with it.
    if (_useSoundId) {
        ZQAudioUtil::getInstance()->stopEffectBySoundId(_useSoundId);
        _useSoundId = 0;
    }
    engine::Sprite::onExit();
}

engine::Rect DragSprite::worldBox() const {
    return sprite_touches::worldBoxOf(this);
}

bool DragSprite::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (!GameHelper::getInstance()->isAncestorsVisible(getParent()))
        return false;
    // Read while nothing is remembered: a grab during the flight home would otherwise take TOP_Z
    // for the sprite's own order and leave it on top.
    if (_rememberedZOrder == NO_Z_ORDER)
        _rememberedZOrder = getLocalZOrder();
    if (!worldBox().containsPoint(touch->getLocation()))
        return false;
    // A grab during the flight home takes the sprite out of that flight: the flight's own end would
    // otherwise restore the z-order under the finger and forget it before this drag's return.
    stopActionByTag(RETURN_ACTION_TAG);
    if (engine::Node* parent = getParent())
        parent->reorderChild(this, TOP_Z);
    if (event)
        event->stopPropagation();
    // The timer comes back when a flight home ends or setTouchEnable runs; a drop on the target
    // does neither by itself.
    stopHintTimer();
    if (GameData::getInstance()->getChocolateMakeToolMixMusic())
        _useSoundId = ZQAudioUtil::getInstance()->playEffect(USE_SOUND, true);
    return true;
}

void DragSprite::touchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    setPosition(getPosition() + touch->getDelta());
    if (_responseRect.intersectsRect(worldBox()) && _moveCallback) {
        // The callback may remove the sprite or set another move callback; the reference and the
        // copy keep both alive until the call returns.
        engine::RefPtr<DragSprite> keep(this);
        MoveCallback callback = _moveCallback;
        callback(this, touch->getLocation());
    }
}

void DragSprite::touchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Held beyond the callback because members are read again below.
    engine::RefPtr<DragSprite> keep(this);
    if (_responseRect.intersectsRect(worldBox())) {
        if (_responseCallback) {
            ResponseCallback callback = _responseCallback;
            callback(this);
        }
    } else {
        resetItemStatus();
    }
    if (_moveCallback && GameData::getInstance()->getChocolateMakeToolMixMusic()) {
        ZQAudioUtil::getInstance()->stopAllEffect();
        _useSoundId = 0;
    }
}

void DragSprite::touchcancel(engine::Touch* touch, engine::Event* event) {
    touchEnded(touch, event);
}

void DragSprite::resetItemStatus() {
    // Constant speed, not constant time: 960 units from home take 0.5 s, 192 units take 0.1 s.
    const float seconds = getPosition().distance(_homePosition) / RETURN_SPEED;
    stopActionByTag(RETURN_ACTION_TAG);
    engine::Action* flight =
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(seconds, _homePosition),
                                                       engine::ScaleTo::create(seconds, 1.0f)),
                                 engine::CallFunc::create([this] {
                                     // Without an earlier grab there is no order to restore, as
                                     // when the owner calls resetItemStatus itself.
                                     if (_rememberedZOrder != NO_Z_ORDER) {
                                         if (engine::Node* parent = getParent())
                                             parent->reorderChild(this, _rememberedZOrder);
                                     }
                                     _rememberedZOrder = NO_Z_ORDER;
                                     startHintTimer();
                                 }));
    // The tag sits on the whole sequence, so stopping it also drops the closing call that restores
    // the z-order.
    flight->setTag(RETURN_ACTION_TAG);
    runAction(flight);
}

void DragSprite::startHintTimer() {
    // A second call leaves the running period as it is rather than starting the 5 seconds anew.
    if (!isScheduled(HINT_TIMER))
        schedule([this](float elapsed) { checkTip(elapsed); }, HINT_PERIOD, HINT_TIMER);
}

void DragSprite::stopHintTimer() {
    unschedule(HINT_TIMER);
}

void DragSprite::checkTip(float /*elapsed*/) {
    GameHelper* helper = GameHelper::getInstance();
    engine::Node* hint = helper->loadCSB(HINT_LAYOUT, "");
    if (!hint)
        return;
    engine::Timeline* timeline = helper->getActionTimeLine(HINT_LAYOUT, hint);
    _hintNode = hint;
    _hintTimeline = timeline;
    const engine::Size size = getContentSize();
    // In the sprite's own space, as the hint is its child: a 100 x 60 picture gets it at (50, 30).
    hint->setPosition(size.width / 2, size.height / 2);
    addChild(hint, TOP_Z);
    if (!timeline)
        return;
    // Each hint removes itself; a hint that outlived the period does not take the newer one with it.
    timeline->setLastFrameCallFunc([this, hint] {
        hint->removeFromParent();
        if (_hintNode == hint) {
            _hintNode = nullptr;
            _hintTimeline = nullptr;
        }
    });
    timeline->play(HINT_ANIMATION, false);
}
