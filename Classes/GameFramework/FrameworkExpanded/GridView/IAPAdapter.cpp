/*
 * Gives grid cells a hidden selection marker and keeps a map from category key to chosen index.
 * Switching category sets the current key and then hands the cells over. Choosing a cell shows its
 * marker, hides the others and writes the index under the current key, so it can be shown again
 * after a later switch back.
 */
#include "GameFramework/FrameworkExpanded/GridView/IAPAdapter.h"

#include "engine/core/log.h"
#include "engine/scene/sprite.h"

using namespace engine;

IAPAdapter::IAPAdapter(GridView* grid, const std::string& lockPath, const std::string& selectedPath,
                       const std::string& extraPath1, const std::string& extraPath2)
    : Adapter(grid), _selectedPath(selectedPath), _lockPath(lockPath), _extraPath1(extraPath1),
      _extraPath2(extraPath2) {}

IAPAdapter* IAPAdapter::create(GridView* grid, const std::string& lockPath, const std::string& selectedPath,
                               const std::string& extraPath1, const std::string& extraPath2) {
    auto* adapter = new IAPAdapter(grid, lockPath, selectedPath, extraPath1, extraPath2);
    adapter->autorelease();
    return adapter;
}

// A cell that already has a marker is left alone, so repeated calls don't stack sprites.
void IAPAdapter::itemView(Node* cell, long) {
    if (!cell || _selectedPath.empty() || cell->getChildByTag(TAG_SELECTED))
        return;
    Sprite* marker = Sprite::create(_selectedPath);
    if (!marker)
        return;
    Size s = cell->getContentSize();
    marker->setPosition(Vec2(s.width / 2, s.height / 2));
    marker->setTag(TAG_SELECTED);
    marker->setVisible(false);
    cell->addChild(marker);
}

void IAPAdapter::itemRefresh(Node*, long) {}

void IAPAdapter::itemLongClick(Node*) {
    log("==============itemLongClick=============");
}

void IAPAdapter::setData(const std::vector<Node*>& items, const std::string& key, int defaultIndex) {
    _key = key; // before the cells are built, so that itemView sees the new category
    setDatas(items);
    // The default is stored only when the category has no choice yet, so an earlier choice
    // survives a return to it.
    if (!_selectedPath.empty() && !_extraPath1.empty() && !_extraPath2.empty() && storedChoice() < 0)
        _chosen[_key] = defaultIndex;
}

long IAPAdapter::storedChoice() const {
    auto it = _chosen.find(_key);
    return it == _chosen.end() ? -1 : it->second;
}

void IAPAdapter::showMarkerOn(long index) {
    // index is 1-based and i 0-based: index 3 shows the marker of _items[2], and index 0 hides
    // them all.
    for (size_t i = 0; i < _items.size(); ++i)
        if (Node* marker = _items[i]->getChildByTag(TAG_SELECTED))
            marker->setVisible(long(i) == index - 1);
}

void IAPAdapter::setChoose(long index, const std::string&) {
    if (_selectedPath.empty())
        return;
    showMarkerOn(index);
    _chosen[_key] = index;
}

void IAPAdapter::defaultChoose(long, const std::string&) {
    long choice = storedChoice();
    if (choice >= 0)
        showMarkerOn(choice);
}
