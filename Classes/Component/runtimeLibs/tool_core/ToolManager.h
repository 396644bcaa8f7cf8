#pragma once
/// Turns touches into tool use. A game scene attaches the manager to one of its layers, registers its
/// tools and sets its callbacks. At every touch-down the manager finds the touched tool (or falls back to
/// the last one, or to the active tool), lifts it above the other tools and runs its stage effects;
/// it tells a tap from a use by two thresholds (more than 10 points of movement, or a 0.3 s hold), drives
/// the tool's logic, and reports to the scene. It also keeps the six name lists into which the tools'
/// effect and logic indexes point; they only grow, so an index stays valid for the whole run.
///
/// One instance (a node that draws nothing), made by the first getInstance and kept until releaseManager.
/// It retains its registered tools, and the current, saved and active tool while it refers to them.
#include "engine/scene/node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class OperateLogic;
class Tool;

class ToolManager : public engine::Node {
public:
    using ToolCallback = std::function<void(Tool*)>;
    using TouchToolCallback = std::function<bool(Tool*)>;

    /// Movement (points) after which a touch becomes a use.
    static constexpr float USE_DISTANCE = 10.0f;
    /// Hold (seconds) after which a touch becomes a use.
    static constexpr float HOLD_SECONDS = 0.3f;

    static ToolManager* getInstance();
    ~ToolManager() override;

    // ---- attachment --------------------------------------------------------------------------------
    void registerManager(engine::Node* parent, int zOrder);
    void clear(bool clearTools);
    void clearToolfnCall();
    void unregisterManager();
    static void releaseManager();

    // ---- tools and names ---------------------------------------------------------------------------
    void registerTool(Tool* tool);
    void unregisterTool(Tool* tool);
    const std::vector<engine::RefPtr<Tool>>& getTools() const { return tools; }
    int addDefaultEffect(const std::string& name) { return addName(defaultNames, name); }
    int addBeforeEffect(const std::string& name) { return addName(beforeNames, name); }
    int addUsingEffect(const std::string& name) { return addName(usingNames, name); }
    int addAfterEffect(const std::string& name) { return addName(afterNames, name); }
    int addClickEffect(const std::string& name) { return addName(clickNames, name); }
    int addLogic(const std::string& name) { return addName(logicNames, name); }
    static int isContain(const std::vector<std::string>& names, const std::string& name);
    const std::vector<std::string>& getDefaultNames() const { return defaultNames; }
    const std::vector<std::string>& getBeforeNames() const { return beforeNames; }
    const std::vector<std::string>& getUsingNames() const { return usingNames; }
    const std::vector<std::string>& getAfterNames() const { return afterNames; }
    const std::vector<std::string>& getClickNames() const { return clickNames; }
    const std::vector<std::string>& getLogicNames() const { return logicNames; }
    /// A new logic of the class named at index; null when it is not a registered logic class.
    OperateLogic* getLogic(int index) const;
    void executeEffect(Tool* tool, int index, const std::vector<std::string>& names, bool fromActive);

    // ---- scene configuration -----------------------------------------------------------------------
    void setToolBeginCallback(ToolCallback cb) { toolBeginCallback = std::move(cb); }
    void setToolMoveCallback(ToolCallback cb) { toolMoveCallback = std::move(cb); }
    void setToolEndCallback(ToolCallback cb) { toolEndCallback = std::move(cb); }
    void setToolClickCallback(ToolCallback cb) { toolClickCallback = std::move(cb); }
    void setToolNotUseCallback(ToolCallback cb) { toolNotUseCallback = std::move(cb); }
    void setTouchToolCallback(TouchToolCallback cb) { touchToolCallback = std::move(cb); }
    bool isToolCanUse() const;
    void setShouldSavedTool(bool on) { shouldSavedTool = on; }
    void clearSavedTool() { savedTool.reset(); }
    Tool* getSavedTool() const { return savedTool.get(); }
    Tool* getCurrentTool() const { return currentTool.get(); }
    Tool* getActiveTool() const { return activeTool.get(); }
    void enterActive(Tool* tool) { activeTool = tool; }
    bool isActive(const Tool* tool) const { return tool && activeTool.get() == tool; }
    void exitActive();
    bool isFromActiveTool() const { return fromActiveTool; }

    // ---- touches (own listener, and the tool tray) -------------------------------------------------
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void toolTouchCancel(engine::Touch* touch, engine::Event* event);
    void setToolInScroll(bool scrolling) { toolInScroll = scrolling; }
    bool isToolInScroll() const { return toolInScroll; }
    bool isExecuteMove() const { return executeMove; }
    bool isInUse() const { return inUse; }
    void toolEnterUse() { inUse = true; }
    void toolExitUse();
    /// Cancels the hold timer; with true the use counts as begun.
    void stopExecuteMoveEffect(bool markBegun);
    void toolExit(bool runAfter);

    /// Leaving the running scene (a scene switch while a finger is down) takes the touch listener along,
    /// so that finger's end never comes: a use that had begun ends here for its logic, whose timers would
    /// otherwise go on working on the scene's bones after the scene is gone.
    void onExit() override;

private:
    ToolManager();
    bool initManager();
    static int addName(std::vector<std::string>& names, const std::string& name);
    void delayToExecuteMoveEffect();
    void executeMoveEffect(float dt);
    /// Calls cb with the current tool when both exist.
    void notify(const ToolCallback& cb) const;
    void restoreZOrder(Tool* tool) const;

    float moveDistance = 0;
    bool toolInScroll = false;
    ToolCallback toolBeginCallback, toolMoveCallback, toolEndCallback, toolClickCallback;
    TouchToolCallback touchToolCallback;
    ToolCallback toolNotUseCallback;
    bool fromActiveTool = false;
    bool executeMove = false;
    bool inUse = true;
    std::vector<engine::RefPtr<Tool>> tools;
    engine::RefPtr<Tool> activeTool;
    engine::RefPtr<Tool> currentTool;
    engine::RefPtr<Tool> savedTool;
    bool shouldSavedTool = false;
    std::vector<std::string> defaultNames, beforeNames, afterNames, usingNames, clickNames;
    std::vector<std::string> logicNames;
    int maxZOrder = 0;
    int savedZOrder = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
