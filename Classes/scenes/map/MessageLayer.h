#pragma once
/// The phone messages pop-up on the town map: the phone-call conversation again as a chat on Lisa's phone,
/// six bubbles whose play buttons speak their line while the button shows a small sound-wave animation.
/// It pays and saves nothing. The layer owns its layout through the node tree; the button fields borrow
/// play buttons of that layout, and every timer that uses them is cancelled before the layout goes.
#include "GameFramework/StudioLayer.h"

namespace engine::ui {
class Button;
}

class MessageLayer : public StudioLayer {
public:
    static constexpr int LAYER_Z = 100;
    static constexpr int MESSAGE_COUNT = 6;

    /// Adds a new pop-up to parent at z 100; null when it cannot be built or parent is null.
    static MessageLayer* showMessageLayer(engine::Node* parent);
    static MessageLayer* create();

    /// False when the layout does not load.
    bool init() override;
    void onBtnClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void changeTextMessageBtnName();
    void showTextMessage();
    void playTextMessageVoice(engine::ui::Button* button);
    void updateBtnPlayImage(engine::ui::Button* button);
    void close();

    /// The bubble number of a play button's name "btn_play_N", or 0 for any other name.
    static int messageNumberOf(const std::string& buttonName);
    engine::ui::Button* getCurrentButton() const { return _currentButton; }
    bool isClosing() const { return _closing; }

private:
    void stopVoiceAnimation();

    engine::ui::Button* _currentButton = nullptr;
    engine::ui::Button* _previousButton = nullptr;
    int _animationStep = 0;
    bool _closing = false;
};
