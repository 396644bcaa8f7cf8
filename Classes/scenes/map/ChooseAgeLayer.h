#pragma once
/// The number wheel of the first-run age question: the numbers 1 to 50 in a row that the child drags
/// sideways without ever reaching an end, the number nearest the middle of the screen drawn larger and
/// white, and a snap that centres the nearest number when the finger lifts. The question's confirm button
/// asks the wheel for the chosen number (touchEvent), which goes to ageCallback before the wheel removes
/// itself. The wheel is meant to sit horizontally centred on the screen. It owns its scroll view and
/// labels through the node tree; the label fields borrow them.
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

#include <functional>

class CorrectUIScrollView;
namespace engine {
class Label;
class Scene;
} // namespace engine

class ChooseAgeLayer : public engine::Layer {
public:
    static constexpr int FIRST_AGE = 1;
    static constexpr int LAST_AGE = 50;
    /// The scroll content's width: wide enough that no drag reaches an end.
    static constexpr float CONTENT_WIDTH = 1'000'000;
    static constexpr float WHEEL_WIDTH = 366;
    static constexpr float WHEEL_HEIGHT = 79;

    static ChooseAgeLayer* create();
    static engine::Scene* scene();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// The confirm action: on touch ended, reports the centred number (when one was centred), plays its
    /// sound and removes the wheel.
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void checkScroolType(float) {}
    template <class T> static void clamp(T& value, T low, T high) {
        if (value < low)
            value = low;
        if (value > high)
            value = high;
    }

    std::function<void(int)> ageCallback;

    CorrectUIScrollView* getScrollView() const { return scrollView; }
    engine::Label* getCurrentItem() const { return currentItem; }
    engine::Label* getFirstItem() const { return firstItem; }
    engine::Label* getLastItem() const { return lastItem; }

private:
    void attachScrollListener();
    void _udpateItemPositionAndScale();
    void correctItemPositionAndScale();
    /// Moves the row so that the number nearest the middle sits there, drawn larger and white; null
    /// when the row has no numbers.
    engine::Label* centreNearest();
    float screenCentreX() const;
    float worldCentreX(engine::Label* label) const;
    engine::Label* labelOf(int tag) const;

    CorrectUIScrollView* scrollView = nullptr;
    engine::Label* firstItem = nullptr;
    engine::Label* lastItem = nullptr;
    float itemSpace = 50;
    float lastInnerX = 0;
    engine::Label* currentItem = nullptr;
};
