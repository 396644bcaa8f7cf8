#pragma once
/// The spa's eye-mask logic: the tool is a plate with two masks; dragging a picked mask over a free eye
/// lays it there, and a tap on a mask lying on an eye gives it back to the tool that laid it. The two
/// eyes are the two bones of a braced boneName list ("first" and "second", whatever side of the face).
/// An eye is free while its skin is transparent and covered while it is opaque; the spa scene starts
/// both transparent.
///
/// The eye measurement (names, rectangles in the tool manager node's space, one invisible tap node per
/// eye on the tool manager node) is shared by every instance and made by the first that refreshes; it
/// lasts while any instance lives and is cleared, tap nodes included, when the last one is destroyed.
/// A tap on an eye's node posts "MaskClickListener", which every living instance hears; only the
/// instance whose tool laid the mask takes it off. Tool pointers borrow.
#include "Component/runtimeLibs/tool_effect/OperateLogic/LogicSupport.h"

#include <string>
#include <vector>

namespace engine {
class Armature;
class Bone;
class EventCustom;
class EventListenerCustom;
class Node;
} // namespace engine

class LogicEyeMask_1 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(LogicEyeMask_1)
    LogicEyeMask_1();
    ~LogicEyeMask_1() override;
    bool init() override { return true; }
    /// Measures the eyes when no instance has, and listens for taps on them.
    void dataRefresh() override;
    /// Lays a carried mask on a free eye under the move's first point.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;

    /// Adds the eye's tap node to the tool manager node; its rectangle there.
    engine::Rect getBoundingBox(engine::Bone* bone, bool isLeft);
    /// A tap that begins and ends inside the rectangle posts "MaskClickListener" for that eye.
    void registerEvent(engine::Node* node, const engine::Rect& rect, bool isLeft);
    /// The first eye holding the world point, else the second, else "no_rect".
    std::string isInRect(const engine::Vec2& point) const;
    /// Takes the mask off the tapped eye when this logic's tool laid it.
    void maskClicked(engine::EventCustom* event);

    /// The name of the event that a tap on an eye posts.
    static constexpr const char* MASK_CLICK_EVENT = "MaskClickListener";

    engine::Armature* _armature = nullptr;
    engine::RefPtr<engine::EventListenerCustom> _maskClickListener;

    static std::string _leftBoneName, _rightBoneName;
    static engine::Rect _leftBoundingBox, _rightBoundingBox;
    static Tool* _leftTool;
    static Tool* _rightTool;

private:
    void removeListener();
    /// Measures one eye when its name is still empty.
    void measureEye(const std::vector<std::string>& names, bool isLeft);
    /// Empties the shared measurement and removes the tap nodes with their listeners.
    static void clearMeasurement();

    /// The tap nodes of the measured eyes; never destroyed itself, so no node outlives the engine.
    static std::vector<engine::RefPtr<engine::Node>>& tapNodes();

    static int _liveInstances;
};
