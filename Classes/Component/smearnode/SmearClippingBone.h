#pragma once
/// A bone canvas that paints only inside a stencil picture: where the stencil's alpha exceeds the
/// threshold (0.5 as made), or, inverted, where it does not. The stencil is centred on the canvas
/// whatever its size. The brush is given later with setPaint; the canvas holds its stencil sprite.
#include "Component/smearnode/SmearBone.h"
#include "Component/smearnode/SmearStencil.h"

class SmearClippingBone : public SmearBone {
public:
    /// Autoreleased (the bone holds it); null when the bone is null or the canvas cannot be made.
    static SmearClippingBone* create(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil);
    /// As above with a sprite made from each picture file; null when a file cannot be loaded.
    static SmearClippingBone* create(engine::Bone* bone, const std::string& targetPath,
                                     const std::string& stencilPath);
    ~SmearClippingBone() override;

    /// The clipping program, starting at hardness 0.1.
    void initShader() override;
    void bindPaintPosition(const engine::Vec2& point) override;

    virtual bool initWithStencil(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil);
    virtual void setStencil(engine::Sprite* sprite);
    virtual void setAlphaThreshold(float threshold);
    virtual void setInverted(bool inverted);
    virtual bool isInverted() const { return _stencil.isInverted(); }
    void bindStencilTexture();

private:
    SmearStencil _stencil;
};
