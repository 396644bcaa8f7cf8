#pragma once
/// Stage effects whose names tie them to particular tools (shower, oil and stone, painting and blusher,
/// lip gloss, lashes) and the faster or wider variants of the general shadow effects. They are built
/// from the same steps and families as the general effects, with numbers of their own.
#include "Component/runtimeLibs/tool_core/Effect.h"

// Shower.
TOOL_EFFECT_CLASS(Default_Shower);
TOOL_EFFECT_CLASS(Click_Shower);
TOOL_EFFECT_CLASS(After_Shower);
// Oil and stone.
TOOL_EFFECT_CLASS(Default_Oil);
TOOL_EFFECT_CLASS(UsingShadow_Oil);
TOOL_EFFECT_CLASS(UsingShadow_Stone);
TOOL_EFFECT_CLASS(Click_Oil);
TOOL_EFFECT_CLASS(After_Oil);
// Painting and blusher.
TOOL_EFFECT_CLASS(Using_Painting);
TOOL_EFFECT_CLASS(Using_Blusher);
TOOL_EFFECT_CLASS(Click_Painting);
// Lip gloss.
TOOL_EFFECT_CLASS(DefaultLipGross);
TOOL_EFFECT_CLASS(UsingLipGross);
// Lashes and delayed return.
TOOL_EFFECT_CLASS(UsingShadow_5_Lashes);
TOOL_EFFECT_CLASS(AfterShadow_delay);
// Shadow variants.
TOOL_EFFECT_CLASS(DefaultShadow_2);
TOOL_EFFECT_CLASS(DefaultNext_Ext);
TOOL_EFFECT_CLASS(UsingShadow_6_Ext);
TOOL_EFFECT_CLASS(UsingShadow_10_Ext);
TOOL_EFFECT_CLASS(AfterShadow_4_Ext);
