#pragma once
/// A line or block of text drawn from a TrueType font. The text is UTF-8; it is laid out into lines at
/// '\n' and, when a width is set, wrapped at spaces between Latin words and between any two CJK characters.
/// The content size is the laid-out size, or the fixed dimensions when both are given; the text is aligned
/// inside it. Glyphs come from the shared atlas of the font and size (FontAtlasCache), so labels of one font
/// batch. A label retains its atlases.
///
/// Colour: the text colour (with its alpha) is multiplied by the node's displayed colour and opacity.
#include "engine/scene/node.h"

#include <string>
#include <vector>

namespace engine {

class FontAtlas;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    /// An empty label with the system font; a font is needed before text shows.
    static Label* create();
    /// Null, with one log line naming the file and the cause, when the font cannot be loaded.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// The same with the packaged system font (see setSystemFontFile); the name is kept but not looked up.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    /// The font file that stands for every system font name ("fonts/shishangzhongheijianti.ttf").
    static void setSystemFontFile(const std::string& fontFile);

    Label();
    ~Label() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    // ---- font ----------------------------------------------------------------------------------------
    /// Switches to another font file or size; false (keeping the old font) when it cannot be loaded.
    bool setTTFFont(const std::string& fontFile, float fontSize);
    bool setFontSize(float fontSize);
    float getFontSize() const { return _fontSize; }
    const std::string& getFontFile() const { return _fontFile; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return _systemFontName; }
    bool isSystemFont() const { return _systemFont; }

    // ---- text ----------------------------------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringNumLines() const { return int(_lineCount); }
    /// Code points of the string, after UTF-8 decoding.
    size_t getStringLength() const { return _codePoints.size(); }

    // ---- look ----------------------------------------------------------------------------------------
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    /// A border of the given width in pixels around every glyph, drawn behind it.
    void enableOutline(const Color4B& color, int outlineSize = 1);
    /// A copy of the glyphs in the shadow colour, moved by offset (design units), drawn behind them.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2));
    void disableEffect();
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadow; }
    void setBlendFunc(BlendFunc b) { _blend = b; }
    BlendFunc getBlendFunc() const { return _blend; }

    // ---- layout --------------------------------------------------------------------------------------
    /// A fixed box: width 0 means no wrapping, height 0 means as high as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    /// Wraps lines longer than this (0: no limit) without fixing the content width.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _vAlignment); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlignment, v); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    float getLineSpacing() const { return _lineSpacing; }
    float getLineHeight() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

private:
    /// One glyph picture in node space.
    struct Letter {
        int page;
        Rect texRect;  // atlas page pixels, from the top left
        Rect nodeRect; // node space, origin bottom left
    };
    struct LineItem {
        char32_t codePoint;
        float x; // pen position from the line's start
    };
    void updateContent();
    void breakIntoLines(const std::u32string& paragraph, float maxWidth,
                        std::vector<std::vector<LineItem>>& lines, std::vector<float>& widths) const;
    void placeLetters(FontAtlas* atlas, const std::vector<std::vector<LineItem>>& lines,
                      const std::vector<float>& widths, float contentWidth, float textTop,
                      std::vector<Letter>& out) const;
    void drawLetters(Renderer& renderer, const AffineTransform& transform, FontAtlas* atlas,
                     const std::vector<Letter>& letters, Color4B color, Vec2 offset);
    bool loadAtlases(const std::string& fontFile, float fontSize, int outlineSize);

    std::string _text;
    std::u32string _codePoints;
    std::string _fontFile;
    std::string _systemFontName;
    bool _systemFont = false;
    bool _fontFailed = false; // a lazy load of the font failed once; not retried until the font changes
    float _fontSize = 12;
    RefPtr<FontAtlas> _atlas;
    RefPtr<FontAtlas> _outlineAtlas;

    Color4B _textColor{255, 255, 255, 255};
    int _outlineSize = 0;
    Color4B _outlineColor{0, 0, 0, 255};
    bool _shadow = false;
    Color4B _shadowColor{0, 0, 0, 128};
    Vec2 _shadowOffset{2, -2};
    BlendFunc _blend = BlendFunc::premultiplied();

    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _lineSpacing = 0;

    size_t _lineCount = 0;
    std::vector<Letter> _letters;
    std::vector<Letter> _outlineLetters;
};

} // namespace engine
