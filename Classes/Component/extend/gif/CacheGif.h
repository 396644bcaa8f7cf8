#pragma once
/// A GIF sprite that decodes every frame once, when it is created, into named sprite frames of the
/// engine's sprite-frame cache, lets the decoder go, and afterwards only switches sprite frames. It owns
/// its frame records; the textures and sprite frames it made leave the caches with it unless another
/// user still holds them.
#include "Component/extend/gif/GifBase.h"
#include "Component/extend/gif/GifSprieFrame.h"

#include <memory>
#include <string>
#include <vector>

class CacheGif : public GifBase {
public:
    /// A new autoreleased sprite playing the file `repeat` times; null when the file is not a usable GIF.
    static CacheGif* create(const std::string& path, int repeat);
    ~CacheGif() override;

    virtual bool init(const std::string& path, int repeat);
    /// The cached sprite frame of a composed frame, made (with its texture) when the cache lacks it.
    virtual engine::SpriteFrame* getGifSpriteFrame(Bitmap* bitmap, int index);

    std::string getGifFrameName(int index) override;
    int getCurrentFrameIndex() override { return _currentIndex; }
    int getTotaolFrames() override { return int(_frames.size()); }
    void updateGif(uint32_t ms) override;

private:
    bool initGifData(GIFMovie* movie);
    void addGifSpriteFrame(const GifFrame& frame);
    void releaseFrames();

    int _duration = 0;
    uint32_t _progress = 0;
    int _currentIndex = -1;
    std::vector<std::unique_ptr<GifSprieFrame>> _frames;
};
