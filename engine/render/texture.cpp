#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {
/// True when every pixel of the rows (stride in pixels) has alpha 255.
bool allOpaque(const uint8_t* rgba, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(stride) * 4;
        for (int x = 0; x < width; ++x)
            if (row[size_t(x) * 4 + 3] != 255)
                return false;
    }
    return true;
}

// Linear filtering reads the neighbours of the texel nearest a sample: a zero texel beside a coloured
// one still colours the pixels next to the coloured one.
constexpr int FILTER_REACH = 1;

/// The smallest rectangle (in texels of the rows given) holding every texel that is not zero in all four
/// channels, grown by FILTER_REACH; empty when there is none.
Rect nonZeroBounds(const uint8_t* rgba, int width, int height) {
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            if (p[0] | p[1] | p[2] | p[3]) {
                first = x;
                break;
            }
        }
        if (first < 0)
            continue;
        for (int x = width - 1; x >= first; --x) {
            const uint8_t* p = row + size_t(x) * 4;
            if (p[0] | p[1] | p[2] | p[3]) {
                last = x;
                break;
            }
        }
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX < 0)
        return Rect();
    return Rect(float(minX - FILTER_REACH), float(minY - FILTER_REACH),
                float(maxX - minX + 1 + 2 * FILTER_REACH), float(maxY - minY + 1 + 2 * FILTER_REACH));
}

// Content cells: a picture is looked at in squares of this many texels a side. Smaller pictures, and
// cells that would leave out little of the content rectangle, are not worth the triangles.
constexpr int CONTENT_CELL = 16;
constexpr int MIN_CELLED_SIDE = 128;
constexpr double MOST_OF_CONTENT = 0.95;
constexpr size_t MAX_CELL_RECTANGLES = 256;
// Opaque cells hide what is drawn under them, each rectangle of them cutting what it covers in pieces:
// a few large ones hide most of what many small ones would.
constexpr size_t MAX_OPAQUE_RECTANGLES = 4;
constexpr int MIN_OPAQUE_CELLS = 4;

int cellsAcross(int texels) {
    return (texels + CONTENT_CELL - 1) / CONTENT_CELL;
}

bool anyNonZero(const uint8_t* rgba, int from, int to) {
    for (int x = from; x < to; ++x) {
        const uint8_t* p = rgba + size_t(x) * 4;
        if (p[0] | p[1] | p[2] | p[3])
            return true;
    }
    return false;
}

/// Which cells (column by column, row by row) hold a texel that is not zero or lie within FILTER_REACH of
/// one, over the rows of `content`.
std::vector<uint8_t> neededCells(const uint8_t* rgba, int width, int height, const Rect& content,
                                 int columns) {
    const int rows = cellsAcross(height);
    std::vector<uint8_t> needed(size_t(columns) * size_t(rows), 0);
    std::vector<uint8_t> inRow(static_cast<size_t>(columns));
    const int y0 = std::max(int(content.getMinY()), 0), y1 = std::min(int(content.getMaxY()), height);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        bool any = false;
        for (int c = 0; c < columns; ++c) {
            const int from = std::max(c * CONTENT_CELL - FILTER_REACH, 0);
            const int to = std::min((c + 1) * CONTENT_CELL + FILTER_REACH, width);
            inRow[size_t(c)] = anyNonZero(row, from, to);
            any = any || inRow[size_t(c)];
        }
        if (!any)
            continue;
        // The row lies within reach of the cell rows round it.
        const int firstCellRow = std::max(y - FILTER_REACH, 0) / CONTENT_CELL;
        const int lastCellRow = std::min(y + FILTER_REACH, height - 1) / CONTENT_CELL;
        for (int r = firstCellRow; r <= lastCellRow; ++r)
            for (int c = 0; c < columns; ++c)
                needed[size_t(r) * size_t(columns) + size_t(c)] |= inRow[size_t(c)];
    }
    return needed;
}

/// Cells [c0, c1) x [r0, r1), in cells.
struct CellRun {
    int c0, c1, r0, r1;
};

/// The marked cells of a grid (column by column, row by row) as rectangles: runs along each row, a run
/// that the row below repeats growing down into it.
std::vector<CellRun> runsOf(const std::vector<uint8_t>& marked, int columns, int rows) {
    std::vector<CellRun> runs;
    std::vector<size_t> open, stillOpen; // runs that reach the row above
    for (int r = 0; r < rows; ++r) {
        stillOpen.clear();
        const uint8_t* row = &marked[size_t(r) * size_t(columns)];
        for (int c = 0; c < columns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && row[end])
                ++end;
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t i) { return runs[i].c0 == c && runs[i].c1 == end; });
            if (above != open.end()) {
                runs[*above].r1 = r + 1;
                stillOpen.push_back(*above);
            } else {
                runs.push_back({c, end, r, r + 1});
                stillOpen.push_back(runs.size() - 1);
            }
            c = end;
        }
        open.swap(stillOpen);
    }
    return runs;
}

/// A run in texels, cut to `within` (a part of the picture, so the last cells' overhang goes too); empty
/// when nothing of it is left.
Rect texelsOf(const CellRun& run, const Rect& within) {
    const Rect cells(float(run.c0 * CONTENT_CELL), float(run.r0 * CONTENT_CELL),
                     float((run.c1 - run.c0) * CONTENT_CELL), float((run.r1 - run.r0) * CONTENT_CELL));
    return cells.intersectionWithRect(within);
}

/// The needed cells as rectangles, cut to the content rectangle.
std::vector<Rect> contentCells(const uint8_t* rgba, int width, int height, const Rect& content) {
    if (width < MIN_CELLED_SIDE || height < MIN_CELLED_SIDE || content.isEmpty())
        return {};
    const int columns = cellsAcross(width), rows = cellsAcross(height);
    std::vector<Rect> cells;
    double area = 0;
    for (const CellRun& run : runsOf(neededCells(rgba, width, height, content, columns), columns, rows)) {
        const Rect r = texelsOf(run, content);
        if (!r.isEmpty()) {
            cells.push_back(r);
            area += double(r.size.width) * double(r.size.height);
        }
    }
    const double whole = double(content.size.width) * double(content.size.height);
    if (cells.size() > MAX_CELL_RECTANGLES || area > MOST_OF_CONTENT * whole)
        return {};
    return cells;
}

/// The largest rectangle of marked cells in a grid (column by column, row by row), by the heights of
/// marked cells standing on each row; empty (c0 == c1) when none is marked.
CellRun largestRun(const std::vector<uint8_t>& marked, int columns, int rows) {
    CellRun best{0, 0, 0, 0};
    long bestArea = 0;
    std::vector<int> heights(size_t(columns) + 1, 0); // a zero sentinel closes every run at the end
    std::vector<int> stack;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            heights[size_t(c)] = marked[size_t(r) * size_t(columns) + size_t(c)] ? heights[size_t(c)] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= columns; ++c) {
            while (!stack.empty() && heights[size_t(stack.back())] >= heights[size_t(c)]) {
                const int h = heights[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long(h) * (c - left) > bestArea) {
                    bestArea = long(h) * (c - left);
                    best = {left, c, r + 1 - h, r + 1};
                }
            }
            stack.push_back(c);
        }
    }
    return best;
}

/// Up to MAX_OPAQUE_RECTANGLES rectangles of whole cells, the largest first, in which every texel and
/// every texel within FILTER_REACH of the cell (in the picture; the edge's texels repeat beyond it) has
/// alpha 255: wherever a quad samples them, it is opaque. Only rectangles of MIN_OPAQUE_CELLS a side.
std::vector<Rect> opaqueRectangles(const uint8_t* rgba, int width, int height) {
    if (width < MIN_CELLED_SIDE || height < MIN_CELLED_SIDE)
        return {};
    const int columns = cellsAcross(width), rows = cellsAcross(height);
    // First the cells whose own texels are all opaque (a cell's scan stops at its first other texel)...
    std::vector<uint8_t> own(size_t(columns) * size_t(rows), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int x0 = c * CONTENT_CELL, x1 = std::min(x0 + CONTENT_CELL, width);
            const int y0 = r * CONTENT_CELL, y1 = std::min(y0 + CONTENT_CELL, height);
            bool all = true;
            for (int y = y0; y < y1 && all; ++y) {
                const uint8_t* row = rgba + (size_t(y) * size_t(width) + size_t(x0)) * 4 + 3;
                for (int x = x0; x < x1 && all; ++x, row += 4)
                    all = *row == 255;
            }
            own[size_t(r) * size_t(columns) + size_t(c)] = all;
        }
    // ...then those whose neighbours are too, so that the filter's reach over the edge reads opaque
    // texels (beyond the picture's edge it reads the edge's own).
    std::vector<uint8_t> opaque(own.size(), 0);
    auto ownAt = [&](int r, int c) {
        return r < 0 || c < 0 || r >= rows || c >= columns || own[size_t(r) * size_t(columns) + size_t(c)];
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            bool all = true;
            for (int dr = -1; dr <= 1 && all; ++dr)
                for (int dc = -1; dc <= 1 && all; ++dc)
                    all = ownAt(r + dr, c + dc);
            opaque[size_t(r) * size_t(columns) + size_t(c)] = all;
        }
    std::vector<Rect> cells;
    const Rect whole(0, 0, float(width), float(height));
    while (cells.size() < MAX_OPAQUE_RECTANGLES) {
        const CellRun run = largestRun(opaque, columns, rows);
        if (run.c1 - run.c0 < MIN_OPAQUE_CELLS || run.r1 - run.r0 < MIN_OPAQUE_CELLS)
            break;
        cells.push_back(texelsOf(run, whole));
        for (int r = run.r0; r < run.r1; ++r)
            std::fill_n(opaque.begin() + r * columns + run.c0, run.c1 - run.c0, 0);
    }
    return cells;
}

/// Reads w × h texels at x, y of a texture, in stored order; empty when it cannot be read.
std::vector<uint8_t> readTexels(unsigned name, int x, int y, int w, int h) {
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    std::vector<uint8_t> px;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        px.resize(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glDeleteFramebuffers(1, &fbo);
    return px;
}

/// The frame of `border` texels round a picture that repeats its edge texels, as strips: the rows above
/// and below it (corners included, `w + 2 * border` wide) and the columns left and right of it (`h` high).
struct EdgeStrips {
    std::vector<uint8_t> top, bottom, left, right;
};

EdgeStrips copiedEdges(const uint8_t* rgba, int w, int h, int border) {
    const size_t texel = 4, row = size_t(w) * texel, framedRow = size_t(w + 2 * border) * texel;
    EdgeStrips e;
    e.top.resize(size_t(border) * framedRow);
    e.bottom.resize(size_t(border) * framedRow);
    e.left.resize(size_t(h) * size_t(border) * texel);
    e.right.resize(size_t(h) * size_t(border) * texel);
    const uint8_t* first = rgba;
    const uint8_t* last = rgba + size_t(h - 1) * row;
    for (int b = 0; b < border; ++b)
        for (int x = -border; x < w + border; ++x) {
            const size_t from = size_t(std::clamp(x, 0, w - 1)) * texel;
            const size_t to = size_t(b) * framedRow + size_t(x + border) * texel;
            std::memcpy(&e.top[to], first + from, texel);
            std::memcpy(&e.bottom[to], last + from, texel);
        }
    for (int y = 0; y < h; ++y)
        for (int b = 0; b < border; ++b) {
            const size_t to = (size_t(y) * size_t(border) + size_t(b)) * texel;
            std::memcpy(&e.left[to], rgba + size_t(y) * row, texel);
            std::memcpy(&e.right[to], rgba + size_t(y) * row + row - texel, texel);
        }
    return e;
}
} // namespace

Texture2D* Texture2D::createWithImage(Image* image) {
    auto* t = new Texture2D();
    if (t->initWithImage(image)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    dropPage();
    if (_name)
        glDeleteTextures(1, &_name);
}

void Texture2D::dropPage() {
    if (!_page)
        return;
    if (_page->_pendingBatch)
        _page->_pendingBatch->flush();
    TexturePages::getInstance().release(_page.get(), _pageX, _pageY, _width);
    _page = nullptr;
}

bool Texture2D::initOnPage(const uint8_t* rgba, int width, int height, bool premultiplied,
                           const TexelFacts* known) {
    TexturePages::Slot slot;
    if (!TexturePages::getInstance().reserve(width, height, slot))
        return false;
    const int border = TexturePages::BORDER;
    // The picture goes up as it is, its frame in four thin strips: no framed copy of it is made.
    const EdgeStrips edges = copiedEdges(rgba, width, height, border);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, slot.page->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - border, slot.y - border, width + 2 * border, border, GL_RGBA,
                    GL_UNSIGNED_BYTE, edges.top.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - border, slot.y + height, width + 2 * border, border, GL_RGBA,
                    GL_UNSIGNED_BYTE, edges.bottom.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - border, slot.y, border, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    edges.left.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x + width, slot.y, border, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    edges.right.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    if (checkGLError("Texture2D::initOnPage") != 0) {
        TexturePages::getInstance().release(slot.page.get(), slot.x, slot.y, width);
        return false;
    }
    if (_name) {
        glDeleteTextures(1, &_name);
        _name = 0;
    }
    _page = slot.page;
    _pageX = slot.x;
    _pageY = slot.y;
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    takeFacts(rgba, known);
    contentChanged();
    return true;
}

void Texture2D::knowNothing() {
    _opaque = false;
    setBlank(false);
}

void Texture2D::takeFacts(const uint8_t* rgba, const TexelFacts* known) {
    const TexelFacts facts = known ? *known : TexelFacts::measure(rgba, _width, _height);
    _opaque = facts.opaque;
    setContentRect(facts.content);
    _contentCells = facts.cells;
    _opaqueCells = facts.opaqueCells;
}

bool Texture2D::leavePage() {
    if (!_page)
        return _name != 0;
    const std::vector<uint8_t> px = readTexels(_page->getName(), _pageX, _pageY, _width, _height);
    if (px.empty()) {
        logPrint(LogPriority::Error, "engine", "Texture2D::leavePage: the page cannot be read");
        return false;
    }
    // Upload as a picture of its own; what is known of the pixels stays as it is.
    const TexelFacts facts{_opaque, _content, _contentCells, _opaqueCells};
    dropPage();
    return initWithData(px.data(), _width, _height, _premultiplied, &facts);
}

TexelFacts TexelFacts::measure(const uint8_t* rgba, int width, int height) {
    TexelFacts facts;
    if (!rgba)
        return facts;
    facts.opaque = allOpaque(rgba, width, height, width);
    facts.content = nonZeroBounds(rgba, width, height);
    if (!facts.opaque) {
        facts.cells = contentCells(rgba, width, height, facts.content);
        facts.opaqueCells = opaqueRectangles(rgba, width, height);
    }
    return facts;
}

bool Texture2D::initWithImage(Image* image, const TexelFacts* known, bool shared) {
    if (!image || image->getWidth() <= 0) {
        logPrint(LogPriority::Error, "engine", "Texture2D::initWithImage: no image");
        return false;
    }
    dropPage();
    const bool onPage = shared && image->getData() &&
                        TexturePages::fits(image->getWidth(), image->getHeight()) &&
                        initOnPage(image->getData(), image->getWidth(), image->getHeight(),
                                   image->hasPremultipliedAlpha(), known);
    if (!onPage && !initWithData(image->getData(), image->getWidth(), image->getHeight(),
                                 image->hasPremultipliedAlpha(), known))
        return false;
    _path = image->getFilePath();
    return true;
}

namespace {

/// Whether the current context can hold a texture of that size.
bool sizeFits(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return width > 0 && height > 0 && (maxSize <= 0 || (width <= maxSize && height <= maxSize));
}

/// Sets the filters and wraps of the texture bound to GL_TEXTURE_2D.
void setBoundTexParameters(GLint minFilter, GLint magFilter, GLint wrapS, GLint wrapT) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
}

} // namespace

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                             const TexelFacts* known) {
    if (!sizeFits(width, height)) {
        logPrint(LogPriority::Error, "engine", "Texture2D::initWithData: bad size %d x %d", width, height);
        return false;
    }
    dropPage();
    // Restore the caller's binding: the renderer caches what is bound, and a texture may be made mid-frame.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (!_name)
        glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    if (rgba)
        takeFacts(rgba, known);
    else
        knowNothing();
    contentChanged();
    setAntiAliasTexParameters();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return checkGLError("Texture2D::initWithData") == 0;
}

namespace {

/// Brings the pages of a heap block of about a texture's size into the process, twice over (the first block
/// can be one the C library maps for itself and gives back at once; freeing it makes the library keep blocks
/// of that size in the heap). A software GL takes its texture storage from that heap, where the block just
/// freed is the next one of its size: its allocation then faults no pages while the GL holds the lock
/// that every context sharing its textures takes to draw.
void touchHeapBlock(size_t bytes) {
    // A small block comes from the heap's free memory anyway, and its pages are few.
    constexpr size_t AT_LEAST = size_t(1) << 20;
    if (bytes < AT_LEAST)
        return;
    constexpr size_t PAGE = 4096;
    constexpr size_t SLACK = 64 * PAGE; // the GL's rows and its own bookkeeping may ask for a little more
    for (int round = 0; round < 2; ++round) {
        auto* block = static_cast<volatile uint8_t*>(std::malloc(bytes + SLACK));
        if (!block)
            return;
        for (size_t at = 0; at < bytes + SLACK; at += PAGE)
            block[at] = 0;
        std::free(const_cast<uint8_t*>(block));
    }
}

/// glTexImage2D of RGBA8 texels (null: uninitialised) in the current context, with the filter and wrap of
/// setAntiAliasTexParameters, finished; its name or 0.
unsigned makeInCurrentContext(const uint8_t* rgba, int width, int height) {
    if (!sizeFits(width, height)) {
        logPrint(LogPriority::Error, "engine", "Texture2D: no texture of %d x %d in this context", width,
                 height);
        return 0;
    }
    touchHeapBlock(size_t(width) * size_t(height) * 4);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    setBoundTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL ES 2 has no fences: only a finished texture is safe to hand to another context.
    glFinish();
    if (checkGLError("Texture2D::makeInCurrentContext") != 0) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

} // namespace

unsigned Texture2D::uploadInCurrentContext(const Image& image) {
    if (!image.getData()) {
        logPrint(LogPriority::Error, "engine", "Texture2D::uploadInCurrentContext: no pixels");
        return 0;
    }
    return makeInCurrentContext(image.getData(), image.getWidth(), image.getHeight());
}

unsigned Texture2D::makeEmptyInCurrentContext(int width, int height) {
    return makeInCurrentContext(nullptr, width, height);
}

void Texture2D::takeName(unsigned name, int width, int height, bool premultiplied) {
    dropPage();
    if (_name)
        glDeleteTextures(1, &_name);
    _name = name;
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
}

void Texture2D::initWithUploadedEmpty(unsigned name, int width, int height) {
    takeName(name, width, height, true);
    knowNothing();
    contentChanged();
}

void Texture2D::initWithUploaded(unsigned name, const Image& image, const TexelFacts& facts) {
    takeName(name, image.getWidth(), image.getHeight(), image.hasPremultipliedAlpha());
    takeFacts(image.getData(), &facts);
    contentChanged();
    _path = image.getFilePath();
}

void Texture2D::setContentRect(const Rect& texels) {
    const float w = float(_width), h = float(_height);
    const float x0 = std::clamp(texels.getMinX(), 0.0f, w), x1 = std::clamp(texels.getMaxX(), 0.0f, w);
    const float y0 = std::clamp(texels.getMinY(), 0.0f, h), y1 = std::clamp(texels.getMaxY(), 0.0f, h);
    _content = x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
    _contentCells.clear();
    _opaqueCells.clear();
}

void Texture2D::addToContent(const Rect& texels) {
    if (!texels.isEmpty())
        setContentRect(isBlank() ? texels : _content.unionWithRect(texels));
}

void Texture2D::setBlank(bool blank) {
    _content = blank ? Rect() : Rect(0, 0, float(_width), float(_height));
    _contentCells.clear();
    _opaqueCells.clear();
}

void Texture2D::contentChanged() {
    static uint64_t lastVersion = 0; // engine thread only
    _contentVersion = ++lastVersion;
}

bool Texture2D::initEmpty(int width, int height) {
    return initWithData(nullptr, width, height, true);
}

void Texture2D::setTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT) {
    if (_page) {
        if (minFilter == GL_LINEAR && magFilter == GL_LINEAR && wrapS == GL_CLAMP_TO_EDGE &&
            wrapT == GL_CLAMP_TO_EDGE)
            return; // the page's own
        if (!leavePage())
            return;
    }
    if (!_name)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _name);
    setBoundTexParameters(GLint(minFilter), GLint(magFilter), GLint(wrapS), GLint(wrapT));
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}
bool Texture2D::generateMipmap() {
    // GLES 2 builds mipmaps only for power-of-two textures.
    auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (pot(_width) && pot(_height))
        leavePage();
    if (!_name || !pot(_width) || !pot(_height)) {
        engine::log("Texture2D::generateMipmap: %d x %d is not a power of two", _width, _height);
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _name);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    setBlank(false); // a smaller level's texel reaches further than one texel of the picture
    return true;
}

void Texture2D::setAliasTexParameters() {
    setTexParameters(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}

bool Texture2D::updateWithData(const uint8_t* rgba, int x, int y, int width, int height) {
    if (!rgba || x < 0 || y < 0 || x + width > _width || y + height > _height)
        return false;
    leavePage();
    if (!_name)
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    const bool whole = x == 0 && y == 0 && width == _width && height == _height;
    if (_opaque || whole) // a part of a texture with see-through pixels leaves it see-through
        _opaque = allOpaque(rgba, width, height, width);
    Rect changed = nonZeroBounds(rgba, width, height);
    changed.origin += Vec2(float(x), float(y));
    if (whole)
        setContentRect(changed);
    else
        addToContent(changed); // zeros written over coloured texels may leave the bounds wider than need be
    contentChanged();
    return checkGLError("Texture2D::updateWithData") == 0;
}

void Texture2D::makeQueuedCopy() const {
    if (_pendingCopy)
        _pendingCopy->makeQueuedCopies();
}

Image* Texture2D::readPixels() const {
    makeQueuedCopy();
    const unsigned name = getName();
    if (!name)
        return nullptr;
    const std::vector<uint8_t> px = readTexels(name, _page ? _pageX : 0, _page ? _pageY : 0, _width, _height);
    checkGLError("Texture2D::readPixels");
    if (px.empty()) {
        logPrint(LogPriority::Error, "engine", "Texture2D::readPixels: texture cannot be read");
        return nullptr;
    }
    Image* image = new Image();
    image->initWithRawData(px.data(), _width, _height, _premultiplied);
    image->autorelease();
    return image;
}

} // namespace engine
