/*
 * Makes a free-standing canvas whose brush program also reads a stencil. The base init installs
 * that program through the overridden initShader; after it, the stencil, the inversion and the
 * threshold are handed to _stencil along with the brush sprite that carries the program.
 */
#include "Component/smearnode/SmearClipping.h"

#include "Component/smearnode/SmearShaders.h"

#include "engine/core/log.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {
constexpr const char* PROGRAM_NAME = "SmearClippingShaderName";
constexpr float START_HARDNESS = 1.0f;
} // namespace

SmearClipping* SmearClipping::create(Sprite* target, Sprite* stencil) {
    auto* canvas = new SmearClipping();
    if (canvas->initWithStencil(target, stencil)) {
        canvas->autorelease();
        return canvas;
    }
    delete canvas;
    return nullptr;
}

SmearClipping* SmearClipping::create(const std::string& targetPath, const std::string& stencilPath) {
    Sprite* target = Sprite::create(targetPath); // a missing picture is logged there
    Sprite* stencil = target ? Sprite::create(stencilPath) : nullptr;
    if (!target || !stencil)
        return nullptr;
    return create(target, stencil);
}

SmearClipping::~SmearClipping() = default;
void SmearClipping::onEnter() {
    SmearNode::onEnter();
}
void SmearClipping::onExit() {
    SmearNode::onExit();
}

bool SmearClipping::initWithStencil(Sprite* target, Sprite* stencil) {
    // Checked before the base init, so a bad stencil costs no render target.
    if (!stencil || !stencil->getTexture()) {
        log("SmearClipping::initWithStencil: the stencil has no picture");
        return false;
    }
    // The empty sprite satisfies the base's null check; having no texture, it leaves the brush
    // unset.
    if (!SmearNode::init(target, Sprite::create()))
        return false;
    // Has to follow init, which sets the canvas size read by setStencil and puts the program on
    // the brush.
    setStencil(stencil);
    setInverted(false);
    setAlphaThreshold(0);
    // This governs how the canvas is shown on screen, not how stamps blend into it.
    getSprite()->setBlendFunc(BlendFunc::premultiplied());
    return true;
}

void SmearClipping::initShader() {
    installShader(PROGRAM_NAME, SmearClippingPositonTextureColor_frag, START_HARDNESS);
}

void SmearClipping::setStencil(Sprite* sprite) {
    const Size canvas = getCanvaSize();
    _stencil.setStencil(sprite, Vec2(canvas.width / 2, canvas.height / 2), getPaint());
}

void SmearClipping::bindStencilTexture() {
    _stencil.bindStencilTexture(getPaint());
}
void SmearClipping::setInverted(bool inverted) {
    _stencil.setInverted(inverted, getPaint());
}
void SmearClipping::setAlphaThreshold(float threshold) {
    _stencil.setAlphaThreshold(threshold, getPaint());
}
