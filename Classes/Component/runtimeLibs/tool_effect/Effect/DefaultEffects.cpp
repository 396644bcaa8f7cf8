/*
 * Lays out a tool's pictures in the tray and records the result as their origins. Each effect
 * finishes its placing before calling saveOriginPos, because the later stages animate back to what
 * was saved; a position set afterwards would be lost on the first return. Visibility can be set on
 * either side of the call.
 */
#include "Component/runtimeLibs/tool_effect/Effect/DefaultEffects.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using engine::Vec2;

namespace {
constexpr float DEFAULT_3_GAP = 5;
// Fractions of a size, with (0, 0) at the bottom left, so y = 1 is the top edge.
constexpr Vec2 TOP_CENTRE{0.5f, 1};
constexpr Vec2 BOTTOM_CENTRE{0.5f, 0};
} // namespace

// Moves nothing, so the pictures' present positions become the origins.
void Default_1::execute(Tool* tool, bool) {
    tool->saveOriginPos();
}

void Default_2::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Hide, Vis::Show);
    placeAnchorOnRightEdge(tool, tool->getUseSprite());
    tool->saveOriginPos();
}

void Default_3::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Hide, Vis::Show);
    // For a tool 100 wide and a use picture 40 wide with anchor x 0.5, x is 100 + 20 + 5 = 125,
    // which puts the left edge at 105.
    placeLeftEdgeRightOf(tool, tool->getUseSprite(), DEFAULT_3_GAP);
    tool->saveOriginPos();
}

void Default_4::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Hide, Vis::Show);
    centre(tool, tool->getUseSprite());
    tool->saveOriginPos();
}

void DefaultShadow_1::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Show, Vis::Keep);
    tool->saveOriginPos();
}

void DefaultShadow_3::execute(Tool* tool, bool) {
    centre(tool, tool->getSelectSprite());
    centre(tool, tool->getUseSprite());
    tool->saveOriginPos();
    setLook(tool, Vis::Show, Vis::Show, Vis::Show);
}

void DefaultShadow_4::execute(Tool* tool, bool) {
    // Makes the two anchor points coincide; edges line up only if sizes and anchors match.
    tool->getUseSprite()->setPosition(tool->getSelectSprite()->getPosition());
    setLook(tool, Vis::Show, Vis::Show, Vis::Keep);
    tool->saveOriginPos();
}

void DefaultShadow_6::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Show, Vis::Show);
    placeOn(tool, tool->getUseSprite(), TOP_CENTRE, TOP_CENTRE);
    // The anchor is copied along with the position, since the same position with another anchor
    // would hang the picture from a different point.
    tool->getSelectSprite()->setAnchorPoint(tool->getUseSprite()->getAnchorPoint());
    tool->getSelectSprite()->setPosition(tool->getUseSprite()->getPosition());
    tool->saveOriginPos();
}

void DefaultShadow_7::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Show, Vis::Show);
    // The select picture hangs from the tool's top edge while the use picture stands on its bottom
    // edge.
    placeOn(tool, tool->getSelectSprite(), TOP_CENTRE, TOP_CENTRE);
    placeOn(tool, tool->getUseSprite(), BOTTOM_CENTRE, BOTTOM_CENTRE);
    tool->saveOriginPos();
}

void DefaultNext::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Hide, Vis::Keep);
    // The blink changes only opacity, so starting it before the save does not disturb the recorded
    // origins.
    startBlink(tool->getNormalSprite(), SLOW_BLINK);
    tool->saveOriginPos();
}
