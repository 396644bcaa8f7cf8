#pragma once
/// The dressed boy whom the boy's room and the airport show: one armature, which the run state keeps from
/// the one screen to the other. Both screens take him the same way: the armature data is loaded afresh, the
/// boy of the run state is used when there is one and a boy in the default outfit otherwise, and the
/// screen's content layer adopts him. The run state and the content layer hold the references.
#include "engine/core/types.h"

namespace engine {
class Armature;
} // namespace engine

class CFLayer;

namespace DressedBoy {

inline constexpr const char* ARMATURE_FILE = "animations/MAN_VANTO/MAN VANTO.ExportJson";
inline constexpr const char* ARMATURE_NAME = "MAN VANTO";

/// Puts the boy into the content layer of `screen` at z-order −1 and `position` (design space), taking him
/// out of any tree an earlier scene left him in, with his bones blended for their pictures' alpha.
/// Null, and a log line naming `caller`, when no boy can be made.
engine::Armature* placeOn(CFLayer& screen, engine::Vec2 position, const char* caller);

} // namespace DressedBoy
