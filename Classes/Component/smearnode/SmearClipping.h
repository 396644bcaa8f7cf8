#pragma once
/// A free-standing canvas that paints only where a stencil picture passes the alpha threshold (0 as made:
/// everywhere but where the stencil is fully transparent), or, inverted, only where it does not. The
/// stencil is aligned with the target at their top-left corners whatever its size. The brush is given
/// later with setPaint; the canvas holds its stencil sprite.
#include "Component/smearnode/SmearNode.h"
#include "Component/smearnode/SmearStencil.h"

class SmearClipping : public SmearNode {
public:
    /// Autoreleased; null when a sprite is null or the canvas cannot be made.
    static SmearClipping* create(engine::Sprite* target, engine::Sprite* stencil);
    /// As above with a sprite made from each picture file; null when a file cannot be loaded.
    static SmearClipping* create(const std::string& targetPath, const std::string& stencilPath);
    ~SmearClipping() override;
    void onEnter() override;
    void onExit() override;

    /// The clipping program, starting at hardness 1.
    void initShader() override;

    virtual bool initWithStencil(engine::Sprite* target, engine::Sprite* stencil);
    virtual void setStencil(engine::Sprite* sprite);
    virtual void setAlphaThreshold(float threshold);
    virtual void setInverted(bool inverted);
    virtual bool isInverted() const { return _stencil.isInverted(); }
    void bindStencilTexture();

private:
    SmearStencil _stencil;
};
