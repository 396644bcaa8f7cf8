/*
 * Draws a texture region over the node's content size as one quad or as up to nine. draw picks the
 * colour and cuts the slices, drawPiece clips each slice to the visible fraction and applies
 * flipping, and texCoord turns picture pixels into texture coordinates. Setters only store state,
 * so their order does not matter and changes show at the next draw.
 */
#include "engine/ui/scale9_sprite.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->_anchorPoint = Vec2(0.5f, 0.5f);
    s->autorelease();
    return s;
}

// The region is stored even when loading fails, so the previous picture does not remain. The
// content size is left to the owner.
bool Scale9Sprite::setTexture(const std::string& name, TextureResType type, const char* caller) {
    TextureRegion region = loadTextureRegion(name, type, caller);
    setRegion(region);
    return region.valid();
}

void Scale9Sprite::setRegion(const TextureRegion& region) {
    _region = region;
}

void Scale9Sprite::setVisibleFraction(float fraction, bool fromRight) {
    _fraction = std::clamp(fraction, 0.f, 1.f);
    _fromRight = fromRight;
}

Vec2 Scale9Sprite::texCoord(Vec2 p) const {
    // p is in the untrimmed picture's pixels from its top left; a trimmed or rotated frame maps it into
    // the stored rectangle.
    const Rect& r = _region.rect;
    // The rectangle is as it lies in the texture, so a rotated frame swaps its sides to get the
    // upright size.
    Size stored = _region.rotated ? Size(r.size.height, r.size.width) : r.size;
    Vec2 trimOrigin((_region.originalSize.width - stored.width) / 2 + _region.offset.x,
                    (_region.originalSize.height - stored.height) / 2 - _region.offset.y);
    // Clamping keeps points in the trimmed border from reaching neighbouring frames in the
    // texture.
    Vec2 q(std::clamp(p.x - trimOrigin.x, 0.f, stored.width),
           std::clamp(p.y - trimOrigin.y, 0.f, stored.height));
    // A rotated frame has its top left at the rectangle's top right: for a rectangle at (10, 20)
    // sized 40 x 80, q = (0, 0) gives texel (50, 20).
    Vec2 texel = _region.rotated ? Vec2(r.origin.x + (r.size.width - q.y), r.origin.y + q.x)
                                 : Vec2(r.origin.x + q.x, r.origin.y + q.y);
    float tw = float(_region.texture->getPixelsWide()), th = float(_region.texture->getPixelsHigh());
    return {texel.x / tw, texel.y / th};
}

void Scale9Sprite::drawPiece(Renderer& renderer, const AffineTransform& t, Rect n, Rect src, Color4B color) {
    // Clip the piece to the visible part of the width, moving its source edge in proportion.
    float visibleMin = _fromRight ? _contentSize.width * (1 - _fraction) : 0;
    float visibleMax = _fromRight ? _contentSize.width : _contentSize.width * _fraction;
    // With width 200, fraction 0.25 and fromRight, only 150 to 200 remains. A picture 100 wide
    // drawn whole then uses source 75 to 100, so it is cut, not squeezed.
    float x0 = std::max(n.getMinX(), visibleMin), x1 = std::min(n.getMaxX(), visibleMax);
    if (x1 <= x0 || n.size.height <= 0)
        return;
    float perUnit = n.size.width > 0 ? src.size.width / n.size.width : 0;
    float s0 = src.getMinX() + (x0 - n.getMinX()) * perUnit;
    float s1 = src.getMinX() + (x1 - n.getMinX()) * perUnit;
    float sTop = src.getMinY(), sBottom = src.getMaxY();
    float W = _region.originalSize.width, H = _region.originalSize.height;
    // Mirrors the source about the whole picture after clipping, so flipping does not change which
    // side of the node is visible.
    if (_flipX)
        s0 = W - s0, s1 = W - s1;
    if (_flipY)
        sTop = H - sTop, sBottom = H - sBottom;
    float y0 = n.getMinY(), y1 = n.getMaxY();
    Quad q;
    // Node y points up and source y down, so the upper edge y1 pairs with sTop.
    q.tl = {t.apply({x0, y1}), texCoord({s0, sTop}), color};
    q.bl = {t.apply({x0, y0}), texCoord({s0, sBottom}), color};
    q.tr = {t.apply({x1, y1}), texCoord({s1, sTop}), color};
    q.br = {t.apply({x1, y0}), texCoord({s1, sBottom}), color};
    renderer.drawQuad(q, _region.texture.get(), getProgramState(), BlendFunc::premultiplied());
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!_region.valid() || _displayedOpacity == 0 || _fraction <= 0)
        return;
    uint8_t a = _displayedOpacity;
    // Premultiplied textures need the tint scaled by opacity too: 200 at opacity 128 becomes 100.
    Color4B color(uint8_t(_displayedColor.r * a / 255), uint8_t(_displayedColor.g * a / 255),
                  uint8_t(_displayedColor.b * a / 255), a);
    if (!_region.texture->hasPremultipliedAlpha())
        color = Color4B(_displayedColor, a);
    Size src = _region.originalSize;
    Size dst = _contentSize;
    // The insets describe the stretchable centre; when it is empty there is nothing to slice.
    if (!_scale9 || _capInsets.size.isEmpty()) {
        drawPiece(renderer, t, Rect(Vec2(), dst), Rect(Vec2(), src), color);
        return;
    }
    // Column and row edges in source pixels (top-left origin) and in node space (bottom-left origin).
    float sx[4] = {0, _capInsets.getMinX(), _capInsets.getMaxX(), src.width};
    float sy[4] = {0, _capInsets.getMinY(), _capInsets.getMaxY(), src.height};
    float left = sx[1], right = src.width - sx[2], top = sy[1], bottom = src.height - sy[2];
    // Corners shrink together when the node is smaller than they are.
    float kx = left + right > dst.width && left + right > 0 ? dst.width / (left + right) : 1;
    // Each axis shrinks on its own. Corners of 10 + 10 in a node 15 high give 0.75, so each
    // becomes 7.5 and the middle row has no height.
    float ky = top + bottom > dst.height && top + bottom > 0 ? dst.height / (top + bottom) : 1;
    float dx[4] = {0, left * kx, dst.width - right * kx, dst.width};
    float dy[4] = {dst.height, dst.height - top * ky, bottom * ky, 0}; // from the top edge down
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect n(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            Rect s(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            // Skips slices without area, such as the middle when the corners fill the node.
            if (n.size.width > 0 && n.size.height > 0)
                drawPiece(renderer, t, n, s, color);
        }
}

} // namespace engine::ui
