/*
 * Implements the touch, state, size and drawing behaviour that the UI widgets share. A touch
 * enters through the listener, is tested against the widget and its ancestors, is offered to the
 * widget ancestors, and then reaches the callbacks through the overridable event hooks. The
 * highlight flag links these steps: moves update it, an ancestor may clear it, and the release
 * reads it to choose between ENDED and CANCELED. Renderers live in a protected list apart from the
 * children, so entering, leaving, cleanup, drawing and colour changes are passed to them here.
 */
#include "engine/ui/widget.h"

#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_component.h"
#include "engine/ui/layout_parameter.h"

#include <algorithm>
#include <cstdio>

namespace engine::ui {

TextureRegion loadTextureRegion(const std::string& name, TextureResType type, const char* caller) {
    TextureRegion region;
    // An empty name means no picture: the region comes back invalid, without a log line.
    if (name.empty())
        return region;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!frame) {
            logPrint(LogPriority::Error, "engine", "%s: no sprite frame named %s", caller, name.c_str());
            return region;
        }
        region.texture = frame->getTexture();
        region.rect = frame->getRect();
        region.rotated = frame->isRotated();
        region.offset = frame->getOffset();
        region.originalSize = frame->getOriginalSize();
        return region;
    }
    // The PLIST branch above returns on every path, so the retry below recurses once at most.
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    if (!texture) {
        // A layout may name a frame of an atlas loaded earlier where a file is expected.
        if (SpriteFrameCache::getInstance().getSpriteFrameByName(name))
            return loadTextureRegion(name, TextureResType::PLIST, caller);
        logPrint(LogPriority::Error, "engine", "%s: cannot load the picture %s", caller, name.c_str());
        return region;
    }
    region.texture = texture;
    region.rect = Rect(Vec2(), texture->getContentSize());
    region.originalSize = texture->getContentSize();
    return region;
}

bool isFontFileName(const std::string& name) {
    for (const char* ext : {".ttf", ".ttc", ".otf", ".TTF"}) {
        std::string e(ext);
        // The length test comes first because the unsigned subtraction would wrap for short names.
        // For "main.ttf" the compare starts at 8 - 4 = 4. Matching is case-sensitive.
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

void setLabelFont(Label& label, const std::string& name, float size) {
    if (isFontFileName(name))
        label.setTTFFont(name, size);
    else
        label.setSystemFontName(name);
}

// ---- creation ----------------------------------------------------------------------------------------

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

Widget::Widget() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Widget::~Widget() {
    unregisterTouchListener();
    // A renderer retained elsewhere can outlive the widget, so its parent pointer is cleared. The
    // check leaves alone a node that has since been given another parent.
    for (auto& child : _protectedChildren)
        if (child->getParent() == this)
            child->setParent(nullptr);
}

bool Widget::init() {
    _anchorPoint = Vec2(0.5f, 0.5f);
    return true;
}

// ---- touch ---------------------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    // Repeated calls with the same value must not register or remove the listener again.
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    if (enabled)
        registerTouchListener();
    else
        unregisterTouchListener();
}

void Widget::registerTouchListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher)
        return;
    // A listener that exists but is no longer registered, as after a cleanup, does not count; a
    // new one replaces it.
    if (_touchListener && _touchListener->isRegistered())
        return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_swallowTouches);
    // The listener is removed with the widget (destructor or cleanup), so `this` stays valid in it.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::unregisterTouchListener() {
    if (!_touchListener)
        return;
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListener(_touchListener.get());
    // Cleared even without a dispatcher, so that the next registration starts from a new listener.
    _touchListener = nullptr;
}

void Widget::setSwallowTouches(bool swallow) {
    // Kept in the widget as well, because each new listener takes its setting from this flag.
    _swallowTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space takes its position, scale and rotation into account; there
    // the rectangle starts at (0, 0).
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), _contentSize).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Each clipping layout tests the point in its own space. One miss is enough to refuse it, so a
    // button scrolled out of a clipped list cannot be pressed through the part that is cut off.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled()) {
            Vec2 p = layout->convertToNodeSpace(worldPoint);
            if (!Rect(Vec2(), layout->getContentSize()).containsPoint(p))
                return false;
        }
    }
    return true;
}

bool Widget::isAncestorsVisible() const {
    // Starts at the widget itself, unlike isAncestorsEnabled, whose caller checks the widget's own
    // _enabled separately.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n); w && !w->isEnabled())
            return false;
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n))
            return w;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Clears a flag left by an earlier touch without running the look hooks, so that
    // setHighlighted(true) below sees a change.
    _highlighted = false;
    if (!_touchEnabled || !_enabled || !isAncestorsVisible() || !isAncestorsEnabled() || !isRunning())
        return false;
    _touchBeganPosition = touch->getLocation();
    // Returning false leaves the touch unclaimed, and neither ancestors nor callbacks hear of it.
    if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition))
        return false;
    setHighlighted(true);
    // Hold the widget: a callback may remove it from the tree.
    RefPtr<Widget> self(this);
    // Ancestors hear of each phase before the widget's own callbacks do.
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    _touchMovePosition = touch->getLocation();
    // Updated before propagation, so an ancestor that takes over the drag can clear the highlight
    // afterwards. Sliding out drops the highlight and sliding back in restores it.
    setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    _touchEndPosition = touch->getLocation();
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after propagation: a scroll view that took over the drag has cleared the highlight. The finger
    // may also lift at a place that no move reported.
    bool inside =
        _highlighted && hitTest(_touchEndPosition) && isClippingParentContainsPoint(_touchEndPosition);
    // The pressed look ends before the callbacks run, which is why the result was saved in inside.
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    // A cancelled touch never counts as a click, wherever the finger is.
    setHighlighted(false);
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Only the nearest widget ancestor is called; plain nodes between are skipped. That ancestor
    // decides whether the event goes further.
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(event, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // The original sender is passed on unchanged. An ancestor with propagation off still receives
    // the event, but those above it do not.
    if (_propagateTouchEvents)
        propagateTouchEvent(event, sender, touch);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (_touchCallback) {
        // Copy: the callback may replace itself.
        ccWidgetTouchCallback callback = _touchCallback;
        callback(this, type);
    }
}

void Widget::releaseUpEvent() {
    // The ENDED callback may remove the widget, yet _clickCallback is read after it.
    RefPtr<Widget> self(this);
    dispatchTouchEvent(TouchEventType::ENDED);
    if (_clickCallback) {
        ccWidgetClickCallback callback = _clickCallback;
        callback(this);
    }
}

// ---- state ---------------------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    // Only the flag and the look change here; onTouchBegan reads the flag, also on behalf of
    // descendants through isAncestorsEnabled.
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (_bright) {
        // Resetting to NONE makes the next call see a change. Otherwise a widget disabled in the
        // NORMAL style would return early there and keep its disabled look.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (_brightStyle == style)
        return;
    _brightStyle = style;
    // NONE is stored but runs no hook.
    if (style == BrightStyle::NORMAL)
        onPressStateChangedToNormal();
    else if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted)
        return;
    _highlighted = highlighted;
    // A widget that is not bright still tracks the press but keeps its disabled look.
    if (_bright)
        setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    else
        onPressStateChangedToDisabled();
}

// ---- size and layout -----------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // Remembered even while the size follows the renderer, so that
    // ignoreContentAdaptWithSize(false) can apply it later.
    _customSize = size;
    // The base getVirtualRendererSize returns the current content size, so a plain widget that
    // ignores sizes stays as it is.
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (_ignoreSize == ignore)
        return;
    _ignoreSize = ignore;
    // With a custom size of 200x40 and a 64x64 picture, switching to true gives 64x64 and
    // switching back gives 200x40.
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::updateContentSizeWithRendererSize(const Size& rendererSize) {
    // Calls the Node version in both cases, because Widget::setContentSize would overwrite
    // _customSize with the natural size.
    if (_ignoreSize)
        Node::setContentSize(rendererSize);
    else
        Node::setContentSize(_customSize);
    // Runs even if the size came out the same, since a renderer with new content may need placing
    // again.
    onSizeChanged();
}

void Widget::setSizeType(SizeType type) {
    _sizeType = type;
    LayoutComponent* c = getOrCreateLayoutComponent();
    c->setPercentWidthEnabled(type == SizeType::PERCENT);
    c->setPercentHeightEnabled(type == SizeType::PERCENT);
}

void Widget::setSizePercent(const Vec2& percent) {
    LayoutComponent* c = getOrCreateLayoutComponent();
    c->setPercentWidth(percent.x);
    c->setPercentHeight(percent.y);
    // In ABSOLUTE mode the fractions are only stored, and the current size stays.
    if (_sizeType == SizeType::PERCENT)
        c->refreshLayout();
}

void Widget::setPositionType(PositionType type) {
    _positionType = type;
    LayoutComponent* c = getOrCreateLayoutComponent();
    c->setPositionPercentXEnabled(type == PositionType::PERCENT);
    c->setPositionPercentYEnabled(type == PositionType::PERCENT);
}

Vec2 Widget::getPositionPercent() const {
    // Only looks the component up: this const getter does not create one, and without one the
    // result is (0, 0).
    LayoutComponent* c = LayoutComponent::getLayoutComponent(this);
    return c ? c->getPositionPercent() : Vec2();
}

LayoutComponent* Widget::getOrCreateLayoutComponent() {
    return LayoutComponent::bindLayoutComponent(this);
}

LayoutParameter* Widget::getLayoutParameter() {
    if (!_layoutParameter)
        _layoutParameter = LinearLayoutParameter::create();
    // The widget keeps ownership; the caller gets a plain pointer.
    return _layoutParameter.get();
}

void Widget::setFlippedX(bool flipped) {
    _flippedX = flipped;
    onFlipChanged();
}

void Widget::setFlippedY(bool flipped) {
    _flippedY = flipped;
    onFlipChanged();
}

// ---- renderers and drawing -----------------------------------------------------------------------------

void Widget::addProtectedChild(Node* child, int localZOrder) {
    if (!child)
        return;
    // The order must be set before the sort below reads it.
    child->setLocalZOrder(localZOrder);
    child->setParent(this);
    _protectedChildren.emplace_back(child);
    // Stable, so renderers with equal z keep the order in which they were added.
    std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(),
                     [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                         return a->getLocalZOrder() < b->getLocalZOrder();
                     });
    // A late addition takes over the current colour and opacity at once instead of waiting for the
    // next change.
    child->updateDisplayedOpacity(_displayedOpacity);
    child->updateDisplayedColor(_displayedColor);
    // The widget's own onEnter has already passed, so the new renderer must be entered here.
    if (isRunning())
        child->onEnter();
}

void Widget::removeProtectedChild(Node* child) {
    auto it = std::find(_protectedChildren.begin(), _protectedChildren.end(), child);
    if (it == _protectedChildren.end())
        return;
    // Erasing may drop the last reference, and the node is still needed for the calls below.
    RefPtr<Node> held = *it;
    _protectedChildren.erase(it);
    if (held->isRunning())
        held->onExit();
    held->cleanup();
    held->setParent(nullptr);
}

void Widget::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Hides the renderers and the children together.
    if (!_visible)
        return;
    AffineTransform world = worldTransformFor(parentTransform);
    // Renderers come before all children, so their z orders only rank them among themselves: even
    // a high one stays behind a child.
    for (auto& child : _protectedChildren)
        child->visit(renderer, world);
    visitChildren(renderer, world);
}

void Widget::onEnter() {
    Node::onEnter();
    // Node::onEnter does not know the protected list. The running check avoids entering a renderer
    // twice.
    for (auto& child : _protectedChildren)
        if (!child->isRunning())
            child->onEnter();
    // A cleanup (removal with cleanup, then re-adding) drops the listener: register it again.
    if (_touchEnabled)
        registerTouchListener();
}

void Widget::onExit() {
    for (auto& child : _protectedChildren)
        if (child->isRunning())
            child->onExit();
    // A widget removed in mid-press would otherwise still look pressed when it is added again.
    setHighlighted(false);
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    // Renderers are not in the child list, so cleanup has to be passed on to them separately.
    for (auto& child : _protectedChildren)
        child->cleanup();
}

void Widget::setColor(const Color3B& color) {
    Node::setColor(color);
}
void Widget::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Must run first: it updates _displayedOpacity, which the renderers then take over.
    Node::updateDisplayedOpacity(parentOpacity);
    updateRendererColors();
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateRendererColors();
}

void Widget::updateRendererColors() {
    // Renderers always take the widget's displayed colour and opacity, whatever the cascade flags say.
    for (auto& child : _protectedChildren) {
        // The widget's displayed values act as the parent values, so each renderer combines them
        // with its own.
        child->updateDisplayedOpacity(_displayedOpacity);
        child->updateDisplayedColor(_displayedColor);
    }
}

std::string Widget::getDescription() const {
    char buf[96];
    // A long type name is cut to fit the buffer: at most 95 characters and the terminator are
    // written.
    std::snprintf(buf, sizeof buf, "<%s | Tag = %d>", getWidgetType().c_str(), _tag);
    return buf;
}

} // namespace engine::ui
