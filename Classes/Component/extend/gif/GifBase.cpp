/*
 * Runs the playback that GIF sprites share: update turns the engine's frame time into milliseconds
 * for updateGif, createTexture uploads a composed bitmap under the frame's cache key, and
 * countPlayIfLastFrame ends the animation after the set number of plays.
 */
#include "Component/extend/gif/GifBase.h"

#include "engine/render/image.h"
#include "engine/render/texture_cache.h"

namespace {
/// Longer frame times than this (seconds) are a stall, not playing time.
constexpr float MAX_STEP_SECONDS = 1.0f;
} // namespace

GifBase::~GifBase() = default;

std::string GifBase::getGifFrameName(int index) {
    return _gifName + "_" + std::to_string(index);
}

int GifBase::getCurrentFrameIndex() {
    return _movie ? _movie->getCurrentIndex() : -1;
}

int GifBase::getTotaolFrames() {
    return _movie ? _movie->getGifCount() : 0;
}

engine::Texture2D* GifBase::createTexture(Bitmap* bitmap, int index, bool useCache) {
    std::string key = getGifFrameName(index);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    if (useCache) {
        if (engine::Texture2D* cached = cache.getTextureForKey(key))
            return cached;
    }
    if (!bitmap || !bitmap->isValid() || index == -1)
        return nullptr;
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    if (!image->initWithRawData(reinterpret_cast<const uint8_t*>(bitmap->getRGBA()), int(bitmap->m_width),
                                int(bitmap->m_hight), false))
        return nullptr;
    cache.removeTextureForKey(key);
    return cache.addImage(image.get(), key);
}

bool GifBase::isLastFrame() {
    return getTotaolFrames() == getCurrentFrameIndex() + 1;
}

void GifBase::excuteCallBack() {
    if (_lastFrameCallBack)
        _lastFrameCallBack(this);
}

void GifBase::countPlayIfLastFrame() {
    if (!isLastFrame())
        return;
    // 0 or less plays for ever; counting stops there so the number never wraps.
    if (_repeat <= 0)
        return;
    // With _repeat 2, the first count at the last frame leaves 1; the second leaves 0 and ends the
    // playing. The update stops before the callback runs, so the callback may schedule it again,
    // but it must call setRepeat too, since 0 now means for ever.
    if (_repeat-- == 1) {
        unscheduleUpdate();
        excuteCallBack();
    }
}

void GifBase::update(float dt) {
    // The fraction of a millisecond is dropped: 0.0167 s advances the animation by 16 ms.
    if (dt >= 0 && dt <= MAX_STEP_SECONDS)
        updateGif(uint32_t(dt * 1000));
}

void GifBase::onEnter() {
    engine::Sprite::onEnter();
}

void GifBase::onExit() {
    engine::Sprite::onExit();
}
