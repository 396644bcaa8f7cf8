/*
 * Turns a UTF-8 string into positioned glyph quads and draws them through the renderer. Setters
 * that affect layout store their value and call updateContent, which decodes nothing itself: it
 * splits the stored code points at newlines, wraps each paragraph with breakIntoLines, and has
 * placeLetters turn the lines into letters in node space. Those cached letters are all that draw
 * reads, so a change to font, text, box or alignment shows only after updateContent has run.
 * Colours, shadow and opacity are applied at draw time and need no new layout. The fill and the
 * outline have separate atlases and letter lists but share one set of lines.
 */
#include "engine/scene/label.h"

#include "engine/core/log.h"
#include "engine/render/font_atlas.h"
#include "engine/render/font_utf8.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Returned by reference so that setSystemFontFile can assign through it. Labels copy the path into
// _fontFile, so a later change does not reach labels that already exist.
std::string& systemFontFile() {
    static std::string file = "fonts/shishangzhongheijianti.ttf";
    return file;
}

// 0x3000 is the ideographic space. It also falls inside the isCJK range, which is why the wrapping
// code tests for spaces separately.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

/// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

/// Closing punctuation stays on the line of the character before it.
bool mayNotStartLine(char32_t c) {
    static constexpr char32_t closing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1B,
                                           0xFF1A, 0xFF09, 0x300D, 0x300F, 0x3011, 0x201D, 0x2019,
                                           ',',    '.',    '!',    '?',    ';',    ':',    ')'};
    return std::find(std::begin(closing), std::end(closing), c) != std::end(closing);
}

// Scales the alpha by the opacity first, then the tinted channels by that alpha, to suit
// premultiplied blending. Each division truncates: a red of 200 with tint 128, alpha 128 and
// opacity 128 gives alpha 64, then 200 * 128 / 255 = 100, then 100 * 64 / 255 = 25.
Color4B premultiply(Color4B c, Color3B tint, uint8_t opacity) {
    unsigned a = unsigned(c.a) * opacity / 255;
    return Color4B(uint8_t(unsigned(c.r) * tint.r / 255 * a / 255),
                   uint8_t(unsigned(c.g) * tint.g / 255 * a / 255),
                   uint8_t(unsigned(c.b) * tint.b / 255 * a / 255), uint8_t(a));
}

} // namespace

// Loads no font here. The file name is only recorded, and updateContent loads the atlas the first
// time there is text to lay out.
Label* Label::create() {
    auto* label = new Label();
    label->_systemFont = true;
    label->_fontFile = systemFontFile();
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        // The label has not been autoreleased yet, so it can be deleted directly; autorelease
        // comes only after a successful init.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    // The name has no part in choosing the font. The system flag is set afterwards because
    // initWithTTF leaves it alone.
    Label* label = createWithTTF(text, systemFontFile(), fontSize, dimensions, hAlignment, vAlignment);
    if (label) {
        label->_systemFont = true;
        label->_systemFontName = fontName;
    }
    return label;
}

void Label::setSystemFontFile(const std::string& fontFile) {
    systemFontFile() = fontFile;
}

Label::Label() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}
Label::~Label() = default;

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Loading comes first, so a failure returns before any text or layout field has changed.
    if (!loadAtlases(fontFile, fontSize, _outlineSize))
        return false;
    _dimensions = Size(std::max(dimensions.width, 0.f), std::max(dimensions.height, 0.f));
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _text = text;
    _codePoints = decodeUtf8(_text);
    updateContent();
    return true;
}

// Fetches both atlases before touching a member, so a failure of either leaves the label with its
// old font, size and atlases. The outline size is passed in and not stored; with size 0 the
// outline atlas becomes null.
bool Label::loadAtlases(const std::string& fontFile, float fontSize, int outlineSize) {
    FontAtlasCache& cache = FontAtlasCache::getInstance();
    FontAtlas* atlas = cache.getFontAtlas(fontFile, fontSize);
    if (!atlas)
        return false;
    FontAtlas* outline = nullptr;
    if (outlineSize > 0 && !(outline = cache.getFontAtlas(fontFile, fontSize, outlineSize)))
        return false;
    _atlas = atlas;
    _outlineAtlas = outline;
    _fontFailed = false;
    _fontFile = fontFile;
    _fontSize = fontSize;
    return true;
}

bool Label::setTTFFont(const std::string& fontFile, float fontSize) {
    if (!loadAtlases(fontFile, fontSize, _outlineSize))
        return false;
    _systemFont = false;
    updateContent();
    return true;
}

bool Label::setFontSize(float fontSize) {
    // An equal size is a shortcut only once an atlas exists; a label without one still tries to
    // load here.
    if (fontSize == _fontSize && _atlas)
        return true;
    if (!loadAtlases(_fontFile, fontSize, _outlineSize))
        return false;
    updateContent();
    return true;
}

// The name is stored in every case, but the font is reloaded only if the label is not already
// using the current system font file. If that load fails, the label keeps its font and its system
// flag.
void Label::setSystemFontName(const std::string& name) {
    _systemFontName = name;
    if (!_systemFont || _fontFile != systemFontFile()) {
        if (loadAtlases(systemFontFile(), _fontSize, _outlineSize)) {
            _systemFont = true;
            updateContent();
        }
    }
}

void Label::setString(const std::string& text) {
    if (text == _text)
        return;
    _text = text;
    _codePoints = decodeUtf8(_text);
    updateContent();
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
}

// The colour is stored before any early return, so calling this again with the same size is a
// cheap way to recolour the outline. Size and atlas change together, and only when the new atlas
// loads; otherwise the previous outline stays.
void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineColor = color;
    if (outlineSize <= 0) {
        _outlineSize = 0;
        _outlineAtlas = nullptr;
        updateContent();
        return;
    }
    if (outlineSize == _outlineSize && _outlineAtlas)
        return;
    if (!_atlas) { // no font yet: the outline follows when one is set
        // The stored size is what setTTFFont, setFontSize and updateContent later hand to
        // loadAtlases.
        _outlineSize = outlineSize;
        return;
    }
    if (FontAtlas* outline = FontAtlasCache::getInstance().getFontAtlas(_fontFile, _fontSize, outlineSize)) {
        _outlineSize = outlineSize;
        _outlineAtlas = outline;
        updateContent();
    }
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = Vec2(offset.width, offset.height);
}

void Label::disableEffect() {
    _shadow = false;
    // Size 0 drops the outline atlas and lays the text out again; the outline colour is kept.
    enableOutline(_outlineColor, 0);
}

void Label::setDimensions(float width, float height) {
    // Clamped before the comparison, so a negative size counts as 0 and causes no layout when the
    // box is already unset.
    Size d(std::max(width, 0.f), std::max(height, 0.f));
    if (d == _dimensions)
        return;
    _dimensions = d;
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(width, 0.f);
    if (width == _maxLineWidth)
        return;
    _maxLineWidth = width;
    updateContent();
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, _vAlignment);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == _hAlignment && v == _vAlignment)
        return;
    _hAlignment = h;
    _vAlignment = v;
    updateContent();
}

float Label::getLineHeight() const {
    return _atlas ? _atlas->getLineHeight() : 0;
}

// ---- layout ----------------------------------------------------------------------------------------

void Label::breakIntoLines(const std::u32string& paragraph, float maxWidth,
                           std::vector<std::vector<LineItem>>& lines, std::vector<float>& widths) const {
    // Greedy wrapping: characters are added until one overflows, then the line is cut at the last
    // break place. With a width of 50 and 10 per glyph without kerning, "ab cdef" sets breakAt to
    // 3 at 'c' and overflows at 'e'. The first line becomes "ab" with width 20, 'c' and 'd' move
    // down to x 0 and 10, and 'e' lands at 20.
    std::vector<LineItem> line;
    float pen = 0;
    unsigned previousGlyph = 0;
    // The last place in `line` where it may be broken: items before it stay, items from it move on.
    size_t breakAt = 0;

    // Ends the current line after its first `keep` items and starts the next one with the rest. It
    // resets pen, previousGlyph and breakAt as well, since all three describe the line being
    // built.
    auto finishLine = [&](size_t keep) {
        std::vector<LineItem> rest(line.begin() + long(keep), line.end());
        line.resize(keep);
        while (!line.empty() && isSpace(line.back().codePoint))
            line.pop_back();
        // Measured from the last item left after trimming, so trailing spaces do not shift centred
        // or right-aligned text.
        float width = 0;
        if (!line.empty()) {
            const GlyphInfo* g = _atlas->getGlyph(line.back().codePoint);
            width = line.back().x + (g ? g->advance : 0);
        }
        lines.push_back(std::move(line));
        widths.push_back(width);
        // The moved items start the next line, without leading spaces.
        size_t skip = 0;
        while (skip < rest.size() && isSpace(rest[skip].codePoint))
            ++skip;
        // The vector was moved from above; clear() brings it back to a known empty state before it
        // is refilled.
        line.clear();
        pen = 0;
        previousGlyph = 0;
        // Positions are computed afresh because the old x values and the kerning with the glyph
        // before the break belong to the previous line.
        for (size_t k = skip; k < rest.size(); ++k) {
            const GlyphInfo* g = _atlas->getGlyph(rest[k].codePoint);
            if (g && previousGlyph)
                pen += _atlas->getKerning(previousGlyph, g->glyphIndex);
            line.push_back({rest[k].codePoint, pen});
            pen += g ? g->advance : 0;
            previousGlyph = g ? g->glyphIndex : 0;
        }
        breakAt = 0;
    };

    for (char32_t c : paragraph) {
        const GlyphInfo* g = _atlas->getGlyph(c);
        float advance = g ? g->advance : 0;
        float kerning = (g && previousGlyph) ? _atlas->getKerning(previousGlyph, g->glyphIndex) : 0;
        if (!line.empty()) {
            char32_t prev = line.back().codePoint;
            bool opportunity = (isSpace(prev) && !isSpace(c)) || ((isCJK(c) || isCJK(prev)) && !isSpace(c));
            // When closing punctuation blocks a break, breakAt keeps its earlier value. If three
            // ideographs fill the line and a full stop follows, breakAt is still 2, so the third
            // ideograph moves down together with the stop.
            if (opportunity && !mayNotStartLine(c))
                breakAt = line.size();
        }
        // Spaces never overflow; they hang past the edge and are trimmed when the line ends. The
        // check for a non-empty line lets a glyph wider than maxWidth stand on a line of its own
        // instead of producing empty lines.
        bool overflows = maxWidth > 0 && !isSpace(c) && pen + kerning + advance > maxWidth && !line.empty();
        if (overflows) {
            // Without a break place, as in one long Latin word, the line is cut right before the
            // current character.
            finishLine(breakAt > 0 ? breakAt : line.size());
            kerning = 0;
            if (!line.empty() && pen + advance > maxWidth) // the carried-over word alone is too long
                finishLine(line.size());
        }
        line.push_back({c, pen + kerning});
        pen += kerning + advance;
        previousGlyph = g ? g->glyphIndex : 0;
    }
    // Runs for an empty paragraph too, which yields an empty line of width 0, so blank lines keep
    // their height.
    finishLine(line.size());
}

// Line positions come from the metrics of _atlas even when `atlas` is the outline one, so both
// glyph sets share the same baselines and starts. Only the glyph's bearing and picture are taken
// from `atlas`.
void Label::placeLetters(FontAtlas* atlas, const std::vector<std::vector<LineItem>>& lines,
                         const std::vector<float>& widths, float contentWidth, float textTop,
                         std::vector<Letter>& out) const {
    out.clear();
    float pitch = _atlas->getLineHeight() + _lineSpacing;
    for (size_t i = 0; i < lines.size(); ++i) {
        float start = 0;
        if (_hAlignment == TextHAlignment::CENTER)
            start = (contentWidth - widths[i]) / 2;
        else if (_hAlignment == TextHAlignment::RIGHT)
            start = contentWidth - widths[i];
        // Whole units keep glyph pixels on pixel centres at scale 1.
        start = std::round(start);
        // Y points up, so each further line lies lower. With textTop 40, ascender 16 and pitch 20,
        // the baselines are 24 and 4.
        float baseline = std::round(textTop - _atlas->getAscender() - float(i) * pitch);
        for (const LineItem& item : lines[i]) {
            const GlyphInfo* g = atlas->getGlyph(item.codePoint);
            // Glyphs without a picture are skipped here, but their advance already counted in
            // breakIntoLines, so the gap remains.
            if (!g || g->page < 0)
                continue;
            float left = start + item.x + g->bearing.x;
            float top = baseline + g->bearing.y;
            Rect nodeRect(left, top - g->texRect.size.height, g->texRect.size.width, g->texRect.size.height);
            out.push_back({g->page, g->texRect, nodeRect});
        }
    }
}

void Label::updateContent() {
    _letters.clear();
    _outlineLetters.clear();
    _lineCount = 0;
    // Lazy load for labels made by create(). It waits for text, and a failure is remembered so
    // that each new string does not try the file again.
    if (!_atlas && !_fontFailed && !_codePoints.empty() && !_fontFile.empty())
        _fontFailed = !loadAtlases(_fontFile, _fontSize, _outlineSize);
    if (!_atlas) {
        // Without a font the label still takes up its fixed box, with no lines and no letters.
        setContentSize(_dimensions);
        return;
    }
    // The narrower of the two limits wraps the text, but only the fixed width sets the content
    // width: a box of 200 with a maximum of 150 wraps at 150 and is aligned within 200.
    float wrapWidth = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    if (_maxLineWidth > 0 && _dimensions.width > 0)
        wrapWidth = std::min(_dimensions.width, _maxLineWidth);

    std::vector<std::vector<LineItem>> lines;
    std::vector<float> widths;
    if (!_codePoints.empty()) {
        size_t begin = 0;
        // The bound is inclusive so that a trailing newline gives a last empty line: "a\n" counts
        // as two lines and "a" as one.
        while (begin <= _codePoints.size()) {
            size_t end = _codePoints.find(U'\n', begin);
            if (end == std::u32string::npos)
                end = _codePoints.size();
            std::u32string paragraph = _codePoints.substr(begin, end - begin);
            // Drops the carriage return of a "\r\n" line end, which would otherwise be laid out as
            // a character.
            if (!paragraph.empty() && paragraph.back() == U'\r')
                paragraph.pop_back();
            breakIntoLines(paragraph, wrapWidth, lines, widths);
            begin = end + 1;
        }
    }
    _lineCount = lines.size();

    float widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    float lineHeight = _atlas->getLineHeight();
    float textHeight =
        lines.empty() ? 0 : float(lines.size()) * lineHeight + float(lines.size() - 1) * _lineSpacing;
    Size content(_dimensions.width > 0 ? _dimensions.width : std::ceil(widest),
                 _dimensions.height > 0 ? _dimensions.height : std::ceil(textHeight));
    // The top edge of the first line, measured up from the bottom of the box. For a box 100 high
    // and text 40 high it is 100 for top, 70 for centre and 40 for bottom. Text taller than the
    // box runs past it; nothing here clips it.
    float textTop = content.height;
    if (_vAlignment == TextVAlignment::CENTER)
        textTop = (content.height + textHeight) / 2;
    else if (_vAlignment == TextVAlignment::BOTTOM)
        textTop = textHeight;

    placeLetters(_atlas.get(), lines, widths, content.width, textTop, _letters);
    if (_outlineAtlas)
        placeLetters(_outlineAtlas.get(), lines, widths, content.width, textTop, _outlineLetters);
    setContentSize(content);
}

// ---- drawing -----------------------------------------------------------------------------------------

void Label::drawLetters(Renderer& renderer, const AffineTransform& t, FontAtlas* atlas,
                        const std::vector<Letter>& letters, Color4B color, Vec2 offset) {
    if (color.a == 0)
        return;
    float pageSize = float(atlas->getPageSize());
    for (const Letter& l : letters) {
        Texture2D* texture = atlas->getPageTexture(l.page);
        if (!texture)
            continue;
        // Atlas rectangles are in pixels and become fractions of the square page: x 128 to 160 on
        // a 512 page gives 0.25 to 0.3125.
        float u0 = l.texRect.getMinX() / pageSize, u1 = l.texRect.getMaxX() / pageSize;
        float v0 = l.texRect.getMinY() / pageSize, v1 = l.texRect.getMaxY() / pageSize;
        float x0 = l.nodeRect.getMinX() + offset.x, x1 = l.nodeRect.getMaxX() + offset.x;
        float y0 = l.nodeRect.getMinY() + offset.y, y1 = l.nodeRect.getMaxY() + offset.y;
        Quad q;
        // The atlas counts rows from the top and node space counts up from the bottom, so the
        // upper corners (y1) take v0 and the lower ones v1.
        q.tl = {t.apply({x0, y1}), {u0, v0}, color};
        q.bl = {t.apply({x0, y0}), {u0, v1}, color};
        q.tr = {t.apply({x1, y1}), {u1, v0}, color};
        q.br = {t.apply({x1, y0}), {u1, v1}, color};
        renderer.drawQuad(q, texture, getProgramState(), _blend);
    }
}

// Draws back to front: shadow, outline, then the text itself. The shadow reuses the fill letters
// with an offset.
void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_atlas || _letters.empty() || _displayedOpacity == 0)
        return;
    if (_shadow)
        drawLetters(renderer, transform, _atlas.get(), _letters,
                    premultiply(_shadowColor, Color3B::white(), _displayedOpacity), _shadowOffset);
    if (_outlineAtlas)
        drawLetters(renderer, transform, _outlineAtlas.get(), _outlineLetters,
                    premultiply(_outlineColor, _displayedColor, _displayedOpacity), Vec2());
    drawLetters(renderer, transform, _atlas.get(), _letters,
                premultiply(_textColor, _displayedColor, _displayedOpacity), Vec2());
}

std::string Label::getDescription() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<Label | Tag = %d, Label = '", _tag);
    // The text is appended as a string, so the fixed buffer has to hold only the prefix and the
    // tag.
    return buf + _text.substr(0, 32) + "'>";
}

} // namespace engine
