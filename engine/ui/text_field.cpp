/*
 * Holds an input field's text as UTF-8 and shows the text, its mask or the placeholder through one
 * label. A released tap or a direct call attaches the field; typed input arrives in insertText and
 * deleteBackward, which edit at the end of the text and report to the listener, while setString
 * replaces the text without a report. Text, colour and font changes pass through refreshLabel,
 * which also recomputes the content size and so ends in onSizeChanged. Lengths count decoded
 * characters, not bytes.
 */
#include "engine/ui/text_field.h"

#include "engine/render/font_utf8.h"
#include "engine/ui/scale9_sprite.h"

namespace engine::ui {

TextField* TextField::create() {
    return createAutoreleased<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    // Stored first, because setFontName passes _fontSize on to the label.
    field->_fontSize = fontSize;
    field->setFontName(fontName);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::TextField() {
    _ignoreSize = true;
    _label = Label::create();
    // The protected child list retains the label, so _label can be a raw pointer. EditBox puts its
    // background at -2, underneath.
    addProtectedChild(_label, -1);
}

bool TextField::init() {
    Widget::init();
    setTouchEnabled(true);
    return true;
}

size_t TextField::getStringLength() const {
    return utf8Length(_text);
}

void TextField::setString(const std::string& text) {
    // Decoded into a separate string first, since setMaxLength and setMaxLengthEnabled pass _text
    // itself, which is overwritten below.
    std::u32string cps = decodeUtf8(text);
    if (_maxLengthEnabled && _maxLength >= 0 && cps.size() > size_t(_maxLength))
        cps.resize(size_t(_maxLength));
    _text = encodeUtf8(cps);
    refreshLabel();
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    refreshLabel();
}

void TextField::setFontName(const std::string& name) {
    _fontName = name;
    setLabelFont(*_label, name, _fontSize);
    refreshLabel();
}

void TextField::setFontSize(float size) {
    _fontSize = size;
    _label->setFontSize(size);
    refreshLabel();
}

void TextField::setTextAreaSize(const Size& size) {
    // This area lasts while the field follows its label's size; with a fixed size, onSizeChanged
    // sets the label back to the content size.
    _label->setDimensions(size.width, size.height);
    refreshLabel();
}

void TextField::setTextHorizontalAlignment(TextHAlignment a) {
    _label->setHorizontalAlignment(a);
}
void TextField::setTextVerticalAlignment(TextVAlignment a) {
    _label->setVerticalAlignment(a);
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    setString(_text);
}

void TextField::setMaxLength(int length) {
    _maxLength = std::max(length, 0);
    setString(_text);
}

void TextField::setPasswordEnabled(bool enabled) {
    _password = enabled;
    refreshLabel();
}

void TextField::insertText(const std::string& text) {
    // The listener may drop the last outside reference during report, and detachWithIME still
    // needs the field afterwards.
    RefPtr<TextField> self(this);
    size_t lineBreak = text.find_first_of("\r\n");
    // Without a break lineBreak is npos and the whole text is taken; a text that starts with a
    // break adds nothing and only detaches.
    std::u32string add = decodeUtf8(text.substr(0, lineBreak));
    if (!add.empty()) {
        std::u32string current = decodeUtf8(_text);
        if (_maxLengthEnabled) {
            // With a limit of 5 and 4 characters present, room is 1 and "xyz" shrinks to "x".
            // Comparing first keeps the unsigned subtraction from wrapping.
            size_t room = current.size() < size_t(_maxLength) ? size_t(_maxLength) - current.size() : 0;
            add.resize(std::min(add.size(), room));
        }
        if (!add.empty()) {
            _text = encodeUtf8(current + add);
            refreshLabel();
            report(EventType::INSERT_TEXT);
        }
    }
    if (lineBreak != std::string::npos)
        detachWithIME();
}

void TextField::deleteBackward() {
    std::u32string current = decodeUtf8(_text);
    if (current.empty())
        return;
    // Removes a whole code point, however many UTF-8 bytes it takes.
    current.pop_back();
    _text = encodeUtf8(current);
    refreshLabel();
    report(EventType::DELETE_BACKWARD);
}

void TextField::attachWithIME() {
    if (_attached)
        return;
    // Set before the report, so a listener sees the new state and a nested call returns at once.
    _attached = true;
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached)
        return;
    _attached = false;
    report(EventType::DETACH_WITH_IME);
}

void TextField::releaseUpEvent() {
    RefPtr<TextField> self(this);
    Widget::releaseUpEvent();
    // Runs after the touch and click callbacks; a tap on an attached field reports no second
    // attach.
    attachWithIME();
}

void TextField::report(EventType type) {
    if (_eventCallback) {
        // The copy keeps the running function alive if the listener replaces itself.
        ccTextFieldCallback callback = _eventCallback;
        callback(this, type);
    }
}

void TextField::refreshLabel() {
    if (_text.empty()) {
        _label->setString(_placeholder);
        _label->setTextColor(_placeholderColor);
    } else {
        std::string shown = _text;
        if (_password) {
            shown.clear();
            // One mask per character, not per byte: a three-character password shows "***" even if
            // it takes five bytes.
            for (size_t i = utf8Length(_text); i > 0; --i)
                shown += _passwordMask;
        }
        _label->setString(shown);
        _label->setTextColor(_textColor);
    }
    updateContentSizeWithRendererSize(_label->getContentSize());
}

void TextField::onSizeChanged() {
    // Only a fixed-size field confines its label; otherwise the label's natural size determines
    // the field's.
    if (!_ignoreSize)
        _label->setDimensions(_contentSize.width, _contentSize.height);
    _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
    auto* box = new EditBox();
    box->init();
    box->autorelease();
    // The TextField constructor turned size following on; it must be off for the box to keep the
    // given size instead of its label's.
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(size);
    if (!backgroundFile.empty()) {
        Scale9Sprite* background = Scale9Sprite::create();
        background->setTexture(backgroundFile, TextureResType::LOCAL, "EditBox::create");
        background->setContentSize(size);
        background->setPosition(size.width / 2, size.height / 2);
        box->addProtectedChild(background, -2);
    }
    return box;
}

void EditBox::setMaxLength(int length) {
    setMaxLengthEnabled(length > 0);
    TextField::setMaxLength(length);
}

} // namespace engine::ui
