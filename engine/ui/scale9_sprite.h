#pragma once
/// The picture renderer of the widgets: a texture region drawn over the node's content size, either
/// stretched as a whole or, with scale9 on, in nine slices so that the corners keep their size (cap insets
/// are in the region's pixels, from its top left). It can show only a part of itself from one side, which
/// loading bars and slider tracks use. Retains its texture.
#include "engine/scene/node.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    /// False with a log line when the picture cannot be found; the sprite then shows nothing.
    bool setTexture(const std::string& name, TextureResType type, const char* caller);
    void setRegion(const TextureRegion& region);
    const TextureRegion& getRegion() const { return _region; }
    bool hasTexture() const { return _region.valid(); }
    /// The region's untrimmed size.
    Size getOriginalSize() const { return _region.valid() ? _region.originalSize : Size(); }

    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    /// Shows [0, fraction] of the width from the left (or from the right when fromRight), 0..1.
    void setVisibleFraction(float fraction, bool fromRight);
    void setFlipped(bool x, bool y) { _flipX = x, _flipY = y; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void drawPiece(Renderer& renderer, const AffineTransform& t, Rect nodeRect, Rect regionRect,
                   Color4B color);
    Vec2 texCoord(Vec2 regionPixel) const;

    TextureRegion _region;
    bool _scale9 = false;
    Rect _capInsets;
    float _fraction = 1;
    bool _fromRight = false;
    bool _flipX = false, _flipY = false;
};

} // namespace engine::ui
