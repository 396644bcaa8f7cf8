#pragma once
/// The general Click-stage effects: the answer to a tap (the finger lifted before the use started), a
/// hop or a dip that brings the tool back to its resting look. Some hold the tool's action lock while
/// they run.
#include "Component/runtimeLibs/tool_core/Effect.h"

TOOL_EFFECT_CLASS(Click_1);
TOOL_EFFECT_CLASS(Click_2);
TOOL_EFFECT_CLASS(Click_3);
TOOL_EFFECT_CLASS(Click_4);
TOOL_EFFECT_CLASS(ClickShadow_1);
TOOL_EFFECT_CLASS(ClickShadow_2);
TOOL_EFFECT_CLASS(ClickShadow_3);

namespace click_family {
/// A hop: to a point in `seconds`, `jumps` jumps of `height`.
struct Hop {
    float seconds, height;
    int jumps;
};
inline constexpr Hop SMALL_HOP{0.5f, 30, 2};
inline constexpr Hop BIG_HOP{0.7f, 40, 2};
/// Lock; Stop; normal opaque; when the use picture is visible it hops home, then the lock is released
/// (at once when it is hidden). lockIt false: no lock, and the end restores the normal opacity.
void useHop(Tool* tool, bool lockIt);
/// ClickShadow_1's body: select hops to the use origin while the normal picture dips twice.
void hopAndDip(Tool* tool, bool endOnSelect);
} // namespace click_family
