#pragma once
/// Sprite frames by name, loaded from atlas property lists (see docs/assets.md) or added by hand.
#include "engine/core/ref.h"

#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    /// Loads an atlas: a property list naming its texture and frames. False with a log line when malformed.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Forgets every frame that shows the texture.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeSpriteFrames();
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, bool> _loadedFiles;
};

} // namespace engine
