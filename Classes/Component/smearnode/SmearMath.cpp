/*
 * Spreads stamp points evenly along a segment, leaving out its end.
 */
#include "Component/smearnode/SmearMath.h"

#include <cmath>

namespace smearMath {

std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, float step) {
    std::vector<engine::Vec2> points;
    const engine::Vec2 delta(to.x - from.x, to.y - from.y);
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (!std::isfinite(distance) || distance < 1)
        return points;
    // A step below one would never advance the whole-number index.
    const int advance = step >= 1 && std::isfinite(step) ? int(step) : 1;
    const int whole = int(distance);
    // From (0, 0) to (10, 0) with step 4.7, advance is 4 and whole is 10, so the points have x 0,
    // 4 and 8.
    for (int i = 0; i < whole; i += advance) {
        const float share = float(i) / distance;
        points.emplace_back(from.x + delta.x * share, from.y + delta.y * share);
    }
    return points;
}

} // namespace smearMath
