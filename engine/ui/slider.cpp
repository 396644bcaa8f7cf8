/*
 * Turns a horizontal touch position into a whole number from 0 to a maximum and draws it as a ball
 * on a partly filled track. Touch handlers compute the number with percentAt, store it through
 * setPercent and then tell the listener; setPercent itself stays silent, so code can set a value
 * without an event. updateBall derives the ball's place and the visible part of the progress bar
 * from _percent, _maxPercent and the content size, and so must run after a change to one of them.
 */
#include "engine/ui/slider.h"

#include "engine/input/touch.h"
#include "engine/ui/scale9_sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider* Slider::create() {
    return createAutoreleased<Slider>();
}

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
    Slider* s = create();
    s->loadBarTexture(bar, type);
    s->loadSlidBallTextures(ball, "", "", type);
    return s;
}

Slider::Slider() {
    // The size follows the track's picture until this is turned off, as setScale9Enabled does.
    _ignoreSize = true;
    _bar = Scale9Sprite::create();
    _progress = Scale9Sprite::create();
    _ballNormal = Scale9Sprite::create();
    _ballPressed = Scale9Sprite::create();
    _ballDisabled = Scale9Sprite::create();
    addProtectedChild(_bar, -3);
    addProtectedChild(_progress, -2);
    // The three balls share one layer above the progress bar, which lies above the track; showBall
    // leaves one of them visible.
    for (Scale9Sprite* b : {_ballNormal, _ballPressed, _ballDisabled})
        addProtectedChild(b, -1);
    showBall(_ballNormal);
}

bool Slider::init() {
    Widget::init();
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    _bar->setTexture(name, type, "Slider::loadBarTexture");
    updateContentSizeWithRendererSize(_bar->getOriginalSize());
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    _progress->setTexture(name, type, "Slider::loadProgressBarTexture");
    // Gives the new picture the slider's size and cuts it to the current fraction again.
    onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
    _ballNormal->setTexture(name, type, "Slider::loadSlidBallTextureNormal");
    updateBall();
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
    _ballPressed->setTexture(name, type, "Slider::loadSlidBallTexturePressed");
    updateBall();
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
    _ballDisabled->setTexture(name, type, "Slider::loadSlidBallTextureDisabled");
    updateBall();
}

void Slider::setPercent(int percent) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    _percent = std::clamp(percent, 0, std::max(_maxPercent, 0));
    updateBall();
}

void Slider::setMaxPercent(int maximum) {
    _maxPercent = std::max(maximum, 1);
    // Lowers a value above the new maximum (80 becomes 50 when the maximum drops to 50) and moves
    // the ball even if the value stays: 20 is a fifth of 100 but two fifths of 50.
    setPercent(_percent);
}

void Slider::setScale9Enabled(bool enabled) {
    _bar->setScale9Enabled(enabled);
    _progress->setScale9Enabled(enabled);
    // Turning scale 9 off again does not restore _ignoreSize.
    if (enabled)
        _ignoreSize = false;
    updateContentSizeWithRendererSize(_bar->getOriginalSize());
}

void Slider::setCapInsets(const Rect& insets) {
    _bar->setCapInsets(insets);
    _progress->setCapInsets(insets);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint))
        return true;
    // The ball may stick out of the track.
    Vec2 p = convertToNodeSpace(worldPoint);
    // Uses the normal ball's size whichever ball is shown; updateBall gives all three the same
    // position. At 0 percent the left half of this rectangle lies outside the track.
    Size ball = _ballNormal->getOriginalSize();
    Vec2 c = _ballNormal->getPosition();
    return Rect(c.x - ball.width / 2, c.y - ball.height / 2, ball.width, ball.height).containsPoint(p);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    // Without a width there is no fraction to compute, so the value stays as it is.
    if (_contentSize.width <= 0)
        return _percent;
    float x = convertToNodeSpace(worldPoint).x;
    float fraction = std::clamp(x / _contentSize.width, 0.f, 1.f);
    // Rounds to the nearest step: x = 74 on a track 200 wide with a maximum of 10 is 3.7, so 4. A
    // finger beyond either end gives 0 or the maximum.
    return int(std::lround(fraction * float(_maxPercent)));
}

void Slider::report(EventType type) {
    if (_eventCallback) {
        ccSliderCallback callback = _eventCallback;
        callback(this, type);
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    // The listener may release the slider during a report; this keeps it alive until the handler
    // returns.
    RefPtr<Slider> self(this);
    setPercent(percentAt(touch->getLocation()));
    report(EventType::ON_SLIDEBALL_DOWN);
    // Sent for every accepted touch, even if the value is the same; onTouchMoved reports only a
    // different value. The new value is in place before both reports.
    report(EventType::ON_PERCENTAGE_CHANGED);
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> self(this);
    int before = _percent;
    setPercent(percentAt(touch->getLocation()));
    if (_percent != before)
        report(EventType::ON_PERCENTAGE_CHANGED);
    // Dragging keeps the ball pressed even when the finger leaves the track.
    Widget::onTouchMoved(touch, event);
    // Has to follow the base call, which would otherwise have the last word on the highlight.
    setHighlighted(true);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> self(this);
    Widget::onTouchEnded(touch, event);
    // The value is not computed again from the release point; it stays as the last move left it. A
    // cancelled touch keeps it as well.
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> self(this);
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::showBall(Scale9Sprite* shown) {
    for (Scale9Sprite* b : {_ballNormal, _ballPressed, _ballDisabled})
        b->setVisible(b == shown);
}

void Slider::onPressStateChangedToNormal() {
    showBall(_ballNormal);
}
void Slider::onPressStateChangedToPressed() {
    // Pressed and disabled pictures are optional; without one the normal ball stays visible.
    showBall(_ballPressed->hasTexture() ? _ballPressed : _ballNormal);
}
void Slider::onPressStateChangedToDisabled() {
    showBall(_ballDisabled->hasTexture() ? _ballDisabled : _ballNormal);
}

void Slider::updateBall() {
    float fraction = float(_percent) / float(std::max(_maxPercent, 1));
    Vec2 pos(_contentSize.width * fraction, _contentSize.height / 2);
    for (Scale9Sprite* b : {_ballNormal, _ballPressed, _ballDisabled}) {
        // Balls keep their picture's size however large the slider is. Their centre runs from x =
        // 0 to the full width: 25 of 100 on a width of 200 is x = 50.
        b->setContentSize(b->getOriginalSize());
        b->setPosition(pos);
    }
    _progress->setVisibleFraction(fraction, false);
}

void Slider::onSizeChanged() {
    for (Scale9Sprite* s : {_bar, _progress}) {
        s->setContentSize(_contentSize);
        s->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    }
    // The ball's place depends on the width and height, so it is worked out last.
    updateBall();
}

Size Slider::getVirtualRendererSize() const {
    return _bar->getOriginalSize();
}
Node* Slider::getVirtualRenderer() {
    return _bar;
}

} // namespace engine::ui
