#pragma once
/// A free-standing canvas that paints only inside one colour region of a segment picture: the brush
/// lands on segment pixels whose colour is the chosen region colour, weighted by their alpha. The
/// segment is aligned with the target at their top-left corners. Its program always reveals, so the
/// canvas paints and never erases. The canvas holds its segment sprite and a decoded copy of the segment
/// picture for colour look-ups.
#include "Component/smearnode/SmearNode.h"

#include <string>

namespace engine {
class Image;
} // namespace engine

class SmearSegment : public SmearNode {
public:
    /// Autoreleased; null when a picture cannot be loaded or the canvas cannot be made.
    static SmearSegment* createWithSegment(const std::string& segmentPath, const std::string& targetPath);
    ~SmearSegment() override;
    void onEnter() override;
    void onExit() override;

    /// The segment program, starting at hardness 1.
    void initShader() override;
    /// As the canvas's, and always back to revealing the picture (also for a null or unchanged texture).
    void setTarget(engine::Texture2D* texture) override;
    using SmearNode::setTarget;

    virtual bool initWithSegment(const std::string& segmentPath, const std::string& targetPath);
    /// Loads the picture as the new segment (sprite and decoded copy) and binds it. When it cannot be
    /// loaded the old segment stays and the answer is false.
    virtual bool setSegment(const std::string& path);
    /// The region colour, channels 0..1, straight.
    virtual void setSegmentColor(const engine::Color4F& colour);
    /// Reveals a flat colour instead of the target picture.
    virtual void setTargetColor(const engine::Color4F& colour);
    virtual void setTargetColor(const engine::Color4B& colour);
    virtual engine::Sprite* getSegment() const { return _segment.get(); }
    /// Holds the sprite as the segment (releasing the old one) without binding it to the program.
    virtual void setSegment(engine::Sprite* sprite);

    /// Segment texture sampled per pixel and clamped at its edges.
    void bindSegmentTexture();
    void bindSegmentColor(const engine::Color4F& colour);
    /// The decoded segment pixel under a world point, channels 0..1 as stored (premultiplied); transparent
    /// black outside the picture.
    engine::Color4F getPixelColor(const engine::Vec2& point) const;

private:
    engine::RefPtr<engine::Image> _segmentImage;
    engine::RefPtr<engine::Sprite> _segment;
};
