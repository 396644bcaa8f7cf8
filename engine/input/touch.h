#pragma once
/// One finger on the screen. Locations are in design space (Y up); the id stays with the finger from
/// touch-began to touch-ended.
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {

class Touch : public Ref {
public:
    int getId() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }

    /// Sets the first location (start, previous and current alike).
    void setTouchInfo(int id, Vec2 point);
    /// Moves the finger: the old location becomes the previous one.
    void moveTo(Vec2 point);

private:
    int _id = 0;
    Vec2 _point, _previousPoint, _startPoint;
};

} // namespace engine
