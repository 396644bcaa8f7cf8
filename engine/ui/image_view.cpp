/*
 * Shows one picture through a single sprite and passes scale9 settings on to it. Whatever changes
 * the picture or its mode ends in updateContentSizeWithRendererSize, which is given the picture's
 * size; onSizeChanged then fits and centres the sprite in the content size.
 */
#include "engine/ui/image_view.h"

#include "engine/ui/scale9_sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(name, type);
    // The view is already autoreleased, so returning null here does not leak it.
    return view->hasTexture() ? view : nullptr;
}

ImageView::ImageView() {
    _ignoreSize = true;
    _renderer = Scale9Sprite::create();
    addProtectedChild(_renderer, -1);
}

bool ImageView::init() {
    return Widget::init();
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    _textureFile = name;
    _renderer->setTexture(name, type, "ImageView::loadTexture");
    updateContentSizeWithRendererSize(_renderer->getOriginalSize());
}

bool ImageView::hasTexture() const {
    return _renderer->hasTexture();
}

void ImageView::setTextureRect(const Rect& rect) {
    TextureRegion region = _renderer->getRegion();
    // Without a picture there is nothing to cut from. A rotated region is left as it is, because
    // the plain addition below assumes unturned pixels.
    if (!region.valid() || region.rotated)
        return;
    // The rectangle counts from the region's own corner: in a region that starts at (100, 200), a
    // rectangle at (10, 20) starts at (110, 220) in the texture.
    region.rect = Rect(region.rect.origin + rect.origin, rect.size);
    // The cut part now counts as a whole picture, so the old offset and original size must not
    // carry over.
    region.offset = Vec2();
    region.originalSize = rect.size;
    _renderer->setRegion(region);
    updateContentSizeWithRendererSize(rect.size);
}

void ImageView::setScale9Enabled(bool enabled) {
    _renderer->setScale9Enabled(enabled);
    // Lets the content size differ from the picture's, so that the slices have something to
    // stretch to.
    if (enabled)
        _ignoreSize = false;
    updateContentSizeWithRendererSize(_renderer->getOriginalSize());
}

bool ImageView::isScale9Enabled() const {
    return _renderer->isScale9Enabled();
}
void ImageView::setCapInsets(const Rect& insets) {
    _renderer->setCapInsets(insets);
}
const Rect& ImageView::getCapInsets() const {
    return _renderer->getCapInsets();
}
Size ImageView::getVirtualRendererSize() const {
    return _renderer->getOriginalSize();
}
Node* ImageView::getVirtualRenderer() {
    return _renderer;
}

void ImageView::onSizeChanged() {
    _renderer->setContentSize(_contentSize);
    _renderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void ImageView::onFlipChanged() {
    _renderer->setFlipped(_flippedX, _flippedY);
}

} // namespace engine::ui
