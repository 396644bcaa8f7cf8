#include "engine/render/texture_pages.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

namespace {

/// Shelf heights go in steps of this many texels, so pictures of nearly one height share a shelf.
constexpr int SHELF_STEP = 8;

int roundUp(int n, int step) {
    return (n + step - 1) / step * step;
}

} // namespace

TexturePages& TexturePages::getInstance() {
    // Never destroyed: a page outliving the GL context at exit must not be deleted then.
    static TexturePages* pages = new TexturePages();
    return *pages;
}

bool TexturePages::fits(int width, int height) {
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
           long(width) * height <= MAX_TEXELS;
}

size_t TexturePages::getPictureCount() const {
    size_t n = 0;
    for (const Page& page : _pages)
        n += page.pictures;
    return n;
}

bool TexturePages::takeFromShelf(Shelf& shelf, int w, int& x) {
    int from = 0;
    for (size_t i = 0; i <= shelf.used.size(); ++i) {
        const int to = i < shelf.used.size() ? shelf.used[i].x : PAGE_SIZE;
        if (to - from >= w) {
            shelf.used.insert(shelf.used.begin() + long(i), Span{from, w});
            x = from;
            return true;
        }
        if (i < shelf.used.size())
            from = shelf.used[i].x + shelf.used[i].w;
    }
    return false;
}

bool TexturePages::placeOnPage(Page& page, int w, int h, int& x, int& y) {
    // A shelf of about this height first (an empty one of any height at least this), then a new shelf.
    const int step = roundUp(h, SHELF_STEP);
    for (Shelf& shelf : page.shelves) {
        const bool near = shelf.h >= h && shelf.h <= step + step / 4 + SHELF_STEP;
        if ((near || (shelf.used.empty() && shelf.h >= h)) && takeFromShelf(shelf, w, x)) {
            y = shelf.y;
            return true;
        }
    }
    if (page.top + step > PAGE_SIZE)
        return false;
    page.shelves.push_back({page.top, step, {}});
    page.top += step;
    y = page.shelves.back().y;
    return takeFromShelf(page.shelves.back(), w, x);
}

bool TexturePages::reserve(int width, int height, Slot& slot) {
    if (!fits(width, height))
        return false;
    const int w = width + 2 * BORDER, h = height + 2 * BORDER;
    int x = 0, y = 0;
    Page* found = nullptr;
    for (Page& page : _pages)
        if (placeOnPage(page, w, h, x, y)) {
            found = &page;
            break;
        }
    if (!found) {
        RefPtr<Texture2D> texture = std::move(_spare); // leaves none in hand
        if (!texture) {
            texture = adopt(new Texture2D());
            if (!texture->initEmpty(PAGE_SIZE, PAGE_SIZE)) {
                logPrint(LogPriority::Error, "engine", "TexturePages: no page can be made");
                return false;
            }
        }
        askForSpare();
        _pages.push_back({texture, {}, 0, 0});
        found = &_pages.back();
        if (!placeOnPage(*found, w, h, x, y))
            return false; // not reached: a picture that fits takes far less than a page
    }
    ++found->pictures;
    slot.page = found->texture;
    slot.x = x + BORDER;
    slot.y = y + BORDER;
    return true;
}

void TexturePages::setSpareMaker(std::function<void()> maker) {
    _spareMaker = std::move(maker);
    _spareAsked = false;
    if (!_spareMaker)
        _spare = nullptr; // its context may go next
    askForSpare();
}

void TexturePages::addSpare(RefPtr<Texture2D> page) {
    _spareAsked = false;
    // One asked of a maker since gone is let go.
    if (_spareMaker && !_spare && page && page->getPixelsWide() == PAGE_SIZE &&
        page->getPixelsHigh() == PAGE_SIZE)
        _spare = std::move(page);
}

void TexturePages::askForSpare() {
    if (_spareMaker && !_spare && !_spareAsked) {
        _spareAsked = true;
        _spareMaker();
    }
}

void TexturePages::release(const Texture2D* page, int x, int y, int width) {
    auto it =
        std::find_if(_pages.begin(), _pages.end(), [page](const Page& p) { return p.texture.get() == page; });
    if (it == _pages.end())
        return;
    const int left = x - BORDER, topRow = y - BORDER;
    const int w = width + 2 * BORDER;
    for (Shelf& shelf : it->shelves) {
        if (shelf.y != topRow)
            continue;
        auto span = std::find_if(shelf.used.begin(), shelf.used.end(),
                                 [&](const Span& s) { return s.x == left && s.w == w; });
        if (span == shelf.used.end())
            return;
        shelf.used.erase(span);
        break;
    }
    // Empty shelves at the bottom give their rows back.
    while (!it->shelves.empty() && it->shelves.back().used.empty()) {
        it->top = it->shelves.back().y;
        it->shelves.pop_back();
    }
    if (--it->pictures == 0)
        _pages.erase(it);
}

} // namespace engine
