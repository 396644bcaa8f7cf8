#pragma once
/// The general Before-stage effects: the first answer to a finger put down on a usable tool, before it
/// is known whether the touch becomes a tap or a use.
#include "Component/runtimeLibs/tool_core/Effect.h"

TOOL_EFFECT_CLASS(BeforeEffect_None);
TOOL_EFFECT_CLASS(Before_1);
TOOL_EFFECT_CLASS(Before_2);
TOOL_EFFECT_CLASS(BeforeEffect_3);
TOOL_EFFECT_CLASS(Before_3);
TOOL_EFFECT_CLASS(Before_4);
TOOL_EFFECT_CLASS(BeforeNext);
