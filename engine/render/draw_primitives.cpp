/*
 * Draws a line segment as one untextured-looking quad on the renderer's white texture, and draws
 * nothing for a zero-length segment or a width of zero or less.
 */
#include "engine/render/draw_primitives.h"

#include "engine/render/renderer.h"

namespace engine {

void drawLine(Renderer& renderer, Vec2 from, Vec2 to, Color4B color, float width) {
    Vec2 along = to - from;
    if (along.lengthSquared() == 0 || width <= 0)
        return;
    // A thin quad around the segment: half the width on each side.
    Vec2 side = Vec2(-along.y, along.x).normalized() * (width / 2);
    // The blend expects premultiplied colour, so 200 at alpha 128 becomes 200 * 128 / 255 = 100.
    Color4B c(uint8_t(color.r * color.a / 255), uint8_t(color.g * color.a / 255),
              uint8_t(color.b * color.a / 255), color.a);
    Quad q;
    q.tl = {from + side, {0, 0}, c};
    q.bl = {from - side, {0, 1}, c};
    q.tr = {to + side, {1, 0}, c};
    q.br = {to - side, {1, 1}, c};
    renderer.drawQuad(q, renderer.whiteTexture(), nullptr, BlendFunc::premultiplied());
}

} // namespace engine
