/*
 * Turns a node's stored placement rules into a content size and position. A LayoutComponent hangs
 * on its node under a fixed name, which is how binding and the layout pass find it again. The
 * pass, doLayout, walks the tree from the top, because each node is measured against its parent's
 * content size and that must be settled first.
 */
#include "engine/ui/layout_component.h"

#include "engine/scene/node.h"
#include "engine/ui/layout.h"

namespace engine::ui {

LayoutComponent* LayoutComponent::create() {
    auto* c = new LayoutComponent();
    c->setName(COMPONENT_NAME);
    c->autorelease();
    return c;
}

// Looks up by name, then checks the type, so a component of another class under that name gives
// null, as does a null node.
LayoutComponent* LayoutComponent::getLayoutComponent(const Node* node) {
    return node ? dynamic_cast<LayoutComponent*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node) {
    if (!node)
        return nullptr;
    if (LayoutComponent* existing = getLayoutComponent(node))
        return existing;
    LayoutComponent* c = create();
    node->addComponent(c);
    return c;
}

// Size comes before position, because the edge rules need the final box.
void LayoutComponent::refreshLayout() {
    Node* owner = getOwner();
    if (!_active || !owner || !owner->getParent())
        return;
    Size parent = owner->getParent()->getContentSize();
    Size size = owner->getContentSize();
    // Percent beats stretch, and with neither the width stays. The percent is a fraction: 0.5 of a
    // 400 wide parent gives 200.
    if (_percentWidth)
        size.width = parent.width * _sizePercent.x;
    else if (_stretchWidth)
        size.width = parent.width - _left - _right;
    if (_percentHeight)
        size.height = parent.height * _sizePercent.y;
    else if (_stretchHeight)
        size.height = parent.height - _top - _bottom;
    // Margins wider than the parent would give a negative size: 100 - 60 - 60 = -20 becomes 0.
    size = Size(std::max(size.width, 0.f), std::max(size.height, 0.f));
    if (!(size == owner->getContentSize()))
        owner->setContentSize(size);

    // Edge margins measure the scaled box; the position is the anchor point's.
    Vec2 anchor = owner->isIgnoreAnchorPointForPosition() ? Vec2() : owner->getAnchorPoint();
    float w = owner->getContentSize().width * owner->getScaleX();
    float h = owner->getContentSize().height * owner->getScaleY();
    Vec2 pos = owner->getPosition();
    // Percent wins, then left or stretch, then right, then centre; with none of them x is kept.
    // For a right margin of 20, parent width 400, box width 100 and anchor 0.5, x = 400 - 20 - 50
    // = 330, so the box spans 280 to 380.
    if (_percentX)
        pos.x = parent.width * _positionPercent.x;
    else if (_hEdge == HorizontalEdge::Left || _stretchWidth)
        pos.x = _left + anchor.x * w;
    else if (_hEdge == HorizontalEdge::Right)
        pos.x = parent.width - _right - (1 - anchor.x) * w;
    else if (_hEdge == HorizontalEdge::Center)
        pos.x = parent.width / 2 + _left - _right; // margins shift it off centre
    if (_percentY)
        pos.y = parent.height * _positionPercent.y;
    else if (_vEdge == VerticalEdge::Bottom || _stretchHeight)
        pos.y = _bottom + anchor.y * h;
    else if (_vEdge == VerticalEdge::Top)
        pos.y = parent.height - _top - (1 - anchor.y) * h;
    else if (_vEdge == VerticalEdge::Center)
        pos.y = parent.height / 2 + _bottom - _top;
    if (!(pos == owner->getPosition()))
        owner->setPosition(pos);
}

// The root's own component is not applied, so the caller must size the root first.
void doLayout(Node* root) {
    if (!root)
        return;
    for (Node* child : root->getChildren()) {
        if (LayoutComponent* c = LayoutComponent::getLayoutComponent(child))
            c->refreshLayout();
    }
    // Runs after the children have their sizes, which a row or column is built from, and before
    // the descent.
    if (auto* layout = dynamic_cast<Layout*>(root))
        layout->doLinearLayout();
    // Copy: a refresh may not change the tree, but stay safe against hooks that do.
    std::vector<RefPtr<Node>> children(root->getChildren().begin(), root->getChildren().end());
    for (auto& child : children)
        doLayout(child.get());
}

} // namespace engine::ui
