/*
 * Asks the texture cache for each new path once and keeps what arrives in a list that the load
 * callbacks reach only through a weak pointer, so a load that ends after clear() or destruction
 * finds no list.
 */
#include "engine/render/texture_preloader.h"

#include "engine/io/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

TexturePreloader::TexturePreloader(TextureCache::Placement placement)
    : _held(std::make_shared<Held>()), _placement(placement) {}

void TexturePreloader::load(const std::vector<std::string>& paths) {
    const FileUtils& files = FileUtils::getInstance();
    for (const std::string& path : paths) {
        // The insert runs before the file check, so a missing path is remembered too.
        if (path.empty() || !_asked.insert(path).second || !files.isFileExist(path))
            continue;
        std::weak_ptr<Held> held = _held;
        TextureCache::getInstance().addImageAsync(
            path,
            [held](Texture2D* texture) {
                if (auto list = held.lock(); list && texture)
                    list->emplace_back(texture);
            },
            _placement);
    }
}

void TexturePreloader::clear() {
    _held = std::make_shared<Held>(); // loads still under way point at the old list, which is gone
    _asked.clear();
}

} // namespace engine
