#pragma once
/// A panel widget: an optional background (flat colour, vertical gradient or picture), optional clipping of
/// its children to its rectangle (scissor), and a layout type that arranges its child widgets in a column
/// or a row during the layout pass (absolute leaves them where they are). Touch is off by default.
#include "engine/ui/widget.h"

namespace engine::ui {

class Scale9Sprite;

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };
    enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };
    enum class ClippingType { STENCIL = 0, SCISSOR = 1 };

    static Layout* create();
    Layout();
    ~Layout() override;
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return _layoutType; }
    /// Arranges child widgets for VERTICAL and HORIZONTAL layouts (from the top, from the left), using
    /// each child's linear layout parameter for margins and gravity.
    void doLinearLayout();
    /// Runs the layout pass over this panel and its subtree.
    void forceDoLayout();
    void requestDoLayout() { forceDoLayout(); }

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _color = color; }
    const Color3B& getBackGroundColor() const { return _color; }
    /// Gradient from start (top) to end (bottom).
    void setBackGroundColor(const Color3B& start, const Color3B& end) {
        _startColor = start, _endColor = end;
    }
    const Color3B& getBackGroundStartColor() const { return _startColor; }
    const Color3B& getBackGroundEndColor() const { return _endColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _colorOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _colorOpacity; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const Rect& insets);

    virtual void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    /// Both types clip to the axis-aligned rectangle (scissor).
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    std::string getWidgetType() const override { return "Layout"; }

protected:
    void onSizeChanged() override;
    void drawBackgroundColor(Renderer& renderer, const AffineTransform& world);

    Type _layoutType = Type::ABSOLUTE;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _color{255, 255, 255};
    Color3B _startColor{255, 255, 255}, _endColor{255, 255, 255};
    uint8_t _colorOpacity = 255;
    Scale9Sprite* _backgroundImage = nullptr; // a protected child
    bool _clipping = false;
    ClippingType _clippingType = ClippingType::SCISSOR;
};

} // namespace engine::ui
