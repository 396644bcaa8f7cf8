/*
 * Makes a bone-held canvas whose brush program also reads a stencil. Creation attaches the canvas
 * to its bone through initWithBone and only then sets up the stencil, since that needs the canvas
 * size and the installed program. While painting, bindPaintPosition adds the brush's place in the
 * stencil to its place in the target.
 */
#include "Component/smearnode/SmearClippingBone.h"

#include "Component/smearnode/SmearShaders.h"
#include "Component/smearnode/support/GLProgramUtility.h"

#include "engine/core/log.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {
constexpr const char* PROGRAM_NAME = "SmearClippingShaderName";
// Reaches the program as f_solid_rate 0.9, which is one minus the hardness.
constexpr float START_HARDNESS = 0.1f;
constexpr float MADE_THRESHOLD = 0.5f;
} // namespace

SmearClippingBone* SmearClippingBone::create(Bone* bone, Sprite* target, Sprite* stencil) {
    auto* canvas = new SmearClippingBone();
    if (canvas->initWithStencil(bone, target, stencil)) {
        canvas->autorelease();
        return canvas;
    }
    delete canvas;
    return nullptr;
}

SmearClippingBone* SmearClippingBone::create(Bone* bone, const std::string& targetPath,
                                             const std::string& stencilPath) {
    Sprite* target = Sprite::create(targetPath); // a missing picture is logged there
    Sprite* stencil = target ? Sprite::create(stencilPath) : nullptr;
    if (!target || !stencil)
        return nullptr;
    return create(bone, target, stencil);
}

SmearClippingBone::~SmearClippingBone() = default;

bool SmearClippingBone::initWithStencil(Bone* bone, Sprite* target, Sprite* stencil) {
    // Tested before initWithBone, so a stencil without a picture leaves the bone's display
    // unchanged.
    if (!stencil || !stencil->getTexture()) {
        log("SmearClippingBone::initWithStencil: the stencil has no picture");
        return false;
    }
    if (!initWithBone(bone, target, Sprite::create()))
        return false;
    setStencil(stencil);
    setInverted(false);
    setAlphaThreshold(MADE_THRESHOLD);
    getSprite()->setBlendFunc(BlendFunc::premultiplied());
    return true;
}

void SmearClippingBone::initShader() {
    // Called virtually from the base init, so this program is installed instead of the plain one.
    installShader(PROGRAM_NAME, SmearClippingBonePositonTextureColor_frag, START_HARDNESS);
}

void SmearClippingBone::setStencil(Sprite* sprite) {
    const Size canvas = getCanvaSize();
    _stencil.setStencil(sprite, Vec2(canvas.width / 2, canvas.height / 2), getPaint());
}

void SmearClippingBone::bindStencilTexture() {
    _stencil.bindStencilTexture(getPaint());
}
void SmearClippingBone::setInverted(bool inverted) {
    _stencil.setInverted(inverted, getPaint());
}
void SmearClippingBone::setAlphaThreshold(float threshold) {
    _stencil.setAlphaThreshold(threshold, getPaint());
}

void SmearClippingBone::bindPaintPosition(const Vec2& point) {
    // The base call sets the target offset; without it the brush would reveal the wrong part of
    // the target. Both offsets are computed from the same canvas point, that of the first stamp in
    // a draw call.
    SmearBone::bindPaintPosition(point);
    GLProgramUtility::bindUniformVec2(getPaint(), "v_texCoord_stencil",
                                      _stencil.brushCornerInStencil(point, getPaint()->getContentSize()));
}
