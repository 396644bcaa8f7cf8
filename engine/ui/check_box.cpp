/*
 * Draws a check box from five sprites and toggles it on a tap. The selection, the brightness and
 * the press style are the state; showState turns them into visibility and scale, and setSelected
 * and the three press-state hooks all end there. The plain background alone drives the widget's
 * size, which onSizeChanged then gives to all five sprites. A tap runs through releaseUpEvent:
 * first the base class, then the toggle, then the listener.
 */
#include "engine/ui/check_box.h"

#include "engine/ui/scale9_sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    // The short form names only a background and a cross; showState falls back to these two where
    // a variant has no texture.
    return create(background, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* box = create();
    box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return box;
}

CheckBox::CheckBox() {
    _ignoreSize = true;
    // Looping over the addresses of the members lets one body both create each sprite and store
    // it.
    for (Scale9Sprite** s : {&_background, &_backgroundSelected, &_backgroundDisabled}) {
        *s = Scale9Sprite::create();
        addProtectedChild(*s, -2);
    }
    for (Scale9Sprite** s : {&_cross, &_crossDisabled}) {
        *s = Scale9Sprite::create();
        // One level above the backgrounds, so that a cross is drawn over them.
        addProtectedChild(*s, -1);
    }
    // Must come after both loops, since it uses all five sprites without a null check.
    showState();
}

bool CheckBox::init() {
    Widget::init();
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(background, type);
    loadTextureBackGroundSelected(backgroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backgroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    _background->setTexture(name, type, "CheckBox::loadTextureBackGround");
    // The other loaders call only onSizeChanged, so a larger cross or variant picture does not
    // enlarge the box.
    updateContentSizeWithRendererSize(_background->getOriginalSize());
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    _backgroundSelected->setTexture(name, type, "CheckBox::loadTextureBackGroundSelected");
    onSizeChanged();
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
    _cross->setTexture(name, type, "CheckBox::loadTextureFrontCross");
    onSizeChanged();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    _backgroundDisabled->setTexture(name, type, "CheckBox::loadTextureBackGroundDisabled");
    onSizeChanged();
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    _crossDisabled->setTexture(name, type, "CheckBox::loadTextureFrontCrossDisabled");
    onSizeChanged();
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    showState();
}

void CheckBox::releaseUpEvent() {
    // The base class's touch callback or the listener may drop the last outside reference to the
    // box. This one keeps it alive until the method ends.
    RefPtr<CheckBox> self(this);
    Widget::releaseUpEvent();
    // Toggled before the listener runs, so isSelected() called from inside the listener gives the
    // new state.
    setSelected(!_selected);
    if (_eventCallback) {
        // A copy is called because the listener may itself call addEventListener, which would
        // replace the stored function while it is running.
        ccCheckBoxCallback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::showState() {
    bool disabled = !_bright;
    // Disabled wins over pressed, so a disabled box neither shows the selected background nor
    // grows.
    bool pressed = _brightStyle == BrightStyle::HIGHLIGHT && !disabled;
    Scale9Sprite* back = _background;
    if (disabled && _backgroundDisabled->hasTexture())
        back = _backgroundDisabled;
    else if (pressed && _backgroundSelected->hasTexture())
        back = _backgroundSelected;
    for (Scale9Sprite* s : {_background, _backgroundSelected, _backgroundDisabled})
        s->setVisible(s == back);
    // The disabled cross replaces the plain one only if it has a texture: a box that is selected
    // and disabled but lacks that picture still shows the plain cross. An unselected box shows
    // neither.
    bool disabledCross = disabled && _crossDisabled->hasTexture();
    _cross->setVisible(_selected && !disabledCross);
    _crossDisabled->setVisible(_selected && disabledCross);
    // The backgrounds and crosses are scaled together, which keeps the cross in proportion to the
    // box. A zoom scale of 0.1 gives 1.1 while pressed, and the default of 0 leaves the size
    // alone.
    float scale = pressed ? 1 + _zoomScale : 1;
    for (Scale9Sprite* s : {_background, _backgroundSelected, _backgroundDisabled, _cross, _crossDisabled})
        s->setScale(scale);
}

void CheckBox::onPressStateChangedToNormal() {
    showState();
}
void CheckBox::onPressStateChangedToPressed() {
    showState();
}
void CheckBox::onPressStateChangedToDisabled() {
    showState();
}

void CheckBox::onSizeChanged() {
    for (Scale9Sprite* s : {_background, _backgroundSelected, _backgroundDisabled, _cross, _crossDisabled}) {
        // The crosses get the full size of the box too, so cross art is best drawn with the same
        // outline and margins as the background.
        s->setContentSize(_contentSize);
        s->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    }
}

Size CheckBox::getVirtualRendererSize() const {
    return _background->getOriginalSize();
}
Node* CheckBox::getVirtualRenderer() {
    return _background;
}

} // namespace engine::ui
