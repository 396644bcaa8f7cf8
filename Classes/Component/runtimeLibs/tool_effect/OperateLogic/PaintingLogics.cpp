/*
 * Turns the touch stages of a tool into drawing on a smear canvas that a bone of the model shows
 * as its display. A refresh takes the armature from the bean; Logic_2 and Logic_10 also fetch or
 * make the canvas then, while Logic_1 waits for the first touch down. Touch down prepares target,
 * brush and mode, so it has to come before the moves. Logics on one bone find the same canvas,
 * which is why the paint or erase mode is set again there: another logic may have left the other
 * one. Logic_1 and Logic_10 draw straight from a move, whereas Logic_2 only stores the segment and
 * lets a scheduler timer draw it until touch end.
 */
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/smearnode/SmearBone.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/skeleton/armature.h"

#include <cstdio>

using logic_support::armatureOf;
using logic_support::canvasOf;
using logic_support::findBone;
using logic_support::makeCanvas;

namespace {
constexpr int ERASE_PARTICLE_Z = 150;
// With one stamp per 0.05 s tick, a spot under a resting finger gets about 20 stamps in a second,
// which leaves 0.92^20, roughly 19 per cent, of the picture there.
constexpr float ERASE_HARDNESS = 0.08f; // each stamp takes 8 per cent of what remains under the brush
constexpr float ERASE_PAINT_INTERVAL = 0.05f;
const char* const ERASE_TIMER = "Logic_2::schdulePaint";
const char* const BONE_MISSING = "逻辑要操作的骨骼不存在：%s";

/// The bean's model as an armature; logs when there is a bean but no armature.
engine::Armature* takeArmature(const ToolBean* bean) {
    engine::Armature* armature = armatureOf(bean);
    // A null bean gives null without a log line. A non-null result therefore also proves that the
    // bean exists, and Logic_2 and Logic_10 rely on this when they read `data` after testing only
    // the armature.
    if (bean && !armature)
        engine::log("%s", logic_support::DATA_MISMATCH);
    return armature;
}
} // namespace

// ---- Logic_1, Logic_9 ------------------------------------------------------------------------------

Logic_1::~Logic_1() = default;

void Logic_1::dataRefresh() {
    OperateLogic::dataRefresh();
    m_pArmature = takeArmature(data);
}

void Logic_1::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Once a canvas is found the pointer is kept, so later touches skip the search and go straight
    // to setting target and brush. While the bone is missing, each touch down searches again.
    if (!m_pSmearBone && m_pArmature && data) {
        engine::Bone* bone = findBone(m_pArmature, data->boneName);
        if (bone) {
            m_pSmearBone = canvasOf(bone);
            if (!m_pSmearBone) {
                // A new canvas already shows the tool's picture and brush; it joins the results next time.
                m_pSmearBone = makeCanvas(bone, data->targetPath, data->brushPath);
                return;
            }
        }
    }
    if (m_pSmearBone && data) {
        m_pSmearBone->setTarget(data->targetPath);
        m_pSmearBone->setPaint(data->brushPath, SmearNode::PAINT);
        addResult(m_pSmearBone);
    }
}

void Logic_1::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    if (m_pSmearBone)
        m_pSmearBone->draw(previous, present);
}

// The results empty at once, but the canvas is wiped only when the 0.3 s fade ends. The canvas
// pointer stays, so the next stroke reuses it; without a canvas the fade does nothing.
void Logic_1::clearResults() {
    results.clear();
    logic_support::fadeAndClear(m_pSmearBone);
}

Logic_9::~Logic_9() = default;

void Logic_9::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    clearResults();
}

// ---- Logic_2 ---------------------------------------------------------------------------------------

Logic_2::~Logic_2() {
    // The timer's callback holds a plain `this`, so a timer that outlived the logic would call
    // into freed memory. This covers a logic destroyed while the finger is still down, when touch
    // end has not run.
    if (auto* director = engine::Director::getInstance(); director && director->getScheduler())
        director->getScheduler()->unscheduleAllForTarget(this);
}

void Logic_2::dataRefresh() {
    rebuildParticle(ERASE_PARTICLE_Z);
    m_pArmature = takeArmature(data);
    if (!m_pArmature)
        return;
    engine::Bone* bone = findBone(m_pArmature, data->boneName);
    if (!bone)
        return;
    // Loading the picture first decides the path: only a picture that loads becomes the canvas's
    // target. When it does not load, no new canvas is made, and the pointer becomes null if the
    // bone has none.
    engine::Texture2D* picture = engine::TextureCache::getInstance().addImage(data->targetPath);
    if (!picture) {
        m_pSmearBone = canvasOf(bone); // an existing canvas is used as it is
        return;
    }
    SmearBone* canvas = canvasOf(bone);
    if (canvas)
        canvas->setTarget(data->targetPath);
    else
        canvas = makeCanvas(bone, data->targetPath, data->brushPath);
    if (canvas) {
        // This must follow setTarget or the creation above, because it is that target that gets
        // drawn in full.
        canvas->drawSelf(); // the bone shows the whole picture, to be rubbed away
        canvas->antiAliasing();
    }
    m_pSmearBone = canvas;
}

void Logic_2::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    const bool known = m_pSmearBone != nullptr;
    if (!m_pSmearBone && m_pArmature && data)
        m_pSmearBone = canvasOf(findBone(m_pArmature, data->boneName));
    if (m_pSmearBone && data) {
        m_pSmearBone->setPaint(data->brushPath, SmearNode::ERASE);
        m_pSmearBone->setPaintHardness(ERASE_HARDNESS);
        if (known)
            m_prevPos = m_curPos = point;
        // The timer is identified by the pair of this object and ERASE_TIMER; touch end must pass
        // the same pair to stop it.
        engine::Director::getInstance()->getScheduler()->schedule(
            [this](float dt) { schdulePaint(dt); }, this, ERASE_PAINT_INTERVAL, false, ERASE_TIMER);
    }
    postLogicEvent(ToolEvents::LOGIC_BEGIN, data ? data->boneName : "");
}

void Logic_2::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    if (m_pSmearBone) {
        // Moves between two ticks overwrite each other, so a tick draws just the latest segment.
        // When the finger rests, the same segment is drawn again and keeps losing paint.
        m_prevPos = previous;
        m_curPos = present;
    }
}

void Logic_2::schdulePaint(float) {
    if (m_pSmearBone)
        m_pSmearBone->draw(m_prevPos, m_curPos);
}

void Logic_2::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    engine::Director::getInstance()->getScheduler()->unschedule(ERASE_TIMER, this);
    postLogicEvent(ToolEvents::LOGIC_DONE, data ? data->boneName : "");
}

// ---- Logic_MakeUp, Logic_10, Logic_12 --------------------------------------------------------------

Logic_MakeUp::~Logic_MakeUp() = default;

void Logic_MakeUp::updateIndex(long index) {
    m_index = index;
}

std::vector<std::string> Logic_MakeUp::picturesFor(long) const {
    return {};
}

Logic_10::~Logic_10() = default;

std::string Logic_10::targetPathFor(long index) const {
    char path[512];
    // With targetPath "lip" and index 3 this gives "makeup/lip/3.png". snprintf cuts a longer path
    // at 511 characters and always terminates it.
    std::snprintf(path, sizeof path, "makeup/%s/%ld.png", data ? data->targetPath.c_str() : "", index);
    return path;
}

void Logic_10::dataRefresh() {
    OperateLogic::dataRefresh();
    m_pArmature = takeArmature(data);
    if (!m_pArmature)
        return;
    engine::Bone* bone = findBone(m_pArmature, data->boneName);
    if (!bone) {
        engine::log(BONE_MISSING, data->boneName.c_str());
        return;
    }
    // The path is formed before the canvas is made, since a new canvas takes it as its target. A
    // canvas that exists already keeps its old target until touch down sets this one.
    m_sDaubTargetPath = formDaubTargetPath();
    m_pSmearBone = canvasOf(bone);
    if (!m_pSmearBone)
        m_pSmearBone = makeCanvas(bone, m_sDaubTargetPath, data->brushPath);
}

void Logic_10::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!m_pSmearBone)
        return;
    m_pSmearBone->setTarget(m_sDaubTargetPath);
    if (reloadsBrush() && data)
        m_pSmearBone->setPaint(data->brushPath, SmearNode::PAINT);
    else
        m_pSmearBone->setPaintType(SmearNode::PAINT);
    addResult(m_pSmearBone);
}

void Logic_10::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    if (m_pSmearBone)
        m_pSmearBone->draw(previous, present);
}

void Logic_10::clearResults() {
    results.clear();
    logic_support::fadeAndClear(m_pSmearBone);
}

void Logic_10::updateIndex(long index) {
    applyIndex(index, retargetsAtOnce());
}

void Logic_10::applyIndex(long index, bool retargetNow) {
    m_index = index;
    m_sDaubTargetPath = formDaubTargetPath();
    // Without retargetNow the new path just waits in m_sDaubTargetPath, so a colour picked in the
    // middle of a stroke leaves that stroke's picture unchanged.
    if (retargetNow && m_pSmearBone)
        m_pSmearBone->setTarget(m_sDaubTargetPath);
}

Logic_12::~Logic_12() = default;
