#pragma once
/// The painting logics: a tool paints a picture onto the model, or erases one from it, through the smear
/// canvas that is the display of one bone of the model armature, so that the paint moves with the bone.
/// All logics working on one bone share that canvas: the first that finds none creates it, and it
/// belongs to the bone (the logics keep plain pointers to it and it outlives them).
///
/// `Logic_1` paints along every stroke (`Logic_9` also fades each stroke away on release); `Logic_2`
/// shows the whole picture and erases it on a timer while the finger is down; `Logic_MakeUp` carries the
/// colour index the scenes pick, and `Logic_10` (with `Logic_12`, the same behaviour under its own name)
/// reveals the make-up picture of that index. Further members of the family live beside the game's own
/// logics (Component/effect/MyLogic).
#include "Component/runtimeLibs/tool_effect/OperateLogic/LogicSupport.h"

#include <string>
#include <vector>

namespace engine {
class Armature;
}
class SmearBone;

class Logic_1 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_1)
    ~Logic_1() override;
    bool init() override { return true; }
    void dataRefresh() override;
    /// Finds the bone's canvas at the first touch (creating it when the bone has none).
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// Empties the results and fades the canvas clear.
    void clearResults() override;

    engine::Armature* m_pArmature = nullptr;
    SmearBone* m_pSmearBone = nullptr;
};

class Logic_9 : public Logic_1 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_9)
    ~Logic_9() override;
    /// Every stroke fades away after release.
    void touchEnd(const engine::Vec2& point) override;
};

class Logic_2 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_2)
    /// Stops the erasing timer.
    ~Logic_2() override;
    bool init() override { return true; }
    /// Particle at depth 150; the bone shows the whole target picture on its canvas.
    void dataRefresh() override;
    /// Erasing brush at hardness 0.08, the timer, "logic_begin".
    void touchDown(const engine::Vec2& point) override;
    /// Stores the segment that the timer stamps.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// Stops the timer, "logic_done".
    void touchEnd(const engine::Vec2& point) override;
    /// Stamps the last segment again (every 0.05 s while the finger is down).
    void schdulePaint(float dt);

    engine::Vec2 m_prevPos;
    engine::Vec2 m_curPos;
    engine::Armature* m_pArmature = nullptr;
    SmearBone* m_pSmearBone = nullptr;
};

class Logic_MakeUp : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_MakeUp)
    ~Logic_MakeUp() override;
    bool init() override { return true; }
    /// The colour the child picked, counted from 1.
    virtual void updateIndex(long index);
    /// The pictures that picking colour `index` puts on the model (none here): what a screen loads
    /// before the child picks.
    virtual std::vector<std::string> picturesFor(long index) const;

    long m_index = 1;
};

class Logic_10 : public Logic_MakeUp {
public:
    OPERATE_LOGIC_RUNTIME(Logic_10)
    ~Logic_10() override;
    /// Forms the revealed picture's path; finds or makes the bone's canvas.
    void dataRefresh() override;
    /// Re-targets the canvas and switches it to painting (keeping its brush, or reloading the tool's).
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void clearResults() override;
    /// The new colour reaches the canvas at the next touch down (at once for the re-targeting members).
    void updateIndex(long index) override;

    engine::Armature* m_pArmature = nullptr;
    SmearBone* m_pSmearBone = nullptr;
    std::string m_sDaubTargetPath;
    std::string m_sDaubRootPath;

    /// The picture that the present colour reveals.
    std::string formDaubTargetPath() const { return targetPathFor(m_index); }
    /// "makeup/<targetPath>/<index>.png": the picture that colour `index` reveals.
    virtual std::string targetPathFor(long index) const;
    std::vector<std::string> picturesFor(long index) const override { return {targetPathFor(index)}; }

protected:
    /// Whether touch down loads the tool's own brush (else the canvas keeps the brush it has).
    virtual bool reloadsBrush() const { return false; }
    /// Whether a colour pick re-targets the canvas at once (else at the next touch down).
    virtual bool retargetsAtOnce() const { return false; }
    /// Sets the index, forms the path and, when asked, re-targets the canvas now.
    void applyIndex(long index, bool retargetNow);
};

class Logic_12 : public Logic_10 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_12)
    ~Logic_12() override;
};
