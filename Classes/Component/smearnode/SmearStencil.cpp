/*
 * Keeps the stencil's picture in a sprite and passes its texture, size, inversion and threshold to
 * the brush program's uniforms as they are set. The sprite's position and content size also feed
 * the corner calculation for each stamp.
 */
#include "Component/smearnode/SmearStencil.h"

#include "Component/smearnode/support/GLProgramUtility.h"

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

using namespace engine;

SmearStencil::SmearStencil() : _sprite(Sprite::create()) {}
SmearStencil::~SmearStencil() = default;

void SmearStencil::setStencil(Sprite* sprite, const Vec2& centre, Node* brush) {
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || texture == _sprite->getTexture())
        return;
    _sprite->setTexture(texture);
    _sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
    _sprite->setPosition(centre);
    bindStencilTexture(brush);
}

void SmearStencil::bindStencilTexture(Node* brush) {
    const Size size = _sprite->getContentSize();
    GLProgramUtility::bindUniformVec2(brush, "v_texSize_stencil", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(brush, "s_texture_stencil", _sprite->getTexture());
}

void SmearStencil::setInverted(bool inverted, Node* brush) {
    _inverted = inverted;
    GLProgramUtility::bindUniformInt(brush, "b_stencil_inverted", inverted ? 1 : 0);
}

void SmearStencil::setAlphaThreshold(float threshold, Node* brush) {
    _alphaThreshold = threshold;
    GLProgramUtility::bindUniformFloat(brush, "f_alpha_threshold", threshold);
}

// Canvas y runs upward, so the brush's top edge is measured from the stencil's bottom and then
// subtracted from its height. A 200 x 100 stencil centred at (100, 50) with a 20 x 20 brush on the
// same point gives (90, 40).
Vec2 SmearStencil::brushCornerInStencil(const Vec2& point, const Size& brushSize) const {
    const Vec2 s = _sprite->getPosition();
    const Size ss = _sprite->getContentSize();
    return Vec2(point.x - s.x + ss.width / 2 - brushSize.width / 2,
                ss.height - (point.y - s.y + ss.height / 2 + brushSize.height / 2));
}
