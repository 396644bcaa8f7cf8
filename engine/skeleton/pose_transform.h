#pragma once
/// The transform of a bone's pose values, shared by armatures and skeletons: scale, then rotate (degrees
/// clockwise, Y up, as Node does), then move.
#include "engine/core/types.h"

#include <cmath>

namespace engine {

inline AffineTransform poseTransform(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    float r = degreesToRadians(rotationDegrees);
    float c = std::cos(r), s = std::sin(r);
    return AffineTransform{c * scaleX, -s * scaleX, s * scaleY, c * scaleY, x, y};
}

} // namespace engine
