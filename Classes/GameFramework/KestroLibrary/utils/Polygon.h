#pragma once
/// Convex shapes for hit-testing, and overlap tests between two convex polygons, a convex polygon and a
/// circle, and two circles, by the separating-axis method. Points are in the engine's point units; the
/// shapes are values that own their points.
#include "engine/core/types.h"

#include <vector>

namespace gameFramework {

/// A closed outline through its points in the order they were added (the last joins the first).
class Polygon {
public:
    Polygon() = default;
    explicit Polygon(const std::vector<engine::Vec2>& points) : _points(points) {}

    void addVec(const engine::Vec2& point) { _points.push_back(point); }
    /// The point at `index`; outside the range, (0, 0) and a log line.
    engine::Vec2 getVectAt(int index) const;
    int getVecNum() const { return int(_points.size()); }
    /// With at least two points, draws the outline in the current render target's space (from inside a
    /// node's draw): first the closing line from the last point to the first, then each edge in order.
    void draw() const;

private:
    std::vector<engine::Vec2> _points;
};

} // namespace gameFramework

struct Circle {
    engine::Vec2 center;
    float radius = 0;

    Circle() = default;
    Circle(const engine::Vec2& centre, float r) : center(centre), radius(r) {}
    Circle(const Circle&) = default;
    Circle& operator=(const Circle&) = default;
    ~Circle() = default;
};

/// True when the polygons overlap or touch.
bool polygonCollision(gameFramework::Polygon a, gameFramework::Polygon b);
/// True when the polygon and the circle overlap or touch.
bool polygonCircleCollision(gameFramework::Polygon a, Circle c);
/// True when the distance between the centres is at most the sum of the radii.
bool circleCollision(Circle a, Circle b);
