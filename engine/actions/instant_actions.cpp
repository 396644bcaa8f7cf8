#include "engine/actions/instant_actions.h"

#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->_position = position;
    return pooled(a);
}
Place* Place::clone() const {
    return create(_position);
}
Place* Place::reverse() const {
    return clone();
}
void Place::update(float) {
    if (_target)
        _target->setPosition(_position);
}

Show* Show::create() {
    return pooled(new Show());
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (_target)
        _target->setVisible(true);
}

Hide* Hide::create() {
    return pooled(new Hide());
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (_target)
        _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return pooled(new ToggleVisibility());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}
void ToggleVisibility::update(float) {
    if (_target)
        _target->setVisible(!_target->isVisible());
}

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->_flipped = flipped;
    return pooled(a);
}
FlipX* FlipX::clone() const {
    return create(_flipped);
}
FlipX* FlipX::reverse() const {
    return create(!_flipped);
}
void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target))
        sprite->setFlippedX(_flipped);
}

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->_flipped = flipped;
    return pooled(a);
}
FlipY* FlipY::clone() const {
    return create(_flipped);
}
FlipY* FlipY::reverse() const {
    return create(!_flipped);
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target))
        sprite->setFlippedY(_flipped);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->_function = std::move(function);
    return pooled(a);
}
CallFunc* CallFunc::clone() const {
    return create(_function);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}
void CallFunc::update(float) {
    if (!_function)
        return;
    // The function may stop this action and so drop the last other reference to it.
    RefPtr<CallFunc> self(this);
    _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN();
    a->_function = std::move(function);
    return pooled(a);
}
CallFuncN* CallFuncN::clone() const {
    return create(_function);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}
void CallFuncN::update(float) {
    if (!_function)
        return;
    RefPtr<CallFuncN> self(this);
    RefPtr<Node> target(_target);
    _function(target.get());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return pooled(a);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}
RemoveSelf* RemoveSelf::reverse() const {
    return clone();
}
void RemoveSelf::update(float) {
    if (!_target)
        return;
    RefPtr<Node> target(_target);
    target->removeFromParentAndCleanup(_cleanup);
}

} // namespace engine
