#pragma once
/// Recolours a picture in memory the way a paint program's hue, saturation and lightness adjustment
/// does, in integer arithmetic, and reads single pixels. Static functions only; the caller owns the image.
#include "engine/core/types.h"

namespace engine {
class Image;
}

class ImageColorHelper {
public:
    /// Shifts every pixel's hue by `hue` degrees (-360 to 360) and changes saturation and brightness by
    /// per cent (-100 to 100), in place. Pure black pixels stay black. Returns the image, or null (with a
    /// log line) when it has no pixels; all three amounts 0 return it untouched.
    static engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);
    /// The pixel at column x, row y (truncated; rows from the first row of the data) as stored.
    /// Outside the picture, or without one: transparent black and a log line.
    static engine::Color4B readImageRGBA(engine::Image* image, const engine::Vec2& point);
};
