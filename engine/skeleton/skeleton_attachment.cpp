/*
 * Builds attachments from placement or mesh data and gives them page texture coordinates. Both
 * factories start with plain region UVs and no texture; setRegion then maps those UVs onto an
 * atlas page. withTexture goes back to the same UVs to make a separate copy for another texture,
 * so the shared original stays as it was.
 */
#include "engine/skeleton/skeleton_attachment.h"

#include "engine/render/texture.h"
#include "engine/skeleton/pose_transform.h"
#include "engine/skeleton/skeleton_atlas.h"

namespace engine {

RefPtr<Attachment> Attachment::makeRegion(const std::string& name, const std::string& path, Vec2 position,
                                          float rotation, Vec2 scale, Size size, Color4F color) {
    RefPtr<Attachment> a = adopt(new Attachment());
    a->_type = Type::Region;
    a->_name = name;
    a->_path = path;
    a->_color = color;
    AffineTransform t = poseTransform(position.x, position.y, rotation, scale.x, scale.y);
    float hw = size.width / 2, hh = size.height / 2;
    a->_vertices = {t.apply({-hw, -hh}), t.apply({-hw, hh}), t.apply({hw, hh}), t.apply({hw, -hh})};
    // Follows the corner order of the vertices: v runs downwards, so the two corners at -hh, the
    // lower edge, take v = 1.
    a->_regionUVs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    a->_texCoords = a->_regionUVs;
    a->_triangles = {0, 1, 2, 2, 3, 0};
    return a;
}

RefPtr<Attachment> Attachment::makeMesh(const std::string& name, const std::string& path,
                                        std::vector<Vec2> vertices, std::vector<Vec2> regionUVs,
                                        std::vector<uint16_t> triangles, Color4F color) {
    RefPtr<Attachment> a = adopt(new Attachment());
    a->_type = Type::Mesh;
    a->_name = name;
    a->_path = path;
    a->_color = color;
    a->_vertices = std::move(vertices);
    a->_regionUVs = std::move(regionUVs);
    a->_texCoords = a->_regionUVs;
    a->_triangles = std::move(triangles);
    return a;
}

void Attachment::setRegion(const AtlasRegion& region) {
    _texture = region.texture;
    _regionSize = region.size();
    // Maps from the untouched region UVs, so a second call replaces the first mapping instead of
    // compounding it.
    for (size_t i = 0; i < _regionUVs.size(); ++i)
        _texCoords[i] = region.pageUV(_regionUVs[i].x, _regionUVs[i].y);
}

RefPtr<Attachment> Attachment::withTexture(Texture2D* texture) const {
    RefPtr<Attachment> copy = adopt(new Attachment());
    copy->_type = _type;
    copy->_name = _name;
    copy->_path = _path;
    copy->_color = _color;
    copy->_vertices = _vertices;
    copy->_regionUVs = _regionUVs;
    copy->_triangles = _triangles;
    copy->_texture = texture;
    copy->_texCoords = _regionUVs;
    // Region UVs become pixels, then fractions of the new texture: with a 64x32 region and a
    // 128x128 texture, (1, 1) becomes (0.5, 0.25). Without a known region size the UVs stay as
    // they are.
    if (_type == Type::Mesh && texture && !_regionSize.isEmpty()) {
        Size ts = texture->getContentSize();
        for (auto& uv : copy->_texCoords)
            uv = Vec2(uv.x * _regionSize.width / ts.width, uv.y * _regionSize.height / ts.height);
    }
    copy->_regionSize = _regionSize;
    return copy;
}

} // namespace engine
