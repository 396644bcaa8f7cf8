#pragma once
/// The engine's scroll view with one addition: it tells whether a finger is on it, so that a screen that
/// snaps its scroll content every frame can leave the content alone while the child is still dragging.
#include "engine/ui/scroll_view.h"

class CorrectUIScrollView : public engine::ui::ScrollView {
public:
    static CorrectUIScrollView* create();

    /// True from a touch-began until the next touch-ended (a cancelled touch leaves it as it is).
    bool getInerstital() const { return _fingerDown; }

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    bool _fingerDown = false;
};
