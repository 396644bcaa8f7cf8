#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"

using namespace engine;

CorrectUIScrollView* CorrectUIScrollView::create() {
    return createAutoreleased<CorrectUIScrollView>();
}

bool CorrectUIScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = ScrollView::onTouchBegan(touch, event);
    // Set whether or not the touch landed on the view: the screen polls it to hold its snapping.
    _fingerDown = true;
    return claimed;
}

void CorrectUIScrollView::onTouchEnded(Touch* touch, Event* event) {
    ScrollView::onTouchEnded(touch, event);
    _fingerDown = false;
}
