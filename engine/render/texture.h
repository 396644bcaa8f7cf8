#pragma once
/// A GL texture. Its content size is its pixel size (one design unit is one pixel of a picture).
/// Pictures are uploaded premultiplied. Owns the GL name.
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/texture_pages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;
class Renderer;

/// What a texture needs to know of its pixels: whether every one is opaque and where the non-zero ones
/// lie (see Texture2D::getContentRect). Measured where the pixels are made (a decoding thread), so that
/// the upload need not read them again.
struct TexelFacts {
    bool opaque = false;
    Rect content;
    /// Of a large picture whose content rectangle is mostly zero (a figure, a ring of hair): rectangles
    /// made of square cells, no two overlapping, that hold every texel that is not zero and the texel
    /// beyond it, cut to `content`. Empty when the content rectangle alone leaves little more to skip.
    std::vector<Rect> cells;
    /// Of a large picture that is not opaque throughout: a few large rectangles, no two overlapping, in
    /// which a quad samples only texels of alpha 255 (the filter's reach included).
    std::vector<Rect> opaqueCells;
    /// Reads RGBA8 rows, top row first.
    static TexelFacts measure(const uint8_t* rgba, int width, int height);
};

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image* image);
    Texture2D();
    ~Texture2D() override;

    /// `known`, when given, are the image's facts measured beforehand (they must be its pixels'). With
    /// `shared`, a picture small enough goes on a shared page (see TexturePages) rather than a texture
    /// of its own.
    bool initWithImage(Image* image, const TexelFacts* known = nullptr, bool shared = false);
    /// RGBA8 pixels, top row first (so texture coordinate v = 0 is the top of the picture).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                      const TexelFacts* known = nullptr);
    /// An uninitialised RGBA8 texture for rendering into (stored bottom row first, as GL renders).
    bool initEmpty(int width, int height);
    /// Makes a texture of the image's pixels in the GL context current on the calling thread, and waits
    /// until the GL has it all, so that another thread's context that shares textures can draw it at once:
    /// for a loader thread. Its GL name, or 0 (logged) when it cannot be made.
    static unsigned uploadInCurrentContext(const Image& image);
    /// The same for an uninitialised RGBA8 texture, as initEmpty makes (a shared page to be).
    static unsigned makeEmptyInCurrentContext(int width, int height);
    /// Takes a texture that makeEmptyInCurrentContext made, as initEmpty would have made it.
    void initWithUploadedEmpty(unsigned name, int width, int height);
    /// Takes a texture that uploadInCurrentContext made of the image (which it now owns and will delete),
    /// as initWithImage would have made it; `facts` are the image's.
    void initWithUploaded(unsigned name, const Image& image, const TexelFacts& facts);

    /// The GL name to bind: a shared page's for a picture on one.
    unsigned getName() const { return _page ? _page->_name : _name; }
    /// Whether the picture lies on a shared page; its texture coordinates (0 to 1 over the picture) then
    /// map into the page's by toPageTexCoord.
    bool isOnPage() const { return _page != nullptr; }
    Vec2 toPageTexCoord(Vec2 uv) const {
        return {(float(_pageX) + uv.x * float(_width)) * PAGE_TEXEL,
                (float(_pageY) + uv.y * float(_height)) * PAGE_TEXEL};
    }
    /// Gives a picture on a page a texture of its own, with its pixels (read back from the page); for a
    /// program that reads the texture otherwise than at its texture coordinates, another filter, a
    /// mipmap or an update. True when the texture has its own now.
    bool leavePage();
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    /// True when every pixel given to initWithData and updateWithData had alpha 255; false for an empty
    /// texture (one rendered into). Lets a full-opacity sprite of it skip blending.
    bool isOpaque() const { return _opaque; }
    void setPremultipliedAlpha(bool p) { _premultiplied = p; }
    /// The part of the texture outside which every texel is known to be zero in all four channels, in
    /// texels from the first stored column and row (u * width, v * height). An upload gives the bounds of
    /// its non-zero texels grown by one texel, the reach of linear filtering; a render target gives what
    /// has been drawn into it since it was cleared (see Renderer::pushTarget); an empty texture made for
    /// rendering into gives the whole texture. The renderer draws only this part of a quad whose zero
    /// texels would change nothing (see trimQuadToContent).
    const Rect& getContentRect() const { return _content; }
    /// The content rectangle cut finer, for a picture uploaded whole (see TexelFacts::cells); empty when
    /// there is only the rectangle. The renderer fills only these of a quad that it may trim.
    const std::vector<Rect>& getContentCells() const { return _contentCells; }
    /// Where a quad of the picture is opaque, for one uploaded whole (see TexelFacts::opaqueCells); empty
    /// when unknown, and for a picture opaque throughout (isOpaque says so).
    const std::vector<Rect>& getOpaqueCells() const { return _opaqueCells; }
    /// Sets or widens the content rectangle (clamped to the texture); either forgets both kinds of cells.
    void setContentRect(const Rect& texels);
    void addToContent(const Rect& texels);
    /// True while every texel is known to be zero (the content rectangle is empty). A sprite of it that
    /// would only blend it over what is below draws nothing.
    bool isBlank() const { return _content.isEmpty(); }
    /// Marks every texel zero (true) or the whole texture as possibly not (false).
    void setBlank(bool blank);
    /// Goes up whenever the pixels may have changed (an upload, a render target drawn into), so that a
    /// frame that shows the texture is not mistaken for the last one.
    /// Versions are unique across textures, so a new texture under a reused GL name differs too.
    uint64_t getContentVersion() const { return _contentVersion; }
    void contentChanged();

    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    /// A picture on a page leaves it for any but linear filtering clamped to the edge (the page's own).
    void setTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT);
    /// Builds the mipmap levels of a power-of-two texture; false (one log line) for another size.
    bool generateMipmap();

    /// Replaces the pixels (same size), top row first.
    bool updateWithData(const uint8_t* rgba, int x, int y, int width, int height);
    /// Reads the texture back, top row first as stored; null on failure.
    Image* readPixels() const;

    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }
    /// Makes a copy that a renderer queued into this texture (see Renderer::queueCopy), if there is one.
    void makeQueuedCopy() const;
    /// Approximate GPU memory in bytes.
    size_t getMemoryBytes() const { return size_t(_width) * _height * 4; }

private:
    friend class Renderer;
    bool initOnPage(const uint8_t* rgba, int width, int height, bool premultiplied, const TexelFacts* known);
    /// Gives the page's room back (the pixels there are lost).
    void dropPage();
    /// Takes the opacity and content rectangle of the pixels just uploaded (`known` when given).
    void takeFacts(const uint8_t* rgba, const TexelFacts* known);
    /// For uninitialised storage, rendered or written into later: not opaque, content anywhere.
    void knowNothing();
    /// Owns a texture name made elsewhere (a loader's), in place of its own; off any page.
    void takeName(unsigned name, int width, int height, bool premultiplied);
    /// One texel of a shared page in texture coordinates.
    static constexpr float PAGE_TEXEL = 1.0f / float(TexturePages::PAGE_SIZE);

    unsigned _name = 0;
    RefPtr<Texture2D> _page; // the shared page the picture lies on, if any
    // Of a page: the renderer whose unsent batches read it. Before a picture leaves or goes, those draw
    // first, so that they show the picture they were queued with and not what takes its room.
    Renderer* _pendingBatch = nullptr;
    // The renderer holding a copy into this texture that is still to be made (Renderer::queueCopy).
    Renderer* _pendingCopy = nullptr;
    int _pageX = 0, _pageY = 0;
    int _width = 0, _height = 0;
    bool _premultiplied = true;
    bool _opaque = false;
    Rect _content;
    std::vector<Rect> _contentCells;
    std::vector<Rect> _opaqueCells;
    uint64_t _contentVersion = 0;
    std::string _path;
};

} // namespace engine
