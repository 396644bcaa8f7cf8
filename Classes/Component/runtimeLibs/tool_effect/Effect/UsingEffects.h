#pragma once
/// The general Using-stage effects: when the use of a tool starts they bring the use picture under the
/// finger at its working angle and hide, dim or fade the tray pictures. Using_3, UsingShadow_10 and
/// UsingShadow_13 also put the tool into the tool manager's active mode.
#include "Component/runtimeLibs/tool_core/Effect.h"

TOOL_EFFECT_CLASS(Using_1);
TOOL_EFFECT_CLASS(Using_2);
TOOL_EFFECT_CLASS(Using_3);
TOOL_EFFECT_CLASS(Using_4);
TOOL_EFFECT_CLASS(Using_5);
TOOL_EFFECT_CLASS(Using_6);
TOOL_EFFECT_CLASS(Using_RotateNegative45);
TOOL_EFFECT_CLASS(UsingShadow_3);
TOOL_EFFECT_CLASS(UsingShadow_4);
TOOL_EFFECT_CLASS(UsingShadow_5);
TOOL_EFFECT_CLASS(UsingShadow_6);
TOOL_EFFECT_CLASS(UsingShadow_7);
TOOL_EFFECT_CLASS(UsingShadow_8);
TOOL_EFFECT_CLASS(UsingShadow_9);
TOOL_EFFECT_CLASS(UsingShadow_10);
TOOL_EFFECT_CLASS(UsingShadow_11);
TOOL_EFFECT_CLASS(UsingShadow_12);
TOOL_EFFECT_CLASS(UsingShadow_13);

/// The families shared with the themed Using effects, with their numbers.
namespace using_family {
/// Stop; normal shown; the select picture fades out in selectFade; use shown; turn to the finger.
struct SelectFadeTurn {
    float angle, turn, selectFade;
};
void selectFadeTurn(Tool* tool, const SelectFadeTurn& row);
/// Stop; use opaque and shown; [select fades out in selectFade]; normal shown; then either snap to the
/// finger or turn to it. scale > 0 sets the use picture's scale first.
struct OpaqueUse {
    float selectFade;  // 0: the select picture is not touched
    float angle, turn; // turn 0: snap instead of turning
    float scale;       // 0: scale unchanged
};
void opaqueUse(Tool* tool, const OpaqueUse& row);
/// UsingShadow_10's entering steps: active mode, use at the window's centre, select rises and rocks, the
/// normal picture sinks and fades.
void selectedAtCentre(Tool* tool);
} // namespace using_family
