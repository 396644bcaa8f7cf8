/*
 * Wraps a Label and keeps the widget's size and the label's layout in step. Setters here change
 * the label and then call labelChanged, which offers the new label size to the widget;
 * onSizeChanged works the other way and fits the label to the widget.
 */
#include "engine/ui/text.h"

namespace engine::ui {

Text* Text::create() {
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    // Set before setFontName, which passes _fontSize on to the label.
    t->_fontSize = fontSize;
    t->setFontName(fontName);
    t->setString(text);
    return t;
}

Text::Text() {
    _ignoreSize = true;
    _label = Label::create(); // the system font, loaded when text first shows
    addProtectedChild(_label, -1);
}

bool Text::init() {
    return Widget::init();
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    labelChanged();
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    setLabelFont(*_label, name, _fontSize);
    labelChanged();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    _label->setFontSize(size);
    labelChanged();
}

void Text::setTextAreaSize(const Size& size) {
    _label->setDimensions(size.width, size.height);
    labelChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    _label->setHorizontalAlignment(a);
    labelChanged();
}

void Text::setTextVerticalAlignment(TextVAlignment a) {
    _label->setVerticalAlignment(a);
    labelChanged();
}

void Text::labelChanged() {
    updateContentSizeWithRendererSize(_label->getContentSize());
}

void Text::onSizeChanged() {
    // While the size follows the text, fixed dimensions would hold the label to its old size, so
    // they are set only when the widget's size rules.
    if (!_ignoreSize)
        _label->setDimensions(_contentSize.width, _contentSize.height);
    _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

} // namespace engine::ui
