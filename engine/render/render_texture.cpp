/*
 * Provides an off-screen canvas that is drawn between begin and end and shown through a child
 * sprite. Drawing goes into _drawnInto, the texture attached to the framebuffer, while the sprite
 * shows a second texture; end queues a copy from the first to the second. begin pushes the canvas
 * as the renderer's target and saves the stencil depth, and end pops the one and restores the
 * other, so the two must be paired. readPixels and the image methods built on it read the
 * framebuffer itself and so do not depend on that copy.
 */
#include "engine/render/render_texture.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

Renderer* currentRenderer() {
    return Director::getInstance()->getRenderer();
}

bool hasExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list)
        return false;
    // The spaces around list and name make only whole names match, not a name that is the start of
    // a longer one.
    std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height, DepthStencil depthStencil) {
    auto* rt = new RenderTexture();
    if (rt->initWithSize(width, height, depthStencil)) {
        rt->autorelease();
        return rt;
    }
    // The destructor tests each GL handle, so it frees just what was made before the failure.
    delete rt;
    return nullptr;
}

RenderTexture::RenderTexture() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

RenderTexture::~RenderTexture() {
    if (_drawing)
        logPrint(LogPriority::Error, "engine", "RenderTexture: destroyed between begin and end");
    if (Texture2D* texture = getTexture())
        texture->makeQueuedCopy(); // from the framebuffer, before it goes
    if (_depthStencil)
        glDeleteRenderbuffers(1, &_depthStencil);
    if (_framebuffer)
        glDeleteFramebuffers(1, &_framebuffer);
}

bool RenderTexture::initWithSize(int width, int height, DepthStencil depthStencil) {
    auto fail = [&](const char* reason) {
        logPrint(LogPriority::Error, "engine", "RenderTexture::create: %d x %d: %s", width, height, reason);
        return false;
    };
    if (width <= 0 || height <= 0)
        return fail("the size is not positive");
    // Starting from 0 means that a query which sets nothing makes every size too large, and
    // creation fails.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize)
        return fail("larger than the GL texture limit");
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    _drawnInto = adopt(new Texture2D());
    if (!texture->initEmpty(width, height) || !_drawnInto->initEmpty(width, height))
        return fail("the texture cannot be made");
    texture->setAliasTexParameters(); // point sampling until a caller asks for smoothing

    // A canvas may be created while another target is bound, so both bindings are saved and put
    // back below.
    GLint previousFbo = 0, previousRbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRbo);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The sprite's texture is deliberately not the one attached: GL leaves the result undefined
    // when a draw samples a texture attached to the current framebuffer.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _drawnInto->getName(), 0);
    if (depthStencil == DepthStencil::Depth24Stencil8) {
        glGenRenderbuffers(1, &_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
        // With the extension, one renderbuffer serves as both the depth and the stencil
        // attachment.
        if (hasExtension("GL_OES_packed_depth_stencil")) {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
        } else {
            // Clipping needs only the stencil; the engine draws without a depth test.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // GL_STENCIL_BITS describes the bound framebuffer, so it is read before the previous one is
    // restored.
    if (complete)
        glGetIntegerv(GL_STENCIL_BITS, &_stencilBits);
    // Restored before the check below, so the failure path leaves the caller's bindings intact as
    // well.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(previousRbo));
    if (!complete || checkGLError("RenderTexture::create") != 0)
        return fail("the framebuffer is not complete");

    _width = width;
    _height = height;
    setContentSize(Size(float(width), float(height)));
    _sprite = Sprite::createWithTexture(texture.get());
    // The canvas has its bottom row first, while pictures in memory start with the top row; the
    // flip shows it upright.
    _sprite->setFlippedY(true);
    // Dividing by 2.0f keeps the half for odd sizes: a width of 101 gives 50.5.
    _sprite->setPosition(width / 2.0f, height / 2.0f);
    // Needs _width, _height and _sprite set already, because begin and end use the size and reach
    // the shown texture through the sprite.
    clear(0, 0, 0, 0); // a new canvas is transparent, not whatever the memory held
    addChild(_sprite.get());
    return true;
}

Texture2D* RenderTexture::getTexture() const {
    return _sprite ? _sprite->getTexture() : nullptr;
}

void RenderTexture::begin() {
    Renderer* r = currentRenderer();
    // Leaves _drawing false, which is how beginWithClear learns that there is nothing to clear.
    if (!_framebuffer || !r)
        return;
    if (_drawing) {
        logPrint(LogPriority::Error, "engine", "RenderTexture::begin: already drawing into this canvas");
        return;
    }
    if (r->targetDepth() == 0) {
        // Before the first frame: give the stack a screen entry to return to.
        r->pushTarget(0, 0, 0, Projection::ortho(0, 1, 0, 1));
    }
    // The renderer widens the texture's content rectangle by whatever is drawn until end().
    r->pushTarget(_framebuffer, _width, _height, Projection::ortho(0, float(_width), 0, float(_height)),
                  getTexture());
    if (Texture2D* texture = getTexture())
        texture->contentChanged();
    // Clipping levels of the screen mean nothing here: the canvas has a stencil buffer of its own.
    _savedStencilDepth = r->stencilDepth();
    r->setStencilDepth(0);
    ClippingNode::applyStencilTest(0);
    _drawing = true;
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    begin();
    if (!_drawing)
        return;
    if (Renderer* r = currentRenderer(); r->isDigesting()) {
        // Only a frame's digest is being taken: note the fill, touch no pixel.
        const float fill[4] = {red, green, blue, alpha};
        // Four floats take 16 bytes, exactly two 64-bit words. The bit patterns are digested, so
        // 0.0 and -0.0 count as different fills.
        uint64_t bits[2];
        std::memcpy(bits, fill, sizeof fill);
        r->digest(bits[0]);
        r->digest(bits[1]);
        return;
    }
    // glClear obeys the colour and stencil write masks, so a mask narrowed by earlier drawing
    // would leave old bits behind.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(red, green, blue, alpha);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (_depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    // Only an all-zero fill counts as blank; (1, 1, 1, 0) does not, although its alpha is 0.
    if (Texture2D* texture = getTexture())
        texture->setBlank(red == 0 && green == 0 && blue == 0 && alpha == 0);
    // Tells end that every pixel may have changed, not just those under drawn nodes.
    _clearedSinceBegin = true;
}

void RenderTexture::end() {
    Renderer* r = currentRenderer();
    if (!_drawing || !r) {
        logPrint(LogPriority::Error, "engine", "RenderTexture::end: no begin");
        return;
    }
    // Taken before popTarget, while the canvas is still the current target. Without a clear, only
    // the area drawn since begin is copied; after one, a 512 x 512 canvas is copied whole even if
    // nothing was drawn.
    const Rect drawn = _clearedSinceBegin ? Rect(0, 0, float(_width), float(_height)) : r->drawnSincePush();
    r->popTarget(); // flushes into this canvas first
    // Queued after the pop, so that the copy includes the vertices the pop has just flushed.
    r->queueCopy(_framebuffer, _width, _height, getTexture(), drawn);
    _clearedSinceBegin = false;
    r->setStencilDepth(_savedStencilDepth);
    ClippingNode::applyStencilTest(_savedStencilDepth);
    _drawing = false;
}

// Opens and closes its own pair, so it belongs outside begin and end.
void RenderTexture::clear(float red, float green, float blue, float alpha) {
    beginWithClear(red, green, blue, alpha);
    end();
}

void RenderTexture::renderNode(Node* node) {
    Renderer* r = currentRenderer();
    if (!node || !r)
        return;
    if (!_drawing) {
        logPrint(LogPriority::Error, "engine", "RenderTexture::renderNode: outside begin and end");
        return;
    }
    // The node is visited with the identity as its incoming transform and is not added as a child
    // of the canvas.
    node->visit(*r, AffineTransform::identity());
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba) const {
    rgba.clear();
    if (!_framebuffer)
        return false;
    // Vertices still waiting in the renderer are not in the framebuffer yet, so they are drawn
    // before the read.
    if (Renderer* r = currentRenderer(); r && _drawing)
        r->flush();
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    rgba.resize(size_t(_width) * size_t(_height) * 4);
    // Rows are written without padding, as flipRowsVertically and Image expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    if (checkGLError("RenderTexture::readPixels") != 0) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: the pixels cannot be read");
        // Emptied so that a caller ignoring the result does not take the zero-filled buffer for a
        // picture.
        rgba.clear();
        return false;
    }
    Image::flipRowsVertically(rgba.data(), _width, _height); // GL gives the bottom row first
    return true;
}

// The caller owns the returned reference: readImage passes it to the autorelease pool, while
// saveToFile adopts it and so drops it on return, without waiting for the pool.
Image* RenderTexture::newImage() const {
    std::vector<uint8_t> px;
    if (!readPixels(px))
        return nullptr;
    auto* image = new Image();
    // Moving avoids a second copy of the pixels. Marking them premultiplied makes
    // Image::saveToFile divide the alpha out again.
    image->initWithRawData(std::move(px), _width, _height, true);
    return image;
}

Image* RenderTexture::readImage() const {
    Image* image = newImage();
    if (image)
        image->autorelease();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    FileUtils& files = FileUtils::getInstance();
    // A relative path is placed under the writable directory; an absolute one is used unchanged.
    std::string full = files.isAbsolutePath(path) ? path : files.getWritablePath() + path;
    RefPtr<Image> image = adopt(newImage());
    if (!image) {
        logPrint(LogPriority::Error, "engine", "RenderTexture::saveToFile: %s: nothing to save",
                 full.c_str());
        return false;
    }
    return image->saveToFile(full); // logs its own failure
}

std::string RenderTexture::getDescription() const {
    // Three ints of at most 11 characters and 29 fixed ones make 62, so the text fits with its
    // terminator.
    char buf[80];
    std::snprintf(buf, sizeof buf, "<RenderTexture | Tag = %d, %d x %d>", _tag, _width, _height);
    return buf;
}

} // namespace engine
