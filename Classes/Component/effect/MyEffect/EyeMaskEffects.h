#pragma once
/// The eye-mask set: a plate (the tool) carrying two masks, "LeftEyeMask" and "RightEyeMask", that the
/// player drags one at a time onto the model's eyes. The tool node's name says which mask it carries; the
/// eye-mask logic lays the mask on an eye (making the use picture transparent) or gives it back.
#include "Component/runtimeLibs/tool_core/Effect.h"

TOOL_EFFECT_CLASS(DefaultEyeMask_1);
TOOL_EFFECT_CLASS(UsingEyeMask_1);
TOOL_EFFECT_CLASS(ClickEyeMask_1);
TOOL_EFFECT_CLASS(AfterEyeMask_1);

namespace eye_mask {
inline constexpr const char* LEFT = "LeftEyeMask";
inline constexpr const char* RIGHT = "RightEyeMask";
} // namespace eye_mask
