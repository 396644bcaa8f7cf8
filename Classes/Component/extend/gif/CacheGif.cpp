/*
 * Plays a GIF from sprite frames prepared in advance. Init decodes the movie, turns each usable
 * frame into a record with its duration and adds up the total; updateGif then maps elapsed time to
 * a record and switches the picture. The sprite-frame cache is shared by name, so sprites of the
 * same file reuse each other's frames, and the release step has to check for other holders first.
 */
#include "Component/extend/gif/CacheGif.h"

#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

CacheGif* CacheGif::create(const std::string& path, int repeat) {
    return engine::createAutoreleased<CacheGif>(path, repeat);
}

CacheGif::~CacheGif() {
    releaseFrames();
    removeAllChildren();
    // Runs last, so that textures let go by the two steps above can count as unused.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool CacheGif::init(const std::string& path, int repeat) {
    _repeat = repeat;
    _gifName = path;
    std::unique_ptr<GIFMovie> movie = GIFMovie::create(path.c_str());
    // The order matters: front() is reached only after initGifData has returned true, which means
    // at least one record exists. The movie is destroyed when init returns.
    bool ok = movie && initGifData(movie.get()) && initWithSpriteFrame(_frames.front()->getSpriteFrame());
    // A single picture never changes, so it needs no updates.
    if (ok && _frames.size() > 1)
        scheduleUpdate();
    return ok;
}

bool CacheGif::initGifData(GIFMovie* movie) {
    for (int i = 0; i < movie->getGifCount(); ++i) {
        GifFrame frame = movie->getGifFrameByIndex(unsigned(i));
        if (frame.m_bm && frame.m_bm->isValid())
            addGifSpriteFrame(frame);
    }
    return !_frames.empty();
}

void CacheGif::addGifSpriteFrame(const GifFrame& frame) {
    uint32_t index = frame.m_frameData.index;
    // As an int this index would be -1, the value _currentIndex has before any frame was shown.
    if (index == UINT32_MAX)
        return;
    // An index already held is dropped, so its duration is not added to the loop twice.
    for (const auto& held : _frames)
        if (held->index() == index)
            return;
    engine::SpriteFrame* spriteFrame = getGifSpriteFrame(frame.m_bm, int(index));
    if (!spriteFrame)
        return;
    auto record = std::make_unique<GifSprieFrame>();
    record->setFrameData(frame.m_frameData);
    record->setSpriteFrame(spriteFrame);
    _duration += int(frame.m_frameData.duration);
    _frames.push_back(std::move(record));
}

engine::SpriteFrame* CacheGif::getGifSpriteFrame(Bitmap* bitmap, int index) {
    std::string name = getGifFrameName(index);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The name joins path and index, such as "a.gif_3", so a second sprite of the same file finds
    // the frame here and uploads no new texture.
    if (engine::SpriteFrame* cached = frames.getSpriteFrameByName(name))
        return cached;
    engine::Texture2D* texture = createTexture(bitmap, index, true);
    if (!texture)
        return nullptr;
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
    frames.addSpriteFrame(frame, name);
    return frame;
}

std::string CacheGif::getGifFrameName(int index) {
    return _gifName + "_" + std::to_string(index);
}

void CacheGif::updateGif(uint32_t ms) {
    if (_frames.empty())
        return;
    _progress += ms;
    // Subtracting keeps the remainder, so the loop does not drift: in a 400 ms loop, 350 plus a
    // step of 100 goes on at 50. Exactly 400 is not wrapped and still selects the last frame.
    if (_progress > uint32_t(_duration))
        _progress -= uint32_t(_duration);

    uint32_t sum = 0;
    const GifSprieFrame* shown = nullptr;
    for (const auto& frame : _frames) {
        sum += frame->duration();
        // Picks the first frame whose end time reaches the progress. With durations of 100, 100
        // and 200, progress 100 still shows the first frame and 101 the second.
        if (sum >= _progress) {
            shown = frame.get();
            break;
        }
    }
    // Leaving while the same frame is due also keeps the last frame from being counted as a play
    // on every update.
    if (!shown || int(shown->index()) == _currentIndex)
        return;
    setSpriteFrame(shown->getSpriteFrame());
    _currentIndex = int(shown->index());
    countPlayIfLastFrame();
}

void CacheGif::releaseFrames() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (auto& record : _frames) {
        engine::SpriteFrame* spriteFrame = record->getSpriteFrame();
        if (!spriteFrame)
            continue;
        unsigned holders = spriteFrame->getReferenceCount();
        // The name may meanwhile belong to a different frame, so the pointer is compared;
        // otherwise a second holder could be mistaken for the cache.
        bool cachedUnderName =
            frames.getSpriteFrameByName(getGifFrameName(int(record->index()))) == spriteFrame;
        // Only this record, or this record and the cache entry it made: nobody else uses the frame.
        if (holders == 1 || (holders == 2 && cachedUnderName)) {
            engine::Texture2D* texture = spriteFrame->getTexture();
            textures.removeTexture(texture);
            frames.removeSpriteFramesFromTexture(texture);
        }
        // Dropped only after the cache calls, since the record's frame keeps the texture they are
        // given alive.
        record.reset();
    }
    _frames.clear();
}
