#pragma once
/// Logics that tell the scene where on the model a tool is used, by bone name. `OperateLogic_rect`
/// collects one world rectangle per bone whose name contains the bean's boneName (taken at refresh, not
/// updated when the model moves); on a move whose previous point enters one, `Logic_5` reveals that
/// bone's picture once, `Logic_6` hides it (its test is the tool's use picture meeting the rectangle),
/// `Logic_8` wears it away a fifth at a time and `Logic_CalcDistance` fades it with the distance dragged
/// inside. `Logic_7` changes nothing and relays each touch stage as an event.
#include "Component/runtimeLibs/tool_effect/OperateLogic/LogicSupport.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class OperateLogic_rect : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(OperateLogic_rect)
    ~OperateLogic_rect() override;
    bool init() override { return true; }
    /// Rebuilds the rectangles from the bones' displays.
    void dataRefresh() override;
    /// The first rectangle (in name order) holding the point, edges included; "no_rect" when none.
    std::string isInRect(const engine::Vec2& point) const;

    engine::Armature* armature = nullptr;
    std::map<std::string, engine::Rect> rectMap;

protected:
    /// The current display of the named bone, or null.
    engine::Node* displayOf(const std::string& boneName) const;
    /// The refresh of the rectangle logics: refreshes the base, finds the armature again and rebuilds
    /// rectMap from the bones whose name matches the bean's, with the rectangle `rectOf` gives each one
    /// (none: the bone is left out).
    void collectRects(const std::function<std::optional<engine::Rect>(engine::Bone*)>& rectOf);
};

class Logic_5 : public OperateLogic_rect {
public:
    OPERATE_LOGIC_RUNTIME(Logic_5)
    ~Logic_5() override;
    /// Reveals an entered bone once per refresh, "logic_done" with its name.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
};

class Logic_6 : public OperateLogic_rect {
public:
    OPERATE_LOGIC_RUNTIME(Logic_6)
    ~Logic_6() override;
    /// Rectangles around the bones' own positions and sizes, with or without a display.
    void dataRefresh() override;
    /// Hides every entered bone, "logic_done" with its name on each such move.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// The first rectangle that the tool's use picture meets (touching edges count); the point is unused.
    std::string isInRect(const engine::Vec2& point) const;

protected:
    void hideEntered(const engine::Vec2& previous, const engine::Vec2& present);
};

class Logic_7 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_7)
    ~Logic_7() override;
    bool init() override { return true; }
    void dataRefresh() override { OperateLogic::dataRefresh(); }
    /// "logic_begin".
    void touchDown(const engine::Vec2& point) override;
    /// "logic_move" on every move.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// "logic_done".
    void touchEnd(const engine::Vec2& point) override;
    /// "logic_click".
    void touchClick(const engine::Vec2& point) override;
};

class Logic_8 : public OperateLogic_rect {
public:
    OPERATE_LOGIC_RUNTIME(Logic_8)
    ~Logic_8() override;
    /// The wear step on every 42nd hit.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;

    int32_t moveCounter = 0;

protected:
    /// Counts a hit; past `limit` hits lowers the entered picture by 51 with "logic_done" and a burst.
    void wear(const engine::Vec2& previous, int32_t limit);
};

class Logic_CalcDistance : public OperateLogic_rect {
public:
    OPERATE_LOGIC_RUNTIME(Logic_CalcDistance)
    ~Logic_CalcDistance() override;
    /// Rectangles as OperateLogic_rect's; the distance starts again at 0 (5000 to go by default).
    void dataRefresh() override;
    /// Adds the move's length inside a rectangle and fades the bone's picture accordingly.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    virtual int32_t getMonitorDistance() const { return monitorDistance; }
    /// 0 stands for the default at the next refresh.
    virtual void setMonitorDistance(int32_t distance) { monitorDistance = distance; }
    bool isLogicDone() const { return monitorDistance <= movedDistance; }

    int32_t monitorDistance = 0;
    /// Points of world space dragged inside the rectangles since the last refresh.
    int32_t movedDistance = 0;
};
