#pragma once
/// The game's own rinse logics: `MyLogic_e4` checks like `Logic_4` three times as often; `MyLogic_2`
/// erases a painted picture like `Logic_2` and rinses along a finer segment, taking over (and emptying)
/// the list of bubbles it is handed.
#include "Component/runtimeLibs/tool_effect/OperateLogic/RinseLogics.h"

class MyLogic_e4 : public Logic_4 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_e4)
    ~MyLogic_e4() override;
    /// A check every 0.1 s.
    bool init() override;
    void touchDown(const engine::Vec2& point) override { Logic_4::touchDown(point); }
};

class MyLogic_2 : public Logic_2 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_2)
    ~MyLogic_2() override;
    bool init() override { return Logic_2::init(); }
    void dataRefresh() override { Logic_2::dataRefresh(); }
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    /// Takes the new nodes of the list, then empties it.
    void addNode(bubble_rinse::NodeList& list);
    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* bubble, const engine::Vec2& point) const;

    engine::Vec2 checkPoint;
};
