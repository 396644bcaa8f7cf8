#include "engine/scene/sprite.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <cstdio>

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    auto* s = new Sprite();
    if (s->initWithFile(filename)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect, rotated)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logPrint(LogPriority::Error, "engine", "Sprite::createWithSpriteFrameName: no frame named %s",
                 name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::Sprite() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}
Sprite::~Sprite() = default;

bool Sprite::init() {
    _anchorPoint = Vec2(0.5f, 0.5f);
    _texture = nullptr;
    setTextureRect(Rect());
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        logPrint(LogPriority::Error, "engine", "Sprite::initWithFile: empty file name");
        return false;
    }
    // A name may also be a sprite frame of a loaded atlas; a picture file of that name comes first.
    if (!FileUtils::getInstance().isFileExist(filename))
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(filename))
            return initWithSpriteFrame(frame);
    Texture2D* texture = TextureCache::getInstance().addImage(filename); // logs why it failed
    return texture && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture)
        return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    _anchorPoint = Vec2(0.5f, 0.5f);
    _texture = texture;
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    _anchorPoint = Vec2(0.5f, 0.5f);
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    RefPtr<Texture2D> held = texture; // retain the new one before the old one goes
    bool sameSize = _texture && texture && _texture->getContentSize() == texture->getContentSize();
    _texture = held;
    if (!sameSize)
        setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
    else
        updateQuad();
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture)
        return;
    _texture = texture;
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    setTextureRect(rect, rotated, rotated ? Size(rect.size.height, rect.size.width) : rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmed) {
    _rect = rect;
    _rectRotated = rotated;
    _offset = Vec2();
    setContentSize(untrimmed);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    RefPtr<SpriteFrame> held = frame;
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    _offset = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
        setSpriteFrame(f);
    else
        logPrint(LogPriority::Error, "engine", "Sprite::setSpriteFrame: no frame named %s",
                 frameName.c_str());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture)
        return nullptr;
    return SpriteFrame::create(_texture.get(), _rect, _rectRotated, _offset, _contentSize);
}

void Sprite::setFlippedX(bool f) {
    if (_flippedX != f) {
        _flippedX = f;
        updateQuad();
    }
}

void Sprite::setFlippedY(bool f) {
    if (_flippedY != f) {
        _flippedY = f;
        updateQuad();
    }
}

void Sprite::updateQuad() {
    // The drawn rectangle in node space: the trimmed rect centred on the untrimmed size, moved by the offset.
    // Flipping mirrors the whole untrimmed picture, so the trimmed rect's offset mirrors with it.
    Size drawn = _rectRotated ? Size(_rect.size.height, _rect.size.width) : _rect.size;
    float x0 = (_contentSize.width - drawn.width) / 2 + (_flippedX ? -_offset.x : _offset.x);
    float y0 = (_contentSize.height - drawn.height) / 2 + (_flippedY ? -_offset.y : _offset.y);
    float x1 = x0 + drawn.width, y1 = y0 + drawn.height;

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (_texture) {
        float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
        u0 = _rect.getMinX() / tw;
        u1 = _rect.getMaxX() / tw;
        v0 = _rect.getMinY() / th; // v grows downwards through the picture
        v1 = _rect.getMaxY() / th;
    }
    // Texture coordinates of the drawn corners tl, bl, tr, br.
    Vec2 uvTL{u0, v0}, uvBL{u0, v1}, uvTR{u1, v0}, uvBR{u1, v1};
    if (_rectRotated) {
        // Stored turned a quarter counter-clockwise in the atlas (the picture's top edge is the stored
        // rect's left edge): the drawn top-left is the stored bottom-left.
        uvTL = {u0, v1};
        uvBL = {u1, v1};
        uvTR = {u0, v0};
        uvBR = {u1, v0};
    }
    if (_flippedX) {
        std::swap(uvTL, uvTR);
        std::swap(uvBL, uvBR);
    }
    if (_flippedY) {
        std::swap(uvTL, uvBL);
        std::swap(uvTR, uvBR);
    }
    _corners[0] = {{x0, y1}, uvTL};
    _corners[1] = {{x0, y0}, uvBL};
    _corners[2] = {{x1, y1}, uvTR};
    _corners[3] = {{x1, y0}, uvBR};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!_texture || _displayedOpacity == 0)
        return;
    // A canvas that holds nothing, blended over what is below, changes no pixel: skip its area (an empty
    // full-face paint canvas costs as much to draw as a painted one).
    if (_texture->isBlank() && !getProgramState() &&
        (_blend == BlendFunc::premultiplied() || _blend == BlendFunc::straightAlpha()))
        return;
    uint8_t a = _displayedOpacity;
    Color4B c(uint8_t(_displayedColor.r * a / 255), uint8_t(_displayedColor.g * a / 255),
              uint8_t(_displayedColor.b * a / 255), a);
    if (!_texture->hasPremultipliedAlpha())
        c = Color4B(_displayedColor.r, _displayedColor.g, _displayedColor.b, a);
    Quad q;
    q.tl = {t.apply(_corners[0].pos), _corners[0].uv, c};
    q.bl = {t.apply(_corners[1].pos), _corners[1].uv, c};
    q.tr = {t.apply(_corners[2].pos), _corners[2].uv, c};
    q.br = {t.apply(_corners[3].pos), _corners[3].uv, c};
    // An opaque picture at full opacity with the default program gives the same pixels with or without
    // alpha blending; without it the GL need not read the frame under it (a full-screen background
    // costs a good share of a software-drawn frame).
    BlendFunc blend = _blend;
    if (a == 255 && !getProgramState() && _texture->isOpaque() &&
        (blend == BlendFunc::premultiplied() || blend == BlendFunc::straightAlpha()))
        blend = BlendFunc::disabled();
    renderer.drawQuad(q, _texture.get(), getProgramState(), blend);
}

std::string Sprite::getDescription() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<Sprite | Tag = %d>", _tag);
    return buf;
}

} // namespace engine
