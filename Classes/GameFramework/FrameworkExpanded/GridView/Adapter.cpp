/*
 * Stores the item nodes, decorates them through itemView and then hands them to the grid, which
 * calls the press hooks back when cells are touched. Without a grid the nodes are still stored and
 * decorated.
 */
#include "GameFramework/FrameworkExpanded/GridView/Adapter.h"

#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "engine/scene/node.h"

using namespace engine;

Adapter::Adapter(GridView* grid) : _grid(grid) {
    if (_grid)
        _grid->setAdapter(this);
}

Adapter::~Adapter() = default;

void Adapter::setDatas(const std::vector<Node*>& items) {
    for (auto& item : _items)
        if (_grid)
            _grid->removeItem(item.get());
    _items.clear();
    for (Node* item : items)
        if (item)
            _items.emplace_back(item);
    for (size_t i = 0; i < _items.size(); ++i) {
        // Decorating comes before adding, so that a size set by itemView is in place when the grid
        // lays the cell out. Null entries were skipped above and leave no gap in the numbers.
        itemView(_items[i].get(), long(i + 1));
        if (_grid)
            _grid->addGridChild(_items[i].get());
    }
}

void Adapter::addDatas(const std::vector<Node*>& items) {
    // Numbering goes on after the present cells: with 3 stored, two new ones become 4 and 5.
    size_t first = _items.size();
    for (Node* item : items)
        if (item)
            _items.emplace_back(item);
    for (size_t i = first; i < _items.size(); ++i) {
        itemView(_items[i].get(), long(i + 1));
        if (_grid)
            _grid->addGridChild(_items[i].get());
    }
}

void Adapter::addData(Node* item) {
    addDatas({item});
}

void Adapter::refresh() {
    for (size_t i = 0; i < _items.size(); ++i)
        itemRefresh(_items[i].get(), long(i + 1));
}

void Adapter::itemDown(Node* cell) {
    if (cell)
        cell->setOpacity(PRESSED_OPACITY);
}

void Adapter::itemUp(Node* cell) {
    if (cell)
        cell->setOpacity(255);
}

void Adapter::itemCancel(Node* cell) {
    if (cell)
        cell->setOpacity(255);
}

void Adapter::itemView(Node*, long) {}
void Adapter::itemRefresh(Node*, long) {}
void Adapter::itemLongClick(Node*) {}
