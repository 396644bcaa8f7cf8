/*
 * Builds autoreleased frames; a caller that keeps one must retain it.
 */
#include "engine/render/sprite_frame.h"

#include "engine/render/texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* f = new SpriteFrame();
    f->_texture = texture;
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    // An omitted or empty original size means nothing was trimmed, so the rect's own size stands
    // in.
    f->_originalSize = originalSize.isEmpty() ? rect.size : originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::clone() const {
    return create(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

} // namespace engine
