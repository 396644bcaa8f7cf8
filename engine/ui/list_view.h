#pragma once
/// A scroll view that lays its items out in a column (vertical, from the top) or a row (horizontal, from
/// the left) with a margin between them, and grows its inner container to hold them. A tap on an item
/// (a touch that did not turn into a drag) reports ON_SELECTED_ITEM_START at the press and
/// ON_SELECTED_ITEM_END at the release, with getCurSelectedIndex telling which.
#include "engine/ui/scroll_view.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    Widget* getItem(ssize_t index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    /// -1 when the item is not in the list.
    ssize_t getIndex(Widget* item) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    ssize_t getCurSelectedIndex() const { return _selectedIndex; }
    void addEventListener(const ccListViewCallback& callback) { _listCallback = callback; }
    /// Lays the items out now (changes are otherwise laid out at once too).
    void refreshView();
    void doLayoutItems() { refreshView(); }

    /// Removing an item as a child takes it out of the list as well.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    std::string getWidgetType() const override { return "ListView"; }

protected:
    void report(EventType type);

    std::vector<Widget*> _items; // children of the inner container, which retains them
    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    ssize_t _selectedIndex = -1;
    ccListViewCallback _listCallback;
};

} // namespace engine::ui
