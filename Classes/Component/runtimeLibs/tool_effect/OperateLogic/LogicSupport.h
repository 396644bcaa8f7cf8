#pragma once
/// What the operate logics share when they work on the model armature: reading the bean's model as an
/// armature, finding bones and the canvases they show, the one way a painted canvas is cleared, world
/// rectangles of bone pictures and the braced name lists of the tool tables. Stateless helpers; every
/// pointer passed in or returned is borrowed.
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "engine/core/types.h"

#include <string>
#include <vector>

namespace engine {
class Armature;
class Bone;
class Node;
} // namespace engine

class SmearBone;
class SmearNode;

/// The static creator that the runtime factory calls for a logic class.
#define OPERATE_LOGIC_RUNTIME(Class)                                                                         \
    static Class* createRuntime() {                                                                          \
        return engine::createAutoreleased<Class>();                                                          \
    }

namespace logic_support {

/// Logged when the bean's model is not the armature a logic needs.
inline constexpr const char* DATA_MISMATCH = "传入数据与逻辑处理类所需数据不符...";
/// What the rectangle tests answer when no rectangle holds the point.
inline constexpr const char* NO_RECT = "no_rect";

/// The bean's model when it is an armature, else null (no log).
engine::Armature* armatureOf(const ToolBean* bean);
/// The bone of that name, or null (also without an armature); no log.
engine::Bone* findBone(const engine::Armature* armature, const std::string& name);
/// The bone's current display when it is a bone canvas, else null.
SmearBone* canvasOf(const engine::Bone* bone);
/// A new canvas on the bone (its display from now on) with smooth filtering; null when it cannot be made.
SmearBone* makeCanvas(engine::Bone* bone, const std::string& targetPath, const std::string& brushPath);
/// The canvas's picture fades out while tinting to black over 0.3 s; then the canvas is cleared and its
/// picture opaque and white again. The canvas runs (is entered by hand) only for the fade. Null: nothing.
void fadeAndClear(SmearNode* canvas);

/// From the bone's current display space to world space (see Bone::getDisplayToWorldTransform).
engine::Vec2 displayToWorld(engine::Bone* bone, engine::Vec2 displayPoint);
/// The display's rectangle in world space: origin its point (0, 0), the given size unscaled.
engine::Rect displayWorldRect(engine::Bone* bone, engine::Size size);

/// The names of a braced list "{a,b}"; a text without braces gives the whole text as one name when
/// plainAsOne holds and it is not empty, else nothing.
std::vector<std::string> splitNames(const std::string& text, bool plainAsOne);

} // namespace logic_support
