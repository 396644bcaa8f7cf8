/*
 * Drives the registered tools from single touches, as a singleton node that a scene attaches with
 * registerManager() before it registers tools. A touch-down picks the current tool and runs its
 * before effect; holding or moving far enough begins the use, and lifting the finger ends that use
 * or counts as a click. Each stage takes an index from the tool, finds a class name in the
 * matching list and gets the object from RuntimeFactory. Effects, logics and callbacks may clear
 * the manager while it is working, so the touch steps hold the tool in a local reference and some
 * check currentTool again.
 */
#include "Component/runtimeLibs/tool_core/ToolManager.h"

#include "Component/runtimeLibs/tool_core/Effect.h"
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "engine/core/log.h"
#include "engine/core/teardown.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"

namespace {
ToolManager* g_toolManager = nullptr;
// Scheduling and cancelling use this same key, so at most one hold timer is pending.
const char* const HOLD_TIMER_KEY = "ToolManager::executeMoveEffect";
const char* const NOT_REGISTERED = "ToolManager 未注册...";
} // namespace

ToolManager* ToolManager::getInstance() {
    if (!g_toolManager) {
        g_toolManager = new ToolManager(); // the one reference the singleton keeps
        g_toolManager->initManager();
        engine::atTeardown([] {
            g_toolManager->release();
            g_toolManager = nullptr;
        });
    }
    return g_toolManager;
}

ToolManager::ToolManager() = default;
ToolManager::~ToolManager() = default;

bool ToolManager::initManager() {
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

// ---- attachment ------------------------------------------------------------------------------------------

void ToolManager::registerManager(engine::Node* parent, int zOrder) {
    ENGINE_ASSERT(getParent() == nullptr, "ToolManager 已注册,要重新注册请先调用clear()");
    // Repeats the asserted condition, so a second registration does nothing where the assertion
    // does not stop the program.
    if (getParent() || !parent)
        return;
    // The manager joins the scene before the listener is added, since the listener takes its
    // priority from this node's place in the scene graph.
    parent->addChild(this, zOrder);
    auto* touchListener = engine::EventListenerTouchOneByOne::create();
    // With swallowing on, a touch that toolTouchBegin() accepts does not reach listeners behind
    // the manager; one it refuses goes on to them.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return toolTouchBegin(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { toolTouchMove(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { toolTouchEnd(t, e); };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { toolTouchCancel(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
    listener = touchListener;
}

void ToolManager::clear(bool clearTools) {
    if (listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        listener.reset();
    }
    unschedule(HOLD_TIMER_KEY);
    // Forgotten before the manager leaves its parent: a clear stops the tool where it is, without the end
    // of stroke that leaving the scene gives (see onExit).
    activeTool.reset();
    currentTool.reset();
    savedTool.reset();
    removeFromParentAndCleanup(true);
    // Without clearTools the list survives, so the manager can be attached to another parent with
    // the same tools. Name lists and callbacks are kept in either case.
    if (clearTools)
        tools.clear();
}

void ToolManager::clearToolfnCall() {
    // An empty callback is allowed: notify() skips it, and without touchToolCallback each tool
    // counts as usable.
    toolBeginCallback = nullptr;
    toolMoveCallback = nullptr;
    toolEndCallback = nullptr;
    toolClickCallback = nullptr;
    touchToolCallback = nullptr;
    toolNotUseCallback = nullptr;
}

void ToolManager::unregisterManager() {
    // Unlike clear(), this leaves the current tool set, so onExit() can still end a running use
    // for its logic.
    removeFromParentAndCleanup(true);
}

void ToolManager::releaseManager() {
    ENGINE_ASSERT(g_toolManager != nullptr, "ToolManager::releaseManager() without a manager");
    if (!g_toolManager)
        return;
    if (g_toolManager->getParent())
        g_toolManager->clear(true);
    g_toolManager->clearToolfnCall();
    ToolManager* old = g_toolManager;
    // Cleared before the release, so that a getInstance() call during destruction makes a new
    // manager and does not return the dying one.
    g_toolManager = nullptr;
    old->release();
}

// ---- tools and names -------------------------------------------------------------------------------------

void ToolManager::registerTool(Tool* tool) {
    // A parent is required because refreshLogic() below hands it to the tool's logic.
    if (!getParent()) {
        engine::log("%s", NOT_REGISTERED);
        return;
    }
    if (!tool)
        return;
    // A tool registered twice would get a new logic and run its default effect again.
    for (const auto& t : tools)
        if (t.get() == tool)
            return;
    tools.emplace_back(tool);
    // The logic is set before the default effect runs, so the effect finds it in place. The z
    // order is read after the effect and so includes a change made by it.
    tool->refreshLogic(tool->getLogicCode());
    executeEffect(tool, tool->getDefaultState(), defaultNames, false);
    maxZOrder = std::max(maxZOrder, tool->getLocalZOrder());
}

void ToolManager::unregisterTool(Tool* tool) {
    for (auto it = tools.begin(); it != tools.end(); ++it) {
        if (it->get() != tool)
            continue;
        engine::RefPtr<Tool> held(tool); // stays alive until the manager has stopped referring to it
        tools.erase(it);
        exitActive();
        if (savedTool.get() == tool)
            savedTool.reset();
        if (currentTool.get() == tool) {
            unschedule(HOLD_TIMER_KEY);
            currentTool.reset();
        }
        // erase() has invalidated the iterator, so the loop must not continue.
        return;
    }
}

int ToolManager::isContain(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i);
    return -1;
}

int ToolManager::addName(std::vector<std::string>& names, const std::string& name) {
    // Each name is stored once and new ones go to the end, so indexes already given to tools stay
    // valid. With {"none", "Using_1"}, adding "Using_2" returns 2 and adding "Using_1" again
    // returns 1.
    int index = isContain(names, name);
    if (index >= 0)
        return index;
    names.push_back(name);
    return int(names.size()) - 1;
}

OperateLogic* ToolManager::getLogic(int index) const {
    // The negative case is tested before the cast to size_t, which would turn it into a huge
    // index. The caller gets a raw pointer and has to retain it, as Tool::refreshLogic() does.
    if (index < 0 || index >= int(logicNames.size())) {
        engine::log("无效的逻辑处理下标:%d", index);
        return nullptr;
    }
    // An effect's name in the logic column is not a logic: it reads as unregistered.
    return RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>(logicNames[size_t(index)]);
}

void ToolManager::executeEffect(Tool* tool, int index, const std::vector<std::string>& names,
                                bool fromActive) {
    if (index < 0 || index >= int(names.size())) {
        engine::log("无效的效果下标:%d", index);
        return;
    }
    const std::string& name = names[size_t(index)];
    // A valid entry meaning that this stage does nothing; it ends before the lookup and is not
    // reported as a missing class.
    if (name == "none") {
        engine::log("无效果");
        return;
    }
    // The action lock blocks effects here and new touches in Tool::toolTouchBegin().
    if (!tool || tool->isActionLock())
        return;
    Effect* effect = RuntimeFactory::getInstance()->getRuntimeByName<Effect>(name);
    if (!effect) {
        engine::log("没有找到名为%s的效果", name.c_str());
        return;
    }
    // Both references last until execute() returns, even if the effect makes the scene drop the
    // tool.
    engine::RefPtr<Effect> held(effect);
    engine::RefPtr<Tool> heldTool(tool);
    effect->execute(tool, fromActive);
}

// ---- scene configuration ---------------------------------------------------------------------------------

bool ToolManager::isToolCanUse() const {
    // The question is put again at touch-down, at the distance threshold and at a tap, so the
    // answer may change during one touch.
    if (!touchToolCallback || !currentTool)
        return true;
    return touchToolCallback(currentTool.get());
}

void ToolManager::notify(const ToolCallback& cb) const {
    if (cb && currentTool)
        cb(currentTool.get());
}

void ToolManager::restoreZOrder(Tool* tool) const {
    // There is one slot for the saved z order, so a lifted tool has to be put back before the next
    // one is lifted.
    if (tool)
        tool->setLocalZOrder(savedZOrder);
}

void ToolManager::exitActive() {
    // The members are cleared before the logic and the effect run, so code called from them sees
    // no active tool; the local reference keeps the tool alive meanwhile.
    engine::RefPtr<Tool> former = activeTool;
    if (currentTool && currentTool == activeTool)
        currentTool.reset();
    activeTool.reset();
    if (former) {
        former->executeLogicUp();
        executeEffect(former.get(), former->getAfterState(), afterNames, fromActiveTool);
    }
}

// ---- touches ---------------------------------------------------------------------------------------------

bool ToolManager::toolTouchBegin(engine::Touch* touch, engine::Event* event) {
    if (!getParent()) {
        engine::log("%s", NOT_REGISTERED);
        return false;
    }
    if (tools.empty())
        return false;

    if (currentTool) { // a leftover of an earlier touch (a second finger, or a refused tool)
        engine::RefPtr<Tool> leftover = currentTool;
        unschedule(HOLD_TIMER_KEY);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ToolEvents::CANCEL_CURRENT_TOOL, leftover.get());
        // A use that had begun is ended for its logic too: left running, its loop sound, particle and
        // timers (a timed eraser goes on erasing) would outlast the finger for good.
        if (executeMove)
            leftover->executeLogicUp();
        // Has to happen before savedZOrder is overwritten for the new tool further down.
        restoreZOrder(leftover.get());
        executeEffect(leftover.get(), leftover->getAfterState(), afterNames, fromActiveTool);
        currentTool.reset();
    }

    std::vector<engine::RefPtr<Tool>> candidates = tools; // a hit test must not see the list change
    for (const auto& tool : candidates) {
        // The first hit in order of registration wins, whatever the z orders of the tools.
        if (tool->toolTouchBegin(touch, event)) {
            currentTool = tool;
            savedTool = tool;
            break;
        }
    }
    // savedTool outlives the end of a touch, so with shouldSavedTool set, a touch that hits
    // nothing continues with the last tool hit.
    if (!currentTool && shouldSavedTool)
        currentTool = savedTool;
    fromActiveTool = false;
    executeMove = false;
    if (currentTool && activeTool && currentTool != activeTool) {
        // The outgoing tool gets the new touch first, so its after effect can use that position,
        // for example through moveUseToTouchPos().
        activeTool->setCurrentTouch(touch);
        exitActive();
    }
    // A touch that hits no tool goes to the active one, and fromActiveTool tells the effects so.
    if (!currentTool && activeTool) {
        currentTool = activeTool;
        fromActiveTool = true;
    }
    if (!currentTool)
        return false;

    engine::RefPtr<Tool> tool = currentTool;
    moveDistance = 0;
    inUse = true;
    savedZOrder = tool->getLocalZOrder();
    // One above the highest z order seen at registration: tools at 3, 7 and 5 lift the current one
    // to 8.
    tool->setLocalZOrder(maxZOrder + 1);
    tool->setCurrentTouch(touch);
    if (!isToolCanUse()) {
        // In scroll mode a refusal is silent and the touch is kept; the question comes up again
        // when the finger moves or lifts.
        if (!toolInScroll) {
            notify(toolNotUseCallback);
            toolExitUse();
        }
    } else {
        executeEffect(tool.get(), tool->getBeforeState(), beforeNames, fromActiveTool);
        delayToExecuteMoveEffect();
    }
    return true;
}

void ToolManager::delayToExecuteMoveEffect() {
    executeMove = false;
    // Restarts the wait, so a timer left from an earlier touch cannot fire early for this one.
    unschedule(HOLD_TIMER_KEY);
    scheduleOnce([this](float dt) { executeMoveEffect(dt); }, HOLD_SECONDS, HOLD_TIMER_KEY);
}

void ToolManager::executeMoveEffect(float) {
    if (!currentTool || !inUse)
        return; // the touch ended, was cancelled or refused meanwhile
    engine::RefPtr<Tool> tool = currentTool;
    // Set before the logic runs, so that if the scene goes away during these calls, onExit() knows
    // that a use has to be ended.
    executeMove = true;
    tool->executeLogicDown();
    executeEffect(tool.get(), tool->getUsingState(), usingNames, fromActiveTool);
    notify(toolBeginCallback);
}

void ToolManager::stopExecuteMoveEffect(bool markBegun) {
    unschedule(HOLD_TIMER_KEY);
    if (markBegun)
        executeMove = true;
}

void ToolManager::toolTouchMove(engine::Touch* touch, engine::Event* event) {
    if (!currentTool || !inUse || !touch)
        return;
    engine::RefPtr<Tool> tool = currentTool;
    if (moveDistance > USE_DISTANCE || executeMove) {
        tool->toolTouchMove(touch, event);
        tool->executeLogicMove(touch);
        notify(toolMoveCallback);
        return;
    }
    // Adds up the length of each step, not the distance from the start: 3 to the right and 3 back
    // make 6.
    moveDistance += touch->getDelta().length();
    if (moveDistance <= USE_DISTANCE)
        return;
    if (!isToolCanUse()) {
        if (!toolInScroll) {
            unschedule(HOLD_TIMER_KEY);
            notify(toolNotUseCallback);
            toolExitUse();
        }
        return;
    }
    // Without this the hold timer would fire later and call executeLogicDown() a second time. Here
    // the begin callback precedes the using effect; in executeMoveEffect() it follows it.
    stopExecuteMoveEffect(true);
    tool->executeLogicDown();
    notify(toolBeginCallback);
    if (currentTool == tool) // the begin callback may have cleared the manager
        executeEffect(tool.get(), tool->getUsingState(), usingNames, fromActiveTool);
}

void ToolManager::toolTouchEnd(engine::Touch* touch, engine::Event* event) {
    moveDistance = 0;
    if (!currentTool || !inUse)
        return;
    engine::RefPtr<Tool> tool = currentTool;
    restoreZOrder(tool.get());
    tool->toolTouchEnd(touch, event);
    // Three outcomes: a begun use gets its logic end, after effect and end callback; a refused
    // tool leaves use; a short touch becomes a click.
    if (executeMove) {
        tool->executeLogicUp();
        executeEffect(tool.get(), tool->getAfterState(), afterNames, fromActiveTool);
        notify(toolEndCallback);
    } else if (!isToolCanUse()) {
        if (!toolInScroll) {
            notify(toolNotUseCallback);
            toolExitUse();
        }
    } else {
        // Stops the pending timer, so the hold cannot begin a use after the finger has lifted.
        stopExecuteMoveEffect(true);
        tool->executeLogicClick();
        notify(toolClickCallback);
        if (currentTool) // the click callback may have cleared the manager
            executeEffect(tool.get(), tool->getClickState(), clickNames, fromActiveTool);
    }
    currentTool.reset();
}

void ToolManager::toolTouchCancel(engine::Touch* touch, engine::Event* event) {
    moveDistance = 0;
    if (!currentTool || !inUse)
        return;
    engine::RefPtr<Tool> tool = currentTool;
    unschedule(HOLD_TIMER_KEY); // a cancelled touch must not start its use later
    tool->executeLogicUp();
    restoreZOrder(tool.get());
    tool->toolTouchEnd(touch, event);
    // A cancelled touch never counts as a click: the after effect and the end callback run,
    // however short it was.
    executeEffect(tool.get(), tool->getAfterState(), afterNames, fromActiveTool);
    notify(toolEndCallback);
    currentTool.reset();
}

void ToolManager::onExit() {
    unschedule(HOLD_TIMER_KEY);
    if (currentTool && inUse) {
        engine::RefPtr<Tool> tool = currentTool;
        // The logic is ended so that nothing it started outlasts the scene; the after effect and
        // the end callback are left out.
        if (executeMove)
            tool->executeLogicUp();
        restoreZOrder(tool.get());
        currentTool.reset();
    }
    moveDistance = 0;
    engine::Node::onExit();
}

void ToolManager::toolExitUse() {
    // currentTool stays set, but with inUse false the remaining moves and the end of this touch
    // are ignored. The next touch-down clears the tool as a leftover.
    inUse = false;
    unschedule(HOLD_TIMER_KEY);
    if (!currentTool)
        return;
    engine::RefPtr<Tool> tool = currentTool;
    restoreZOrder(tool.get());
    executeEffect(tool.get(), tool->getAfterState(), afterNames, fromActiveTool);
    // Unlocking comes last: a tool already locked skips its after effect, and a lock set by that
    // effect is lifted again. If the effect led to a clear, the lock is left alone.
    if (currentTool)
        tool->setActionLock(false);
}

void ToolManager::toolExit(bool runAfter) {
    inUse = false;
    if (!currentTool) {
        engine::log("ToolManager::toolExit() no current tool");
        return;
    }
    engine::RefPtr<Tool> tool = currentTool;
    restoreZOrder(tool.get());
    if (runAfter)
        executeEffect(tool.get(), tool->getAfterState(), afterNames, fromActiveTool);
    // Unlike toolExitUse(), this drops the tool. A hold timer still pending then finds no current
    // tool and does nothing.
    currentTool.reset();
}
