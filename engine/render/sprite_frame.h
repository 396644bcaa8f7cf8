#pragma once
/// A rectangle of a texture that a sprite shows, possibly trimmed (offset and original size) and stored
/// rotated by 90 degrees in an atlas. Retains its texture.
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    /// rect in texture pixels from the top left; offset of the trimmed rect's centre from the original's.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    Vec2 getOffset() const { return _offset; }
    Size getOriginalSize() const { return _originalSize; }
    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
