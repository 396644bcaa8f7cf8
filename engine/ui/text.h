#pragma once
/// A text widget around a Label. With content adapting ignored (the default) the size is the text's; with
/// it off, the text area size is the content size and the text wraps and aligns inside it. The font is a
/// font file (.ttf) or, for any other name, the system font. Touch is off by default.
#include "engine/scene/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text();
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    size_t getStringLength() const { return _label->getStringLength(); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const { return _label->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment a);
    void setTextVerticalAlignment(TextVAlignment a);
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    void enableOutline(const Color4B& color, int size = 1) { _label->enableOutline(color, size); }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2)) {
        _label->enableShadow(color, offset);
    }
    void disableEffect() { _label->disableEffect(); }
    Label* getLabel() const { return _label; }

    Size getVirtualRendererSize() const override { return _label->getContentSize(); }
    Node* getVirtualRenderer() override { return _label; }
    std::string getWidgetType() const override { return "Text"; }

protected:
    void onSizeChanged() override;
    void labelChanged();

    Label* _label = nullptr;
    std::string _fontName;
    float _fontSize = 10;
};

} // namespace engine::ui
