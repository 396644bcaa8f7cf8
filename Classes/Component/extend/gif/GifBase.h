#pragma once
/// A sprite that plays an animated GIF: the engine's per-frame update advances the animation, which plays
/// `repeat` times (0 or less: for ever), then stays on its last frame and calls the last-frame callback
/// once. Subclasses choose how frames become textures. The sprite owns the movie it is given.
#include "Component/extend/gif/GIFMovie.h"
#include "engine/scene/sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

class GifBase : public engine::Sprite {
public:
    ~GifBase() override;

    /// The texture cache key of a frame.
    virtual std::string getGifFrameName(int index);
    virtual int getCurrentFrameIndex();
    virtual int getTotaolFrames();
    /// Advances the animation by `ms` milliseconds.
    virtual void updateGif(uint32_t ms) = 0;
    /// A texture of the bitmap under the frame's key: the cached one when `useCache` is set and there is
    /// one, else a new one that replaces what the key held. Null without a valid bitmap or with index -1.
    virtual engine::Texture2D* createTexture(Bitmap* bitmap, int index, bool useCache);
    virtual GIFMovie* getGifMovie() const { return _movie.get(); }
    /// Takes ownership of the movie.
    virtual void setGifMovie(std::unique_ptr<GIFMovie> movie) { _movie = std::move(movie); }
    virtual int getRepeat() const { return _repeat; }
    virtual void setRepeat(int repeat) { _repeat = repeat; }
    virtual std::function<void(GifBase*)> getLastFrameCallBack() const { return _lastFrameCallBack; }
    virtual void setLastFrameCallBack(std::function<void(GifBase*)> callback) {
        _lastFrameCallBack = std::move(callback);
    }

    bool isLastFrame();
    void excuteCallBack();

    /// Frame times above one second (a stall) are skipped.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    /// Called when the shown frame changed: counts a play at the last frame and, after the last one,
    /// stops the update and calls the callback.
    void countPlayIfLastFrame();

    std::string _gifName;
    std::unique_ptr<GIFMovie> _movie;
    int _repeat = 1;
    std::function<void(GifBase*)> _lastFrameCallBack;
};
