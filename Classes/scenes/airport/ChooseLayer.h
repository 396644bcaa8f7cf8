#pragma once
/// The airport's destination picker: an endless horizontal carousel of three destination cards over a
/// dimmed screen. A card opens at a player level and costs coins; tapping the "go" button of an open card
/// with enough coins reports the card to the owner's callback and removes the picker. The picker saves
/// nothing: the owner takes the coins. Cards belong to the scroll view's inner container; the fields
/// borrow them. Engine thread only.
#include "engine/core/types.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

#include <functional>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class ScrollView;
}
} // namespace engine

class ChooseLayer : public engine::Layer {
public:
    /// (card number 1 to 3, its price, world centre of the tapped "go" button, the button's scale).
    using ChooseCallback = std::function<void(int, int, engine::Vec2, float)>;

    static constexpr int CARD_COUNT = 3;
    /// The intro spin: where it ends (per cent of the scrollable width), how long it takes, and how long
    /// input stays locked meanwhile.
    static constexpr float INTRO_PERCENT = 50.022f;
    static constexpr float INTRO_TIME = 2.0f;
    static constexpr float INPUT_LOCK_TIME = 2.25f;

    static ChooseLayer* create();
    ~ChooseLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _udpateItemPositionAndScale();

    template <class T> static void clamp(T& value, T low, T high) {
        if (value < low)
            value = low;
        if (value > high)
            value = high;
    }

    ChooseCallback chooseCallback;

    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getCard(int number) const;
    engine::Node* getFirstItem() const { return firstItem; }
    engine::Node* getLastItem() const { return lastItem; }
    /// The cards from the left end of the row to the right.
    std::vector<int> rowOrder() const;

private:
    void addCard(int number, float& x, float centreY, int level);
    static engine::Label* floatingText(const std::string& text, engine::Vec2 at, engine::Vec2 anchor);
    float worldX(engine::Node* card) const;

    engine::ui::ScrollView* scrollView = nullptr;
    engine::Node* firstItem = nullptr;
    engine::Node* lastItem = nullptr;
    float itemSpace = 20.0f;
    float lastInnerX = 0;
    std::vector<int> unlockLevels{10, 6, 1};
    std::vector<int> unlockCoins{1000, 600, 10};
};
