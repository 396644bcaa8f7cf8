#pragma once
/// The rinse logics: bubbles handed in by the scene (from a foam logic's results) are taken away where
/// the tool's reach from its last point covers them, checked on a timer while the finger is down (see
/// BubbleRinse). `Logic_4` reaches along a 45-degree segment; `Logic_2_ext` erases a painted picture
/// like `Logic_2` and reaches along two rays, wiping the picture too when cleared;
/// `Logic_VerticallyErase` reaches over a band below its point as wide as the tool's use picture.
#include "Component/runtimeLibs/tool_effect/OperateLogic/BubbleRinse.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"

class Logic_4 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_4)
    /// Stops the check timer.
    ~Logic_4() override;
    bool init() override { return true; }
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    void addNode(const bubble_rinse::NodeList& list);
    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* bubble, const engine::Vec2& point) const;

    engine::Vec2 checkPoint;

protected:
    float checkInterval = 0.3f;
};

class Logic_2_ext : public Logic_2 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_2_ext)
    ~Logic_2_ext() override;
    bool init() override { return Logic_2::init(); }
    void dataRefresh() override { Logic_2::dataRefresh(); }
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void touchEnd(const engine::Vec2& point) override;
    /// The bubbles fade over 0.5 s while the painted canvas is wiped.
    void clearResults() override;

    void addNode(const bubble_rinse::NodeList& list);
    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* bubble, const engine::Vec2& point) const;

    engine::Vec2 checkPoint;
};

class Logic_VerticallyErase : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_VerticallyErase)
    ~Logic_VerticallyErase() override;
    bool init() override { return true; }
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    void addNode(const bubble_rinse::NodeList& list);
    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* bubble, const engine::Vec2& point) const;

    engine::Vec2 checkPoint;
};
