/*
 * Begins each stroke with the paint type held at touch-down.
 */
#include "Component/effect/MyLogic/RemoverLogic.h"

Logic_11_Remover::~Logic_11_Remover() = default;

void Logic_11_Remover::touchDown(const engine::Vec2& point) {
    beginStroke(point, paintType);
}
