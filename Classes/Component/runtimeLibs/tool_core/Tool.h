#pragma once
/// One object of a tool tray (a brush, a sponge, a shower head): a node with three pictures (normal in the
/// tray, select as highlight, use under the finger) that the tool manager drives from the touches. The
/// tool carries the indexes of its five stage effects and its logic in the manager's name lists, the bean
/// its logic reads, the extra columns of its table row and an optional 10 x 10 coverage grid over a world
/// rectangle that counts the cells passed during one stroke.
///
/// Ownership: the tool retains its logic, its three pictures (as children) and its touchable parts; the
/// current touch is borrowed from the event dispatcher and read only while that finger is down.
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "engine/scene/node.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class OperateLogic;

class Tool : public engine::Node {
public:
    using PrecentDelegate = std::function<void(Tool*, float)>;
    static constexpr int GRID = 10;
    static constexpr int CELLS = GRID * GRID;

    /// Null when the normal path is empty.
    static Tool* create(const std::string& normalPath, const std::string& selectPath,
                        const std::string& usePath);
    Tool();
    ~Tool() override;
    bool initTool(const std::string& normalPath, const std::string& selectPath, const std::string& usePath);

    // ---- set-up ------------------------------------------------------------------------------------
    void setToolTag(const std::string& tag);
    const std::string& getToolTag() const { return toolTag; }
    void setDragPoint(const engine::Vec2& point);
    const engine::Vec2& getDragPoint() const { return dragPoint; }
    void setResponsePoint(const engine::Vec2& point) { responsePoint = point; }
    const engine::Vec2& getResponsePoint() const { return responsePoint; }
    void setActionPoint(const engine::Vec2& point) { actionPoint = point; }
    const engine::Vec2& getActionPoint() const { return actionPoint; }

    void setDefaultState(int i) { defaultState = i; }
    void setBeforeState(int i) { beforeState = i; }
    void setUsingState(int i) { usingState = i; }
    void setAfterState(int i) { afterState = i; }
    void setClickState(int i) { clickState = i; }
    void setLogicCode(int i) { logicCode = i; }
    int getDefaultState() const { return defaultState; }
    int getBeforeState() const { return beforeState; }
    int getUsingState() const { return usingState; }
    int getAfterState() const { return afterState; }
    int getClickState() const { return clickState; }
    int getLogicCode() const { return logicCode; }

    void insertConfigData(const std::string& name, const std::string& value);
    /// "" when the name is not stored.
    std::string getConfigData(const std::string& name) const;
    bool isContainConfigData(const std::string& name) const;

    /// Copies the bean; a present logic is handed the tool's own copy again.
    void setLogicData(const ToolBean& bean);
    ToolBean* getToolBean() { return &toolBean; }
    /// A new logic from the manager's list; null keeps the present one.
    void refreshLogic(int code);
    OperateLogic* getLogic() const { return logic.get(); }

    // ---- pictures and animation support ------------------------------------------------------------
    engine::Sprite* getNormalSprite() const { return normalSprite.get(); }
    engine::Sprite* getSelectSprite() const { return selectSprite.get(); }
    engine::Sprite* getUseSprite() const { return useSprite.get(); }
    void saveOriginPos();
    const engine::Vec2& getOriginDefault() const { return originDefault; }
    const engine::Vec2& getOriginSelect() const { return originSelect; }
    const engine::Vec2& getOriginUse() const { return originUse; }
    /// Stops the running actions of the tool node and of its three pictures.
    void stopToolAction();
    void setActionLock(bool lock) { actionLock = lock; }
    bool isActionLock() const { return actionLock; }
    /// Puts the use picture under the current touch, in 0.3 s or at once; nothing without a touch.
    void moveUseToTouchPos(bool animated);
    void updateUseImg(const std::string& path);
    void onPressStateChangedToPressed();
    void onPressStateChangedToNormal();
    /// Adds the node with its own z order; touchable adds it to the parts the hit test tries.
    void addSlefChild(engine::Node* node, bool touchable);
    /// World position of the response point (fractions of the use picture's size).
    engine::Vec2 getReponsePos() const;
    engine::Vec2 getActionPos() const;

    // ---- touches (called by the tool manager) ------------------------------------------------------
    /// Whether the tool takes the touch: unlocked, visible up the parent chain, one of its parts hit.
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    /// The part test alone (bands of touchable parts and the three pictures).
    bool isTouchTool(engine::Touch* touch);
    void setCurrentTouch(engine::Touch* touch) { currentTouch = touch; }
    engine::Touch* getCurrentTouch() const { return currentTouch; }
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void executeLogicDown();
    void executeLogicMove(engine::Touch* touch);
    void executeLogicUp();
    void executeLogicClick();

    // ---- coverage grid -----------------------------------------------------------------------------
    void setPrecentRect(const engine::Rect& rect);
    const engine::Rect& getPrecentRect() const { return precentRect; }
    void precentDown() {}
    void precentMove();
    void precentEnd();
    bool isPrecentCellVisited(int cell) const { return cell >= 0 && cell < CELLS && precentCells[cell]; }

    virtual bool getPrecentEnable() const { return precentEnable; }
    virtual void setPrecentEnable(bool enable) { precentEnable = enable; }
    virtual int getPrecentCount() const { return precentCount; }
    virtual void setPrecentCount(int count) { precentCount = count; }
    virtual engine::Size getPerCellSize() const { return perCellSize; }
    virtual void setPerCellSize(const engine::Size& size) { perCellSize = size; }
    virtual PrecentDelegate getPrecentDelegate() const { return precentDelegate; }
    virtual void setPrecentDelegate(PrecentDelegate d) { precentDelegate = std::move(d); }
    virtual engine::Vec2 getPositionAfterAnimation() const { return positionAfterAnimation; }
    virtual void setPositionAfterAnimation(const engine::Vec2& p) { positionAfterAnimation = p; }

private:
    static bool isInNode(engine::Node* part, const engine::Vec2& worldPoint);
    /// The first visible touchable part whose z lies strictly between low and high and that holds the point.
    engine::Node* hitSelfChild(int low, int high, const engine::Vec2& worldPoint) const;
    void placeUseAt(const engine::Vec2& worldPoint);

    engine::RefPtr<engine::Sprite> normalSprite, selectSprite, useSprite;
    engine::Vec2 originDefault, originSelect, originUse;
    std::vector<engine::RefPtr<engine::Node>> selfChildren;
    engine::Touch* currentTouch = nullptr;
    engine::Node* hitPart = nullptr; // the part hit at the last touch-down, forgotten at the end
    bool actionLock = false;
    engine::Vec2 dragPoint;
    engine::Vec2 responsePoint{0.5f, 0.5f};
    engine::Vec2 actionPoint;
    std::string toolTag;
    int defaultState = 0, beforeState = 0, usingState = 0, afterState = 0, clickState = 0;
    int logicCode = 0;
    engine::RefPtr<OperateLogic> logic;
    ToolBean toolBean;
    std::map<std::string, std::string> configData;
    engine::Rect precentRect;
    std::array<bool, CELLS> precentCells{};
    bool precentEnable = false;
    int precentCount = 0;
    engine::Size perCellSize;
    PrecentDelegate precentDelegate;
    engine::Vec2 positionAfterAnimation;
};
