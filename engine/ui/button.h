#pragma once
/// A push button: normal, pressed and disabled pictures and an optional title. Pressed without a pressed
/// picture (or with the pressed action on) the picture grows by the zoom scale. The size is the normal
/// picture's unless content adapting is turned off (then the pictures stretch, or use scale9 slices).
/// Touch is on from creation.
#include "engine/ui/widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Scale9Sprite;

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    Button();
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets);

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    /// How much the picture grows while pressed (0.1 is 10 per cent).
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // ---- title ---------------------------------------------------------------------------------------
    void setTitleText(const std::string& text);
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    /// A .ttf/.ttc file name, or a system font name.
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return _titleFontName; }
    Label* getTitleRenderer() const { return _title; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Scale9Sprite* getRendererNormal() const { return _normal; }
    Scale9Sprite* getRendererClicked() const { return _pressed; }
    Scale9Sprite* getRendererDisabled() const { return _disabled; }
    std::string getWidgetType() const override { return "Button"; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void onFlipChanged() override;
    void showOnly(Scale9Sprite* shown, float scale);
    void ensureTitle();

    Scale9Sprite* _normal = nullptr;
    Scale9Sprite* _pressed = nullptr;
    Scale9Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    std::string _titleFontName;
    float _titleFontSize = 14;
    bool _scale9 = false;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

} // namespace engine::ui
