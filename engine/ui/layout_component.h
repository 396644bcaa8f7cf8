#pragma once
/// Places and sizes a node relative to its parent's content size: percent positions and sizes, or fixed
/// margins from an edge (with optional stretching between two edges). Layouts loaded from files carry one
/// on every node they place this way; the layout pass (doLayout) applies them. Units are design units.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace engine::ui {

class LayoutComponent : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "__ui_layout";
    enum class HorizontalEdge { None, Left, Right, Center };
    enum class VerticalEdge { None, Bottom, Top, Center };

    static LayoutComponent* create();
    /// The node's component, attached on first use.
    static LayoutComponent* bindLayoutComponent(Node* node);
    static LayoutComponent* getLayoutComponent(const Node* node);

    void setHorizontalEdge(HorizontalEdge e) { _hEdge = e; }
    void setVerticalEdge(VerticalEdge e) { _vEdge = e; }
    HorizontalEdge getHorizontalEdge() const { return _hEdge; }
    VerticalEdge getVerticalEdge() const { return _vEdge; }
    /// Distances from the parent's edges to the node's box.
    void setLeftMargin(float m) { _left = m; }
    void setRightMargin(float m) { _right = m; }
    void setTopMargin(float m) { _top = m; }
    void setBottomMargin(float m) { _bottom = m; }
    float getLeftMargin() const { return _left; }
    float getRightMargin() const { return _right; }
    float getTopMargin() const { return _top; }
    float getBottomMargin() const { return _bottom; }

    void setPositionPercentXEnabled(bool on) { _percentX = on; }
    void setPositionPercentYEnabled(bool on) { _percentY = on; }
    bool isPositionPercentXEnabled() const { return _percentX; }
    bool isPositionPercentYEnabled() const { return _percentY; }
    void setPositionPercentX(float p) { _positionPercent.x = p; }
    void setPositionPercentY(float p) { _positionPercent.y = p; }
    Vec2 getPositionPercent() const { return _positionPercent; }

    void setPercentWidthEnabled(bool on) { _percentWidth = on; }
    void setPercentHeightEnabled(bool on) { _percentHeight = on; }
    bool isPercentWidthEnabled() const { return _percentWidth; }
    bool isPercentHeightEnabled() const { return _percentHeight; }
    void setPercentWidth(float p) { _sizePercent.x = p; }
    void setPercentHeight(float p) { _sizePercent.y = p; }
    Vec2 getPercentSize() const { return _sizePercent; }

    /// Width (height) becomes the parent's minus the two margins of that axis.
    void setStretchWidthEnabled(bool on) { _stretchWidth = on; }
    void setStretchHeightEnabled(bool on) { _stretchHeight = on; }
    bool isStretchWidthEnabled() const { return _stretchWidth; }
    bool isStretchHeightEnabled() const { return _stretchHeight; }

    void setActiveEnabled(bool on) { _active = on; }
    bool isActiveEnabled() const { return _active; }

    /// Applies the rules to the owner from its parent's current content size; nothing without a parent.
    void refreshLayout();

private:
    HorizontalEdge _hEdge = HorizontalEdge::None;
    VerticalEdge _vEdge = VerticalEdge::None;
    float _left = 0, _right = 0, _top = 0, _bottom = 0;
    bool _percentX = false, _percentY = false, _percentWidth = false, _percentHeight = false;
    bool _stretchWidth = false, _stretchHeight = false;
    Vec2 _positionPercent, _sizePercent;
    bool _active = true;
};

/// The widget layout pass over a subtree: every descendant's layout component is applied (parents before
/// their children), and linear layouts arrange their children. Screens give a loaded layout the visible
/// size and then call this.
void doLayout(Node* root);

} // namespace engine::ui
