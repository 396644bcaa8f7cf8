/*
 * Stacks three sprites in one place, one per press state, and shows one of them at a time through
 * showOnly. Loading the normal picture drives the widget's size, and onSizeChanged spreads the
 * content size over the three sprites and centres the title. The press-state hooks choose the
 * sprite and its scale, falling back to the normal picture where a state has no texture. The title
 * label is made on first need by ensureTitle, so code here tests _title before using it.
 */
#include "engine/ui/button.h"

#include "engine/scene/label.h"
#include "engine/ui/scale9_sprite.h"

namespace engine::ui {

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() {
    _ignoreSize = true;
    _normal = Scale9Sprite::create();
    _pressed = Scale9Sprite::create();
    _disabled = Scale9Sprite::create();
    // The pictures share one level below the title's level of 1, so the title is drawn over
    // whichever picture is visible.
    addProtectedChild(_normal, -2);
    addProtectedChild(_pressed, -2);
    addProtectedChild(_disabled, -2);
    _pressed->setVisible(false);
    _disabled->setVisible(false);
}

bool Button::init() {
    Widget::init();
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    _normal->setTexture(name, type, "Button::loadTextureNormal");
    // Only the normal picture feeds the widget's size. The other two loaders just run
    // onSizeChanged, which fits their sprite to the size already in force.
    updateContentSizeWithRendererSize(_normal->getOriginalSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    _pressed->setTexture(name, type, "Button::loadTexturePressed");
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    _disabled->setTexture(name, type, "Button::loadTextureDisabled");
    onSizeChanged();
    // A disabled button may be showing the normal picture as a fallback, so the choice is made
    // again now that a disabled picture may exist.
    if (!_bright)
        onPressStateChangedToDisabled();
}

void Button::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    for (Scale9Sprite* s : {_normal, _pressed, _disabled})
        s->setScale9Enabled(enabled);
    // Slices are of use only when the size can differ from the picture's, so the size stops
    // following it. Turning scale9 off does not set the flag back.
    if (enabled)
        _ignoreSize = false;
    updateContentSizeWithRendererSize(_normal->getOriginalSize());
}

void Button::setCapInsets(const Rect& insets) {
    for (Scale9Sprite* s : {_normal, _pressed, _disabled})
        s->setCapInsets(insets);
}

void Button::showOnly(Scale9Sprite* shown, float scale) {
    for (Scale9Sprite* s : {_normal, _pressed, _disabled}) {
        s->setVisible(s == shown);
        // Hidden sprites return to scale 1, so no zoom from an earlier press is left on them. The
        // title takes the shown picture's scale and grows along with it.
        s->setScale(s == shown ? scale : 1.0f);
    }
    if (_title)
        _title->setScale(scale);
}

void Button::onPressStateChangedToNormal() {
    showOnly(_normal, 1.0f);
}

void Button::onPressStateChangedToPressed() {
    // A pressed picture already marks the press, so it grows only when the pressed action is on.
    // Without one, growth is the only sign of the press and is applied regardless of that flag.
    // With the default zoom of 0.1 the scale is 1.1 in both growing cases.
    if (_pressed->hasTexture())
        showOnly(_pressed, _pressedActionEnabled ? 1.0f + _zoomScale : 1.0f);
    else
        showOnly(_normal, 1.0f + _zoomScale);
}

void Button::onPressStateChangedToDisabled() {
    showOnly(_disabled->hasTexture() ? _disabled : _normal, 1.0f);
}

void Button::onSizeChanged() {
    for (Scale9Sprite* s : {_normal, _pressed, _disabled}) {
        // Plain pressed and disabled pictures are drawn at the normal picture's size.
        s->setContentSize(_contentSize);
        s->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    }
    if (_title)
        _title->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Button::onFlipChanged() {
    for (Scale9Sprite* s : {_normal, _pressed, _disabled})
        s->setFlipped(_flippedX, _flippedY);
}

void Button::ensureTitle() {
    if (_title)
        return;
    _title = Label::create();
    _title->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!_titleFontName.empty() && isFontFileName(_titleFontName))
        _title->setTTFFont(_titleFontName, _titleFontSize);
    else
        _title->setFontSize(_titleFontSize);
    addProtectedChild(_title, 1);
    // The new label has no place yet; this centres it in the current content size.
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
    // Clearing the text of a button without a title creates no label.
    if (text.empty() && !_title)
        return;
    ensureTitle();
    _title->setString(text);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle();
    _title->setTextColor(Color4B(color));
}

void Button::setTitleFontSize(float size) {
    // Kept even while there is no label, because ensureTitle reads it when it makes one.
    _titleFontSize = size;
    if (_title)
        _title->setFontSize(size);
}

void Button::setTitleFontName(const std::string& name) {
    _titleFontName = name;
    if (!_title)
        return;
    setLabelFont(*_title, name, _titleFontSize);
}

Size Button::getVirtualRendererSize() const {
    return _normal->getOriginalSize();
}
Node* Button::getVirtualRenderer() {
    return _normal;
}

} // namespace engine::ui
