#pragma once
/// Pictures loaded ahead of their use: decoded on the texture cache's worker, uploaded a few a frame, and
/// held while the preloader lives, so that a screen's later synchronous loads find them in the cache and
/// a purge of unused textures does not drop them first. The owner (a loading screen, a game screen)
/// keeps the preloader as a member; loads that finish after it is gone hold nothing. Engine thread.
#include "engine/core/ref.h"
#include "engine/render/texture_cache.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Texture2D;

class TexturePreloader {
public:
    /// Pictures loaded from now on go where `placement` says (see TextureCache::Placement).
    explicit TexturePreloader(TextureCache::Placement placement = TextureCache::Placement::SharedPage);
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    /// Starts loading each path not asked for before (through the search paths). Paths that name no file
    /// are passed over without a log line: a caller may offer names that are folders or patterns.
    void load(const std::vector<std::string>& paths);
    /// The textures held: those loaded so far, and those that were in the cache already (which the cache
    /// hands over at the next update, as it does a load).
    size_t getHeldCount() const { return _held->size(); }
    /// Lets go of every texture held and of the loads under way.
    void clear();

private:
    using Held = std::vector<RefPtr<Texture2D>>;
    // Shared with the loads' callbacks, which may come after the preloader is gone or cleared.
    std::shared_ptr<Held> _held;
    std::unordered_set<std::string> _asked;
    TextureCache::Placement _placement;
};

} // namespace engine
