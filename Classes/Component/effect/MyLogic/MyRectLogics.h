#pragma once
/// The game's own rectangle logics. `MyLogic_3` only reports the bones of a braced name list, named
/// exactly; `MyLogic_e6` hides like `Logic_6`; `MyLogic_e8` wears like `Logic_8` on every 17th hit over
/// rectangles grown around the bone pictures; `Logic_5_Ext` and `Logic_6_Ext` reveal or hide like their
/// parents and can be paused by the scene.
#include "Component/runtimeLibs/tool_effect/OperateLogic/RectLogics.h"

class MyLogic_3 : public OperateLogic_rect {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_3)
    ~MyLogic_3() override;
    /// Adds a rectangle for each listed bone with a display (a name already present keeps its first).
    void dataRefresh() override;
    /// "logic_done" with the entered bone's name on every such move; no picture changes.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
};

class MyLogic_e6 : public Logic_6 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_e6)
    ~MyLogic_e6() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
};

class MyLogic_e8 : public Logic_8 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_e8)
    ~MyLogic_e8() override;
    /// Each rectangle reaches 60 points further left, 20 further right and 50 further down and up.
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
};

class Logic_5_Ext : public Logic_5 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_5_Ext)
    ~Logic_5_Ext() override;
    /// Skipped whole (not even the particle moves) while paused.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    virtual bool getLogicPause() const { return logicPause; }
    virtual void setLogicPause(bool pause) { logicPause = pause; }

    bool logicPause = false;
};

class Logic_6_Ext : public Logic_6 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_6_Ext)
    ~Logic_6_Ext() override;
    /// Skipped whole (not even the particle moves) while paused.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    virtual bool getLogicPause() const { return logicPause; }
    virtual void setLogicPause(bool pause) { logicPause = pause; }

    bool logicPause = false;
};
