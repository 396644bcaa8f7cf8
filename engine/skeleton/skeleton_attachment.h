#pragma once
/// A picture that a skeleton slot can show: a region (a rectangle placed in the slot's bone space) or a
/// mesh (triangles with their own vertices). An attachment carries its render data, the texture it draws
/// with (retained) and one texture coordinate per vertex. Attachments belong to the skeleton data's skins
/// and are shared by every skeleton made from that data; a skeleton that shows another texture in a slot
/// gets its own copy (withTexture), so the swap neither touches other skeletons nor frees what they draw.
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AtlasRegion;

class Attachment : public Ref {
public:
    enum class Type { Region, Mesh };

    Type getType() const { return _type; }
    const std::string& getName() const { return _name; }
    /// The atlas region (or picture) it was made from.
    const std::string& getPath() const { return _path; }
    Color4F getColor() const { return _color; }
    Texture2D* getTexture() const { return _texture.get(); }

    /// Corners (region: bottom-left, top-left, top-right, bottom-right) or vertices (mesh), in the bone's
    /// space.
    const std::vector<Vec2>& getLocalVertices() const { return _vertices; }
    const std::vector<Vec2>& getTexCoords() const { return _texCoords; }
    /// Triangles as vertex indices (region: the two of the quad).
    const std::vector<uint16_t>& getTriangles() const { return _triangles; }
    /// Mesh points inside their region (0..1, v downwards); the region's four corners for a region.
    const std::vector<Vec2>& getRegionUVs() const { return _regionUVs; }
    /// Pixel size of the atlas region the attachment was made from (0 when its picture was missing).
    Size getRegionSize() const { return _regionSize; }

    /// A region: size and placement (x, y, rotation in degrees clockwise, scale) in the bone's space.
    static RefPtr<Attachment> makeRegion(const std::string& name, const std::string& path, Vec2 position,
                                         float rotation, Vec2 scale, Size size, Color4F color);
    /// A mesh: vertices in the bone's space, UVs inside the region, triangles as index triples.
    static RefPtr<Attachment> makeMesh(const std::string& name, const std::string& path,
                                       std::vector<Vec2> vertices, std::vector<Vec2> regionUVs,
                                       std::vector<uint16_t> triangles, Color4F color);

    /// Takes texture and coordinates from an atlas region.
    void setRegion(const AtlasRegion& region);
    /// A copy that draws `texture` instead: a region stretches the whole texture over its quad; a mesh
    /// keeps its points' pixel places, the region's top-left corner at the texture's top-left.
    RefPtr<Attachment> withTexture(Texture2D* texture) const;

private:
    Attachment() = default;
    Type _type = Type::Region;
    std::string _name, _path;
    Color4F _color;
    RefPtr<Texture2D> _texture;
    Size _regionSize;
    std::vector<Vec2> _vertices, _texCoords, _regionUVs;
    std::vector<uint16_t> _triangles;
};

} // namespace engine
