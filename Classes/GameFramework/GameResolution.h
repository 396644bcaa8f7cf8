#pragma once
/// Where the 640 x 960 design area lies on this device's screen. The launch's resolution step (see
/// LaunchDelegate) writes these globals once; screens read them to place content, usually through CFVec2.
/// Units: design points, Y up.
#include "engine/core/types.h"

namespace gameFramework {

/// 1 selects the doubled ("HD") design space, 0 the normal one. The game stays at 0.
extern int RESOLUTION_TYPE;
/// The design size that the delegate asks for.
extern engine::Size DESIGN_SIZE;
/// Screen pixels per design point: the smaller of the two frame-to-design ratios.
extern float DESIGN_SCALE;
/// The larger ratio: the scale at which a background covers the whole screen.
extern float BAC_SCALE;
/// The visible area in design points (the frame size over DESIGN_SCALE); at least the design size.
extern engine::Size SCREEN_SIZE;
/// Where the design area starts inside SCREEN_SIZE: half the surplus in each direction.
extern engine::Vec2 DESIGN_OFFSET;

/// The size doubled in both directions in the HD design space, else unchanged.
engine::Size CFSize(const engine::Size& size);
/// A point of the 640 x 960 design space in screen coordinates: doubled in the HD space, then moved by
/// twice DESIGN_OFFSET when doubleOffset is set, else by DESIGN_OFFSET when offset is set.
engine::Vec2 CFVec2(const engine::Vec2& point, bool doubleOffset, bool offset);
engine::Vec2 CFVec2(float x, float y, bool doubleOffset, bool offset);

} // namespace gameFramework
