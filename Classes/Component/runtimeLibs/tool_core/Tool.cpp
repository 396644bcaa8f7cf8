/*
 * Builds a tool from three stacked pictures, decides whether a touch hits it, and turns touch
 * positions into the world points that its logic and coverage grid work on. The use picture is the
 * shared state of a stroke: it is placed under the finger first, and getReponsePos() then reads
 * the point from it. The manager asks toolTouchBegin(), then calls the down, move and up steps for
 * a stroke or the click step for a tap. initTool() has to succeed first, because most other
 * methods use the pictures without a null check.
 */
#include "Component/runtimeLibs/tool_core/Tool.h"

#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"

#include <algorithm>

namespace {
// The gaps between these values are bands for extra touchable parts: a part with z 15 lies between
// the normal and the select picture. The hit test takes both limits as exclusive, so a part at
// exactly 10, 20 or 30 is in no band.
constexpr int NORMAL_Z = 10;
constexpr int SELECT_Z = 20;
constexpr int USE_Z = 30;
constexpr int TOP_BAND_END = 1000;
constexpr float USE_GLIDE_SECONDS = 0.3f;
} // namespace

Tool* Tool::create(const std::string& normalPath, const std::string& selectPath, const std::string& usePath) {
    Tool* tool = new Tool();
    if (tool->initTool(normalPath, selectPath, usePath)) {
        // Only a fully built tool enters the autorelease pool, which is why the failure path can
        // delete it directly. The caller has to retain the result or add it to a parent.
        tool->autorelease();
        return tool;
    }
    delete tool;
    return nullptr;
}

// Both are defined here because the header only forward-declares Sprite and OperateLogic, and the
// RefPtr members need the complete types.
Tool::Tool() = default;
Tool::~Tool() = default;

bool Tool::initTool(const std::string& normalPath, const std::string& selectPath,
                    const std::string& usePath) {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Overwrites an earlier setResponsePoint(), so that setter belongs after initTool().
    responsePoint = getAnchorPoint();
    normalSprite = engine::Sprite::create();
    selectSprite = engine::Sprite::create();
    useSprite = engine::Sprite::create();
    if (normalPath.empty()) {
        engine::log("normal image shold not be nullptr!");
        return false;
    }
    normalSprite->setTexture(normalPath);
    // Has to precede the centre computed below: a normal picture of 80 x 60 gives the centre (40,
    // 30) for all three pictures, whatever the size of the other two.
    setContentSize(normalSprite->getContentSize());
    if (!selectPath.empty())
        selectSprite->setTexture(selectPath);
    if (!usePath.empty())
        useSprite->setTexture(usePath);
    // The drag point is the use picture's anchor, so setting its position puts that point, not the
    // picture's centre, under the finger.
    useSprite->setAnchorPoint(dragPoint);

    engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    normalSprite->setPosition(centre);
    selectSprite->setPosition(centre);
    useSprite->setPosition(centre);
    addChild(normalSprite.get(), NORMAL_Z);
    addChild(selectSprite.get(), SELECT_Z);
    addChild(useSprite.get(), USE_Z);
    selectSprite->setVisible(false);
    useSprite->setVisible(false);
    return true;
}

void Tool::setToolTag(const std::string& tag) {
    toolTag = tag.empty() ? "tag" : tag;
}

void Tool::setDragPoint(const engine::Vec2& point) {
    dragPoint = point;
    if (useSprite)
        useSprite->setAnchorPoint(point);
}

void Tool::insertConfigData(const std::string& name, const std::string& value) {
    // A repeated name replaces the earlier value.
    configData[name] = value;
}

std::string Tool::getConfigData(const std::string& name) const {
    auto it = configData.find(name);
    // A stored empty value and an absent name look the same here; isContainConfigData() tells them
    // apart.
    return it == configData.end() ? std::string() : it->second;
}

bool Tool::isContainConfigData(const std::string& name) const {
    return configData.count(name) != 0;
}

void Tool::setLogicData(const ToolBean& bean) {
    toolBean = bean;
    // The logic gets the address of the member, so the caller's bean may go away, and later
    // changes through getToolBean() reach the logic too.
    if (logic)
        logic->setData(&toolBean);
}

void Tool::refreshLogic(int code) {
    // The code is not written to logicCode, so getLogicCode() keeps returning the configured
    // index.
    OperateLogic* fresh = ToolManager::getInstance()->getLogic(code);
    if (!fresh)
        return;
    logic = fresh; // retains the new logic, releases the old one
    fresh->setToolAndNode(this, ToolManager::getInstance()->getParent());
    fresh->setData(&toolBean);
}

void Tool::saveOriginPos() {
    // Strokes move the use picture, so a call after a drag records the dragged position as its
    // origin.
    originDefault = normalSprite->getPosition();
    originSelect = selectSprite->getPosition();
    originUse = useSprite->getPosition();
}

void Tool::stopToolAction() {
    stopAllActions();
    normalSprite->stopAllActions();
    selectSprite->stopAllActions();
    useSprite->stopAllActions();
}

void Tool::moveUseToTouchPos(bool animated) {
    if (!currentTouch)
        return;
    // The target is computed once, in the tool's own space; a glide does not follow a finger that
    // moves on.
    engine::Vec2 target = convertToNodeSpace(currentTouch->getLocation());
    if (animated)
        useSprite->runAction(engine::MoveTo::create(USE_GLIDE_SECONDS, target));
    else
        useSprite->setPosition(target);
}

void Tool::updateUseImg(const std::string& path) {
    useSprite->setTexture(path);
}

void Tool::onPressStateChangedToPressed() {
    normalSprite->setVisible(false);
    selectSprite->setVisible(true);
    useSprite->setVisible(true);
}

void Tool::onPressStateChangedToNormal() {
    normalSprite->setVisible(true);
    selectSprite->setVisible(false);
    useSprite->setVisible(false);
}

void Tool::addSlefChild(engine::Node* node, bool touchable) {
    if (!node)
        return;
    // A node that is already a child is not added again, so a second call with touchable set turns
    // a plain child into a touchable part.
    if (node->getParent() != this)
        addChild(node, node->getLocalZOrder());
    if (!touchable)
        return;
    auto same = [node](const engine::RefPtr<engine::Node>& n) { return n.get() == node; };
    if (std::none_of(selfChildren.begin(), selfChildren.end(), same))
        selfChildren.emplace_back(node);
}

engine::Vec2 Tool::getReponsePos() const {
    // With a use picture of 200 x 100 and the point (0.5, 0.5), the local point is (100, 50),
    // which is then converted to world space.
    const engine::Size& s = useSprite->getContentSize();
    return useSprite->convertToWorldSpace(
        engine::Vec2(s.width * responsePoint.x, s.height * responsePoint.y));
}

engine::Vec2 Tool::getActionPos() const {
    const engine::Size& s = useSprite->getContentSize();
    return useSprite->convertToWorldSpace(engine::Vec2(s.width * actionPoint.x, s.height * actionPoint.y));
}

// ---- touches -------------------------------------------------------------------------------------------

bool Tool::isInNode(engine::Node* part, const engine::Vec2& worldPoint) {
    // Unscaled, unrotated: the part's content rectangle placed at its world origin.
    engine::Rect box(part->convertToWorldSpace(engine::Vec2()), part->getContentSize());
    return box.containsPoint(worldPoint);
}

engine::Node* Tool::hitSelfChild(int low, int high, const engine::Vec2& worldPoint) const {
    // Parts are tried in the order they were added, not by z, so within one band the earlier part
    // wins an overlap.
    for (const auto& child : selfChildren) {
        int z = child->getLocalZOrder();
        if (z > low && z < high && child->isVisible() && isInNode(child.get(), worldPoint))
            return child.get();
    }
    return nullptr;
}

bool Tool::isTouchTool(engine::Touch* touch) {
    hitPart = nullptr;
    if (!touch)
        return false;
    engine::Vec2 p = touch->getLocation();
    // While the manager reports this tool as active, its use picture is no hit area; the other two
    // pictures and the parts still are.
    bool usable = !ToolManager::getInstance()->isActive(this);
    engine::Node* hit = hitSelfChild(-1, NORMAL_Z, p);
    if (!hit && normalSprite->isVisible() && isInNode(normalSprite.get(), p))
        hit = normalSprite.get();
    if (!hit)
        hit = hitSelfChild(NORMAL_Z, SELECT_Z, p);
    if (!hit && selectSprite->isVisible() && isInNode(selectSprite.get(), p))
        hit = selectSprite.get();
    if (!hit)
        hit = hitSelfChild(SELECT_Z, USE_Z, p);
    if (!hit && usable && useSprite->isVisible() && isInNode(useSprite.get(), p))
        hit = useSprite.get();
    if (!hit)
        hit = hitSelfChild(USE_Z, TOP_BAND_END, p);
    hitPart = hit;
    return hit != nullptr;
}

bool Tool::toolTouchBegin(engine::Touch* touch, engine::Event*) {
    if (actionLock)
        return false;
    // A node's visible flag ignores its ancestors, so the whole parent chain is walked.
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    if (isTouchTool(touch))
        return true;
    currentTouch = nullptr;
    return false;
}

void Tool::placeUseAt(const engine::Vec2& worldPoint) {
    useSprite->setPosition(convertToNodeSpace(worldPoint));
}

void Tool::toolTouchMove(engine::Touch* touch, engine::Event*) {
    currentTouch = touch;
    if (touch)
        placeUseAt(touch->getLocation());
}

void Tool::toolTouchEnd(engine::Touch* touch, engine::Event*) {
    currentTouch = touch;
    hitPart = nullptr;
}

// Only the logic calls are skipped when the tool has no logic; the coverage grid works either way.
void Tool::executeLogicDown() {
    if (logic) {
        engine::RefPtr<OperateLogic> held(logic); // a logic event may make the scene replace the logic
        held->touchDown(getReponsePos());
    }
    if (precentEnable)
        precentDown();
}

void Tool::executeLogicMove(engine::Touch* touch) {
    if (!touch)
        return;
    // The use picture is moved twice so that both points get the same offset from the finger.
    // Unscaled, with a 40 x 40 picture, drag point (0, 0) and response point (0.5, 0.5), a touch
    // going from (100, 50) to (110, 50) gives (120, 70) and (130, 70). The present location comes
    // last because the picture stays there and precentMove() reads it again.
    placeUseAt(touch->getPreviousLocation());
    engine::Vec2 previous = getReponsePos();
    placeUseAt(touch->getLocation());
    engine::Vec2 present = getReponsePos();
    if (logic) {
        engine::RefPtr<OperateLogic> held(logic);
        held->touchMove(previous, present);
    }
    if (precentEnable)
        precentMove();
}

void Tool::executeLogicUp() {
    if (logic) {
        engine::RefPtr<OperateLogic> held(logic);
        held->touchEnd(getReponsePos());
    }
    // Comes after the logic, which can still read the stroke's count in touchEnd(); precentEnd()
    // clears it.
    if (precentEnable)
        precentEnd();
}

void Tool::executeLogicClick() {
    if (!logic)
        return;
    engine::RefPtr<OperateLogic> held(logic);
    held->touchClick(getReponsePos());
}

// ---- coverage grid --------------------------------------------------------------------------------------

void Tool::setPrecentRect(const engine::Rect& rect) {
    precentRect = rect;
    // A rectangle of 200 x 100 gives cells of 20 x 10.
    setPerCellSize(engine::Size(rect.size.width / GRID, rect.size.height / GRID));
    precentCells.fill(false);
}

void Tool::precentMove() {
    engine::Size cell = getPerCellSize();
    // Guards the divisions below; written as a negated comparison, it also rejects NaN.
    if (!(cell.width > 0) || !(cell.height > 0))
        return; // an empty rectangle has no cells
    engine::Vec2 p = getReponsePos();
    if (!precentRect.containsPoint(p))
        return;
    int dx = int(p.x - precentRect.getMinX());
    int dy = int(p.y - precentRect.getMinY());
    // A point on the right or top edge belongs to the last column or row, not to the next row.
    int column = std::clamp(int(float(dx) / cell.width), 0, GRID - 1);
    int row = std::clamp(int(float(dy) / cell.height), 0, GRID - 1);
    // Cells run row by row from the minimum corner. With the rectangle at (100, 100), cells of 20
    // x 10 and a point at (145, 137), dx is 45 and dy is 37, so column 2 and row 3 give index 32.
    int index = row * GRID + column;
    // A cell counts once per stroke, so the delegate is called only when the count grows.
    if (precentCells[index])
        return;
    precentCells[index] = true;
    ++precentCount;
    // The delegate gets a fraction, not a percentage: the 25th cell of a stroke reports 0.25.
    if (precentDelegate)
        precentDelegate(this, float(precentCount) / float(CELLS));
}

void Tool::precentEnd() {
    // The delegate is not told of the reset; the next new cell starts again from 0.01.
    precentCount = 0;
    precentCells.fill(false);
}
