#pragma once
/// Feeds a GridView: owns the list of item nodes, hands them to the grid, decorates each cell when it
/// enters the grid (itemView) and again on request (itemRefresh), and gives the pressed cell its look.
/// Creating an adapter for a grid attaches it: the grid retains the adapter, the adapter only points back
/// at the grid. Cells are addressed 1..count.
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Node;
}

class GridView;

class Adapter : public engine::Ref {
public:
    explicit Adapter(GridView* grid);
    ~Adapter() override;

    /// Replaces every item: the old cells leave the grid, the new ones are decorated and added in order.
    virtual void setDatas(const std::vector<engine::Node*>& items);
    virtual void addDatas(const std::vector<engine::Node*>& items);
    virtual void addData(engine::Node* item);
    /// itemRefresh for every cell.
    virtual void refresh();
    virtual long getCount() const { return long(_items.size()); }
    virtual bool isEmpty() const { return _items.empty(); }
    virtual void itemDown(engine::Node* cell);
    virtual void itemUp(engine::Node* cell);
    virtual void itemCancel(engine::Node* cell);
    virtual void itemView(engine::Node* cell, long index);
    virtual void itemRefresh(engine::Node* cell, long index);
    virtual void itemLongClick(engine::Node* cell);

    GridView* getGridView() const { return _grid; }
    /// Called by the grid when it lets go of this adapter (replaced or destroyed), so that an adapter kept
    /// alive elsewhere never reaches a grid that is gone.
    void detachGrid() { _grid = nullptr; }

protected:
    /// Opacity of a pressed cell, of 255.
    static constexpr int PRESSED_OPACITY = 150;

    GridView* _grid;
    std::vector<engine::RefPtr<engine::Node>> _items;
};
