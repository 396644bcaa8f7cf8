#pragma once
/// Where a skeleton's pictures come from: either an atlas file (format in docs/assets.md, "Skeletons")
/// naming rectangles of page pictures, or a folder in which region "name" is the picture "name.png".
/// Regions retain their page textures.
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/texture.h"

#include <string>
#include <unordered_map>

namespace engine {

struct AtlasRegion {
    RefPtr<Texture2D> texture;
    Rect rect;            // stored rectangle in texture pixels, from the top left
    bool rotated = false; // stored turned 90 degrees clockwise
    /// Texture coordinates of a point (u, v) of the upright region (0..1, v downwards).
    Vec2 pageUV(float u, float v) const;
    /// The upright size in pixels.
    Size size() const { return rotated ? Size(rect.size.height, rect.size.width) : rect.size; }
};

class SkeletonAtlas : public Ref {
public:
    /// An atlas file, or a folder when `atlasOrFolder` names one. Null (one log line) when the file is
    /// missing or malformed.
    static RefPtr<SkeletonAtlas> load(const std::string& atlasOrFolder);
    /// The region of that name; false when there is none (a missing page picture counts as none).
    bool findRegion(const std::string& name, AtlasRegion& out);
    const std::string& getPath() const { return _path; }

private:
    std::string _path;
    bool _isFolder = false;
    std::unordered_map<std::string, AtlasRegion> _regions;
};

} // namespace engine
