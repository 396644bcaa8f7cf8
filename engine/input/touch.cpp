/*
 * Records a finger's points; getDelta is zero until the first moveTo shifts them.
 */
#include "engine/input/touch.h"

namespace engine {

void Touch::setTouchInfo(int id, Vec2 point) {
    _id = id;
    _point = point;
    _previousPoint = point;
    _startPoint = point;
}

void Touch::moveTo(Vec2 point) {
    _previousPoint = _point;
    _point = point;
}

} // namespace engine
