#pragma once
/// Shared pages: small pictures live side by side in large textures, so that sprites of different pictures
/// go out in one batch. With a software GL every change of texture (or of any other fragment state)
/// between two draws costs about what filling a tenth of a small phone's screen does, and a screen shows
/// dozens of small pictures: a tray of tools, buttons, badges.
///
/// A picture on a page keeps its own size, opacity and content rectangle; the renderer maps its texture
/// coordinates into the page as it batches them (Texture2D::toPageTexCoord) and batches by GL name. Each
/// picture is framed by a copy of its edge texels, so that linear filtering at its border reads what
/// CLAMP_TO_EDGE gives on a texture of its own. A picture that needs a texture of its own (another
/// program or filter, a mipmap, an update) leaves its page first (Texture2D::leavePage). Engine thread.
#include "engine/core/ref.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Texture2D;

class TexturePages {
public:
    static constexpr int PAGE_SIZE = 2048;
    /// Texels of copied edge around each picture.
    static constexpr int BORDER = 1;
    /// The largest picture put on a page: neither side over MAX_SIDE, and at most MAX_TEXELS in all (an
    /// eighth of a page), so that a page holds a screen's worth of them.
    static constexpr int MAX_SIDE = 1024;
    static constexpr long MAX_TEXELS = 512L * 1024;

    static TexturePages& getInstance();
    static bool fits(int width, int height);

    struct Slot {
        RefPtr<Texture2D> page;
        int x = 0, y = 0; // the picture's first texel on the page (its border lies around it)
    };
    /// Room for a width × height picture and its border, on a page with room or on a new one; false when
    /// the picture does not fit on a page or no page can be made.
    bool reserve(int width, int height, Slot& slot);
    /// Gives back the room of a picture of that width placed at x, y; a page left with no picture is
    /// dropped (deleted once its last holder lets it go).
    void release(const Texture2D* page, int x, int y, int width);
    size_t getPageCount() const { return _pages.size(); }
    /// Pictures on all pages.
    size_t getPictureCount() const;
    /// What the pages hold in bytes (whole pages, room to spare included, and a spare page).
    size_t getMemoryBytes() const {
        return (_pages.size() + (_spare ? 1 : 0)) * size_t(PAGE_SIZE) * PAGE_SIZE * 4;
    }

    /// A new page costs the engine thread as much as a large picture (16 MiB of texture made and cleared):
    /// given a maker, the pages keep one empty page in hand, made ahead off the engine thread, and the next
    /// new page is that one. The maker is called for one when it is set and after each spare is taken,
    /// and hands it over through addSpare; null for none (new pages are then made when needed, and the
    /// spare in hand is let go, as is one handed over later).
    void setSpareMaker(std::function<void()> maker);
    /// An empty PAGE_SIZE x PAGE_SIZE texture for the next new page; one held already is kept instead, and
    /// none is taken without a maker. Null only ends the wait for one.
    void addSpare(RefPtr<Texture2D> page);
    bool hasSpare() const { return _spare != nullptr; }

private:
    TexturePages() = default;
    struct Span {
        int x, w;
    };
    /// A row of pictures of about one height; what it holds is kept in x order.
    struct Shelf {
        int y, h;
        std::vector<Span> used;
    };
    struct Page {
        RefPtr<Texture2D> texture;
        std::vector<Shelf> shelves; // in y order
        int top = 0;                // the first row below the last shelf
        size_t pictures = 0;
    };
    static bool takeFromShelf(Shelf& shelf, int w, int& x);
    static bool placeOnPage(Page& page, int w, int h, int& x, int& y);

    void askForSpare();

    std::vector<Page> _pages;
    RefPtr<Texture2D> _spare;
    std::function<void()> _spareMaker;
    bool _spareAsked = false;
};

} // namespace engine
