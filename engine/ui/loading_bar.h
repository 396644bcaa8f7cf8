#pragma once
/// A progress bar: its picture is shown from one side up to the percentage (0..100, clamped), the rest
/// clipped away. The size is the picture's unless content adapting is off.
#include "engine/ui/widget.h"

namespace engine::ui {

class Scale9Sprite;

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT = 0, RIGHT = 1 };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& texture, float percent = 0);
    static LoadingBar* create(const std::string& texture, TextureResType type, float percent = 0);
    LoadingBar();
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    /// LEFT fills from the left edge, RIGHT from the right edge.
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getWidgetType() const override { return "LoadingBar"; }

protected:
    void onSizeChanged() override;
    void updateClip();

    Scale9Sprite* _renderer = nullptr;
    Direction _direction = Direction::LEFT;
    float _percent = 100;
};

} // namespace engine::ui
