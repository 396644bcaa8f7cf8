/*
 * Sizes nodes to the director's window and draws them as one quad: a flat colour or a two-colour
 * gradient. Initialisation runs down the class chain, with the gradient setting up the colour
 * layer and that one the plain layer. Drawing starts from the displayed colour and opacity that
 * Node maintains, and turns them into premultiplied vertex colours on the white texture.
 */
#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {
namespace {
// The products are computed as int, so they cannot overflow, and the division truncates: (200,
// 100, 50) at opacity 128 gives (100, 50, 25, 128).
Color4B premultiply(Color3B c, uint8_t opacity) {
    return {uint8_t(c.r * opacity / 255), uint8_t(c.g * opacity / 255), uint8_t(c.b * opacity / 255),
            opacity};
}
Color4B scaleColor(Color4B c, Color3B tint, uint8_t opacity) {
    // Alpha is scaled first because premultiply must use the final value: 200 at opacity 128 gives
    // 100.
    uint8_t a = uint8_t(c.a * opacity / 255);
    return premultiply(
        Color3B(uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255)), a);
}
} // namespace

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Layer::getDescription() const {
    return "<Layer>";
}

ColorLayer* ColorLayer::create() {
    return createAutoreleased<ColorLayer>();
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* layer = new ColorLayer();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ColorLayer::init() {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would come back here through ColorLayer::init
    // and never end.
    Layer::init();
    setContentSize(Size(width, height));
    _realColor = Color3B(color.r, color.g, color.b);
    _displayedColor = _realColor;
    _realOpacity = _displayedOpacity = color.a;
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& t) {
    Color4B c = premultiply(_displayedColor, _displayedOpacity);
    // With premultiplied blending a zero-alpha quad adds nothing. Another blend function may still
    // change the target, so it is drawn.
    if (c.a == 0 && _blend == BlendFunc::premultiplied())
        return;
    renderer.drawQuad(Quad::shaded(t, _contentSize, c, c), renderer.whiteTexture(), getProgramState(),
                      _blend);
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    auto* layer = new GradientLayer();
    if (layer->initWithColors(start, end)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GradientLayer::initWithColors(const Color4B& start, const Color4B& end) {
    _start = start;
    _end = end;
    Size s = Director::getInstance()->getWinSize();
    // Opaque white is the neutral tint: both gradient colours draw unchanged until setColor or
    // setOpacity alters it.
    return initWithColor(Color4B(255, 255, 255, 255), s.width, s.height);
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& t) {
    Color4B top = scaleColor(_start, _displayedColor, _displayedOpacity);
    Color4B bottom = scaleColor(_end, _displayedColor, _displayedOpacity);
    renderer.drawQuad(Quad::shaded(t, _contentSize, top, bottom), renderer.whiteTexture(), getProgramState(),
                      _blend);
}

} // namespace engine
