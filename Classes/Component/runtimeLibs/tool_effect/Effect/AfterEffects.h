#pragma once
/// The general After-stage effects: when a use ends (release, cancel, refusal, end of active mode) they
/// take the use picture back to its recorded origin and restore the tray look. Some hold the tool's action
/// lock until their animation ends.
#include "Component/runtimeLibs/tool_core/Effect.h"

TOOL_EFFECT_CLASS(After_1);
TOOL_EFFECT_CLASS(After_2);
TOOL_EFFECT_CLASS(After_3);
TOOL_EFFECT_CLASS(After_4);
TOOL_EFFECT_CLASS(After_5);
TOOL_EFFECT_CLASS(After_6);
TOOL_EFFECT_CLASS(After_RotateNegative45);
TOOL_EFFECT_CLASS(AfterShadow_1);
TOOL_EFFECT_CLASS(AfterShadow_2);
TOOL_EFFECT_CLASS(AfterShadow_4);
TOOL_EFFECT_CLASS(AfterShadow_5);
TOOL_EFFECT_CLASS(AfterNext);
