/*
 * Turns tool handling and logic events into virtual calls that a spa game overrides, and changes
 * how the bones of its model are displayed. Each init variant runs its base initialiser first and
 * then runHooks, which builds the model and subscribes to the logic events. Entering the screen
 * hands the tool callbacks to the shared ToolManager. The bone operations look the bone up by name
 * in m_model, so they take effect once initModel has set it.
 */
#include "depends/module/makeup/SpaLayer.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_core/ToolTableLoader.h"
#include "Component/smearnode/SmearBone.h"
#include "depends/module/makeup/ModelBoneSkin.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"

namespace {
// Full opacity; isBoneShow compares with 0 and not with this, so a display halfway through a fade,
// say at 128, still counts as shown.
constexpr uint8_t SHOWN = 255;
constexpr uint8_t HIDDEN = 0;
} // namespace

SpaLayer::~SpaLayer() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The loop goes over the addresses of the members, so reset() clears the members themselves
    // and not copies. Removal matters because the callbacks capture this. A member is still null
    // when the base initialiser failed and runHooks never ran.
    for (auto* listener : {&m_logicDoneListener, &m_logicBeginListener, &m_logicMoveListener})
        if (*listener) {
            dispatcher->removeEventListener(listener->get());
            listener->reset();
        }
}

bool SpaLayer::initWithNoFile() {
    return CFLayer::init() && runHooks();
}

bool SpaLayer::initWithFile(const std::string& file) {
    return StudioLayer::initWithFile(file) && runHooks();
}

bool SpaLayer::initWithCSBFile(const std::string& file) {
    return StudioLayer::initWithCSBFile(file) && runHooks();
}

// Calls pure virtual hooks, so it has to run from an init method on the finished object, not from
// a constructor. It returns true on every path, which leaves the result of an init call to the
// base initialiser.
bool SpaLayer::runHooks() {
    initModel();
    replaceModel();
    preHideModel();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Subscribed after the three hooks, so logicDone, logicBegin and logicMove are not reached
    // through these listeners until the model has been set up.
    m_logicDoneListener = dispatcher->addCustomEventListener(
        ToolEvents::LOGIC_DONE, [this](engine::EventCustom* event) { logicDone(event); });
    m_logicBeginListener = dispatcher->addCustomEventListener(
        ToolEvents::LOGIC_BEGIN, [this](engine::EventCustom* event) { logicBegin(event); });
    m_logicMoveListener = dispatcher->addCustomEventListener(
        ToolEvents::LOGIC_MOVE, [this](engine::EventCustom* event) { logicMove(event); });
    return true;
}

// The manager is shared, so the callbacks are handed over at each entry and not once at init; a
// layer that returns to the screen registers itself again.
void SpaLayer::onEnter() {
    StudioLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* t) { toolBegin(t); });
    manager->setToolMoveCallback([this](Tool* t) { toolMove(t); });
    manager->setToolEndCallback([this](Tool* t) { toolEnd(t); });
    manager->setTouchToolCallback([this](Tool* t) { return touchTool(t); });
    manager->setToolNotUseCallback([this](Tool* t) { toolCanNotUse(t); });
}

void SpaLayer::onExit() {
    StudioLayer::onExit();
}

// The default touchTool accepts everything, so this acts only for a subclass that refuses some
// tools: a refused tool is taken out of use at once. An override of toolBegin that still wants the
// refusal has to call this one.
void SpaLayer::toolBegin(Tool* tool) {
    if (!touchTool(tool))
        ToolManager::getInstance()->toolExitUse();
}

// The hooks receive the value m_model has now, so initModel must have run before. Page changes
// come back through the virtual pageChange.
ToolPageControl* SpaLayer::loadTools(const std::string& file, float trayHeight, float marginBottom) {
    ToolTableLoader::Hooks hooks;
    hooks.model = m_model;
    hooks.pageChanged = [this](long page) { pageChange(page); };
    // A null tool, or one without a bean, skips the preloading but still reaches toolAdded, so
    // overrides must cope with both.
    hooks.toolAdded = [this](Tool* tool) {
        if (const ToolBean* bean = tool ? tool->getToolBean() : nullptr)
            m_picturesAhead.load({bean->brushPath, bean->targetPath});
        toolAdded(tool);
    };
    return ToolTableLoader::loadTools(file, trayHeight, marginBottom, hooks, &m_curPage);
}

// Pages count from 1 while the page list counts from 0: going from page 3 to page 4 clears the
// tools at index 2. m_curPage moves on last, because the clearing needs the old number. While
// m_toolPages is null, only the number changes.
void SpaLayer::pageChange(long page) {
    if (page == m_curPage)
        return;
    if (m_toolPages && m_curPage >= 1 && m_curPage <= m_toolPages->getPageCount()) {
        for (engine::Node* child : m_toolPages->getPages()[size_t(m_curPage - 1)]->getChildren()) {
            // A page may hold children that are no tools, and tools without logic; both are passed
            // over.
            auto* tool = dynamic_cast<Tool*>(child);
            if (tool && tool->getLogic())
                tool->getLogic()->clearResults();
        }
    }
    m_curPage = page;
}

// ---- bones -------------------------------------------------------------------------------------------

engine::Node* SpaLayer::displayOf(const std::string& name) const {
    engine::Bone* bone = m_model ? m_model->getBone(name) : nullptr;
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

void SpaLayer::changeBoneSkin(const std::string& boneName, const std::string& image) {
    if (!m_model) {
        engine::log("模特未初始化...");
        return;
    }
    showPictureOnBone(m_model, boneName, image);
}

// Hiding works through the opacity, the same value that isBoneShow reads, and the display stays
// attached to its bone.
void SpaLayer::hideBone(const std::string& name) {
    if (!m_model) {
        engine::log("模特未初始化...");
        return;
    }
    if (engine::Node* display = displayOf(name))
        display->setOpacity(HIDDEN);
}

void SpaLayer::showBone(const std::string& name) {
    if (!m_model) {
        engine::log("模特未初始化...");
        return;
    }
    if (engine::Node* display = displayOf(name))
        display->setOpacity(SHOWN);
}

bool SpaLayer::isBoneShow(const std::string& name) const {
    engine::Bone* bone = m_model ? m_model->getBone(name) : nullptr;
    // This answer is why fadeBoneSkinOut also tests the display itself: a missing bone passes as
    // shown but has nothing to fade.
    if (!bone)
        return true;
    engine::Node* display = bone->getDisplayRenderNode();
    return display && display->getOpacity() != HIDDEN;
}

void SpaLayer::fadeBoneSkinOut(const std::string& name, float seconds) {
    engine::Node* display = displayOf(name);
    if (!display || !isBoneShow(name))
        return; // an absent bone or display has nothing to fade
    // A bone display is no running node of the tree: entering it by hand lets its actions advance.
    display->onEnter();
    // Captured by the closing callback, so the display outlives the fade even if the bone is given
    // another display meanwhile.
    engine::RefPtr<engine::Node> held(display);
    // On a smear canvas the fade and the darkening to black run on the sprite inside it. The
    // canvas is wiped only after the fade, so that the picture does not vanish at the start; the
    // raw canvas pointer stays valid because held refers to the same object.
    if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
        engine::Sprite* picture = canvas->getSprite();
        // The display was already entered by hand above, so this early return has to undo that.
        if (!picture) {
            display->onExit();
            return;
        }
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(seconds, HIDDEN),
                                  engine::TintTo::create(seconds, engine::Color3B(0, 0, 0))),
            engine::CallFunc::create([held, canvas] {
                canvas->clearSelf();
                held->onExit();
            })));
        return;
    }
    display->stopAllActions();
    display->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, HIDDEN),
                                                engine::CallFunc::create([held] { held->onExit(); })));
}

// Smear canvases are left alone, as their fade-out ends by wiping the picture. Running actions are
// stopped first, so that an unfinished fade-out does not pull the opacity the other way.
void SpaLayer::fadeBoneSkinIn(const std::string& name, float seconds) {
    engine::Node* display = displayOf(name);
    if (!display || dynamic_cast<SmearBone*>(display))
        return;
    display->stopAllActions();
    display->onEnter();
    engine::RefPtr<engine::Node> held(display);
    display->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, SHOWN),
                                                engine::CallFunc::create([held] { held->onExit(); })));
}
