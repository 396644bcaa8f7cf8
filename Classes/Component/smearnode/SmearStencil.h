#pragma once
/// The stencil of a clipping canvas: the picture whose alpha decides where the brush may land, with its
/// threshold and inversion, bound to the uniforms of the canvas's brush program. Holds one reference to
/// its sprite (created empty); the brush node it binds to is borrowed for each call.
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class SmearStencil {
public:
    SmearStencil();
    ~SmearStencil();

    engine::Sprite* getSprite() const { return _sprite.get(); }
    /// Shows the whole of the given sprite's texture, centred at `centre`, and binds it; a null sprite or
    /// texture, or the texture already shown, changes nothing.
    void setStencil(engine::Sprite* sprite, const engine::Vec2& centre, engine::Node* brush);
    void bindStencilTexture(engine::Node* brush);
    void setInverted(bool inverted, engine::Node* brush);
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float threshold, engine::Node* brush);
    float getAlphaThreshold() const { return _alphaThreshold; }
    /// The brush's top-left corner in the stencil picture (points, y down) for a stamp centred on a point
    /// of the canvas, given the brush's content size.
    engine::Vec2 brushCornerInStencil(const engine::Vec2& point, const engine::Size& brushSize) const;

private:
    bool _inverted = false;
    engine::RefPtr<engine::Sprite> _sprite;
    float _alphaThreshold = 0;
};
