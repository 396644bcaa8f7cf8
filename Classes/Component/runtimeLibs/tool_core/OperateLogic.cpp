/*
 * Gives a tool its sound and particles while it is in use. setData stores the bean and refreshes,
 * which preloads the sounds and builds a hidden particle system; touchDown starts the loop and
 * shows the particles, touchMove keeps them on the tool's action point, and touchEnd undoes both.
 * The sound id and the particle reference carry the state between these calls.
 */
#include "Component/runtimeLibs/tool_core/OperateLogic.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"

#include <algorithm>

namespace {
constexpr int PARTICLE_Z = 50;
}

OperateLogic* OperateLogic::createRuntime() {
    return engine::createAutoreleased<OperateLogic>();
}

// The particle system stays a hidden child of the target node; results release their nodes.
OperateLogic::~OperateLogic() = default;

void OperateLogic::setData(ToolBean* bean) {
    data = bean;
    dataRefresh();
}

// Call this before setData: the refresh there needs the target node as parent and makes no
// particle system without one.
void OperateLogic::setToolAndNode(Tool* owner, engine::Node* node) {
    tool = owner;
    targetNode = node;
}

void OperateLogic::dataRefresh() {
    rebuildParticle(PARTICLE_Z);
    // The tool's sounds are decoded ahead, so that its first touch does not decode them.
    if (data) {
        ZQAudioUtil* audio = ZQAudioUtil::getInstance();
        if (!data->soundLoop.empty())
            audio->preloadEffect(data->soundLoop.c_str());
        if (!data->soundClick.empty())
            audio->preloadEffect(data->soundClick.c_str());
    }
}

void OperateLogic::rebuildParticle(int zOrder) {
    if (!data || data->particle.empty())
        return;
    // The old system is also held by its parent node, so dropping the reference alone would leave
    // it in the scene.
    if (particle) {
        particle->removeFromParent();
        particle.reset();
    }
    if (!targetNode) {
        engine::log("OperateLogic::dataRefresh() no target node for particle %s", data->particle.c_str());
        return;
    }
    engine::ParticleSystem* system = engine::ParticleSystem::create(data->particle);
    if (!system)
        return;
    // Hidden and parked until touchDown, so nothing shows before the tool is used.
    system->setVisible(false);
    system->setPosition(PARTICLE_PARKED);
    targetNode->addChild(system, zOrder);
    particle = system;
}

void OperateLogic::touchDown(const engine::Vec2&) {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // A second touchDown without a touchEnd would otherwise overwrite the id and leave the first
    // loop playing with no way to stop it.
    if (soundId != 0)
        audio->stopEffectBySoundId(soundId);
    soundId = 0;
    if (data && !data->soundLoop.empty()) // a tool without a loop sound plays nothing
        soundId = audio->playEffect(data->soundLoop.c_str(), true);
    if (particle) {
        particle->setVisible(true);
        if (tool)
            particle->setPosition(tool->getActionPos()); // world point used as the target node's position
    }
}

void OperateLogic::touchMove(const engine::Vec2&, const engine::Vec2&) {
    if (particle && tool)
        particle->setPosition(tool->getActionPos());
}

void OperateLogic::touchEnd(const engine::Vec2&) {
    ZQAudioUtil::getInstance()->stopEffectBySoundId(soundId);
    soundId = 0;
    if (particle) {
        particle->setVisible(false);
        particle->setPosition(PARTICLE_PARKED);
    }
}

// The click sound plays once and its id is not kept, so touchEnd does not cut it off.
void OperateLogic::touchClick(const engine::Vec2&) {
    if (data && !data->soundClick.empty())
        ZQAudioUtil::getInstance()->playEffect(data->soundClick.c_str(), false);
}

void OperateLogic::addResult(engine::Node* node) {
    if (!node)
        return;
    // Compares by address: two distinct nodes with equal contents are both listed.
    auto same = [node](const engine::RefPtr<engine::Node>& n) { return n.get() == node; };
    if (std::none_of(results.begin(), results.end(), same))
        results.emplace_back(node);
}

// The tool pointer goes out as stored, so listeners get null if setToolAndNode has not run.
void OperateLogic::postLogicEvent(const std::string& eventName, const std::string& name) const {
    LogicData logicData{tool, name};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, &logicData);
}
