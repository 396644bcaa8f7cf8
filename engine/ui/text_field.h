#pragma once
/// An editable single line of text with a placeholder shown while it is empty, an optional maximum length
/// (in characters) and a password mode that shows a mask character per character. A tap released inside
/// attaches it to the keyboard; text arrives through insertText and deleteBackward (the host's keyboard
/// calls them), and each change is reported to the one event listener. Line breaks detach the field.
#include "engine/scene/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    TextField();
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment a);
    void setTextVerticalAlignment(TextVAlignment a);

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _password; }

    /// Appends text (cut at the first line break, which detaches; limited by the maximum length).
    void insertText(const std::string& text);
    /// Removes the last character.
    void deleteBackward();
    void attachWithIME();
    void detachWithIME();
    bool getAttachWithIME() const { return _attached; }
    void addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }
    Label* getLabel() const { return _label; }

    Size getVirtualRendererSize() const override { return _label->getContentSize(); }
    Node* getVirtualRenderer() override { return _label; }
    std::string getWidgetType() const override { return "TextField"; }

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void refreshLabel();
    void report(EventType type);

    Label* _label = nullptr;
    std::string _text, _placeholder;
    std::string _fontName;
    float _fontSize = 20;
    Color4B _textColor{255, 255, 255, 255};
    Color4B _placeholderColor{166, 166, 166, 255};
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _password = false;
    std::string _passwordMask = "*";
    bool _attached = false;
    ccTextFieldCallback _eventCallback;
};

/// An input box: a text field under the names the game's input dialogs use.
class EditBox : public TextField {
public:
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE = 1,
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INITIAL_CAPS_ALL_CHARACTERS = 4
    };
    static EditBox* create(const Size& size, const std::string& backgroundFile = "");
    void setText(const std::string& text) { setString(text); }
    const std::string& getText() const { return getString(); }
    void setPlaceholderFontColor(const Color4B& color) { setPlaceHolderColor(color); }
    void setFontColor(const Color4B& color) { setTextColor(color); }
    void setInputFlag(InputFlag flag) { setPasswordEnabled(flag == InputFlag::PASSWORD); }
    void setMaxLength(int length);
    std::string getWidgetType() const override { return "EditBox"; }
};

} // namespace engine::ui
