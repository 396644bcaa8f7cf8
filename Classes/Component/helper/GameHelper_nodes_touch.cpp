// The scene helper's node lookup, touch hooks, input lock, colour layers, guidance marker, geometry,
// widget margins and debugging aids.
#include "Component/helper/GameHelper.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/ui/layout_parameter.h"

namespace {

/// The invisible red of the lock layer.
constexpr engine::Color4B LOCK_COLOUR{255, 0, 0, 0};
/// The half-transparent yellow of every debugging box.
constexpr engine::Color4B DEBUG_COLOUR{255, 255, 0, 160};
constexpr float DEBUG_ENTER_SIZE = 100;
constexpr float DEBUG_SCALE_BUTTON = 50;
constexpr float DEBUG_SCALE_SPREAD = 35;
constexpr const char* GUIDANCE_PICTURE = "content/public/guidance.png";
constexpr float GUIDANCE_PULSE_SCALE = 1.2f;
constexpr float GUIDANCE_PULSE_SECONDS = 1.0f;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::Node* orRunningScene(engine::Node* node) {
    return node ? node : engine::Director::getInstance()->getRunningScene();
}

/// The touch inside the node's bounding box, both in the parent's space.
bool touchInNode(engine::Node* node, engine::Touch* touch) {
    if (!node || !touch || !node->getParent())
        return false;
    engine::Vec2 p = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->getBoundingBox().containsPoint(p);
}

float keepOr(float given, float current) {
    return given == GameHelper::MARGIN_KEEP ? current : given;
}

float zeroIfKeep(float given) {
    return given == GameHelper::MARGIN_KEEP ? 0 : given;
}

} // namespace

bool GameHelper::_EventParams::isTouchInSide() const {
    return touchInNode(getRef<engine::Node>(), touch);
}

engine::Node* GameHelper::findNode(engine::Node* root, const std::string& name) const {
    return root ? root->findByName(name) : nullptr;
}

void GameHelper::attachWidgetCallback(engine::ui::Widget* widget, const WidgetCallback& callback) {
    if (widget && callback)
        widget->addTouchEventListener(callback);
}

engine::ui::Widget* GameHelper::findViewByName(engine::Node* root, const std::string& name,
                                               const WidgetCallback& callback) const {
    return findViewByName<engine::ui::Widget>(root, name, callback);
}

// ---- touch hooks --------------------------------------------------------------------------------------

engine::EventListenerTouchOneByOne* GameHelper::setNodeEvent(engine::Node* node, bool move,
                                                             EventCallback callback, bool swallow) {
    if (!node) {
        engine::log("GameHelper::setNodeEvent: no node");
        return nullptr;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The listener dies with the node (the dispatcher drops it at clean-up), so the node may be borrowed.
    auto report = [node, callback](int phase, engine::Touch* touch, engine::Event* event) {
        if (callback)
            callback(_EventParams{node, phase, touch, event});
    };
    listener->onTouchBegan = [this, node, report](engine::Touch* touch, engine::Event* event) {
        if (!isAncestorsVisible(node) || !touchInNode(node, touch))
            return false;
        report(0, touch, event);
        return true;
    };
    listener->onTouchMoved = [node, move, report](engine::Touch* touch, engine::Event* event) {
        if (move)
            node->setPosition(node->getPosition() + touch->getDelta());
        report(1, touch, event);
    };
    listener->onTouchEnded = [report](engine::Touch* touch, engine::Event* event) {
        report(2, touch, event);
    };
    listener->onTouchCancelled = [report](engine::Touch* touch, engine::Event* event) {
        report(3, touch, event);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

engine::EventListenerTouchOneByOne* GameHelper::addNodeEvent(engine::Node* node, EventCallback callback,
                                                             bool swallow) {
    return setNodeEvent(node, false, std::move(callback), swallow);
}

void GameHelper::addNodeMoveEvent(engine::Node* node, EventCallback callback) {
    setNodeEvent(node, true, std::move(callback), true);
}

engine::EventListenerTouchOneByOne* GameHelper::addCSBEvent(engine::Node* root, const std::string& name,
                                                            EventCallback callback) {
    engine::ui::Widget* widget = findViewByName(root, name);
    return widget ? setNodeEvent(widget, false, std::move(callback), true) : nullptr;
}

void GameHelper::addWidgetEvent(engine::ui::Widget* widget, const std::string& name,
                                const WidgetCallback& callback) {
    if (engine::ui::Widget* found = findViewByName(widget, name))
        found->addTouchEventListener(callback);
}

void GameHelper::addBoneEvent(engine::Node* parent, engine::Armature* armature, const std::string& boneName,
                              EventCallback callback) {
    engine::Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    ENGINE_ASSERT(bone, "The Bone is nullptr");
    if (!bone || !parent)
        return;
    engine::Node* display = bone->getDisplayRenderNode();
    if (!display) {
        // A bone that shows nothing has no area to touch.
        engine::log("GameHelper::addBoneEvent: bone %s shows nothing", boneName.c_str());
        return;
    }
    const engine::Size size = display->getContentSize();
    const engine::Vec2 centre =
        bone->getDisplayToWorldTransform().apply(engine::Vec2(size.width / 2, size.height / 2));
    engine::Node* area = engine::Node::create();
    area->setName(boneName);
    area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    area->setContentSize(size);
    area->setPosition(centre);
    area->setScale(bone->getBoneData()->setup.scaleX, bone->getBoneData()->setup.scaleY);
    parent->addChild(area);
    setNodeEvent(area, false, std::move(callback), true);
}

void GameHelper::removeNodeEvent(engine::Node* node) {
    if (node)
        dispatcher()->removeEventListenersForTarget(node, false);
}

bool GameHelper::isAncestorsVisible(engine::Node* node) const {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// ---- input lock ---------------------------------------------------------------------------------------

void GameHelper::lockScreen(engine::Node* node) {
    node = orRunningScene(node);
    if (!node || node->getChildByTag(LOCK_LAYER_TAG))
        return;
    // The whole visible rectangle, which starts off the design origin on frames whose shape differs from
    // the design's (a 3:4 tablet shows a band of the design's height only).
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = node->convertToNodeSpace(director->getVisibleOrigin());
    const engine::Size visible = director->getVisibleSize();
    engine::ColorLayer* lock = createLayerColor(engine::Rect(origin, visible), LOCK_COLOUR);
    lock->setAnchorPoint(engine::Vec2(0, 0));
    lock->setLocalZOrder(LOCK_LAYER_Z);
    lock->setTag(LOCK_LAYER_TAG);
    node->addChild(lock, LOCK_LAYER_Z, LOCK_LAYER_TAG);
    addNodeEvent(lock, nullptr, true);
}

void GameHelper::unlockScreen(engine::Node* node) {
    node = orRunningScene(node);
    // Unlocking an unlocked node is a normal call (a timed unlock after a lock that never came), not a fault.
    if (engine::Node* lock = node ? node->getChildByTag(LOCK_LAYER_TAG) : nullptr)
        node->removeChild(lock, true);
}

// ---- layers, marker and geometry ---------------------------------------------------------------------

engine::ColorLayer* GameHelper::createLayerColor(const engine::Rect& rect,
                                                 const engine::Color4B& color) const {
    engine::ColorLayer* layer = engine::ColorLayer::create(color);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(rect.origin);
    layer->setContentSize(rect.size);
    return layer;
}

void GameHelper::setLayerColorCenterOfScreen(engine::ColorLayer* layer) const {
    if (!layer)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layer->setPosition(visible.width / 2, visible.height / 2);
    layer->setContentSize(visible);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(false);
}

void GameHelper::addGuidanceToNode(engine::Node* node) {
    if (!node)
        return;
    engine::Sprite* marker = engine::Sprite::create(GUIDANCE_PICTURE);
    if (!marker)
        return;
    const engine::Size n = node->getContentSize();
    const engine::Size m = marker->getContentSize();
    marker->setPosition(n.width - m.width / 2, n.height - m.height / 2);
    marker->setTag(GUIDANCE_TAG);
    marker->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(GUIDANCE_PULSE_SECONDS, GUIDANCE_PULSE_SCALE),
                                 engine::ScaleTo::create(GUIDANCE_PULSE_SECONDS, 1.0f))));
    node->addChild(marker, GUIDANCE_Z, GUIDANCE_TAG);
}

void GameHelper::removeGuidance(engine::Node* node) {
    if (node)
        node->removeChildByTag(GUIDANCE_TAG, true);
}

engine::Rect GameHelper::getNodeRect(engine::Node* node) const {
    if (!node)
        return engine::Rect();
    return engine::Rect(node->convertToWorldSpace(engine::Vec2(0, 0)), node->getContentSize());
}

bool GameHelper::isPointInNode(const engine::Vec2& worldPoint, engine::Node* node) const {
    return node && getNodeRect(node).containsPoint(worldPoint);
}

void GameHelper::setPositionBy(engine::Node* node, float dx, float dy) const {
    if (node)
        node->setPosition(node->getPosition() + engine::Vec2(dx, dy));
}

// ---- widget margins -----------------------------------------------------------------------------------

void GameHelper::widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right,
                                float bottom) const {
    if (!widget)
        return;
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    engine::ui::Margin m = parameter->getMargin();
    parameter->setMargin(engine::ui::Margin(keepOr(left, m.left), keepOr(top, m.top), keepOr(right, m.right),
                                            keepOr(bottom, m.bottom)));
}

void GameHelper::widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right,
                                float bottom) const {
    if (!widget)
        return;
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    engine::ui::Margin m = parameter->getMargin();
    parameter->setMargin(engine::ui::Margin(m.left + zeroIfKeep(left), m.top + zeroIfKeep(top),
                                            m.right + zeroIfKeep(right), m.bottom + zeroIfKeep(bottom)));
}

engine::Action* GameHelper::widgetMoveBy(engine::ui::Widget* widget, float duration,
                                         engine::Vec2 offset) const {
    if (!widget)
        return nullptr;
    engine::ui::Margin m = widget->getLayoutParameter()->getMargin();
    const engine::ui::Margin moved(m.left + offset.x, m.top - offset.y, m.right - offset.x,
                                   m.bottom + offset.y);
    if (duration == 0) {
        widget->getLayoutParameter()->setMargin(moved);
        widget->setPosition(widget->getPosition() + offset);
        offset = engine::Vec2(0, 0);
    }
    engine::RefPtr<engine::ui::Widget> target(widget);
    return engine::Sequence::create(
        engine::MoveBy::create(duration, offset),
        engine::CallFunc::create([target, moved] { target->getLayoutParameter()->setMargin(moved); }));
}

// ---- debugging aids -----------------------------------------------------------------------------------

void GameHelper::debugRect(const engine::Rect& rect, engine::Node* node) {
    if (!debugEnabled)
        return;
    node = orRunningScene(node);
    if (!node)
        return;
    engine::ColorLayer* box = createLayerColor(rect, DEBUG_COLOUR);
    box->setAnchorPoint(engine::Vec2(0, 0));
    node->addChild(box, LOCK_LAYER_Z);
    addNodeMoveEvent(box, [](_EventParams params) {
        if (!params.isTouchEnded())
            return;
        engine::Rect b = params.getRef<engine::Node>()->getBoundingBox();
        engine::log("Rect(%.01f, %.01f, %.01f, %.01f);", b.origin.x, b.origin.y, b.size.width, b.size.height);
    });
}

void GameHelper::debugEnter(const engine::Vec2& point, engine::Node* node, std::function<void()> callback) {
    if (!debugEnabled || !node)
        return;
    engine::ColorLayer* button =
        createLayerColor(engine::Rect(point.x, point.y, DEBUG_ENTER_SIZE, DEBUG_ENTER_SIZE), DEBUG_COLOUR);
    addNodeEvent(
        button,
        [callback](_EventParams params) {
            if (params.isTouchEnded() && callback)
                callback();
        },
        true);
    node->addChild(button, LOCK_LAYER_Z);
}

void GameHelper::debugPosition(engine::Node* node, const engine::Vec2& origin) {
    if (!debugEnabled || !node)
        return;
    addNodeMoveEvent(node, [origin](_EventParams params) {
        if (!params.isTouchEnded())
            return;
        engine::Vec2 p = params.getRef<engine::Node>()->getPosition() - origin;
        engine::log("Vec2(%.2ff, %.2ff)", p.x, p.y);
    });
}

void GameHelper::debugScale(engine::Node* node, float step) {
    if (!debugEnabled || !node)
        return;
    const engine::Size s = node->getContentSize();
    const float offsets[2] = {-DEBUG_SCALE_SPREAD, DEBUG_SCALE_SPREAD};
    const float steps[2] = {-step, step};
    for (int i = 0; i < 2; ++i) {
        engine::ColorLayer* button = createLayerColor(
            engine::Rect(s.width / 2 + offsets[i], s.height / 2, DEBUG_SCALE_BUTTON, DEBUG_SCALE_BUTTON),
            DEBUG_COLOUR);
        node->addChild(button);
        const float delta = steps[i];
        addNodeEvent(
            button,
            [node, delta](_EventParams params) {
                if (!params.isTouchEnded())
                    return;
                node->setScale(node->getScale() + delta);
                engine::log("scaleX:%f, scaleY:%f", node->getScaleX(), node->getScaleY());
            },
            true);
    }
}
