// SpriteFrameCache::addSpriteFramesWithFile: reads an atlas property list (format in docs/assets.md).
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/io/file_utils.h"
#include "engine/io/plist.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// One frame as parsed, held back until the whole atlas has passed its checks. The rect keeps the
// extents stored in the texture, while originalSize is measured upright.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// sscanf's %f also accepts "nan" and "inf". A NaN makes every later comparison false, so it would
// slip through the negative-size and texture-bounds checks unless stopped here.
bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// "{{x,y},{w,h}}"
bool parseRect(const Value& v, Rect& out) {
    if (v.getType() != Value::Type::String)
        return false;
    float x, y, w, h;
    char close = 0;
    // Five conversions are four numbers plus the last character. That character must be the outer
    // brace, so "{{1,2},{3,4}" yields only four and is refused. Nothing is written to out unless
    // all checks pass.
    if (std::sscanf(v.asString().c_str(), " { {%f ,%f } , {%f ,%f } %c", &x, &y, &w, &h, &close) != 5 ||
        close != '}' || !finite({x, y, w, h}) || w < 0 || h < 0)
        return false;
    out = Rect(x, y, w, h);
    return true;
}

// "{x,y}" (offsets) and "{w,h}" (sizes)
bool parsePair(const Value& v, float& a, float& b) {
    if (v.getType() != Value::Type::String)
        return false;
    char close = 0;
    // Unlike parseRect, this writes a and b even when it then returns false, so a caller must
    // discard them on failure.
    return std::sscanf(v.asString().c_str(), " {%f ,%f %c", &a, &b, &close) == 3 && close == '}' &&
           finite({a, b});
}

// Keeps the trailing slash so that a name can be appended directly: "ui/menu.plist" gives "ui/". A
// path without a slash gives an empty string, which leaves the appended name unchanged.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The texture is named relative to the atlas's own folder; a name that is not found there goes through the
// search paths as it is.
std::string texturePathFor(const std::string& atlasFullPath, const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isAbsolutePath(name)) {
        std::string beside = folderOf(atlasFullPath) + name;
        if (files.isFileExist(beside))
            return beside;
    }
    return name;
}

// Fills out step by step and stops at the first bad field with reason set; out may then be half
// filled, and the caller drops it. Only rect is required, the other fields may be absent.
bool readFrame(const std::string& name, const Value& v, FrameEntry& out, std::string& reason) {
    if (v.getType() != Value::Type::Map) {
        reason = "frame \"" + name + "\" is not a <dict>";
        return false;
    }
    const ValueMap& m = v.asMap();
    out.name = name;
    if (!parseRect(valueForKey(m, "rect"), out.rect)) {
        reason = "frame \"" + name + "\" has no rect of the form {{x,y},{w,h}}";
        return false;
    }
    const Value& rotated = valueForKey(m, "rotated");
    if (!rotated.isNull() && rotated.getType() != Value::Type::Bool) {
        reason = "frame \"" + name + "\": rotated is not <true/> or <false/>";
        return false;
    }
    out.rotated = rotated.asBool();
    // A rotated frame lies on its side in the texture, so its upright size swaps the sides: a
    // stored rect of 20 x 50 is drawn as 50 x 20. It is also the original size when the file gives
    // none.
    Size drawn = out.rotated ? Size(out.rect.size.height, out.rect.size.width) : out.rect.size;
    out.originalSize = drawn;
    const Value& offset = valueForKey(m, "offset");
    if (!offset.isNull() && !parsePair(offset, out.offset.x, out.offset.y)) {
        reason = "frame \"" + name + "\": offset is not of the form {x,y}";
        return false;
    }
    const Value& original = valueForKey(m, "originalSize");
    // The comparison uses the upright size. For the 50 x 20 frame above, {60,30} passes and
    // {30,60} fails, because 30 is less than 50.
    if (!original.isNull() &&
        (!parsePair(original, out.originalSize.width, out.originalSize.height) ||
         out.originalSize.width < drawn.width || out.originalSize.height < drawn.height)) {
        reason = "frame \"" + name + "\": originalSize is not a {w,h} at least as large as the frame";
        return false;
    }
    return true;
}

} // namespace

// Parses and checks all entries first, then finds and loads the texture, then checks the rects
// against its size, and only then touches the cache. Keep that order, since any step may still
// fail.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    // The key is the path exactly as the caller spelled it; a repeated load returns here without
    // reading the file.
    if (isSpriteFramesWithFileLoaded(plistPath))
        return true;
    auto fail = [&](const std::string& reason) {
        logPrint(LogPriority::Error, "engine", "SpriteFrameCache::addSpriteFramesWithFile: %s: %s",
                 plistPath.c_str(), reason.c_str());
        return false;
    };
    Value root = readPropertyListFile(plistPath);
    if (root.isNull())
        return false; // the reader logged why
    if (root.getType() != Value::Type::Map)
        return fail("the root is not a <dict>");
    const ValueMap& atlas = root.asMap();
    const Value& textureName = valueForKey(atlas, "texture");
    if (textureName.getType() != Value::Type::String || textureName.asString().empty())
        return fail("no texture file name");
    const Value& frames = valueForKey(atlas, "frames");
    if (frames.getType() != Value::Type::Map)
        return fail("no <dict> of frames");

    // Every frame is checked before any is added, so a bad file leaves the cache as it was.
    std::vector<FrameEntry> entries;
    for (const auto& [name, v] : frames.asMap()) {
        FrameEntry e;
        std::string reason;
        if (!readFrame(name, v, e, reason))
            return fail(reason);
        entries.push_back(e);
    }
    // The resolved path is needed because the texture is looked for first in the folder where the
    // atlas was really found.
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistPath);
    std::string texturePath = texturePathFor(fullPath, textureName.asString());
    if (!FileUtils::getInstance().isFileExist(texturePath))
        return fail("texture \"" + textureName.asString() + "\" not found");
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture)
        return false; // the picture's decoder logged why
    // This check has to wait for the texture, whose size is unknown before. Touching the edge is
    // allowed: in a texture 64 wide, x 48 with width 16 ends at 64 and passes.
    Rect bounds(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    for (const FrameEntry& e : entries)
        if (e.rect.getMinX() < 0 || e.rect.getMinY() < 0 || e.rect.getMaxX() > bounds.getMaxX() ||
            e.rect.getMaxY() > bounds.getMaxY())
            return fail("frame \"" + e.name + "\" lies outside the texture");
    // Nothing can be refused from here on. A name already in the cache is replaced by the new
    // frame.
    for (const FrameEntry& e : entries)
        addSpriteFrame(SpriteFrame::create(texture, e.rect, e.rotated, e.offset, e.originalSize), e.name);
    // Marked only after success, so a load that failed is tried again on the next call.
    _loadedFiles[plistPath] = true;
    return true;
}

} // namespace engine
