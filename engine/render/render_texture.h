#pragma once
/// An off-screen RGBA8 canvas that nodes are drawn into and that shows itself through a sprite. Drawing
/// runs at once: begin() binds the canvas as the renderer's target, nodes drawn until end() land in it, and
/// end() flushes, so the texture is complete when end() returns. Targets nest: a canvas may be filled while
/// another canvas (or the screen) is being drawn, mid-frame.
///
/// Spaces: between begin() and end() texture pixel (0, 0)-(w, h) is the area (0, 0)-(w, h) of the space
/// that the drawn nodes are visited in; renderNode(node) visits with the identity transform, so a node at
/// position p of its parent's space lands at pixel p (Y up). GL stores the canvas bottom row first, which
/// is upside down for a texture (whose v = 0 is the top), so the display sprite is flipped vertically;
/// readImage() and newImage() turn it upright and give the top row first.
///
/// The canvas node has content size (w, h) and anchor (0.5, 0.5), so its position is the picture's centre.
/// It owns its framebuffer, depth-stencil buffer and display sprite (its child); the sprite retains the
/// texture. Needs a current GL context.
///
/// The framebuffer draws into a texture of its own, and end() has what was drawn copied into the texture
/// that is shown (getTexture()), which is never a render target: a software GL makes every draw that
/// samples a texture once drawn into wait until all that was queued before it is filled, which split the
/// screen's frame in two wherever a canvas was shown. The copy waits in the renderer until the texture is
/// drawn from or read, or the next frame begins (Renderer::queueCopy); a texture sampled between begin()
/// and end() may hold part of the drawing under way.
#include "engine/scene/node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    enum class DepthStencil { None, Depth24Stencil8 };

    /// Null with a log line when the size is not positive, exceeds the GL limit or the buffers fail.
    static RenderTexture* create(int width, int height,
                                 DepthStencil depthStencil = DepthStencil::Depth24Stencil8);
    RenderTexture();
    ~RenderTexture() override;
    bool initWithSize(int width, int height, DepthStencil depthStencil);

    /// Makes the canvas the renderer's target (keeping what it holds).
    void begin();
    /// begin() and fill with the colour (premultiplied RGBA 0..1); depth and stencil are cleared too.
    void beginWithClear(float r, float g, float b, float a);
    /// Draws what is queued and gives the previous target back.
    void end();
    /// Fills the whole canvas with a colour now.
    void clear(float r, float g, float b, float a);
    /// Draws a node with its subtree into the canvas (visit with the identity transform); between begin
    /// and end.
    void renderNode(Node* node);
    bool isDrawing() const { return _drawing; }

    Sprite* getSprite() const { return _sprite.get(); }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    bool hasStencil() const { return _stencilBits > 0; }

    /// The pixels upright, top row first, premultiplied. newImage gives the caller one reference to a new
    /// image; readImage's image is autoreleased. Null with a log line when reading fails.
    Image* newImage() const;
    Image* readImage() const;
    /// The same pixels into `rgba` (width x height x 4 bytes, top row first), without an image between;
    /// false with a log line when reading fails, `rgba` then empty.
    bool readPixels(std::vector<uint8_t>& rgba) const;
    /// Writes PNG (or JPEG for ".jpg"/".jpeg") with straight alpha; a relative path is in the writable
    /// folder. False with a log line on failure.
    bool saveToFile(const std::string& path) const;

    std::string getDescription() const override;

private:
    int _width = 0, _height = 0;
    int _stencilBits = 0;
    bool _drawing = false;
    int _savedStencilDepth = 0;
    /// Whether a clear since begin() changed every pixel, so that end() copies them all.
    bool _clearedSinceBegin = false;
    unsigned _framebuffer = 0, _depthStencil = 0;
    RefPtr<Texture2D> _drawnInto; // the framebuffer's colour attachment
    RefPtr<Sprite> _sprite;
};

} // namespace engine
