/*
 * Shows a picture as a tappable bubble and turns the tap into effects on the running scene. create
 * leads through init to initPraiseSprite, which places the bubble, registers the touch listener,
 * starts the show animation and raises the shared counter. A tap runs from onTouchBegan to
 * onTouchEnded, which rates it, hands the node name to tapPraiseSpriteResult and shrinks the
 * bubble away. The effects go through CelebrationEffects with the running scene as both parent and
 * timer owner, so they can outlive the bubble.
 */
#include "scenes/airport/PraiseSprite.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/airport/CelebrationEffects.h"

using engine::Vec2;

namespace {
constexpr const char* HINT_PERFECT = "res/assets_ld/stage/hint_prefect.png";
constexpr const char* HINT_GOOD = "res/assets_ld/stage/hint_good.png";
constexpr const char* HINT_MISS = "res/assets_ld/stage/hint_miss.png";
constexpr const char* HINT_OOPS = "res/assets_ld/stage/hint_opps.png";
constexpr float POP_TIME = 0.25f;
constexpr float POP_SCALE = 1.2f;
constexpr float HOLD_TIME = 1.25f;
constexpr float LEAVE_TIME = 0.2f;
constexpr float MARGIN_X = 50;
constexpr float MARGIN_Y = 150;

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// An axis-aligned box in world space that includes the node's current scale, so the tappable area
// grows and shrinks with the animation.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}
} // namespace

PraiseSprite* PraiseSprite::create(const std::string& picture, const std::string& name, PraiseShowType type,
                                   bool guide) {
    return engine::initAutoreleased(new PraiseSprite(), picture, name, type, guide);
}

PraiseSprite::~PraiseSprite() {
    if (_listener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

bool PraiseSprite::init(const std::string& picture, const std::string& name, PraiseShowType type,
                        bool guide) {
    if (!engine::FileUtils::getInstance().isFileExist(picture) || !initWithFile(picture)) {
        engine::log("PraiseSprite::init: cannot load %s", picture.c_str());
        return false;
    }
    isGuide = guide;
    initPraiseSprite(picture, name, type);
    // initPraiseSprite has already counted this bubble: with 19 before it the counter reads 20,
    // which is over the limit, and the running effects are cleared.
    if (GameData::getInstance()->getParBtnNum() > MAX_BUBBLES)
        removeParticles();
    return true;
}

void PraiseSprite::initPraiseSprite(const std::string& /*picture*/, const std::string& name,
                                    PraiseShowType type) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = getContentSize();
    GameHelper* helper = GameHelper::getInstance();
    setName(name);
    // Keeps the resting picture at least 50 points from the side edges: 100 wide on a 640 wide
    // screen gives 100 to 540. The picture has to be narrower than the screen less 100, or the
    // lower bound passes the upper one.
    posX = helper->randomF(size.width / 2 + MARGIN_X, visible.width - MARGIN_X - size.width / 2, 2);
    if (type == 0) {
        setScale(0);
        posY = helper->randomF(size.height / 2 + MARGIN_Y, visible.height - size.height / 2 - MARGIN_Y, 2);
    } else {
        posY = type == 1 ? 0 : visible.height;
    }
    setPosition(posX, posY);
    // An unseen child at half scale marks the bubble's centre, and onTouchEnded finds it by name
    // for the perfect hit. If its picture does not load, a hit rates as good at best.
    if (engine::Sprite* marker = engine::Sprite::create(CENTRE_MARKER)) {
        marker->setOpacity(0);
        marker->setScale(0.5f);
        marker->setPosition(size.width / 2, size.height / 2);
        marker->setName("child");
        addChild(marker);
    }
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    // The handlers hold a bare this, so the listener must not outlive the bubble; the destructor
    // and discard both remove it.
    _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancel(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
    praiseSpriteRunAction(this, type);
    GameData::getInstance()->setParBtnNum(GameData::getInstance()->getParBtnNum() + 1);
}

// Unlike removeCurrentPraiseSprite, this plays no closing animation and does not take the node out
// of a parent. Clearing _listener lets the destructor or a second call skip the removal.
void PraiseSprite::discard() {
    stopAllActions();
    if (_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
}

void PraiseSprite::praiseSpriteRunAction(engine::Sprite* sprite, PraiseShowType /*type*/) {
    if (!sprite)
        return;
    engine::FiniteTimeAction* popIn =
        engine::Spawn::create(engine::ScaleTo::create(POP_TIME, POP_SCALE), engine::FadeIn::create(POP_TIME));
    // A guide bubble ends its animation at full size and stays. The others run 0.25 + 0.25 + 1.25
    // + 0.2 = 1.95 s and then remove themselves.
    if (isGuide) {
        sprite->runAction(engine::Sequence::create(popIn, engine::ScaleTo::create(POP_TIME, 1.0f)));
        return;
    }
    sprite->runAction(engine::Sequence::create(
        popIn, engine::ScaleTo::create(POP_TIME, 1.0f), engine::DelayTime::create(HOLD_TIME),
        engine::EaseBackIn::create(engine::ScaleTo::create(LEAVE_TIME, 0)), engine::RemoveSelf::create()));
}

bool PraiseSprite::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (worldBox(this).containsPoint(touch->getLocation())) {
        isMoved = false;
        return true;
    }
    engine::log("miss------->>>");
    // A picture path matches no effect name, so a miss stops the running effects and plays a voice
    // but starts nothing. Returning false leaves the touch to other listeners.
    tapResult = HINT_MISS;
    tapPraiseSpriteResult(tapResult);
    return false;
}

void PraiseSprite::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    // Measured per event, not from the start of the touch: ten steps of 10 points make no drag,
    // one step of 16 does.
    const Vec2 delta = touch->getDelta();
    // Signed on purpose: only a quick move right or up turns the touch into a drag.
    if (delta.x > MOVE_LIMIT || delta.y > MOVE_LIMIT)
        isMoved = true;
}

void PraiseSprite::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    // A drag ends here without a result, and the bubble's own animation goes on.
    if (isMoved)
        return;
    const Vec2 at = touch->getLocation();
    const bool inBubble = worldBox(this).containsPoint(at);
    engine::Node* marker = getChildByName("child");
    const bool inCentre = marker && worldBox(marker).containsPoint(at);
    // These two names get a rating but start no effect. The names "1" to "4" work the other way
    // round: they start an effect and leave tapResult as it was.
    if (getName() == "praise") {
        if (inBubble && inCentre) {
            engine::log("center------>>>");
            tapResult = HINT_PERFECT;
        } else if (inBubble) {
            engine::log("no_center------->>>");
            tapResult = HINT_GOOD;
        }
    } else if (getName() == "no_praise") {
        tapResult = HINT_OOPS;
    }
    // The bubble may go below; keep it for the rest of this call.
    engine::RefPtr<PraiseSprite> self(this);
    tapPraiseSpriteResult(getName());
    isGuide = false;
    removeCurrentPraiseSprite(this);
    ZQAudioUtil::getInstance()->playEffect(TAP_SOUND, false);
}

void PraiseSprite::onTouchCancel(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void PraiseSprite::tapPraiseSpriteResult(const std::string& text) {
    // Clearing comes first, since it goes by effect name and timer key and would also stop an
    // effect that had just started.
    removeParticles();
    CelebrationEffects::startByName(text.c_str(), runningScene(), runningScene());
    playRandomVoice();
}

void PraiseSprite::removeCurrentPraiseSprite(engine::Node* node) {
    if (!node)
        return;
    // Otherwise the rest of the show animation would go on setting the scale against the
    // shrinking.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(LEAVE_TIME, 0)), engine::RemoveSelf::create()));
}

void PraiseSprite::addParticlesHeart(float /*elapsed*/) {
    CelebrationEffects::addParticlesHeart(runningScene());
}

void PraiseSprite::addParticlesStar() {
    CelebrationEffects::addParticlesStar(runningScene());
}

void PraiseSprite::addParticlesBollon() {
    CelebrationEffects::addParticlesBollon(runningScene());
}

void PraiseSprite::addParticlesFireworks() {
    CelebrationEffects::addParticlesFireworks(runningScene());
}

void PraiseSprite::removeParticles() {
    CelebrationEffects::removeParticles(runningScene(), runningScene());
}

void PraiseSprite::playRandomVoice() {
    CelebrationEffects::playRandomVoice();
}
