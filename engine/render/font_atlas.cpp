/*
 * Turns font files into glyph pictures on shared texture pages, using FreeType. The cache resolves
 * a path, loads the file's bytes once, opens a face and builds an atlas that is found again by
 * path, size and outline. The atlas then rasterises on demand: a glyph is loaded, optionally
 * stroked, rendered to a bitmap, given a place on a shelf and copied into the page's CPU pixels.
 * Each copy widens the page's range of dirty rows, which is uploaded when the page's texture is
 * next requested. Atlases of one page size write to the same page store, so shelf positions and
 * dirty rows are shared state.
 */
#include "engine/render/font_atlas.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
constexpr const char* TAG = "engine";
// Transparent pixels around each glyph, so that linear filtering never picks up a neighbour.
constexpr int GLYPH_PADDING = 1;
// FreeType gives sizes and distances in 1/64 pixel, so a raw value of 96 is 1.5 pixels.
constexpr float FIXED_26_6 = 64.0f;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// The reason for a failure to open a face, for the log line.
const char* faceError(FT_Error error) {
    // FT_ERROR_BASE drops the module bits that some FreeType builds add to an error code, so the
    // cases match either way.
    switch (FT_ERROR_BASE(error)) {
    case FT_Err_Out_Of_Memory:
        return "out of memory";
    case FT_Err_Invalid_Pixel_Size:
    case FT_Err_Invalid_Character_Code:
        return "the font has no scalable outlines at this size";
    default:
        return "not a font file or a damaged one";
    }
}
} // namespace

struct FontAtlasCache::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

// The destructor body releases the stroker and the face first; only then do the members drop their
// shares of the bytes and the library, which the face needs until it is closed.
struct FontAtlas::Face {
    std::shared_ptr<FontAtlasCache::Library> library; // outlives the face
    std::shared_ptr<std::vector<uint8_t>> bytes;      // FreeType reads the file from memory
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    ~Face() {
        if (stroker)
            FT_Stroker_Done(stroker);
        if (face)
            FT_Done_Face(face);
    }
};

// ---- FontAtlas -------------------------------------------------------------------------------------

FontAtlas::~FontAtlas() = default;

// The returned pointer stays valid while the atlas lives, because unordered_map does not move its
// elements when it grows. A failed glyph is not stored, so the next request tries again and may
// log again.
const GlyphInfo* FontAtlas::getGlyph(char32_t codePoint) {
    auto it = _glyphs.find(codePoint);
    if (it != _glyphs.end())
        return &it->second;
    GlyphInfo info;
    if (!rasterise(codePoint, info))
        return nullptr;
    return &_glyphs.emplace(codePoint, info).first->second;
}

bool FontAtlas::hasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(_face->face, FT_ULong(codePoint)) != 0;
}

float FontAtlas::getKerning(unsigned leftGlyph, unsigned rightGlyph) const {
    // Index 0 is the missing-glyph box, which has no meaningful kerning pair.
    if (!FT_HAS_KERNING(_face->face) || leftGlyph == 0 || rightGlyph == 0)
        return 0;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(_face->face, leftGlyph, rightGlyph, FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return float(k.x) / FIXED_26_6;
}

// Fills `out` with metrics and, if there is a picture, its place on a page. False means FreeType
// failed; a glyph without pixels or one too large for a page still returns true, with page left at
// -1 and its advance usable.
bool FontAtlas::rasterise(char32_t codePoint, GlyphInfo& out) {
    FT_Face face = _face->face;
    unsigned index = FT_Get_Char_Index(face, FT_ULong(codePoint));
    if (index == 0 && codePoint != REPLACEMENT_CHARACTER)
        index = FT_Get_Char_Index(face, REPLACEMENT_CHARACTER); // else the font's missing-glyph box (0)
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
        logPrint(LogPriority::Warn, TAG, "FontAtlas::getGlyph: %s cannot load glyph U+%04X",
                 _fontPath.c_str(), unsigned(codePoint));
        return false;
    }
    out.glyphIndex = index;
    out.advance = float(face->glyph->advance.x) / FIXED_26_6;

    // FT_Get_Glyph makes a copy that this function owns, since the face's glyph slot is
    // overwritten by the next load. Every path after this must release it.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return false;
    // The stroke replaces the glyph with its outer border, and the last argument frees the old
    // one. The advance was read earlier, so an outline does not widen the pen's step.
    if (_outline > 0 && _face->stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Glyph_StrokeBorder(&glyph, _face->stroker, 0, 1);
    // On success the outline glyph is freed and the pointer now holds the bitmap glyph. On failure
    // it is still the old glyph, which has to be released here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    int w = int(bitmap.width), h = int(bitmap.rows);
    out.bearing = Vec2(float(bitmapGlyph->left), float(bitmapGlyph->top));
    if (w > 0 && h > 0) {
        int page = 0, x = 0, y = 0;
        // Room is reserved with padding on both sides, but the copy and texRect cover the picture
        // alone: a 10 by 12 glyph takes 12 by 14 pixels and starts one pixel in.
        if (place(w + 2 * GLYPH_PADDING, h + 2 * GLYPH_PADDING, page, x, y)) {
            blit(&bitmap, page, x + GLYPH_PADDING, y + GLYPH_PADDING);
            out.page = page;
            out.texRect = Rect(float(x + GLYPH_PADDING), float(y + GLYPH_PADDING), float(w), float(h));
        } else {
            logPrint(LogPriority::Warn, TAG,
                     "FontAtlas::getGlyph: glyph U+%04X of %s is too large for a page", unsigned(codePoint),
                     _fontPath.c_str());
        }
    }
    FT_Done_Glyph(glyph);
    return true;
}

// Only the last page is tried, so gaps on earlier shelves and pages are never filled. On a 512
// page with shelfX at 500, a width of 20 does not fit; the shelf closes and the glyph goes to x =
// 0, below the tallest picture of that shelf.
bool FontAtlas::place(int width, int height, int& page, int& x, int& y) {
    const int pageSize = _store->pageSize;
    std::vector<Page>& pages = _store->pages;
    if (width > pageSize || height > pageSize)
        return false;
    auto newPage = [&pages, pageSize] {
        Page p;
        p.rgba.assign(size_t(pageSize) * pageSize * 4, 0);
        pages.push_back(std::move(p));
    };
    if (pages.empty())
        newPage();
    Page* p = &pages.back();
    if (p->shelfX + width > pageSize) { // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfX = 0;
        p->shelfHeight = 0;
    }
    if (p->shelfY + height > pageSize) {
        newPage();
        // push_back may have moved the pages, so the pointer must be taken again.
        p = &pages.back();
    }
    page = int(pages.size()) - 1;
    x = p->shelfX;
    y = p->shelfY;
    p->shelfX += width;
    p->shelfHeight = std::max(p->shelfHeight, height);
    return true;
}

void FontAtlas::blit(const void* bitmapPtr, int pageIndex, int x, int y) {
    const auto& bitmap = *static_cast<const FT_Bitmap*>(bitmapPtr);
    Page& page = _store->pages[size_t(pageIndex)];
    const int pageSize = _store->pageSize;
    int pitch = bitmap.pitch;
    // A negative pitch means the rows are stored bottom row first.
    const uint8_t* firstRow = pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * (int(bitmap.rows) - 1);
    for (int row = 0; row < int(bitmap.rows); ++row) {
        const uint8_t* src = firstRow + row * pitch;
        uint8_t* dst = &page.rgba[(size_t(y + row) * pageSize + x) * 4];
        for (int col = 0; col < int(bitmap.width); ++col) {
            uint8_t coverage = 0;
            // Mono bitmaps pack eight pixels to a byte, leftmost in the high bit: column 10 is
            // byte 1, mask 0x20.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                coverage = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            else
                coverage = src[col];
            // White with premultiplied alpha: every channel is the coverage.
            std::memset(dst + col * 4, coverage, 4);
        }
    }
    // An empty range (top not below bottom) is replaced, otherwise the two are merged. Rows 1 to
    // 21 and 30 to 40 become 1 to 40, including the untouched rows between.
    if (page.dirtyTop >= page.dirtyBottom) {
        page.dirtyTop = y;
        page.dirtyBottom = y + int(bitmap.rows);
    } else {
        page.dirtyTop = std::min(page.dirtyTop, y);
        page.dirtyBottom = std::max(page.dirtyBottom, y + int(bitmap.rows));
    }
}

Texture2D* FontAtlas::getPageTexture(int pageIndex) {
    if (pageIndex < 0 || size_t(pageIndex) >= _store->pages.size())
        return nullptr;
    Page& page = _store->pages[size_t(pageIndex)];
    const int pageSize = _store->pageSize;
    // The first request uploads the whole page, which covers all dirty rows. If it fails, no
    // texture is kept and a later call tries again.
    if (!page.texture) {
        RefPtr<Texture2D> texture = adopt(new Texture2D());
        if (!texture->initWithData(page.rgba.data(), pageSize, pageSize, true)) {
            logPrint(LogPriority::Error, TAG, "FontAtlas::getPageTexture: cannot make a texture for %s",
                     _fontPath.c_str());
            return nullptr;
        }
        page.texture = texture;
        page.dirtyTop = page.dirtyBottom = 0;
    } else if (page.dirtyTop < page.dirtyBottom) {
        // Whole rows, so that the uploaded block is contiguous in memory.
        page.texture->updateWithData(&page.rgba[size_t(page.dirtyTop) * pageSize * 4], 0, page.dirtyTop,
                                     pageSize, page.dirtyBottom - page.dirtyTop);
        page.dirtyTop = page.dirtyBottom = 0;
    }
    return page.texture.get();
}

// ---- FontAtlasCache ----------------------------------------------------------------------------------

FontAtlasCache& FontAtlasCache::getInstance() {
    static FontAtlasCache cache;
    return cache;
}

FontAtlasCache::~FontAtlasCache() = default;

// Started on first use and kept after that; a failed start is not remembered, so the next call
// tries again.
std::shared_ptr<FontAtlasCache::Library> FontAtlasCache::library() {
    if (!_library) {
        auto lib = std::make_shared<Library>();
        if (FT_Init_FreeType(&lib->handle) != 0) {
            logPrint(LogPriority::Error, TAG, "FontAtlasCache: FreeType cannot start");
            return nullptr;
        }
        _library = lib;
    }
    return _library;
}

FontAtlas* FontAtlasCache::getFontAtlas(const std::string& fontFile, float fontSize, int outlineSize) {
    if (fontFile.empty()) {
        logPrint(LogPriority::Error, TAG, "FontAtlasCache::getFontAtlas: empty font file name");
        return nullptr;
    }
    // Written as a negation so that NaN is rejected too.
    if (!(fontSize > 0) || !std::isfinite(fontSize)) {
        logPrint(LogPriority::Error, TAG, "FontAtlasCache::getFontAtlas: %s: font size %g is not positive",
                 fontFile.c_str(), double(fontSize));
        return nullptr;
    }
    // Clamped before the key is built, so that negative outlines share the atlas of outline 0.
    outlineSize = std::max(outlineSize, 0);
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        logPrint(LogPriority::Error, TAG, "FontAtlasCache::getFontAtlas: %s: file not found",
                 fontFile.c_str());
        return nullptr;
    }
    // The key uses the size that FreeType will get, so 12 and 12.004 both give 768 and share one
    // atlas, which reports the size it was first requested with.
    long size64 = std::lround(fontSize * FIXED_26_6);
    char key[64];
    std::snprintf(key, sizeof key, "|%ld|%d", size64, outlineSize);
    std::string atlasKey = fullPath + key;
    if (auto it = _atlases.find(atlasKey); it != _atlases.end())
        return it->second.get();

    std::shared_ptr<Library> lib = library();
    if (!lib)
        return nullptr;
    // This is a reference into the map, and the lookup inserts an empty entry. A failed read must
    // erase that entry, and the reference is dead afterwards.
    std::shared_ptr<std::vector<uint8_t>>& bytes = _files[fullPath];
    if (!bytes) {
        auto data = std::make_shared<std::vector<uint8_t>>();
        if (!FileUtils::getInstance().getContents(fullPath, *data) || data->empty()) {
            _files.erase(fullPath);
            logPrint(LogPriority::Error, TAG, "FontAtlasCache::getFontAtlas: %s: cannot read the file",
                     fontFile.c_str());
            return nullptr;
        }
        bytes = data;
    }

    auto face = std::make_unique<FontAtlas::Face>();
    face->library = lib;
    face->bytes = bytes;
    // Face 0 of a collection (.ttc) is its regular style.
    FT_Error err = FT_New_Memory_Face(lib->handle, bytes->data(), FT_Long(bytes->size()), 0, &face->face);
    if (err == 0 && !FT_IS_SCALABLE(face->face))
        err = FT_Err_Invalid_File_Format;
    if (err == 0)
        err = FT_Set_Char_Size(face->face, 0, FT_F26Dot6(size64), 72, 72); // 72 dpi: one point is one pixel
    if (err != 0) {
        // With no face opened, the bytes are dropped so that a later call reads the file again. If
        // only the size or scalability check failed, they stay cached.
        if (face->face == nullptr)
            _files.erase(fullPath);
        logPrint(LogPriority::Error, TAG, "FontAtlasCache::getFontAtlas: %s: %s (FreeType error %d)",
                 fontFile.c_str(), faceError(err), int(err));
        return nullptr;
    }
    // The radius is in 1/64 pixel. Without a stroker, glyphs are drawn plain, as rasterise()
    // checks for it.
    if (outlineSize > 0 && FT_Stroker_New(lib->handle, &face->stroker) == 0)
        FT_Stroker_Set(face->stroker, FT_Fixed(outlineSize) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);

    RefPtr<FontAtlas> atlas = adopt(new FontAtlas());
    const FT_Size_Metrics& m = face->face->size->metrics;
    atlas->_ascender = float(m.ascender) / FIXED_26_6;
    atlas->_descender = float(m.descender) / FIXED_26_6;
    atlas->_lineHeight = float(m.height) / FIXED_26_6;
    atlas->_fontPath = fullPath;
    atlas->_fontSize = fontSize;
    atlas->_outline = outlineSize;
    // Room for a few dozen of the largest glyphs on one page.
    int wanted = int(std::ceil((atlas->_lineHeight + 2 * outlineSize + 2 * GLYPH_PADDING) * 6));
    int pageSize = FontAtlas::MIN_PAGE_SIZE;
    // Doubles from the minimum until six padded lines fit: a line height of 100 with outline 4
    // wants (100 + 8 + 2) * 6 = 660, hence 1024.
    while (pageSize < wanted && pageSize < FontAtlas::MAX_PAGE_SIZE)
        pageSize *= 2;
    std::shared_ptr<FontAtlas::PageStore>& store = _stores[pageSize];
    if (!store) {
        store = std::make_shared<FontAtlas::PageStore>();
        store->pageSize = pageSize;
    }
    atlas->_store = store;
    atlas->_face = std::move(face);
    // Stored only once everything has succeeded, so a failed font leaves no atlas behind.
    _atlases[atlasKey] = atlas;
    return atlas.get();
}

// The FreeType library is kept, so later requests reuse it while building new atlases and pages.
void FontAtlasCache::removeAll() {
    _atlases.clear();
    _stores.clear(); // atlases still held by labels keep theirs
    _files.clear();
}

} // namespace engine
