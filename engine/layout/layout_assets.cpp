/*
 * Looks up the names a layout gives among the files and, for pictures, in the frame and texture
 * caches too, and logs those that are missing.
 */
#include "engine/layout/layout_assets.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

#include <utility>

namespace engine {

LayoutAssets::LayoutAssets(const char* caller, std::string layoutPath)
    : _caller(caller), _layoutPath(std::move(layoutPath)) {}

// The file test comes first, so a file hides a cached frame of the same name.
bool LayoutAssets::isSpriteFrame(const std::string& name) {
    return !FileUtils::getInstance().isFileExist(name) &&
           SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
}

bool LayoutAssets::picture(const std::string& name, const char* purpose) {
    // An empty name gives false without a log line and is not counted as missing.
    if (name.empty())
        return false;
    // A picture made in memory and cached under the name counts as present too.
    if (FileUtils::getInstance().isFileExist(name) ||
        SpriteFrameCache::getInstance().getSpriteFrameByName(name) ||
        TextureCache::getInstance().getTextureForKey(name))
        return true;
    return report(name, purpose);
}

bool LayoutAssets::file(const std::string& name, const char* purpose) {
    if (name.empty())
        return false;
    if (FileUtils::getInstance().isFileExist(name))
        return true;
    return report(name, purpose);
}

bool LayoutAssets::report(const std::string& name, const char* purpose) {
    // The insertion succeeds only for a name not yet in the set, which picture and file share, so
    // a name missing twice logs just its first purpose.
    if (_reported.insert(name).second)
        logPrint(LogPriority::Warn, "engine", "%s: %s: missing asset \"%s\" (%s); built without it", _caller,
                 _layoutPath.c_str(), name.c_str(), purpose);
    return false;
}

} // namespace engine
