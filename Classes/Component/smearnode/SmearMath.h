#pragma once
/// Stroke stepping for the smear canvases: where along a finger's segment the brush is stamped.
#include "engine/core/types.h"

#include <vector>

namespace smearMath {

/// Stamp points from `from` towards `to`: at whole-number distances i = 0, s, 2s, ... below the segment's
/// length truncated to a whole number, where s is the whole part of `step` (at least 1). The end point is
/// never included (a stroke that runs on stamps it as the next segment's start), and a segment shorter
/// than 1 point, or one with a non-finite end, gives no point.
std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, float step);

} // namespace smearMath
