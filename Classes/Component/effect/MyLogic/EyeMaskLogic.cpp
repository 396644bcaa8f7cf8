/*
 * Lays a carried mask on an eye when the finger passes over it and gives it back when that eye is
 * tapped. The eye names, boxes, tap nodes and the tool that laid each mask are static, shared by
 * all live instances and cleared with the last one. dataRefresh measures each eye once and adds a
 * tap node for it; a tap there sends a custom event to every instance, and the one whose tool laid
 * the mask answers. An eye picture's opacity is the state: 0 means free, 255 means a mask lies
 * there.
 */
#include "Component/effect/MyLogic/EyeMaskLogic.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "GameFramework/KestroLibrary/utils/StringHelper.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"

using logic_support::NO_RECT;

namespace {
constexpr int TAP_NODE_Z = 65534;
constexpr uint8_t MASK_ON = 255;
constexpr uint8_t MASK_OFF = 0;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

/// The eye bone's picture, when it is a skin.
engine::Skin* eyeSkin(engine::Armature* armature, const std::string& name) {
    engine::Bone* bone = logic_support::findBone(armature, name);
    return bone ? dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode()) : nullptr;
}

engine::Vec2 skinCentreInWorld(engine::Armature* armature, const std::string& name, engine::Skin* skin) {
    const engine::Size size = skin->getContentSize();
    return logic_support::displayToWorld(logic_support::findBone(armature, name),
                                         engine::Vec2(size.width / 2, size.height / 2));
}
} // namespace

std::string LogicEyeMask_1::_leftBoneName;
std::string LogicEyeMask_1::_rightBoneName;
engine::Rect LogicEyeMask_1::_leftBoundingBox;
engine::Rect LogicEyeMask_1::_rightBoundingBox;
Tool* LogicEyeMask_1::_leftTool = nullptr;
Tool* LogicEyeMask_1::_rightTool = nullptr;
int LogicEyeMask_1::_liveInstances = 0;

std::vector<engine::RefPtr<engine::Node>>& LogicEyeMask_1::tapNodes() {
    // Allocated once and not deleted, so static destruction at exit does not release nodes after
    // the engine may have gone.
    static auto* nodes = new std::vector<engine::RefPtr<engine::Node>>();
    return *nodes;
}

LogicEyeMask_1::LogicEyeMask_1() {
    ++_liveInstances;
}

LogicEyeMask_1::~LogicEyeMask_1() {
    // The listener's lambda holds this, so it has to go before the object does.
    removeListener();
    // An eye's mask was laid by this logic's tool, which goes with it.
    if (tool && _leftTool == tool)
        _leftTool = nullptr;
    if (tool && _rightTool == tool)
        _rightTool = nullptr;
    if (--_liveInstances == 0)
        clearMeasurement();
}

void LogicEyeMask_1::clearMeasurement() {
    _leftBoneName.clear();
    _rightBoneName.clear();
    _leftBoundingBox = _rightBoundingBox = engine::Rect();
    _leftTool = _rightTool = nullptr;
    std::vector<engine::RefPtr<engine::Node>> nodes;
    // Swapping first leaves the shared list empty while the nodes are removed, so nothing that
    // runs during the removal can change the list being walked.
    nodes.swap(tapNodes());
    for (auto& node : nodes)
        node->removeFromParentAndCleanup(true); // cleanup takes the tap listeners with the node
}

void LogicEyeMask_1::removeListener() {
    if (_maskClickListener) {
        // The director or its dispatcher may be gone at shutdown; the reference is dropped either
        // way. A second call finds no listener and does nothing.
        if (auto* director = engine::Director::getInstance(); director && director->getEventDispatcher())
            director->getEventDispatcher()->removeEventListener(_maskClickListener.get());
        _maskClickListener.reset();
    }
}

void LogicEyeMask_1::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!data)
        return;
    _armature = logic_support::armatureOf(data);
    if (_armature) {
        std::vector<std::string> names;
        StringHelper::splitWithForm(data->boneName, &names);
        // The first name in the list is the left eye and the second the right. With a single name
        // only the left eye is measured.
        measureEye(names, true);
        measureEye(names, false);
    }
    // Each refresh replaces the listener; adding one without removing the old would make a single
    // tap run maskClicked twice.
    removeListener();
    _maskClickListener = dispatcher()->addCustomEventListener(
        MASK_CLICK_EVENT, [this](engine::EventCustom* event) { maskClicked(event); });
}

void LogicEyeMask_1::measureEye(const std::vector<std::string>& names, bool isLeft) {
    std::string& eyeName = isLeft ? _leftBoneName : _rightBoneName;
    const size_t index = isLeft ? 0 : 1;
    if (!eyeName.empty() || names.size() <= index)
        return; // measured already, or the list names no such eye
    engine::Bone* bone = logic_support::findBone(_armature, names[index]);
    if (!bone || !bone->getDisplayRenderNode())
        return; // left unmeasured; a later refresh may find it
    // A non-empty name doubles as the mark that this eye is measured, so it is set only once a
    // picture has been found. Later refreshes, from other instances too, then add no second tap
    // node.
    eyeName = names[index];
    (isLeft ? _leftBoundingBox : _rightBoundingBox) = getBoundingBox(bone, isLeft);
}

engine::Rect LogicEyeMask_1::getBoundingBox(engine::Bone* bone, bool isLeft) {
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display)
        return engine::Rect();
    ToolManager* manager = ToolManager::getInstance();
    const engine::Size size = display->getContentSize();
    const engine::BonePose& setup = bone->getBoneData()->setup;
    const engine::Vec2 centre =
        logic_support::displayToWorld(bone, engine::Vec2(size.width / 2, size.height / 2));

    engine::Node* node = engine::Node::create();
    node->setAnchorPoint(engine::Vec2::anchorMiddle());
    node->setContentSize(size);
    // The node gives an upright box around the picture's centre: a 100 x 60 picture at scale 0.5
    // centred on (400, 300) covers x 375 to 425 and y 285 to 315. The box is in the ToolManager's
    // space and does not follow later movement of the bone.
    node->setScale(setup.scaleX, setup.scaleY);
    node->setPosition(manager->convertToNodeSpace(centre));
    manager->addChild(node, TAP_NODE_Z);
    tapNodes().emplace_back(node);
    registerEvent(node, node->getBoundingBox(), isLeft);
    return node->getBoundingBox();
}

void LogicEyeMask_1::registerEvent(engine::Node* node, const engine::Rect& rect, bool isLeft) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches are left to pass on, so a tap node lying over the tools does not keep them from
    // being picked up or dragged.
    listener->setSwallowTouches(false);
    auto inside = [node, rect](engine::Touch* touch) {
        engine::Node* parent = node->getParent();
        const engine::Vec2 world = touch->getLocation();
        return rect.containsPoint(parent ? parent->convertToNodeSpace(world) : world);
    };
    listener->onTouchBegan = [inside](engine::Touch* touch, engine::Event*) { return inside(touch); };
    // The touch must both begin and end inside the box, so a drag that merely crosses the eye is
    // no tap.
    listener->onTouchEnded = [inside, isLeft](engine::Touch* touch, engine::Event*) {
        if (!inside(touch))
            return;
        // Tool and name are read at the time of the tap, because the tool that laid the mask can
        // change after the listener is made. With no mask laid yet the tool is null and
        // maskClicked ignores the event.
        LogicData tapped{isLeft ? _leftTool : _rightTool, isLeft ? _leftBoneName : _rightBoneName};
        dispatcher()->dispatchCustomEvent(MASK_CLICK_EVENT, &tapped);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

std::string LogicEyeMask_1::isInRect(const engine::Vec2& point) const {
    // The boxes were measured in the ToolManager's space, so the point is brought there first.
    // Where the boxes overlap, the left eye wins.
    const engine::Vec2 local = ToolManager::getInstance()->convertToNodeSpace(point);
    if (!_leftBoneName.empty() && _leftBoundingBox.containsPoint(local))
        return _leftBoneName;
    if (!_rightBoneName.empty() && _rightBoundingBox.containsPoint(local))
        return _rightBoneName;
    return NO_RECT;
}

void LogicEyeMask_1::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    const std::string name = isInRect(previous);
    engine::Sprite* use = tool ? tool->getUseSprite() : nullptr;
    if (name == NO_RECT || !use || use->getOpacity() == MASK_OFF)
        return; // no eye, or no mask carried
    engine::Skin* skin = eyeSkin(_armature, name);
    if (!skin || skin->getOpacity() != MASK_OFF)
        return;                     // no picture, or a mask lies there already
    // Mask and eye need not be on the same side. If the plate's left mask is laid on the right
    // eye, the skin is named LeftEyeMask and _rightTool is set, so a tap on the right eye later
    // restores the left mask.
    skin->setName(tool->getName()); // which mask of the plate this is
    if (engine::SpriteFrame* frame = use->getSpriteFrame())
        skin->setSpriteFrame(frame);
    skin->setOpacity(MASK_ON);
    use->setOpacity(MASK_OFF); // the mask has left the finger
    if (name == _leftBoneName)
        _leftTool = tool;
    else if (name == _rightBoneName)
        _rightTool = tool;
    postLogicEvent(ToolEvents::LOGIC_DONE, name);
}

void LogicEyeMask_1::maskClicked(engine::EventCustom* event) {
    auto* tapped = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    // Every live instance hears the event; this test leaves only the one whose tool laid the mask.
    if (!tapped || tapped->name == NO_RECT || !tapped->tool || tapped->tool != tool)
        return;
    const std::string name = tapped->name; // the event's data lives only during this call
    engine::Skin* skin = eyeSkin(_armature, name);
    engine::Sprite* use = tool->getUseSprite();
    // The eye's tool pointer stays set after a mask is given back, so another tap gets this far
    // and is stopped by the opacity.
    if (!skin || skin->getOpacity() != MASK_ON || !use)
        return;
    const engine::Vec2 place = tool->convertToNodeSpace(skinCentreInWorld(_armature, name, skin));
    skin->setOpacity(MASK_OFF);
    tool->setName(skin->getName()); // the After effect restores that mask on the plate
    use->setPosition(place);
    // Name, place and opacity are set before the After effect runs: AfterEyeMask_1 finds the
    // plate's mask by the tool's name, starts its move from this place and does nothing while the
    // use picture's opacity is 0.
    use->setOpacity(MASK_ON);
    ToolManager* manager = ToolManager::getInstance();
    manager->executeEffect(tool, tool->getAfterState(), manager->getAfterNames(), manager->isActive(tool));
    postLogicEvent(ToolEvents::LOGIC_DONE, name);
}
