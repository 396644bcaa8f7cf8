#pragma once
/// Glyph atlases of TrueType fonts. Each (font file, pixel size, outline width) has one atlas: FreeType
/// rasterises a glyph the first time a label asks for it, into RGBA pages that hold white with the
/// coverage as premultiplied alpha; the vertex colour tints the glyphs. Every atlas of one page size puts
/// its glyphs on the same pages, so labels of every font, size and outline draw from the same textures
/// and batch. The cache owns the atlases, their pages and the FreeType library; a label retains the
/// atlases it draws with, and an atlas the pages it uses. Pixels stay on the CPU until a page is drawn, so
/// laying text out needs no GL context. Engine thread only.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

/// Where a glyph's picture sits and how it moves the pen. Units are design units (one per pixel).
struct GlyphInfo {
    int page = -1;     // atlas page; -1 for glyphs with no picture (spaces)
    Rect texRect;      // in the page's pixels, from the top left
    Vec2 bearing;      // from the pen on the baseline to the picture's top-left corner, y up
    float advance = 0; // pen advance along the line
    unsigned glyphIndex = 0;
};

class FontAtlas : public Ref {
public:
    /// Pages are square; an atlas of a large size gets larger pages so that a glyph always fits.
    static constexpr int MIN_PAGE_SIZE = 512;
    static constexpr int MAX_PAGE_SIZE = 2048;

    ~FontAtlas() override;

    /// The glyph of a code point, rasterised on first use. A code point that the font lacks gets the font's
    /// missing-glyph box. Null only when FreeType cannot load even that.
    const GlyphInfo* getGlyph(char32_t codePoint);
    /// True when the font has a real glyph for the code point (not the missing-glyph box).
    bool hasGlyph(char32_t codePoint) const;
    /// Horizontal kerning between two glyph indices, in design units.
    float getKerning(unsigned leftGlyph, unsigned rightGlyph) const;

    /// Distance between baselines, and the extent above and below the baseline (descender is negative).
    float getLineHeight() const { return _lineHeight; }
    float getAscender() const { return _ascender; }
    float getDescender() const { return _descender; }
    float getFontSize() const { return _fontSize; }
    int getOutlineSize() const { return _outline; }
    const std::string& getFontPath() const { return _fontPath; }

    /// The pages that this atlas's glyphs are on, shared with every atlas of its page size.
    size_t getPageCount() const { return _store->pages.size(); }
    int getPageSize() const { return _store->pageSize; }
    /// The page's texture, uploading what was rasterised since the last call. Needs a current GL context.
    Texture2D* getPageTexture(int page);

private:
    friend class FontAtlasCache;
    struct Face;
    struct Page {
        std::vector<uint8_t> rgba; // pageSize², top row first
        RefPtr<Texture2D> texture;
        int dirtyTop = 0, dirtyBottom = 0; // rows still to upload
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

public:
    /// The pages of one page size, filled shelf by shelf by the atlases that share them.
    struct PageStore {
        int pageSize = MIN_PAGE_SIZE;
        std::vector<Page> pages;
    };

private:
    FontAtlas() = default;
    bool rasterise(char32_t codePoint, GlyphInfo& out);
    /// Finds room for a picture on a shelf of the last page, opening a new shelf or page when needed.
    bool place(int width, int height, int& page, int& x, int& y);
    void blit(const void* bitmap, int page, int x, int y);

    std::unique_ptr<Face> _face;
    std::string _fontPath;
    float _fontSize = 0;
    int _outline = 0;
    std::shared_ptr<PageStore> _store;
    float _lineHeight = 0, _ascender = 0, _descender = 0;
    std::unordered_map<char32_t, GlyphInfo> _glyphs;
};

/// The atlases by font file, size and outline, and the font files' bytes, loaded once each.
class FontAtlasCache {
public:
    struct Library; // the FreeType library, shared by the cache and every face it opened

    static FontAtlasCache& getInstance();
    ~FontAtlasCache();

    /// The atlas for a font file (through the search paths, or an absolute path) at a pixel size, with
    /// glyphs stroked outwards by outlineSize pixels when it is above 0. Null with one log line naming the
    /// path and the reason when the file is missing or is not a font.
    FontAtlas* getFontAtlas(const std::string& fontFile, float fontSize, int outlineSize = 0);
    void removeAll();
    size_t getAtlasCount() const { return _atlases.size(); }

private:
    FontAtlasCache() = default;
    std::shared_ptr<Library> library();

    std::shared_ptr<Library> _library;
    std::unordered_map<std::string, std::shared_ptr<std::vector<uint8_t>>> _files;
    std::unordered_map<std::string, RefPtr<FontAtlas>> _atlases;
    std::unordered_map<int, std::shared_ptr<FontAtlas::PageStore>> _stores; // by page size
};

} // namespace engine
