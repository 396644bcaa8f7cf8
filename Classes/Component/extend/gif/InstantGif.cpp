/*
 * Plays a GIF straight from its decoder: each update moves the movie's clock, and only a changed
 * frame is composed, uploaded and shown, under the one cache key of the sprite.
 */
#include "Component/extend/gif/InstantGif.h"

#include "engine/render/texture_cache.h"

namespace {
/// Numbers the sprites so that each has its own texture key; starts at 1 and wraps before the maximum.
uint32_t g_instanceCounter = 0;

uint32_t nextInstanceNumber() {
    g_instanceCounter = g_instanceCounter + 1 == UINT32_MAX ? 0 : g_instanceCounter + 1;
    return g_instanceCounter;
}
} // namespace

InstantGif* InstantGif::create(const std::string& path, int repeat) {
    return engine::createAutoreleased<InstantGif>(path, repeat);
}

InstantGif::InstantGif() : _instanceNumber(nextInstanceNumber()) {}

InstantGif::~InstantGif() {
    _movie.reset();
    // In a destructor this calls InstantGif's own getGifFrameName, which ignores the index, so 0
    // names the sprite's single entry.
    engine::TextureCache::getInstance().removeTextureForKey(getGifFrameName(0));
    removeAllChildren();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool InstantGif::init(const std::string& path, int repeat) {
    _repeat = repeat;
    std::unique_ptr<GIFMovie> movie = GIFMovie::create(path.c_str());
    if (!movie || movie->getGifCount() == 0)
        return false;
    bool animated = movie->getGifCount() > 1;
    setGifMovie(std::move(movie));
    _movie->setTime(0);
    if (!initWithTexture(createTexture(_movie->bitmap(), 0, false)))
        return false;
    if (animated)
        scheduleUpdate();
    return true;
}

std::string InstantGif::getGifFrameName(int) {
    return _gifName + "_instant_" + std::to_string(_instanceNumber);
}

void InstantGif::updateGif(uint32_t ms) {
    if (!_movie || !_movie->appendTime(ms))
        return;
    // The key still holds the previous frame's texture, so a cached lookup would bring back the
    // old picture. If no texture can be made, the old one stays. Counting comes last, so that the
    // callback runs after the new texture is set.
    if (engine::Texture2D* texture = createTexture(_movie->bitmap(), _movie->getCurrentIndex(), false))
        setTexture(texture);
    countPlayIfLastFrame();
}
