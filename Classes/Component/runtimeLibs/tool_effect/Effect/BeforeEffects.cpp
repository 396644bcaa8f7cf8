/*
 * Answers a finger put down on a tool, mostly by swapping the tray picture for the select and use
 * pictures and setting them moving. Effects that take fromActiveTool into account tell a touch on
 * the tool itself from one made elsewhere while the tool is active. None of them takes the action
 * lock.
 */
#include "Component/runtimeLibs/tool_effect/Effect/BeforeEffects.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using engine::Vec2;

namespace {
constexpr float PICK_UP_RISE = 20;
constexpr float PICK_UP_SECONDS = 0.5f;
constexpr float JUMP_SECONDS = 0.5f;
constexpr float JUMP_HEIGHT = 30;
constexpr int JUMPS = 2;
constexpr uint8_t DIMMED = 150;
constexpr uint8_t NEXT_SELECT_OPACITY = 160;

/// Before_1 and Before_2: the select picture rises and rocks, the use picture glides to the finger.
void pickUp(Tool* tool) {
    stop(tool);
    setLook(tool, Vis::Hide, Vis::Show, Vis::Show);
    // The last argument makes the rocking wait until the 0.5 s rise is over.
    riseAndRock(tool, PICK_UP_RISE, PICK_UP_SECONDS, WIDE_ROCKING, false);
    tool->moveUseToTouchPos(true);
}
} // namespace

// Deliberately empty: a tool with this effect shows no change at touch down.
void BeforeEffect_None::execute(Tool*, bool) {}

void Before_1::execute(Tool* tool, bool) {
    pickUp(tool);
}

void Before_2::execute(Tool* tool, bool) {
    pickUp(tool);
}

void BeforeEffect_3::execute(Tool* tool, bool) {
    stop(tool);
    setLook(tool, Vis::Hide, Vis::Show, Vis::Show);
    // A zero offset makes the picture jump on the spot: two jumps of 30 in 0.5 s, ending where it
    // began.
    tool->getUseSprite()->runAction(engine::JumpBy::create(JUMP_SECONDS, Vec2(), JUMP_HEIGHT, JUMPS));
}

void Before_3::execute(Tool* tool, bool fromActiveTool) {
    stop(tool);
    // Only a touch on the tool itself dims it; one passed on from active mode leaves the opacity
    // alone.
    if (!fromActiveTool)
        tool->getNormalSprite()->setOpacity(DIMMED);
}

void Before_4::execute(Tool* tool, bool fromActiveTool) {
    engine::Touch* current = tool->getCurrentTouch();
    if (!current)
        return;
    // A separate touch with the same id and present location, used only for the hit test below;
    // the RefPtr releases it on return.
    engine::RefPtr<engine::Touch> probe = engine::adopt(new engine::Touch());
    probe->setTouchInfo(current->getId(), current->getLocation());
    // The event goes out only when an active tool is driven by a touch that lies outside it.
    if (fromActiveTool && !tool->isTouchTool(probe.get()) && isActive(tool)) {
        // The data lives on the stack, so listeners must not keep the pointer after the dispatch
        // returns.
        LogicData data{tool, "false"};
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("test", &data);
    }
}

void BeforeNext::execute(Tool* tool, bool) {
    stop(tool);
    tool->getNormalSprite()->setVisible(false);
    tool->getSelectSprite()->setOpacity(NEXT_SELECT_OPACITY);
    tool->getSelectSprite()->setVisible(true);
}
