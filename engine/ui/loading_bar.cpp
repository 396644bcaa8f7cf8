/*
 * Shows progress by clipping one sprite instead of resizing it. Percent and direction both go
 * through updateClip, while loading a picture or switching scale9 passes the picture's size to the
 * widget's sizing code. onSizeChanged fits the sprite to the bar.
 */
#include "engine/ui/loading_bar.h"

#include "engine/ui/scale9_sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return createAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& texture, float percent) {
    return create(texture, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& texture, TextureResType type, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(texture, type);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    _ignoreSize = true;
    // Made in the constructor, so the setters can use the renderer without a null check.
    _renderer = Scale9Sprite::create();
    addProtectedChild(_renderer, -1);
}

bool LoadingBar::init() {
    return Widget::init();
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    _renderer->setTexture(name, type, "LoadingBar::loadTexture");
    updateContentSizeWithRendererSize(_renderer->getOriginalSize());
}

void LoadingBar::setDirection(Direction direction) {
    _direction = direction;
    updateClip();
}

void LoadingBar::setPercent(float percent) {
    // NaN would otherwise pass the clamp untouched.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
    updateClip();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    _renderer->setScale9Enabled(enabled);
    // A sliced bar is meant to be stretched, so it stops taking the picture's size. Switching
    // scale9 off does not turn that back on.
    if (enabled)
        _ignoreSize = false;
    updateContentSizeWithRendererSize(_renderer->getOriginalSize());
}

bool LoadingBar::isScale9Enabled() const {
    return _renderer->isScale9Enabled();
}
void LoadingBar::setCapInsets(const Rect& insets) {
    _renderer->setCapInsets(insets);
}

void LoadingBar::updateClip() {
    // At 25 percent with RIGHT, a bar 200 wide shows 150 to 200.
    _renderer->setVisibleFraction(_percent / 100, _direction == Direction::RIGHT);
}

void LoadingBar::onSizeChanged() {
    _renderer->setContentSize(_contentSize);
    // The sprite's anchor is its centre, so half the size makes it cover the bar exactly.
    _renderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Size LoadingBar::getVirtualRendererSize() const {
    return _renderer->getOriginalSize();
}
Node* LoadingBar::getVirtualRenderer() {
    return _renderer;
}

} // namespace engine::ui
