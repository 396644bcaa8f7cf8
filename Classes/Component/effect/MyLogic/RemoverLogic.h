#pragma once
/// The make-up remover's logic: `Logic_11` with a paint type that its scene switches (erase to take
/// paint off, paint to put it back). The scene fills the bone-name list at each change of tool page; the
/// next touch-down finds the canvases that the painting logics made on those bones.
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"

class Logic_11_Remover : public Logic_11 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_11_Remover)
    ~Logic_11_Remover() override;
    /// As Logic_11's, with this logic's paint type for every canvas.
    void touchDown(const engine::Vec2& point) override;
    virtual SmearNode::PaintType getPaintType() const { return paintType; }
    virtual void setPaintType(SmearNode::PaintType type) { paintType = type; }

    SmearNode::PaintType paintType = SmearNode::ERASE;
};
