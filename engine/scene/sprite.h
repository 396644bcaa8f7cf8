#pragma once
/// A textured rectangle. The texture rectangle is in texture pixels from the top left; the content size is
/// the rectangle's size (or the untrimmed size of a sprite frame). A sprite retains its texture.
#include "engine/scene/node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    /// Through the texture cache and the search paths; null (with a log line) when the picture is missing.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A frame from the sprite-frame cache; null when unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Replaces the texture, keeping the rectangle when sizes match; setTexture(filename) resets the rect.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture.get(); }
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendFunc(BlendFunc b) { _blend = b; }
    BlendFunc getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

protected:
    /// The four corners in node space, with texture coordinates; colour is filled in at draw time.
    void updateQuad();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offset; // of the trimmed rectangle inside the untrimmed size
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blend = BlendFunc::premultiplied();
    struct Corner {
        Vec2 pos, uv;
    } _corners[4]; // tl, bl, tr, br
};

} // namespace engine
