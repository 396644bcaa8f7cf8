/*
 * Computes rectangle unions, overlaps and transformed bounds, inverts affine transforms and reads
 * a point from text. The rectangle functions work on edges, minimum and maximum, and turn them
 * back into an origin and a size at the end. Input without a usable answer gives a neutral value
 * (empty rectangle, identity or zero point) instead of an error.
 */
#include "engine/core/types.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersectionWithRect(const Rect& r) const {
    const float minX = std::max(getMinX(), r.getMinX()), maxX = std::min(getMaxX(), r.getMaxX());
    const float minY = std::max(getMinY(), r.getMinY()), maxY = std::min(getMaxY(), r.getMaxY());
    // Strict comparisons: x ranges 0..10 and 10..20 give minX = maxX = 10 and so Rect(), although
    // intersectsRect counts touching edges as meeting.
    return maxX > minX && maxY > minY ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A scale of 0 gives a zero determinant, which has no inverse and would divide by zero below.
    if (det == 0 || !std::isfinite(det))
        return identity();
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool AffineTransform::isFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(tx) && std::isfinite(ty);
}

Vec2 pointFromString(const std::string& text) {
    float x = 0, y = 0;
    // %f also accepts "nan" and "inf", hence the finite checks.
    if (std::sscanf(text.c_str(), " {%f ,%f }", &x, &y) == 2 && std::isfinite(x) && std::isfinite(y))
        return {x, y};
    return {};
}

} // namespace engine
