/*
 * Keeps the segment picture in two forms, a sprite whose texture the program samples and a decoded
 * image that getPixelColor reads on the CPU, and passes the region, segment and target choices to
 * the program as uniforms bound through the brush sprite. The base canvas has to be initialised
 * before a segment is loaded, because loading reads the target's size and binds to the brush. Flat
 * colour and target picture share one switch, b_color_enable: setTargetColor sets it and setting a
 * texture clears it.
 */
#include "Component/smearnode/SmearSegment.h"

#include "Component/smearnode/SmearShaders.h"
#include "Component/smearnode/support/GLProgramUtility.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

#include <cmath>

using namespace engine;

namespace {
constexpr const char* PROGRAM_NAME = "SmearSegmentShaderName";
constexpr float START_HARDNESS = 1.0f;
} // namespace

SmearSegment* SmearSegment::createWithSegment(const std::string& segmentPath, const std::string& targetPath) {
    auto* canvas = new SmearSegment();
    if (canvas->initWithSegment(segmentPath, targetPath)) {
        canvas->autorelease();
        return canvas;
    }
    // The canvas joins the autorelease pool only after a successful init, so a failed one is
    // deleted directly.
    delete canvas;
    return nullptr;
}

SmearSegment::~SmearSegment() = default;
void SmearSegment::onEnter() {
    SmearNode::onEnter();
}
void SmearSegment::onExit() {
    SmearNode::onExit();
}

bool SmearSegment::initWithSegment(const std::string& segmentPath, const std::string& targetPath) {
    Sprite* target = Sprite::create(targetPath); // a missing picture is logged there
    if (!target || !SmearNode::init(target, Sprite::create()))
        return false;
    return setSegment(segmentPath);
}

void SmearSegment::initShader() {
    installShader(PROGRAM_NAME, SmearSegmentPositonTextureColor_frag, START_HARDNESS);
}

bool SmearSegment::setSegment(const std::string& path) {
    // Both forms of the picture load before the old segment is let go, so a failure keeps it.
    RefPtr<Sprite> sprite = Sprite::create(path);
    RefPtr<Image> image = sprite ? TextureCache::getInstance().getImage(path) : nullptr;
    if (!sprite || !image) {
        log("SmearSegment::setSegment: the picture \"%s\" cannot be loaded", path.c_str());
        return false;
    }
    _segment = sprite;
    const Size targetSize = getTarget()->getContentSize();
    _segment->setPosition(targetSize.width / 2, targetSize.height / 2);
    bindSegmentTexture();
    _segmentImage = image;
    return true;
}

void SmearSegment::setSegment(Sprite* sprite) {
    _segment = sprite;
}

void SmearSegment::bindSegmentTexture() {
    Texture2D* texture = _segment ? _segment->getTexture() : nullptr;
    if (!texture)
        return;
    // Linear filtering would mix neighbouring region colours along a border, and the program's
    // near-exact colour test would then discard those texels.
    texture->setTexParameters(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    const Size size = _segment->getContentSize();
    GLProgramUtility::bindUniformVec2(getPaint(), "v_texSize_segment", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(getPaint(), "s_texture_segment", texture);
}

void SmearSegment::setSegmentColor(const Color4F& colour) {
    bindSegmentColor(colour);
}

// The program multiplies the rgb by the segment texel's alpha before comparing and ignores this
// colour's own alpha: (1, 0.5, 0) matches the stored texel (0.5, 0.25, 0, 0.5). A getPixelColor
// result is already premultiplied, so it fits unchanged where the pixel is opaque.
void SmearSegment::bindSegmentColor(const Color4F& colour) {
    GLProgramUtility::bindUniformVec4(getPaint(), "v_color_segment", colour);
}

void SmearSegment::setTarget(Texture2D* texture) {
    SmearNode::setTarget(texture);
    GLProgramUtility::bindUniformInt(getPaint(), "b_color_enable", 0);
}

void SmearSegment::setTargetColor(const Color4F& colour) {
    GLProgramUtility::bindUniformVec4(getPaint(), "v_color_target", colour);
    GLProgramUtility::bindUniformInt(getPaint(), "b_color_enable", 1);
}

void SmearSegment::setTargetColor(const Color4B& colour) {
    setTargetColor(Color4F(colour));
}

Color4F SmearSegment::getPixelColor(const Vec2& point) const {
    if (!_segmentImage)
        return Color4F(0, 0, 0, 0);
    const Vec2 local = getSprite()->convertToNodeSpace(point);
    // NaN compares false with every bound below, so it would pass the range test and reach the int
    // casts.
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return Color4F(0, 0, 0, 0);
    // Rows count from the top; a point outside the picture reads as transparent.
    const float column = std::floor(local.x);
    // With 100 rows, local.y 99.5 gives row 0 and 0.5 gives row 99, while exactly 0 gives row 100
    // and reads as outside.
    const float row = std::floor(float(_segmentImage->getHeight()) - local.y);
    if (column < 0 || row < 0 || column >= float(_segmentImage->getWidth()) ||
        row >= float(_segmentImage->getHeight()))
        return Color4F(0, 0, 0, 0);
    return Color4F(_segmentImage->getPixel(int(column), int(row)));
}
