/*
 * Turns finger strokes into drawing on canvases that sit on skeleton bones. In each class
 * dataRefresh reads the tool's data into an armature and bone names, touchDown prepares the brush
 * and paint type, and touchMove draws from the previous point to the present one. Logic_Eraser
 * reuses Logic_11's touch handling and differs in how it obtains canvases; the two smear classes
 * build directly on OperateLogic. data can be null after the base refresh, so it is tested before
 * its fields are read.
 */
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/smearnode/SmearBone.h"
#include "Component/smearnode/SmearClippingBone.h"
#include "engine/core/log.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

#include <algorithm>

using logic_support::armatureOf;
using logic_support::canvasOf;
using logic_support::findBone;

namespace {
const char* const BONE_MISSING = "逻辑要操作的骨骼不存在：%s";
const char* const CHOCOLATE_FOLDER = "content/chocolate/";
const char* const CHOCOLATE_FIRST_PICTURE = "/1.png";
const char* const CHOCOLATE_FIRST_STENCIL = "content/chocolate/chocolate_shape/1_2.png";

// Logs and returns null when the data leads to no armature; callers must stop then, since bones
// are looked up in it.
engine::Armature* takeArmature(const ToolBean* bean) {
    engine::Armature* armature = armatureOf(bean);
    if (!armature)
        engine::log("%s", logic_support::DATA_MISMATCH);
    return armature;
}
} // namespace

// ---- Logic_11 --------------------------------------------------------------------------------------

Logic_11::~Logic_11() = default;

bool Logic_11::refreshNames(bool plainAsOne) {
    OperateLogic::dataRefresh();
    if (!data)
        return false;
    armature = takeArmature(data);
    if (!armature)
        return false;
    // Names are appended, so those still waiting from an earlier refresh stay in the list beside
    // the new ones.
    for (std::string& name : logic_support::splitNames(data->boneName, plainAsOne))
        boneNames.push_back(std::move(name));
    return true;
}

void Logic_11::dataRefresh() {
    if (refreshNames(false))
        addScibbleNodeByName();
}

void Logic_11::addScibbleNodeByName() {
    // Walks backwards so that an erase shifts only names already visited. The test i-- > 0 ends
    // the loop at index 0 without the unsigned counter wrapping: three names give 2, 1, 0.
    for (size_t i = boneNames.size(); i-- > 0;) {
        engine::log("bone name = %s", boneNames[i].c_str());
        if (SmearBone* canvas = canvasOf(findBone(armature, boneNames[i]))) {
            addScibbleNode(canvas);
            boneNames.erase(boneNames.begin() + long(i));
        }
    }
}

void Logic_11::addScibbleNode(SmearBone* canvas) {
    if (!canvas)
        return;
    // A canvas reached through two names gets one entry, so each finger move draws on it once.
    auto same = [canvas](const engine::RefPtr<SmearBone>& c) { return c.get() == canvas; };
    if (std::none_of(canvases.begin(), canvases.end(), same))
        canvases.emplace_back(canvas);
}

void Logic_11::beginStroke(const engine::Vec2& point, SmearNode::PaintType type) {
    OperateLogic::touchDown(point);
    // Runs this version for a Logic_Eraser as well, so a touch adopts canvases that have appeared
    // since the refresh but makes none.
    Logic_11::addScibbleNodeByName(); // finds only; canvases are made by the painting logics
    if (data)
        for (auto& canvas : canvases)
            canvas->setPaint(data->brushPath, type);
    // Sent without data too, then with an empty name, so that a begin still matches the done of
    // touchEnd.
    postLogicEvent(ToolEvents::LOGIC_BEGIN, data ? data->boneName : "");
}

void Logic_11::touchDown(const engine::Vec2& point) {
    beginStroke(point, SmearNode::ERASE);
}

void Logic_11::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    for (auto& canvas : canvases)
        canvas->draw(previous, present);
}

void Logic_11::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    postLogicEvent(ToolEvents::LOGIC_DONE, data ? data->boneName : "");
}

// ---- Logic_Eraser ----------------------------------------------------------------------------------

Logic_Eraser::~Logic_Eraser() = default;

// Repeats the base body on purpose of effect: addScibbleNodeByName is not virtual, so the
// inherited dataRefresh would call Logic_11's version and no covering canvas would be made.
void Logic_Eraser::dataRefresh() {
    if (refreshNames(true))
        addScibbleNodeByName();
}

void Logic_Eraser::addScibbleNodeByName() {
    for (size_t i = boneNames.size(); i-- > 0;) {
        engine::log("bone name = %s", boneNames[i].c_str());
        engine::Bone* bone = findBone(armature, boneNames[i]);
        // The name stays listed, and the lookup at the next touch-down tries it again.
        if (!bone)
            continue;
        SmearBone* canvas = canvasOf(bone);
        // A canvas already on the bone is adopted with its present content; only a new one is
        // covered by drawSelf.
        if (!canvas && data) {
            canvas = logic_support::makeCanvas(bone, data->targetPath, data->brushPath);
            if (canvas) {
                canvas->drawSelf(); // covered with the whole picture, to be rubbed away
                canvas->setPaintType(SmearNode::ERASE);
            }
        }
        // canvas may still be null if none could be made. addScibbleNode ignores that, and the
        // name is dropped either way, so making it is not tried again for this entry.
        addScibbleNode(canvas);
        boneNames.erase(boneNames.begin() + long(i));
    }
}

// ---- Logic_SmearBones ------------------------------------------------------------------------------

Logic_SmearBones::~Logic_SmearBones() = default;

void Logic_SmearBones::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!data)
        return;
    armature = takeArmature(data);
    if (!armature)
        return;
    // Names and paths pair by index over the whole lists, and each refresh appends to both. The
    // two data lists must therefore be equally long: two names with one path would move each path
    // of a later refresh one place away from its bone.
    for (std::string& name : logic_support::splitNames(data->boneName, true))
        boneNames.push_back(std::move(name));
    for (std::string& path : logic_support::splitNames(data->targetPath, true))
        targetPaths.push_back(std::move(path));
}

void Logic_SmearBones::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!data)
        return;
    // A bone without a target path of its own index is skipped.
    const size_t count = std::min(boneNames.size(), targetPaths.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = boneNames[i];
        const std::string& target = targetPaths[i];
        SmearBone* canvas = nullptr;
        if (auto it = canvasByBone.find(name); it != canvasByBone.end())
            canvas = it->second;
        // The bone is looked up only when no canvas is remembered for the name. Past the canvas
        // branch below, a null bone therefore means that the armature has none of that name.
        engine::Bone* bone = canvas ? nullptr : findBone(armature, name);
        if (!canvas && bone)
            canvas = canvasOf(bone); // another logic's canvas: re-targeted, never stroked by this one
        if (canvas) {
            canvas->setTarget(target);
            canvas->setPaint(data->brushPath, SmearNode::PAINT);
            addResult(canvas);
            continue;
        }
        if (!bone)
            continue;
        canvas = SmearBone::createWithBone(bone, target, data->brushPath);
        if (!canvas)
            continue;
        if (drawSelfAtBegin)
            canvas->drawSelf();
        canvas->antiAliasing();
        // Strokes and clearing both work from this map, so a canvas missing from it gets neither.
        // The map holds plain pointers and retains nothing: an entry is valid only as long as the
        // canvas lives on its bone.
        canvasByBone[name] = canvas;
    }
}

void Logic_SmearBones::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    for (const std::string& name : boneNames)
        if (auto it = canvasByBone.find(name); it != canvasByBone.end())
            it->second->draw(previous, present);
}

void Logic_SmearBones::clearResults() {
    // The entries of canvasByBone stay, so the next touch-down re-targets the same canvases
    // instead of making new ones.
    results.clear();
    for (auto& [name, canvas] : canvasByBone)
        logic_support::fadeAndClear(canvas);
}

// ---- Logic_SmearClippingBone -----------------------------------------------------------------------

Logic_SmearClippingBone::~Logic_SmearClippingBone() = default;

void Logic_SmearClippingBone::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!data)
        return;
    // A refresh with data ends colour mode, even when the armature or the bone is then not found.
    colourMode = false;
    armature = takeArmature(data);
    if (!armature)
        return;
    engine::Bone* bone = findBone(armature, data->boneName);
    if (!bone) {
        engine::log(BONE_MISSING, data->boneName.c_str());
        return;
    }
    targetPath = data->targetPath;
    // The cast gives null both for a bone without a display and for a display of another class; in
    // either case a new canvas is made on the bone.
    canvas = dynamic_cast<SmearClippingBone*>(bone->getDisplayRenderNode());
    if (!canvas) {
        // targetPath serves as a folder name here: "dark" gives content/chocolate/dark/1.png.
        canvas = SmearClippingBone::create(bone, CHOCOLATE_FOLDER + targetPath + CHOCOLATE_FIRST_PICTURE,
                                           CHOCOLATE_FIRST_STENCIL);
        if (canvas) {
            canvas->antiAliasing();
            canvas->drawSelf(); // the whole target inside the stencil
        }
    }
    if (canvas)
        canvas->setPaint(data->brushPath, SmearNode::PAINT);
}

void Logic_SmearClippingBone::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!canvas || !data)
        return;
    // In colour mode the stored path is left unused; setting it would replace the chosen colour at
    // each touch.
    if (!colourMode)
        canvas->setTarget(targetPath);
    canvas->setPaint(data->brushPath, SmearNode::PAINT);
    canvas->setPaintType(SmearNode::PAINT);
    addResult(canvas);
}

void Logic_SmearClippingBone::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    if (canvas)
        canvas->draw(previous, present);
}

void Logic_SmearClippingBone::clearResults() {
    results.clear();
    logic_support::fadeAndClear(canvas);
}

void Logic_SmearClippingBone::updateIndex(long) {
    if (!colourMode && canvas)
        canvas->setTarget(targetPath);
}

void Logic_SmearClippingBone::setTarget(const std::string& path) {
    colourMode = false;
    targetPath = path;
    if (canvas)
        canvas->setTarget(path);
}

// Only the mode is remembered, not the colour, so without a canvas the colour is lost. Until
// setTarget with a path or a refresh ends the mode, touchDown and updateIndex leave the canvas's
// target alone.
void Logic_SmearClippingBone::setTarget(const engine::Color4B& colour) {
    colourMode = true;
    if (canvas)
        canvas->setTarget(colour);
}

void Logic_SmearClippingBone::setStencil(engine::Sprite* sprite) {
    if (canvas)
        canvas->setStencil(sprite);
}
