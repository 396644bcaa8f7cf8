/*
 * Reduces nodes to upright boxes in world space and compares them: worldBox hands a node's four
 * corners to boxOf, and overlaps and contains then judge two such boxes with one shared tolerance.
 */
#include "tests/tour/placement.h"

#include <algorithm>

namespace tour::placement {

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// An empty list leaves the starting values in place and gives a box of negative size.
engine::Rect boxOf(const std::vector<engine::Vec2>& points) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    // All four corners are needed, as rotation or flipping can make any of them the lowest.
    return boxOf({node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
                  node->convertToWorldSpace({0, s.height}), node->convertToWorldSpace({s.width, s.height})});
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // Negative when the boxes are apart; spans 0 to 100 and 97 to 200 share 3, which counts as
    // touching.
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > TOLERANCE && h > TOLERANCE;
}

bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() - TOLERANCE && inner.getMaxX() <= outer.getMaxX() + TOLERANCE &&
           inner.getMinY() >= outer.getMinY() - TOLERANCE && inner.getMaxY() <= outer.getMaxY() + TOLERANCE;
}

} // namespace tour::placement
