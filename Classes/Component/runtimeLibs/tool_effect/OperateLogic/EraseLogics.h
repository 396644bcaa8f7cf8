#pragma once
/// Logics that work on the canvases of several bones. `Logic_11` erases, along the finger's path, every
/// canvas found on a list of bones (bones still without a canvas are looked for again at each touch);
/// `Logic_Eraser` first covers its bones with fully painted canvases for the child to rub away;
/// `Logic_SmearBones` paints one stroke onto several bones at once, each revealing its own picture;
/// `Logic_SmearClippingBone` paints inside a stencil on one bone (the chocolate tool).
///
/// Canvases belong to their bones. `Logic_11` retains the ones it found; the others keep plain pointers.
#include "Component/runtimeLibs/tool_effect/OperateLogic/LogicSupport.h"
#include "Component/smearnode/SmearBone.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Armature;
class Sprite;
} // namespace engine
class SmearClippingBone;

class Logic_11 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_11)
    ~Logic_11() override;
    bool init() override { return true; }
    /// Takes the names of a braced boneName list and looks for their canvases.
    void dataRefresh() override;
    /// Looks for canvases again, gives each the erasing brush, "logic_begin".
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// "logic_done".
    void touchEnd(const engine::Vec2& point) override;

    /// Takes every listed bone that shows a canvas off the name list and adds its canvas.
    void addScibbleNodeByName();
    /// Adds the canvas unless it is listed already.
    void addScibbleNode(SmearBone* canvas);

    engine::Armature* armature = nullptr;
    /// Found canvases, each once. The remover's scene writes this and boneNames directly.
    std::vector<engine::RefPtr<SmearBone>> canvases;
    /// Names whose canvases are still to be found.
    std::vector<std::string> boneNames;

protected:
    /// The base refresh, the armature, and the bone names (a plain name too when plainAsOne); false
    /// when there is nothing more to do.
    bool refreshNames(bool plainAsOne);
    /// The touch-down of the family with the given paint type for every canvas.
    void beginStroke(const engine::Vec2& point, SmearNode::PaintType type);
};

class Logic_Eraser : public Logic_11 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_Eraser)
    ~Logic_Eraser() override;
    bool init() override { return true; }
    /// A plain boneName is one bone; the named bones get covering canvases at once.
    void dataRefresh() override;
    /// As Logic_11's, but a bone without a canvas gets one that shows its whole target, set to erasing.
    void addScibbleNodeByName();
};

class Logic_SmearBones : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_SmearBones)
    ~Logic_SmearBones() override;
    bool init() override { return true; }
    /// Appends the bone names and, index for index, their target pictures.
    void dataRefresh() override;
    /// Makes missing canvases (showing the whole picture) or re-targets this logic's.
    void touchDown(const engine::Vec2& point) override;
    /// Strokes only the canvases this logic made.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void clearResults() override;
    void setShouldDrawSelfAtBegin(bool flag) { drawSelfAtBegin = flag; }

    engine::Armature* armature = nullptr;
    std::vector<std::string> boneNames;
    /// The i-th path belongs to the i-th bone name.
    std::vector<std::string> targetPaths;
    std::map<std::string, SmearBone*> canvasByBone;
    bool drawSelfAtBegin = true;
};

class Logic_SmearClippingBone : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_SmearClippingBone)
    ~Logic_SmearClippingBone() override;
    bool init() override { return true; }
    /// Finds or makes the stencilled canvas on the one named bone.
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    void clearResults() override;
    /// Sets the canvas's target again from the stored path (picture mode only); the index is not used.
    virtual void updateIndex(long index);

    /// A full picture path; picture mode.
    void setTarget(const std::string& path);
    /// A flat colour; colour mode.
    void setTarget(const engine::Color4B& colour);
    void setStencil(engine::Sprite* sprite);

    engine::Armature* armature = nullptr;
    /// The canvas on the bone (the bone's display); the chocolate scene works on it directly.
    SmearClippingBone* canvas = nullptr;
    std::string targetPath;
    bool colourMode = false;
};
