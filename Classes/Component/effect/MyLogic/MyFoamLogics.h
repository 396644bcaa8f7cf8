#pragma once
/// The game's own foam logics. `MyLogic_1` reads the bone picture scaled as in the armature file and
/// drops a bubble on every qualifying move until 200 exist, then at most one per 0.02 s; `MyLogic_5`
/// reads the display's sprite frame and drops one on every qualifying move.
#include "Component/runtimeLibs/tool_effect/OperateLogic/FoamLogics.h"

class MyLogic_1 : public Logic_3 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_1)
    ~MyLogic_1() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    virtual void createBubbles(const engine::Vec2& point);

protected:
    Picture pictureKind() const override { return Picture::SCALED_FRAME; }
};

class MyLogic_5 : public Logic_3 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_5)
    ~MyLogic_5() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    virtual void createBubbles(const engine::Vec2& point);

protected:
    Picture pictureKind() const override { return Picture::FRAME; }
};
