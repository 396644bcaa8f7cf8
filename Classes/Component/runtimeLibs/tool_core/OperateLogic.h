#pragma once
/// The base of the operate logics: what a tool does to the model while it is used. A tool retains its
/// logic and feeds it the four touch phases at its response position (world coordinates). The base plays
/// the tool's loop sound while the tool is used and its click sound on a tap, and keeps a particle system
/// on the tool's action point while it is used. Subclasses (painting, foam, rinse, rectangles, ...) work
/// on the model named by the tool's bean and post their events through `postLogicEvent`.
///
/// Ownership: `data` points into the owning tool (borrowed); `tool` and `targetNode` are borrowed; the
/// particle system is a child of `targetNode` (the logic also keeps a reference); `results` retains.
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/particles/particle_system.h"

#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

class Tool;

class OperateLogic : public engine::Ref {
public:
    static OperateLogic* createRuntime();
    ~OperateLogic() override;

    virtual bool init() { return true; }
    /// Runs after every setData. The base rebuilds the particle system from the bean.
    virtual void dataRefresh();
    virtual void touchDown(const engine::Vec2& point);
    virtual void touchMove(const engine::Vec2& previous, const engine::Vec2& present);
    virtual void touchEnd(const engine::Vec2& point);
    virtual void touchClick(const engine::Vec2& point);
    /// Appends the node unless it is listed already (the list retains it).
    virtual void addResult(engine::Node* node);
    /// The base does nothing; logics that make result nodes remove them in their own way.
    virtual void clearResults() {}

    /// Stores the bean pointer, then runs dataRefresh.
    void setData(ToolBean* bean);
    void setToolAndNode(Tool* owner, engine::Node* node);
    Tool* getTool() const { return tool; }
    ToolBean* getData() const { return data; }
    const std::vector<engine::RefPtr<engine::Node>>& getLogicResults() const { return results; }
    engine::ParticleSystem* getParticle() const { return particle.get(); }
    unsigned int getSoundId() const { return soundId; }

protected:
    /// Dispatches a custom event whose user data is a LogicData (this logic's tool, name).
    void postLogicEvent(const std::string& eventName, const std::string& name) const;
    /// Removes the particle system, then makes a new one from the bean's file at the given depth of the
    /// target node (the base uses 50). An empty file keeps the present one.
    void rebuildParticle(int zOrder);
    /// Where the particle waits while the tool is not used.
    static constexpr engine::Vec2 PARTICLE_PARKED{-100, -100};

    ToolBean* data = nullptr;
    std::vector<engine::RefPtr<engine::Node>> results;
    Tool* tool = nullptr;
    engine::Node* targetNode = nullptr;
    unsigned int soundId = 0;
    engine::RefPtr<engine::ParticleSystem> particle;
};
