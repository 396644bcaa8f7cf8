/*
 * Keeps two tables in step: frames by name, and the atlas paths already loaded, which let a
 * repeated load return early.
 */
#include "engine/render/sprite_frame_cache.h"

#include "engine/core/log.h"
#include "engine/render/sprite_frame.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Allocated once and never deleted, so its frames are not released during static destruction
    // at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored and leaves an existing entry of that name in place.
    if (frame)
        _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    // The pointer is borrowed; retain it to outlive its removal.
    return it != _frames.end() ? it->second.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second->getTexture() == texture)
            it = _frames.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedFiles.clear();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return _loadedFiles.count(plistPath) != 0;
}

} // namespace engine
