#pragma once
/// An adapter whose cells can carry a hidden selection marker (child tag 10), and that remembers the
/// chosen cell of every item category it has shown, for as long as it lives (one screen visit).
#include "GameFramework/FrameworkExpanded/GridView/Adapter.h"

#include <map>
#include <string>

class IAPAdapter : public Adapter {
public:
    /// Child tags inside a cell.
    static constexpr int TAG_SELECTED = 10;
    static constexpr int TAG_LOCK = 20;
    static constexpr int TAG_REWARD = 30;
    static constexpr int TAG_COIN = 40;

    /// An empty marker path means no markers. The two extra paths only decide whether setData stores a
    /// default choice.
    IAPAdapter(GridView* grid, const std::string& lockPath, const std::string& selectedPath,
               const std::string& extraPath1, const std::string& extraPath2);
    static IAPAdapter* create(GridView* grid, const std::string& lockPath, const std::string& selectedPath,
                              const std::string& extraPath1, const std::string& extraPath2);

    /// Switches to a category (the item table's "sort") and its cells.
    void setData(const std::vector<engine::Node*>& items, const std::string& key, int defaultIndex);
    /// Shows the marker on cell index (1-based) only and stores it as the current category's choice. The
    /// key argument is not used: the category is always the current one.
    void setChoose(long index, const std::string& key);
    /// Shows the marker of the current category's stored choice, if it has one; the arguments are unused.
    void defaultChoose(long index, const std::string& key);
    const std::string& getType() const { return _key; }

    void itemView(engine::Node* cell, long index) override;
    void itemRefresh(engine::Node* cell, long index) override;
    void itemLongClick(engine::Node* cell) override;

protected:
    /// The stored choice of the current category, or -1.
    long storedChoice() const;
    void showMarkerOn(long index);

    std::string _selectedPath;
    std::string _lockPath;
    std::string _extraPath1;
    std::string _extraPath2;
    std::string _key;
    std::map<std::string, long> _chosen;
};
