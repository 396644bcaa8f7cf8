#pragma once
/// One frame of a cached GIF sprite: its timing and the engine sprite frame that shows it (held while
/// this object lives).
#include "Component/extend/gif/GIFMovie.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_frame.h"

class GifSprieFrame {
public:
    GifSprieFrame() { _frameData.duration = 0; }
    virtual ~GifSprieFrame() = default;

    void setFrameData(gif::FrameData data) { _frameData = data; }
    uint32_t index() const { return _frameData.index; }
    uint32_t duration() const { return _frameData.duration; }
    engine::SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    void setSpriteFrame(engine::SpriteFrame* frame) { _spriteFrame.reset(frame); }

private:
    gif::FrameData _frameData;
    engine::RefPtr<engine::SpriteFrame> _spriteFrame;
};
