/*
 * Plays the start of a tool's use as a short sequence over its normal, select and use pictures.
 * Sequences that differ only in numbers share one function and pass it a constexpr row, so an
 * angle or time is changed in the row and an order of steps in the function. The functions in
 * using_family serve callers outside these classes too, so a change there reaches further than the
 * effects below. Using_3 and UsingShadow_13 first ask enterOrToggle and go no further when it
 * returns false; the other effects ignore the flag they are given.
 */
#include "Component/runtimeLibs/tool_effect/Effect/UsingEffects.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using engine::Vec2;

namespace {
constexpr float PICK_UP_RISE = 20;
constexpr float PICK_UP_SECONDS = 0.5f;
constexpr float SELECTED_RISE = 40;
constexpr float SELECTED_RISE_SECONDS = 0.4f;
constexpr float UPRIGHT_TURN_SECONDS = 0.3f;
constexpr float SHADOW_4_SECONDS = 0.3f;

// Turning effects that keep the tray pictures' visibility (Using_4, Using_5).
constexpr float USING_4_ANGLE = -90;
constexpr float USING_5_ANGLE = -45;
constexpr float USING_6_ANGLE = -45;
constexpr float ROTATE_NEGATIVE_45 = -45;

// Stop; normal shown, then fading out; select hidden; use shown; turn to the finger.
struct NormalFadeTurn {
    float angle, turn, normalFade;
};
constexpr NormalFadeTurn SHADOW_7{-45, 0.15f, 0.15f};
constexpr NormalFadeTurn SHADOW_8{80, 0.15f, 0.15f};
// Fade and turn differ in length here: the normal picture is still fading for 0.05 s after the
// 0.25 s turn has ended.
constexpr NormalFadeTurn SHADOW_9{-120, 0.25f, 0.3f};

constexpr using_family::SelectFadeTurn SHADOW_3{-35, 0.15f, 0.15f};
constexpr using_family::SelectFadeTurn SHADOW_11{-22, 0.15f, 0.15f};
constexpr using_family::SelectFadeTurn SHADOW_6{45, 0.15f, 0.3f};

// With turn at 0, opaqueUse snaps and never reads the angle of this row.
constexpr using_family::OpaqueUse SHADOW_5{0.15f, 0, 0, 0};
constexpr using_family::OpaqueUse SHADOW_12{0.15f, -90, 0.15f, 0};

// The normal picture is switched on by hand and then passed to setLook as Vis::Keep, because
// hiding it there would cut off the fade that has just been started.
void normalFadeTurn(Tool* tool, const NormalFadeTurn& row) {
    stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getNormalSprite()->runAction(engine::FadeOut::create(row.normalFade));
    setLook(tool, Vis::Keep, Vis::Hide, Vis::Show);
    turnToFinger(tool, row.angle, row.turn);
}

// Makes the normal picture opaque again, undoing what an earlier fade left on it, but sets no
// picture's visibility itself.
void uprightTurn(Tool* tool, float angle) {
    tool->getNormalSprite()->setOpacity(255);
    stop(tool);
    turnToFinger(tool, angle, UPRIGHT_TURN_SECONDS);
}
} // namespace

namespace using_family {

void selectFadeTurn(Tool* tool, const SelectFadeTurn& row) {
    stop(tool);
    tool->getNormalSprite()->setVisible(true);
    // The select picture is not switched on first, so the fade is seen only if that picture was
    // visible already.
    tool->getSelectSprite()->runAction(engine::FadeOut::create(row.selectFade));
    tool->getUseSprite()->setVisible(true);
    turnToFinger(tool, row.angle, row.turn);
}

void opaqueUse(Tool* tool, const OpaqueUse& row) {
    stop(tool);
    if (row.scale > 0)
        tool->getUseSprite()->setScale(row.scale);
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(true);
    if (row.selectFade > 0)
        tool->getSelectSprite()->runAction(engine::FadeOut::create(row.selectFade));
    tool->getNormalSprite()->setVisible(true);
    // The turn time selects the way of arriving: SHADOW_12 has 0.15 and turns to -90, SHADOW_5 has
    // 0 and is placed at once.
    if (row.turn > 0)
        turnToFinger(tool, row.angle, row.turn);
    else
        snap(tool);
}

void selectedAtCentre(Tool* tool) {
    stop(tool);
    ToolManager::getInstance()->enterActive(tool);
    screenCentre(tool);
    // The normal picture keeps its visibility because sinkAndFade animates it two steps later;
    // hidden here, its sinking would not be seen.
    setLook(tool, Vis::Keep, Vis::Show, Vis::Show);
    riseAndRock(tool, SELECTED_RISE, SELECTED_RISE_SECONDS, NARROW_ROCKING, true);
    sinkAndFade(tool);
}

} // namespace using_family

void Using_1::execute(Tool* tool, bool) {
    stop(tool);
    setLook(tool, Vis::Hide, Vis::Hide, Vis::Show);
    glide(tool);
}

void Using_2::execute(Tool* tool, bool) {
    tool->getNormalSprite()->setOpacity(255);
    glide(tool);
    // The normal picture stays visible and opaque beside the use picture, where Using_1 hides it.
    setLook(tool, Vis::Show, Vis::Hide, Vis::Show);
}

void Using_3::execute(Tool* tool, bool fromActiveTool) {
    // Asked before anything is changed: on false neither stop nor the steps after it run from
    // here, and the look is left as it was.
    if (!enterOrToggle(tool, fromActiveTool))
        return;
    stop(tool);
    ToolManager::getInstance()->enterActive(tool);
    glide(tool);
    setLook(tool, Vis::Hide, Vis::Show, Vis::Show);
    riseAndRock(tool, PICK_UP_RISE, PICK_UP_SECONDS, WIDE_ROCKING, false);
}

void Using_4::execute(Tool* tool, bool) {
    uprightTurn(tool, USING_4_ANGLE);
}

void Using_5::execute(Tool* tool, bool) {
    uprightTurn(tool, USING_5_ANGLE);
}

void Using_6::execute(Tool* tool, bool) {
    stop(tool);
    setLook(tool, Vis::Hide, Vis::Hide, Vis::Show);
    turnToFinger(tool, USING_6_ANGLE, UPRIGHT_TURN_SECONDS);
}

void Using_RotateNegative45::execute(Tool* tool, bool) {
    stop(tool);
    setLook(tool, Vis::Hide, Vis::Hide, Vis::Show);
    // The angle is set in one step before the glide, which is given no angle, so the picture does
    // not turn on its way.
    tool->getUseSprite()->setRotation(ROTATE_NEGATIVE_45);
    glide(tool);
}

void UsingShadow_3::execute(Tool* tool, bool) {
    using_family::selectFadeTurn(tool, SHADOW_3);
}

// Moves the use picture without turning it. The fade of the normal picture and the move share one
// duration, so they end together.
void UsingShadow_4::execute(Tool* tool, bool) {
    stop(tool);
    tool->getUseSprite()->setOpacity(255);
    setLook(tool, Vis::Keep, Vis::Hide, Vis::Show);
    tool->getNormalSprite()->runAction(engine::FadeOut::create(SHADOW_4_SECONDS));
    Vec2 p;
    // p is read only when fingerPoint reports success; otherwise the use picture is shown where it
    // already stands.
    if (fingerPoint(tool, &p))
        tool->getUseSprite()->runAction(engine::MoveTo::create(SHADOW_4_SECONDS, p));
}

void UsingShadow_5::execute(Tool* tool, bool) {
    using_family::opaqueUse(tool, SHADOW_5);
}

void UsingShadow_6::execute(Tool* tool, bool) {
    using_family::selectFadeTurn(tool, SHADOW_6);
}

void UsingShadow_7::execute(Tool* tool, bool) {
    normalFadeTurn(tool, SHADOW_7);
}

void UsingShadow_8::execute(Tool* tool, bool) {
    normalFadeTurn(tool, SHADOW_8);
}

void UsingShadow_9::execute(Tool* tool, bool) {
    normalFadeTurn(tool, SHADOW_9);
}

void UsingShadow_10::execute(Tool* tool, bool) {
    using_family::selectedAtCentre(tool);
}

void UsingShadow_11::execute(Tool* tool, bool) {
    using_family::selectFadeTurn(tool, SHADOW_11);
}

void UsingShadow_12::execute(Tool* tool, bool) {
    using_family::opaqueUse(tool, SHADOW_12);
}

void UsingShadow_13::execute(Tool* tool, bool fromActiveTool) {
    // Same steps as UsingShadow_10, but only when enterOrToggle agrees.
    if (enterOrToggle(tool, fromActiveTool))
        using_family::selectedAtCentre(tool);
}
