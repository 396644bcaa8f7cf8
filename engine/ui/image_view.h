#pragma once
/// A picture widget. With content adapting ignored (the default) its size is the picture's; otherwise the
/// picture stretches, or with scale9 slices, to the content size.
#include "engine/ui/widget.h"

namespace engine::ui {

class Scale9Sprite;

class ImageView : public Widget {
public:
    static ImageView* create();
    /// Null with a log line when the picture cannot be loaded.
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    ImageView();
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _textureFile; }
    bool hasTexture() const;
    /// Shows a part of the loaded picture (its pixels from the top left).
    void setTextureRect(const Rect& rect);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getWidgetType() const override { return "ImageView"; }

protected:
    void onSizeChanged() override;
    void onFlipChanged() override;

    Scale9Sprite* _renderer = nullptr;
    std::string _textureFile;
};

} // namespace engine::ui
