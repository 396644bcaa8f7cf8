#pragma once
/// Layers are full-screen nodes: a layer's content size is the design size and its anchor point is
/// ignored, so it is placed by its lower left corner. ColorLayer fills itself with a colour; GradientLayer
/// with a vertical gradient.
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override;
};

class ColorLayer : public Layer {
public:
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    void setBlendFunc(BlendFunc b) { _blend = b; }
    BlendFunc getBlendFunc() const { return _blend; }

protected:
    BlendFunc _blend = BlendFunc::premultiplied();
};

/// A vertical gradient from the start colour (top) to the end colour (bottom).
class GradientLayer : public ColorLayer {
public:
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    bool initWithColors(const Color4B& start, const Color4B& end);
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    Color4B _start, _end;
};

} // namespace engine
