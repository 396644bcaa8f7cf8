#include "GameFramework/KestroLibrary/utils/Polygon.h"

#include "engine/core/log.h"
#include "engine/render/draw_primitives.h"
#include "engine/scene/director.h"

#include <cmath>

namespace gameFramework {

engine::Vec2 Polygon::getVectAt(int index) const {
    if (index < 0 || index >= int(_points.size())) {
        engine::logPrint(engine::LogPriority::Error, "Polygon", "Polygon::getVectAt: index %d outside 0..%d",
                         index, int(_points.size()) - 1);
        return engine::Vec2();
    }
    return _points[size_t(index)];
}

void Polygon::draw() const {
    if (_points.size() < 2)
        return;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer)
        return;
    engine::drawLine(*renderer, _points.back(), _points.front());
    for (size_t i = 0; i + 1 < _points.size(); ++i)
        engine::drawLine(*renderer, _points[i], _points[i + 1]);
}

} // namespace gameFramework

namespace {

struct Interval {
    float min, max;
};

/// Differences and normals are cut to whole numbers (toward zero), so edges shorter than one point
/// become the axis (0, 0), on which nothing separates.
engine::Vec2 difference(const engine::Vec2& p, const engine::Vec2& q) {
    return engine::Vec2(std::trunc(p.x - q.x), std::trunc(p.y - q.y));
}

engine::Vec2 normalOf(const engine::Vec2& v) {
    return engine::Vec2(std::trunc(-v.y), std::trunc(v.x));
}

Interval project(const gameFramework::Polygon& polygon, const engine::Vec2& axis) {
    float d = axis.dot(polygon.getVectAt(0));
    Interval result{d, d};
    for (int i = 1; i < polygon.getVecNum(); ++i) {
        d = axis.dot(polygon.getVectAt(i));
        result.min = std::min(result.min, d);
        result.max = std::max(result.max, d);
    }
    return result;
}

/// The axis is not normalised: the circle's radius is scaled by the axis length like the dot products.
Interval project(const Circle& circle, const engine::Vec2& axis) {
    float d = axis.dot(circle.center);
    float reach = circle.radius * axis.length();
    return Interval{d - reach, d + reach};
}

/// Above 0 means a gap between the intervals; 0 or less means contact or overlap.
float intervalDistance(const Interval& a, const Interval& b) {
    return a.min < b.min ? b.min - a.max : a.min - b.max;
}

/// The edge at point i runs from the point before it; the first edge starts at the last point.
engine::Vec2 edgeAt(const gameFramework::Polygon& polygon, int i) {
    int previous = i == 0 ? polygon.getVecNum() - 1 : i - 1;
    return difference(polygon.getVectAt(i), polygon.getVectAt(previous));
}

/// Whether some edge normal of `edges` separates the two polygons.
bool hasSeparatingEdge(const gameFramework::Polygon& edges, const gameFramework::Polygon& a,
                       const gameFramework::Polygon& b) {
    for (int i = 0; i < edges.getVecNum(); ++i) {
        engine::Vec2 axis = normalOf(edgeAt(edges, i));
        if (intervalDistance(project(a, axis), project(b, axis)) > 0)
            return true;
    }
    return false;
}

} // namespace

bool polygonCollision(gameFramework::Polygon a, gameFramework::Polygon b) {
    if (a.getVecNum() == 0 || b.getVecNum() == 0)
        return false;
    return !hasSeparatingEdge(a, a, b) && !hasSeparatingEdge(b, a, b);
}

bool polygonCircleCollision(gameFramework::Polygon a, Circle c) {
    if (a.getVecNum() == 0)
        return false;
    for (int i = 0; i < a.getVecNum(); ++i) {
        engine::Vec2 axis = normalOf(edgeAt(a, i));
        if (intervalDistance(project(a, axis), project(c, axis)) > 0)
            return false;
    }
    for (int i = 0; i < a.getVecNum(); ++i) {
        engine::Vec2 axis = difference(c.center, a.getVectAt(i));
        if (intervalDistance(project(a, axis), project(c, axis)) > 0)
            return false;
    }
    return true;
}

bool circleCollision(Circle a, Circle b) {
    float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y;
    float reach = a.radius + b.radius;
    return dx * dx + dy * dy <= reach * reach;
}
