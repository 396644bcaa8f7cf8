/*
 * Runs a strip of tabs whose changes only set a dirty flag; update() then does at most one layout
 * per frame, however many changes came before it. A click arrives through onToggleClick, either
 * from appendTapToggle with chosen set or from a tab that has this strip as its owner. The tab
 * puts on its chosen look before that call, so the strip only has to reset the others and run the
 * callback. The free function at the end measures a node tree recursively.
 */
#include "GameFramework/FrameworkExpanded/GridView/TapControlView.h"

#include "GameFramework/FrameworkExpanded/GridView/TapToggle.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

#include <algorithm>

using namespace engine;

namespace {
/// The strip's content size after every layout, whatever its tabs cover.
constexpr Size STRIP_CONTENT_SIZE{100, 100};
} // namespace

TapControlView* TapControlView::create(Direction direction) {
    auto* view = new TapControlView(direction);
    if (view->init()) {
        view->autorelease();
        return view;
    }
    // The view is not yet in the autorelease pool when init fails, so it is deleted directly and
    // the caller gets null.
    delete view;
    return nullptr;
}

bool TapControlView::init() {
    if (!Node::init())
        return false;
    // Starting dirty makes the first update lay out even an empty strip, which gives it its fixed
    // content size.
    _layoutDirty = true;
    scheduleUpdate();
    return true;
}

void TapControlView::appendTapToggle(TapToggle* toggle, bool chosen) {
    if (!toggle)
        return;
    // A tab already in the strip is ignored entirely, so chosen has no effect on it either.
    if (std::find(_toggles.begin(), _toggles.end(), toggle) != _toggles.end())
        return;
    _toggles.emplace_back(toggle);
    addChild(toggle);
    _layoutDirty = true;
    // The callback runs before this method returns, as it would for a tap. A disabled tab still
    // gets the chosen look and the others are reset, but the callback stays silent.
    if (chosen) {
        toggle->setStatusClicked();
        onToggleClick(toggle);
    }
}

void TapControlView::removeTapToggle(TapToggle* toggle) {
    auto it = std::find(_toggles.begin(), _toggles.end(), toggle);
    if (it == _toggles.end())
        return; // a pending layout stays pending
    // Keeps the tab alive through removeFromParent and erase, which give up the strip's hold on
    // it; it may be destroyed when hold goes out of scope.
    RefPtr<TapToggle> hold(toggle);
    toggle->removeFromParent();
    _toggles.erase(it);
    _layoutDirty = true;
}

void TapControlView::removeTapToggle(const std::string& name) {
    auto it = std::find_if(_toggles.begin(), _toggles.end(),
                           [&](const RefPtr<TapToggle>& t) { return t->getName() == name; });
    if (it == _toggles.end())
        return;
    _toggles.erase(it);
    _layoutDirty = true;
}

// Marks the layout dirty because a new look can change a tab's size. The callback fires in the
// middle of the loop, so tabs listed before the clicked one are already reset and later ones are
// not.
void TapControlView::onToggleClick(TapToggle* toggle) {
    _layoutDirty = true;
    // A copy: the callback may change the strip.
    std::vector<RefPtr<TapToggle>> toggles = _toggles;
    for (auto& t : toggles) {
        // This test comes before the comparison, so a disabled tab neither reports a click nor
        // loses the look it has.
        if (t->getIsDisabled())
            continue;
        if (t.get() == toggle) {
            if (_toggleClick)
                _toggleClick(toggle);
        } else {
            t->setStatusNormal();
        }
    }
}

void TapControlView::update(float) {
    if (!_layoutDirty)
        return;
    // Cleared before the layout, so that a change made while it runs asks for another pass.
    _layoutDirty = false;
    layoutToggles();
}

// Places tabs edge to edge from the strip's origin: a row grows to the right, a column grows
// downwards into negative y. The running edge is cut to a whole number after each tab, so widths
// of 50.5 and 50.5 put the second tab at 50 and a third at 100.
void TapControlView::layoutToggles() {
    int running = 0;
    for (auto& t : _toggles) {
        Size s = t->getContentSize();
        if (_direction == HORIZONTAL) {
            t->setAnchorPoint(Vec2(0, 0));
            t->setPosition(Vec2(float(running), 0));
            running = int(float(running) + s.width);
        } else {
            t->setAnchorPoint(Vec2(1, 1));
            t->setPosition(Vec2(-s.width, float(running)));
            running = int(float(running) - s.height);
        }
    }
    // The box is worked out as the strip always has; the content size stays fixed.
    getNodeTextureBoundingBox(this);
    setContentSize(STRIP_CONTENT_SIZE);
}

// Takes each node's own size with its world position as origin, then widens that box by the box of
// each child, depth first.
Rect getNodeTextureBoundingBox(Node* node) {
    if (!node) {
        ENGINE_ASSERT(node, "GameUtils::getNodeTextureSize ==> node cannot be nullptr");
        return Rect();
    }
    Rect box = node->getBoundingBox();
    box.origin = node->convertToWorldSpace(Vec2());
    const Size window = Director::getInstance()->getWinSize();
    const bool isLayer = dynamic_cast<Layer*>(node) != nullptr;
    for (Node* child : node->getChildren()) {
        Rect childBox = getNodeTextureBoundingBox(child);
        if (isLayer && box.size == window)
            box.size = Size();
        // A box without size must not pull the union towards its own position. An empty node at
        // (0, 0) whose child covers (10, 20) with size 30 x 40 yields exactly the child's box.
        if (box.size.width == 0 && box.size.height == 0)
            box.origin = childBox.origin;
        box = box.unionWithRect(childBox);
    }
    return box;
}
