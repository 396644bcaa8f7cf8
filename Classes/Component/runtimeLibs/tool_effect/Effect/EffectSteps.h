#pragma once
/// The building blocks of the stage effects. Every effect is a short run of these steps with its own
/// numbers; the numbers live in the effects' tables beside their classes. Positions are in the tool's own
/// node space (the pictures are the tool's children), durations in seconds, angles in degrees clockwise,
/// opacity 0 to 255.
#include "engine/core/types.h"

#include <functional>

namespace engine {
class ActionInterval;
class FiniteTimeAction;
class Node;
class Sprite;
} // namespace engine

class Tool;

namespace effect_steps {

/// A rocking of the select picture, forever: to +angle in t, to -angle in 2t, back to 0 in t.
struct Rocking {
    float angle;
    float quarter;
};
inline constexpr Rocking WIDE_ROCKING{15, 1.0f};
inline constexpr Rocking NARROW_ROCKING{20, 0.5f};

/// A blink of the normal picture, forever: wait, fade to `low` over `fade`, wait, fade back to 255.
struct Blink {
    uint8_t low;
    float fade;
};
inline constexpr float BLINK_PAUSE = 0.25f;
inline constexpr Blink SLOW_BLINK{25, 0.85f};
inline constexpr Blink QUICK_BLINK{125, 0.45f};

/// Visibility of the three pictures; Keep leaves one as it is.
enum class Vis { Keep, Show, Hide };
void setLook(Tool* tool, Vis normal, Vis select, Vis use);

/// stopToolAction.
void stop(Tool* tool);
void lock(Tool* tool);
/// An action that releases the tool's action lock.
engine::FiniteTimeAction* unlockAction(Tool* tool);
/// An action calling fn, for the ends of sequences.
engine::FiniteTimeAction* then(std::function<void()> fn);

/// The current touch in the tool's space; false without a touch.
bool fingerPoint(Tool* tool, engine::Vec2* out);
/// moveUseToTouchPos(true): the use picture glides to the finger in 0.3 s.
void glide(Tool* tool);
/// The use picture jumps under the finger at once.
void snap(Tool* tool);
/// Without a touch the use picture rotates to angle in t; with one it also moves to the finger in t.
void turnToFinger(Tool* tool, float angle, float t);
/// The use picture jumps to the window's centre.
void screenCentre(Tool* tool);
engine::ActionInterval* rocking(Rocking r);
/// The normal picture moves to its origin + (0, -5) in 0.8 s while fading out in 0.6 s.
void sinkAndFade(Tool* tool);
/// The select picture rises by `rise` over `t` seconds, then (or, with together, at once) rocks.
void riseAndRock(Tool* tool, float rise, float t, Rocking r, bool together);
/// For effects that keep a tool selected: true when the entering steps are to run. An active tool
/// touched itself leaves active mode; one driven by a touch elsewhere is left as it is.
bool enterOrToggle(Tool* tool, bool fromActiveTool);
/// True when the tool is the manager's active tool (the effect then does nothing).
bool isActive(Tool* tool);
/// Jump-to action: to p in t seconds, n jumps of height h.
engine::ActionInterval* hop(const engine::Vec2& p, float t, float h, int n);
/// Twice in a row: a dip of -40 to p in 0.35 s while fading to 0 and back in 0.175 s each.
engine::ActionInterval* dip(const engine::Vec2& p);
/// The use picture moves to its origin in tMove while rotating to 0 in tRotate.
engine::ActionInterval* homeAndStraighten(Tool* tool, float tMove, float tRotate);
void startBlink(engine::Node* node, Blink b);

/// Places the point (fx, fy) of the picture (fractions of its size) on the tool's point (tx, ty).
void placeOn(Tool* tool, engine::Node* picture, engine::Vec2 pictureFraction, engine::Vec2 toolFraction);
void centre(Tool* tool, engine::Node* picture);
/// The picture's anchor on the tool's right edge, its bottom edge on the tool's bottom edge.
void placeAnchorOnRightEdge(Tool* tool, engine::Node* picture);
/// The picture's left edge `gap` points right of the tool's right edge, its bottom edge on the tool's.
void placeLeftEdgeRightOf(Tool* tool, engine::Node* picture, float gap);

} // namespace effect_steps
