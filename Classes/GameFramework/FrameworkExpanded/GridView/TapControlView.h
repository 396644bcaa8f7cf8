#pragma once
/// A strip of tabs (TapToggle) in a row or a column, of which one shows its chosen look. The strip retains
/// its tabs and lays them out again at the next frame after a change. Its anchor stays (0, 0).
#include "engine/scene/node.h"

#include <functional>
#include <string>
#include <vector>

class TapToggle;

class TapControlView : public engine::Node {
public:
    enum Direction { HORIZONTAL = 0, VERTICAL = 1 };

    static TapControlView* create(Direction direction);
    bool init() override;

    /// Appends a tab that is not in the strip yet; chosen: show it chosen and run onToggleClick for it.
    void appendTapToggle(TapToggle* toggle, bool chosen);
    /// Takes the tab out of the strip and off the screen.
    void removeTapToggle(TapToggle* toggle);
    /// Takes the first tab of that node name out of the list only; it stays a child of the strip.
    void removeTapToggle(const std::string& name);
    /// Every enabled tab but the clicked one goes back to its normal look; the callback hears the click.
    void onToggleClick(TapToggle* toggle);
    void setToggleClickCallback(std::function<void(TapToggle*)> callback) {
        _toggleClick = std::move(callback);
    }

    /// The anchor stays (0, 0).
    void setAnchorPoint(const engine::Vec2&) override {}
    void update(float dt) override;

    Direction getDirection() const { return _direction; }
    const std::vector<engine::RefPtr<TapToggle>>& getToggles() const { return _toggles; }
    bool isLayoutDirty() const { return _layoutDirty; }

private:
    explicit TapControlView(Direction direction) : _direction(direction) {}
    void layoutToggles();

    Direction _direction;
    std::vector<engine::RefPtr<TapToggle>> _toggles;
    bool _layoutDirty = false;
    std::function<void(TapToggle*)> _toggleClick;
};

/// The on-screen box, in world space, of a node and all its descendants; layers as large as the window do
/// not count. A null node gives an empty box (and a log line).
engine::Rect getNodeTextureBoundingBox(engine::Node* node);
