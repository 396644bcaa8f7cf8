#pragma once
/// Immediate drawing of plain lines, for outlines of shapes while debugging. Points are in the current
/// render target's space (design points for the screen), so call it from inside a node's draw, whose
/// transform the caller applies itself.
#include "engine/core/types.h"

namespace engine {

class Renderer;

/// A straight line of the given width (target units), in a flat colour with straight alpha.
void drawLine(Renderer& renderer, Vec2 from, Vec2 to, Color4B color = Color4B(255, 255, 255, 255),
              float width = 1.0f);

} // namespace engine
