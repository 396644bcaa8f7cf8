#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"

#include <algorithm>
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

bool isEmpty(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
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
    if (_name)
        glDeleteTextures(1, &_name);
}

TexelFacts TexelFacts::measure(const uint8_t* rgba, int width, int height) {
    TexelFacts facts;
    if (!rgba)
        return facts;
    facts.opaque = allOpaque(rgba, width, height, width);
    facts.content = nonZeroBounds(rgba, width, height);
    return facts;
}

bool Texture2D::initWithImage(Image* image, const TexelFacts* known) {
    if (!image || image->getWidth() <= 0) {
        logPrint(LogPriority::Error, "engine", "Texture2D::initWithImage: no image");
        return false;
    }
    if (!initWithData(image->getData(), image->getWidth(), image->getHeight(), image->hasPremultipliedAlpha(),
                      known))
        return false;
    _path = image->getFilePath();
    return true;
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                             const TexelFacts* known) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || (maxSize > 0 && (width > maxSize || height > maxSize))) {
        logPrint(LogPriority::Error, "engine", "Texture2D::initWithData: bad size %d x %d", width, height);
        return false;
    }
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
    if (rgba) {
        const TexelFacts facts = known ? *known : TexelFacts::measure(rgba, width, height);
        _opaque = facts.opaque;
        setContentRect(facts.content);
    } else {
        _opaque = false;
        setBlank(false); // rendered into later: nothing is known of it
    }
    contentChanged();
    setAntiAliasTexParameters();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return checkGLError("Texture2D::initWithData") == 0;
}

void Texture2D::setContentRect(const Rect& texels) {
    const float w = float(_width), h = float(_height);
    const float x0 = std::clamp(texels.getMinX(), 0.0f, w), x1 = std::clamp(texels.getMaxX(), 0.0f, w);
    const float y0 = std::clamp(texels.getMinY(), 0.0f, h), y1 = std::clamp(texels.getMaxY(), 0.0f, h);
    _content = x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

void Texture2D::addToContent(const Rect& texels) {
    if (!isEmpty(texels))
        setContentRect(isBlank() ? texels : _content.unionWithRect(texels));
}

void Texture2D::setBlank(bool blank) {
    _content = blank ? Rect() : Rect(0, 0, float(_width), float(_height));
}

void Texture2D::contentChanged() {
    static uint64_t lastVersion = 0; // engine thread only
    _contentVersion = ++lastVersion;
}

bool Texture2D::initEmpty(int width, int height) {
    return initWithData(nullptr, width, height, true);
}

void Texture2D::setTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT) {
    if (!_name)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}
bool Texture2D::generateMipmap() {
    // GLES 2 builds mipmaps only for power-of-two textures.
    auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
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
    if (!_name || !rgba || x < 0 || y < 0 || x + width > _width || y + height > _height)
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

Image* Texture2D::readPixels() const {
    if (!_name)
        return nullptr;
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name, 0);
    Image* image = nullptr;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        std::vector<uint8_t> px(size_t(_width) * _height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        image = new Image();
        image->initWithRawData(px.data(), _width, _height, _premultiplied);
        image->autorelease();
    } else {
        logPrint(LogPriority::Error, "engine", "Texture2D::readPixels: texture cannot be read");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glDeleteFramebuffers(1, &fbo);
    checkGLError("Texture2D::readPixels");
    return image;
}

} // namespace engine
