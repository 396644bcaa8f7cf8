#pragma once
/// The general Default-stage effects: run once when a tool is registered, they arrange its three pictures
/// in the tray and record where they rest (the origins later stages return to).
#include "Component/runtimeLibs/tool_core/Effect.h"

TOOL_EFFECT_CLASS(Default_1);
TOOL_EFFECT_CLASS(Default_2);
TOOL_EFFECT_CLASS(Default_3);
TOOL_EFFECT_CLASS(Default_4);
TOOL_EFFECT_CLASS(DefaultShadow_1);
TOOL_EFFECT_CLASS(DefaultShadow_3);
TOOL_EFFECT_CLASS(DefaultShadow_4);
TOOL_EFFECT_CLASS(DefaultShadow_6);
TOOL_EFFECT_CLASS(DefaultShadow_7);
TOOL_EFFECT_CLASS(DefaultNext);
