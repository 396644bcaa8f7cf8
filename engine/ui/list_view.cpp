/*
 * Keeps an ordered list of item pointers beside the scroll view's child tree and positions the
 * items from it. Adding, removing, or changing the margin or gravity ends in refreshView, which
 * sizes the inner container and then places every item. Touches reach interceptTouchEvent, which
 * lets the scroll view act first and then maps the touched widget to an item index for the
 * callback.
 */
#include "engine/ui/list_view.h"

#include "engine/input/touch.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() {
    return createAutoreleased<ListView>();
}

bool ListView::init() {
    ScrollView::init();
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, ssize_t(_items.size()));
}

// A null item, or one that already has a parent, is ignored, so an item cannot be listed twice.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item || item->getParent())
        return;
    // An index out of range goes to the nearest end: in a list of three, -5 becomes 0 and 99
    // becomes 3.
    index = std::clamp<ssize_t>(index, 0, ssize_t(_items.size()));
    _items.insert(_items.begin() + index, item);
    addChild(item);
    refreshView();
}

void ListView::removeItem(ssize_t index) {
    if (Widget* item = getItem(index))
        removeChild(item, true);
}

// The pointer leaves _items before the base call, which may free the child; the refresh that
// follows must not meet it. Children that are not items cause no new layout.
void ListView::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_items.begin(), _items.end(), child);
    bool wasItem = it != _items.end();
    if (wasItem)
        _items.erase(it);
    ScrollView::removeChild(child, cleanup);
    if (wasItem)
        refreshView();
}

void ListView::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    // Cleared first so that refreshView never reads items that the base call has freed.
    _items.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

Widget* ListView::getItem(ssize_t index) const {
    return index >= 0 && size_t(index) < _items.size() ? _items[size_t(index)] : nullptr;
}

ssize_t ListView::getIndex(Widget* item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : ssize_t(it - _items.begin());
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::refreshView() {
    // Every direction other than HORIZONTAL is laid out as a column.
    bool vertical = _direction != Direction::HORIZONTAL;
    float total = 0;
    for (Widget* item : _items) {
        Size s(item->getContentSize().width * item->getScaleX(),
               item->getContentSize().height * item->getScaleY());
        total += vertical ? s.height : s.width;
    }
    // The check for an empty list matters because size() - 1 is unsigned and would wrap. Three
    // items of height 50 with margin 10 give 150 + 20 = 170.
    if (!_items.empty())
        total += _itemsMargin * float(_items.size() - 1);
    Size inner = vertical ? Size(_contentSize.width, total) : Size(total, _contentSize.height);
    setInnerContainerSize(inner);
    // Read back so that positions follow the size the container really has.
    Size area = getInnerContainerSize();
    float cursor = vertical ? area.height : 0;
    for (Widget* item : _items) {
        Vec2 a = item->isIgnoreAnchorPointForPosition() ? Vec2() : item->getAnchorPoint();
        float w = item->getContentSize().width * item->getScaleX();
        float h = item->getContentSize().height * item->getScaleY();
        Vec2 p;
        if (vertical) {
            // y points up, so the cursor starts at the top and falls. With area height 170, item
            // height 50, margin 10 and anchor 0.5, the first item gets y = 145 and the cursor
            // moves to 110.
            p.y = cursor - h + a.y * h;
            cursor -= h + _itemsMargin;
            // A gravity meant for the other axis, such as TOP in a column, ends up centred.
            if (_gravity == Gravity::LEFT)
                p.x = a.x * w;
            else if (_gravity == Gravity::RIGHT)
                p.x = area.width - w + a.x * w;
            else
                p.x = (area.width - w) / 2 + a.x * w;
        } else {
            p.x = cursor + a.x * w;
            cursor += w + _itemsMargin;
            if (_gravity == Gravity::BOTTOM)
                p.y = a.y * h;
            else if (_gravity == Gravity::TOP)
                p.y = area.height - h + a.y * h;
            else
                p.y = (area.height - h) / 2 + a.y * h;
        }
        item->setPosition(p);
    }
}

void ListView::report(EventType type) {
    if (_listCallback) {
        // The copy keeps the running function alive if the handler sets another listener.
        ccListViewCallback callback = _listCallback;
        callback(this, type);
    }
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Holds the list until the end, since a handler may drop the last other reference to it.
    RefPtr<ListView> self(this);
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (event == TouchEventType::MOVED || event == TouchEventType::CANCELED)
        return;
    // The item is the child of the inner container that holds the touched widget.
    Widget* item = nullptr;
    // The touch may be on a widget deep inside an item, so climb until the parent is the inner
    // container. If none is found, item stays null and getIndex gives -1.
    for (Node* n = sender; n && n != this; n = n->getParent())
        if (n->getParent() == _inner)
            item = dynamic_cast<Widget*>(n);
    ssize_t index = getIndex(item);
    if (index < 0)
        return;
    if (event == TouchEventType::BEGAN) {
        // Stored before reporting, so that the handler reads the right index.
        _selectedIndex = index;
        report(EventType::ON_SELECTED_ITEM_START);
    } else if (sender->isHighlighted()) { // ENDED without a drag
        _selectedIndex = index;
        report(EventType::ON_SELECTED_ITEM_END);
    }
}

} // namespace engine::ui
