/*
 * Finds pictures by name, either as regions of page textures listed in a JSON atlas or as single
 * .png files in a folder. load picks the mode: an atlas file fills _regions at once, while a
 * folder leaves it empty for findRegion to fill on demand. Problems in the file's structure go to
 * one Reader, and the first is logged after the walk. pageUV maps a point of the upright picture
 * to its place on the page.
 */
#include "engine/skeleton/skeleton_atlas.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/json_fields.h"

namespace engine {

using nlohmann::json;

Vec2 AtlasRegion::pageUV(float u, float v) const {
    // With no texture the divisor of 1 leaves the result in pixels.
    float tw = texture ? float(texture->getPixelsWide()) : 1.f;
    float th = texture ? float(texture->getPixelsHigh()) : 1.f;
    float px, py;
    if (rotated) {
        // Upright top-left is the stored bottom-left; upright x runs up the stored picture.
        px = rect.getMinX() + v * rect.size.width;
        // For a rect at (10, 20) sized 30 by 40, the upright top right (u 1, v 0) lands on (10,
        // 20), the stored top left. The rect has the stored size, so its width spans the upright
        // height.
        py = rect.getMinY() + (1 - u) * rect.size.height;
    } else {
        px = rect.getMinX() + u * rect.size.width;
        py = rect.getMinY() + v * rect.size.height;
    }
    return Vec2(px / tw, py / th);
}

RefPtr<SkeletonAtlas> SkeletonAtlas::load(const std::string& atlasOrFolder) {
    FileUtils& files = FileUtils::getInstance();
    RefPtr<SkeletonAtlas> atlas = adopt(new SkeletonAtlas());
    atlas->_path = atlasOrFolder;
    std::string full = files.fullPathForFilename(atlasOrFolder);
    if (!full.empty() && files.isDirectoryExist(full)) {
        atlas->_isFolder = true;
        // findRegion appends the picture name directly to _path, so the slash must be there.
        if (atlas->_path.back() != '/')
            atlas->_path += '/';
        return atlas;
    }
    if (full.empty()) {
        log("SkeletonAtlas::load: %s: file not found", atlasOrFolder.c_str());
        return nullptr;
    }
    json doc;
    std::string reason;
    if (!json_fields::parseDocument(files.getStringFromFile(atlasOrFolder), doc, reason)) {
        log("SkeletonAtlas::load: %s: %s", atlasOrFolder.c_str(), reason.c_str());
        return nullptr;
    }
    json_fields::Reader r;
    if (r.string(doc, "type", "", "file") != "atlas")
        r.fail("not an atlas file (\"type\" is not \"atlas\")");
    std::string folder = json_fields::folderOf(atlasOrFolder);
    for (const json& page : r.array(doc, "pages", "file")) {
        if (!r.ok())
            break;
        if (!page.is_object()) {
            r.fail("a page is not an object");
            break;
        }
        std::string image = r.string(page, "image", "", "page");
        if (image.empty()) {
            r.fail("a page has no image");
            break;
        }
        std::string where = "page \"" + image + "\"";
        const json& regions = r.object(page, "regions", where);
        Texture2D* tex =
            r.ok() ? TextureCache::getInstance().addImage(json_fields::resolvePicture(folder, image))
                   : nullptr;
        // A missing picture does not fail the load: the regions are still checked for errors but
        // not stored, so findRegion will not know them.
        if (!tex && r.ok())
            log("SkeletonAtlas::load: %s: page picture \"%s\" is missing", atlasOrFolder.c_str(),
                image.c_str());
        for (const auto& [name, jr] : regions.items()) {
            if (!jr.is_object()) {
                r.fail(where + ": region \"" + name + "\" is not an object");
                // Leaves only the region loop; the ok() test at the top of the page loop then ends
                // the walk.
                break;
            }
            std::string rw = where + ", region \"" + name + "\"";
            AtlasRegion region;
            region.texture = tex;
            region.rect = Rect(r.number(jr, "x", 0, rw), r.number(jr, "y", 0, rw),
                               r.number(jr, "width", 0, rw), r.number(jr, "height", 0, rw));
            region.rotated = r.boolean(jr, "rotated", false, rw);
            // Names share one map across pages, so a repeated name keeps the region read last.
            if (tex)
                atlas->_regions[name] = region;
        }
    }
    if (!r.ok()) {
        log("SkeletonAtlas::load: %s: %s", atlasOrFolder.c_str(), r.error.c_str());
        return nullptr;
    }
    return atlas;
}

bool SkeletonAtlas::findRegion(const std::string& name, AtlasRegion& out) {
    auto it = _regions.find(name);
    if (it != _regions.end()) {
        out = it->second;
        return true;
    }
    if (!_isFolder)
        return false;
    // With _path "parts/", the name "arm" loads "parts/arm.png". A success is remembered in
    // _regions; a failure is not, so the next call tries the file again.
    Texture2D* tex = TextureCache::getInstance().addImage(_path + name + ".png");
    if (!tex)
        return false;
    AtlasRegion region;
    region.texture = tex;
    region.rect = Rect(Vec2(), tex->getContentSize());
    _regions[name] = region;
    out = region;
    return true;
}

} // namespace engine
