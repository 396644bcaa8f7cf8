#pragma once
/// A horizontal slider: a track, a progress bar filled up to the ball, and a ball with normal, pressed and
/// disabled pictures. A touch on the track or the ball moves the ball to the finger and follows it; each
/// change of the percentage (whole numbers, 0..maximum) is reported to the one event listener.
#include "engine/ui/widget.h"

namespace engine::ui {

class Scale9Sprite;

class Slider : public Widget {
public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED = 0,
        ON_SLIDEBALL_DOWN = 1,
        ON_SLIDEBALL_UP = 2,
        ON_SLIDEBALL_CANCEL = 3
    };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball,
                          TextureResType type = TextureResType::LOCAL);
    Slider();
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    /// Clamped to 0..maximum; reports nothing.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void setMaxPercent(int maximum);
    int getMaxPercent() const { return _maxPercent; }
    void addEventListener(const ccSliderCallback& callback) { _eventCallback = callback; }
    void setScale9Enabled(bool enabled);
    void setCapInsets(const Rect& insets);

    bool hitTest(const Vec2& worldPoint) const override;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getWidgetType() const override { return "Slider"; }

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void showBall(Scale9Sprite* shown);
    void updateBall();
    int percentAt(const Vec2& worldPoint) const;
    void report(EventType type);

    Scale9Sprite* _bar = nullptr;
    Scale9Sprite* _progress = nullptr;
    Scale9Sprite* _ballNormal = nullptr;
    Scale9Sprite* _ballPressed = nullptr;
    Scale9Sprite* _ballDisabled = nullptr;
    int _percent = 0;
    int _maxPercent = 100;
    ccSliderCallback _eventCallback;
};

} // namespace engine::ui
