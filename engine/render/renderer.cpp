#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/program_state.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

namespace engine {
namespace {
// Large enough that a screen of sprites goes out in one call; 16-bit indices limit it to 65536 vertices.
constexpr size_t MAX_BATCH_VERTICES = 65532;
// The two triangles of a quad's corners tl, bl, tr, br.
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 3, 2, 1};
std::atomic<int> g_glErrors{0}; // the loader thread counts its own too

/// Whether the blend makes a fragment of alpha one replace the pixel below.
bool replacesUnderOpaque(BlendFunc blend) {
    return blend == BlendFunc::disabled() || blend == BlendFunc::premultiplied() ||
           blend == BlendFunc::straightAlpha();
}
} // namespace

int checkGLError(const char* where) {
    int n = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        logPrint(LogPriority::Error, "gl", "GL error 0x%04x in %s", e, where);
        ++n;
        if (n > 16)
            break;
    }
    g_glErrors += n;
    return n;
}

int glErrorCount() {
    return g_glErrors.load();
}

Projection Projection::ortho(float l, float r, float b, float t) {
    Projection p{};
    std::memset(p.m, 0, sizeof p.m);
    p.m[0] = 2 / (r - l);
    p.m[5] = 2 / (t - b);
    p.m[10] = -1;
    p.m[12] = -(r + l) / (r - l);
    p.m[13] = -(t + b) / (t - b);
    p.m[15] = 1;
    return p;
}

Renderer::Renderer() = default;
Renderer::~Renderer() {
    releaseGL();
}

bool Renderer::initGL() {
    if (_vbo)
        return true;
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    _vertices.reserve(4096);
    _indices.reserve(6144);
    static const uint8_t white[4] = {255, 255, 255, 255};
    _white = new Texture2D();
    _white->initWithData(white, 1, 1, true);
    ShaderProgram* program = ProgramCache::getInstance().defaultProgram();
    if (!program) {
        logPrint(LogPriority::Error, "engine", "Renderer::initGL: default program failed");
        return false;
    }
    _defaultState = ProgramState::create(program);
    _defaultState->retain();
    resetGLStateCache();
    return checkGLError("Renderer::initGL") == 0;
}

void Renderer::releaseGL() {
    // Unsent batches and copies are dropped with the GL objects they would have used.
    dropBatches();
    releaseCopies(_queuedCopies);
    _queuedCopies.clear();
    if (_vbo) {
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
        _vbo = _ibo = 0;
    }
    if (_white) {
        _white->release();
        _white = nullptr;
    }
    if (_defaultState) {
        _defaultState->release();
        _defaultState = nullptr;
    }
}

void Renderer::beginDigest(int x, int y, int w, int h, const Projection& projection) {
    flush();
    _digesting = true;
    _digest = 1469598103934665603ull; // FNV-1a's offset basis
    _targets.clear();
    _targets.push_back({0, x, y, w, h, projection, {}, nullptr, {}});
    _stencilDepth = 0;
}

uint64_t Renderer::endDigest() {
    _digesting = false;
    _targets.clear();
    _stencilDepth = 0;
    return _digest;
}

void Renderer::digestBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = _digest;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull; // FNV-1a's prime
    }
    _digest = h;
}

void Renderer::digest(uint64_t value) {
    digestBytes(&value, sizeof value);
}

void Renderer::resetGLStateCache() {
    _framebufferTouched = true;
    _boundProgram = 0;
    _boundTexture = 0;
    _boundBlend = {0, 0};
    _projectionOwner = nullptr;
}

void Renderer::beginFrame(int x, int y, int w, int h, const Projection& projection, Color4F clear) {
    _targets.clear();
    _targets.push_back({0, x, y, w, h, projection, {}, nullptr, {}});
    _stats = {};
    makeQueuedCopies(); // the canvases painted since the last frame, filled meanwhile
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(x, y, w, h);
    _stencilDepth = 0;
    resetGLStateCache();
}

void Renderer::endFrame() {
    flush();
    _lastFrame = _stats;
    checkGLError("Renderer::endFrame");
}

void Renderer::leavePagesFor(Texture2D* texture, ProgramState* state) {
    // Another program may read its textures otherwise than at the texture coordinates, which are mapped
    // into a page only for the node's own texture: every texture it reads gets one of its own. What is
    // queued was mapped into the pages, so it goes out first.
    auto onPage = [](const ProgramState::Uniform& u) { return u.texture && u.texture->isOnPage(); };
    const bool own = texture->isOnPage();
    if (!own && std::none_of(state->_uniforms.begin(), state->_uniforms.end(),
                             [&](const auto& entry) { return onPage(entry.second); }))
        return;
    flush();
    if (own)
        texture->leavePage();
    for (auto& entry : state->_uniforms)
        if (onPage(entry.second))
            entry.second.texture->leavePage();
    // A page deleted with its last picture unbinds itself, and a GL that reuses names may give its name
    // to the new texture: bind afresh.
    _boundTexture = 0;
}

bool Renderer::joins(const Batch& batch, Texture2D* texture, ProgramState* state, BlendFunc blend) const {
    // Pictures on one shared page go together: the batch is by GL name.
    return texture->getName() == batch.texture->getName() && state == batch.state && blend == batch.blend &&
           state->getVersion() == batch.stateVersion;
}

bool Renderer::coversTarget(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                            size_t indexCount, Texture2D* texture, ProgramState* state,
                            BlendFunc blend) const {
    // An opaque fragment replaces the pixel under these blends; under others (adding, say) the pixel
    // below still counts.
    if (state != _defaultState || !texture->isOpaque() || _stencilDepth != 0 || _wholeQuads ||
        !replacesUnderOpaque(blend))
        return false;
    const TargetState& t = _targets.back();
    if (!t.scissors.empty() || vertexCount != 4 || indexCount != 6)
        return false;
    for (size_t i = 0; i < vertexCount; ++i)
        if (vertices[i].color.a != 255)
            return false;
    // Four corners of an axis-aligned rectangle in pixels...
    Vec2 p[4];
    for (size_t i = 0; i < 4; ++i)
        p[i] = t.toPixels(vertices[i].position);
    const float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
                x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
                y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    int corner[4];
    for (size_t i = 0; i < 4; ++i) {
        const bool left = p[i].x == x0, right = p[i].x == x1, low = p[i].y == y0, high = p[i].y == y1;
        if (left == right || low == high)
            return false; // inside an edge, or the rectangle has no width or height
        corner[i] = (right ? 1 : 0) | (high ? 2 : 0);
    }
    // ...split along one diagonal into two triangles, each on three different corners, that leave out
    // opposite corners.
    int missing[2];
    for (int tri = 0; tri < 2; ++tri) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const uint16_t index = indices[tri * 3 + k];
            if (index >= 4)
                return false;
            seen |= 1 << corner[index];
        }
        if (std::popcount(unsigned(seen)) != 3)
            return false;
        missing[tri] = std::countr_zero(unsigned(~seen & 0xf));
    }
    if ((missing[0] ^ missing[1]) != 3)
        return false;
    // ...reaching past every edge of what the target shows (the screen's viewport can reach past the
    // window, centred in it).
    const float shownW = float(t.w + 2 * t.x), shownH = float(t.h + 2 * t.y);
    return x0 <= 0 && y0 <= 0 && x1 >= shownW && y1 >= shownH;
}

void Renderer::dropBatches() {
    // Every mark goes before any release, since a release may free a picture, which flushes a page
    // still marked.
    for (Batch& b : _batches)
        if (b.texture->_page)
            b.texture->_page->_pendingBatch = nullptr;
    for (Batch& b : _batches) {
        b.state->_pendingBatch = nullptr;
        b.texture->release();
        b.state->release();
    }
    _batches.clear();
    _vertices.clear();
}

Quad Quad::shaded(const AffineTransform& t, const Size& size, Color4B top, Color4B bottom) {
    const float w = size.width, h = size.height;
    Quad q;
    q.tl = {t.apply({0, h}), {0, 0}, top};
    q.bl = {t.apply({0, 0}), {0, 1}, bottom};
    q.tr = {t.apply({w, h}), {1, 0}, top};
    q.br = {t.apply({w, 0}), {1, 1}, bottom};
    return q;
}

namespace {

// Texture coordinates this close count as equal.
constexpr float UV_EPSILON = 1e-6f;
// Positions this close (in target units) count as equal.
constexpr float POSITION_EPSILON = 1e-3f;

bool near(Vec2 a, Vec2 b, float epsilon) {
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon;
}

/// Narrows [lo, hi] of the parameter that a coordinate c(p) = start + slope * p depends on to where c
/// lies in [min, max].
void narrow(float start, float slope, float min, float max, float& lo, float& hi) {
    float a = (min - start) / slope, b = (max - start) / slope;
    if (a > b)
        std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

/// Narrows the quad's parameters s (along its top edge) and t (down its left edge) to where one texture
/// coordinate, start + s * alongS + t * alongT, lies in [min, max]. False when the coordinate depends on
/// both (the texture is drawn turned by other than quarter turns).
bool narrowBy(float start, float alongS, float alongT, float min, float max, float& s0, float& s1, float& t0,
              float& t1) {
    const bool byS = std::fabs(alongS) > UV_EPSILON, byT = std::fabs(alongT) > UV_EPSILON;
    if (byS && byT)
        return false;
    if (byS)
        narrow(start, alongS, min, max, s0, s1);
    else if (byT)
        narrow(start, alongT, min, max, t0, t1);
    else if (start < min || start > max)
        s1 = s0 - 1; // one column of texels, outside the content
    return true;
}

bool inUnitSquare(Vec2 uv) {
    return uv.x >= -UV_EPSILON && uv.x <= 1 + UV_EPSILON && uv.y >= -UV_EPSILON && uv.y <= 1 + UV_EPSILON;
}

bool keepsWhatIsBelowZero(BlendFunc blend) {
    // Whatever the source factor, a zero source leaves the destination as it was when the destination
    // factor is one or one minus the source's (zero) alpha.
    return blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA;
}

/// A quad as a parallelogram of one colour whose texture coordinates lie inside the texture, so that
/// both its positions and its texture coordinates are affine in s (along its top edge, tl to tr) and t
/// (down its left edge, tl to bl).
struct AffineQuad {
    Vertex origin;
    Vec2 alongS, alongT, uvS, uvT;

    /// False when the quad is not one.
    bool take(const Quad& q) {
        const Color4B c = q.tl.color;
        if (!(q.bl.color == c && q.tr.color == c && q.br.color == c))
            return false;
        for (const Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br})
            if (!inUnitSquare(v->texCoord))
                return false; // repeating or clamped beyond the edge: the texels met are not the content's
        origin = q.tl;
        alongS = q.tr.position - q.tl.position;
        alongT = q.bl.position - q.tl.position;
        uvS = q.tr.texCoord - q.tl.texCoord;
        uvT = q.bl.texCoord - q.tl.texCoord;
        return near(q.br.position, q.tl.position + alongS + alongT, POSITION_EPSILON) &&
               near(q.br.texCoord, q.tl.texCoord + uvS + uvT, UV_EPSILON);
    }
    /// Narrows [s0, s1] x [t0, t1] to where the texture coordinates lie in `texels` of a w x h texture.
    /// False when a coordinate depends on both s and t (the texture is turned by other than quarter
    /// turns).
    bool narrowTo(const Rect& texels, float w, float h, float& s0, float& s1, float& t0, float& t1) const {
        const Vec2 uv0 = origin.texCoord;
        return narrowBy(uv0.x, uvS.x, uvT.x, texels.getMinX() / w, texels.getMaxX() / w, s0, s1, t0, t1) &&
               narrowBy(uv0.y, uvS.y, uvT.y, texels.getMinY() / h, texels.getMaxY() / h, s0, s1, t0, t1);
    }
    Vertex at(float s, float t) const {
        return Vertex{origin.position + alongS * s + alongT * t, origin.texCoord + uvS * s + uvT * t,
                      origin.color};
    }
    Quad over(float s0, float s1, float t0, float t1) const {
        return {at(s0, t0), at(s0, t1), at(s1, t0), at(s1, t1)};
    }
    /// Whether its edges lie along the axes (upright, flipped or a quarter turn round): the corner of a
    /// piece of it that lies on the edge of a wider piece beside it then has the very same coordinate
    /// across that edge, and the GL leaves no seam.
    bool alongAxes() const { return (alongS.y == 0 && alongT.x == 0) || (alongS.x == 0 && alongT.y == 0); }
};

} // namespace

bool trimQuadToContent(Quad& q, const Texture2D& texture) {
    const Rect& content = texture.getContentRect();
    const float w = float(texture.getPixelsWide()), h = float(texture.getPixelsHigh());
    if (w <= 0 || h <= 0)
        return true;
    if (content == Rect(0, 0, w, h))
        return true;
    AffineQuad affine;
    if (!affine.take(q))
        return true;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (!affine.narrowTo(content, w, h, s0, s1, t0, t1))
        return true;
    if (s0 >= s1 || t0 >= t1)
        return false;
    if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1)
        return true;
    q = affine.over(s0, s1, t0, t1);
    return true;
}

bool cutQuadToContentCells(const Quad& q, const Texture2D& texture, std::vector<Quad>& pieces) {
    const std::vector<Rect>& cells = texture.getContentCells();
    const float w = float(texture.getPixelsWide()), h = float(texture.getPixelsHigh());
    AffineQuad affine;
    if (cells.empty() || w <= 0 || h <= 0 || !affine.take(q) || !affine.alongAxes())
        return false;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (!affine.narrowTo(cells.front(), w, h, s0, s1, t0, t1))
        return false;
    pieces.clear();
    for (const Rect& cell : cells) {
        s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        affine.narrowTo(cell, w, h, s0, s1, t0, t1);
        if (s0 < s1 && t0 < t1)
            pieces.push_back(affine.over(s0, s1, t0, t1));
    }
    return true;
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend) {
    // Off the target it changes no pixel: neither drawn nor part of what the frame is compared by, and
    // nothing to cover or cut.
    const Vertex corners[4] = {quad.tl, quad.bl, quad.tr, quad.br};
    if (outsideTarget(corners, 4))
        return;
    Quad q = quad;
    if (!_digesting && texture) {
        // What this draw hides of the draws still waiting need not be filled.
        opaqueRectsOf(q, texture, state, blend, _covers);
        for (const Rect& cover : _covers)
            hideWaitingUnder(cover);
    }
    // With the default program a zero texel gives a zero fragment, which these blends leave unseen: the
    // part of the quad that shows only such texels need not be filled.
    if (texture && (!state || state == _defaultState) && !_wholeQuads && keepsWhatIsBelowZero(blend)) {
        if (cutQuadToContentCells(q, *texture, _pieces)) {
            drawPieces(texture, state, blend);
            return;
        }
        if (!trimQuadToContent(q, *texture))
            return;
    }
    const Vertex v[4] = {q.tl, q.bl, q.tr, q.br};
    drawQuadTriangles(v, 4, QUAD_INDICES, 6, texture, state, blend);
}

void Renderer::drawPieces(Texture2D* texture, ProgramState* state, BlendFunc blend) {
    _pieceVertices.clear();
    _pieceIndices.clear();
    for (const Quad& q : _pieces) {
        const uint16_t base = uint16_t(_pieceVertices.size());
        _pieceVertices.insert(_pieceVertices.end(), {q.tl, q.bl, q.tr, q.br});
        for (uint16_t i : QUAD_INDICES)
            _pieceIndices.push_back(uint16_t(base + i));
    }
    drawQuadTriangles(_pieceVertices.data(), _pieceVertices.size(), _pieceIndices.data(),
                      _pieceIndices.size(), texture, state, blend);
}

void Renderer::drawQuadTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                 size_t indexCount, Texture2D* texture, ProgramState* state,
                                 BlendFunc blend) {
    appendTriangles(vertices, vertexCount, indices, indexCount, texture, state, blend,
                    onScreenAsDrawn(state));
}

bool Renderer::onScreenAsDrawn(const ProgramState* state) const {
    return (!state || state == _defaultState) && !_wholeQuads && _stencilDepth == 0 && _targets.size() == 1 &&
           _targets.back().framebuffer == 0;
}

namespace {

// An opaque draw hides only pixels whose centres lie this far (in target units) inside what it covers,
// so that a pixel on the edge is drawn by one or the other whatever the rounding.
constexpr float COVER_MARGIN = 0.5f;

/// The quad's corners tl, bl, tr, br as a rectangle along the axes, or false.
bool rectangleOf(const Vertex& tl, const Vertex& bl, const Vertex& tr, const Vertex& br, Rect& r) {
    const bool across = tl.position.y == tr.position.y && tl.position.x == bl.position.x &&
                        br.position.x == tr.position.x && br.position.y == bl.position.y;
    const bool turned = tl.position.x == tr.position.x && tl.position.y == bl.position.y &&
                        br.position.y == tr.position.y && br.position.x == bl.position.x;
    if (!across && !turned)
        return false;
    const float x0 = std::min(tl.position.x, br.position.x), x1 = std::max(tl.position.x, br.position.x);
    const float y0 = std::min(tl.position.y, br.position.y), y1 = std::max(tl.position.y, br.position.y);
    r = Rect(x0, y0, x1 - x0, y1 - y0);
    return x1 > x0 && y1 > y0;
}

/// The texture coordinate at a point of a quad along the axes (affine in the point).
Vec2 texCoordAt(const Vertex& tl, const Vertex& bl, const Vertex& tr, float x, float y) {
    const Vec2 s = tr.position - tl.position, t = bl.position - tl.position;
    // Each edge runs along one axis: s along x and t along y, or the other way round.
    const float alongS = s.x != 0 ? (x - tl.position.x) / s.x : (y - tl.position.y) / s.y;
    const float alongT = t.y != 0 ? (y - tl.position.y) / t.y : (x - tl.position.x) / t.x;
    return tl.texCoord + (tr.texCoord - tl.texCoord) * alongS + (bl.texCoord - tl.texCoord) * alongT;
}

} // namespace

void Renderer::opaqueRectsOf(const Quad& q, Texture2D* texture, ProgramState* state, BlendFunc blend,
                             std::vector<Rect>& rects) const {
    rects.clear();
    if (!onScreenAsDrawn(state) || !replacesUnderOpaque(blend) || _batches.empty())
        return;
    if (!texture->isOpaque() && texture->getOpaqueCells().empty())
        return;
    AffineQuad affine;
    if (!affine.take(q) || affine.origin.color.a != 255 || !affine.alongAxes())
        return;
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    const Rect all(0, 0, w, h);
    const std::span<const Rect> opaque = texture->isOpaque()
                                             ? std::span<const Rect>(&all, 1)
                                             : std::span<const Rect>(texture->getOpaqueCells());
    const std::vector<Rect>& scissors = _targets.back().scissors;
    for (const Rect& texels : opaque) {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        if (!affine.narrowTo(texels, w, h, s0, s1, t0, t1) || s0 >= s1 || t0 >= t1)
            continue;
        const Vec2 a = affine.at(s0, t0).position, b = affine.at(s1, t1).position;
        Rect r(std::min(a.x, b.x) + COVER_MARGIN, std::min(a.y, b.y) + COVER_MARGIN,
               std::fabs(b.x - a.x) - 2 * COVER_MARGIN, std::fabs(b.y - a.y) - 2 * COVER_MARGIN);
        if (!scissors.empty())
            r = r.intersectionWithRect(scissors.back());
        if (!r.isEmpty())
            rects.push_back(r);
    }
}

double Renderer::windowPixelsOf(const Rect& r) const {
    const TargetState& t = _targets.back();
    const Vec2 a = t.toPixels(r.origin), b = t.toPixels(Vec2(r.getMaxX(), r.getMaxY()));
    const Rect window(0, 0, float(t.w + 2 * t.x), float(t.h + 2 * t.y)); // the area is centred
    const Rect inside =
        Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y))
            .intersectionWithRect(window);
    return double(inside.size.width) * double(inside.size.height);
}

void Renderer::hideWaitingUnder(const Rect& cover) {
    for (Batch& b : _batches) {
        if (b.quads.empty() || b.x1 <= cover.getMinX() || cover.getMaxX() <= b.x0 ||
            b.y1 <= cover.getMinY() || cover.getMaxY() <= b.y0)
            continue;
        for (size_t q = 0; q < b.quads.size();) {
            const uint32_t at = b.quads[q];
            const uint16_t itl = b.indices[at], ibl = b.indices[at + 1], itr = b.indices[at + 2],
                           ibr = b.indices[at + 3];
            const Vertex tl = _vertices[itl], bl = _vertices[ibl], tr = _vertices[itr], br = _vertices[ibr];
            // Pieces take one colour and texture coordinates affine over the quad.
            const bool flat = tl.color == bl.color && tl.color == tr.color && tl.color == br.color &&
                              near(br.texCoord, tr.texCoord + bl.texCoord - tl.texCoord, UV_EPSILON);
            Rect whole;
            const Rect hidden =
                flat && rectangleOf(tl, bl, tr, br, whole) ? whole.intersectionWithRect(cover) : Rect();
            if (hidden.isEmpty() || _vertices.size() + 16 > MAX_BATCH_VERTICES) {
                ++q;
                continue;
            }
            // What shows round the hidden part: the bands below and above it, then left and right of it.
            Rect pieces[4];
            int count = 0;
            auto add = [&](float x0, float y0, float x1, float y1) {
                if (x1 > x0 && y1 > y0)
                    pieces[count++] = Rect(x0, y0, x1 - x0, y1 - y0);
            };
            add(whole.getMinX(), whole.getMinY(), whole.getMaxX(), hidden.getMinY());
            add(whole.getMinX(), hidden.getMaxY(), whole.getMaxX(), whole.getMaxY());
            add(whole.getMinX(), hidden.getMinY(), hidden.getMinX(), hidden.getMaxY());
            add(hidden.getMaxX(), hidden.getMinY(), whole.getMaxX(), hidden.getMaxY());
            if (_countingPixels) {
                const double pixels = windowPixelsOf(hidden);
                _stats.screenPixels -= pixels;
                b.screenPixels -= pixels;
                if (!(b.blend == BlendFunc::disabled())) {
                    _stats.blendedScreenPixels -= pixels;
                    b.blendedScreenPixels -= pixels;
                }
            }
            // The pieces take the quad's place in the batch, in its order; a quad hidden whole is left
            // as triangles of no area.
            uint16_t replacement[4 * 6];
            size_t replaced = 0;
            for (int i = 0; i < count; ++i) {
                const Rect& p = pieces[i];
                const uint16_t base = uint16_t(_vertices.size());
                for (Vec2 corner : {Vec2(p.getMinX(), p.getMaxY()), Vec2(p.getMinX(), p.getMinY()),
                                    Vec2(p.getMaxX(), p.getMaxY()), Vec2(p.getMaxX(), p.getMinY())})
                    _vertices.push_back({corner, texCoordAt(tl, bl, tr, corner.x, corner.y), tl.color});
                for (uint16_t i6 : {0, 1, 2, 3, 2, 1})
                    replacement[replaced++] = uint16_t(base + i6);
            }
            if (count == 0) {
                std::fill_n(b.indices.begin() + at, 6, itl);
                b.quads.erase(b.quads.begin() + long(q));
                continue;
            }
            std::copy_n(replacement, 6, b.indices.begin() + at);
            b.indices.insert(b.indices.begin() + at + 6, replacement + 6, replacement + replaced);
            const uint32_t grown = uint32_t(replaced - 6);
            for (uint32_t& later : b.quads)
                if (later > at)
                    later += grown;
            // The pieces lie round the cover, so this cover cuts none of them again.
            for (int i = 1; i < count; ++i)
                b.quads.insert(b.quads.begin() + long(q) + i, at + uint32_t(6 * i));
            q += size_t(count);
        }
    }
}

void Renderer::drawTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount, Texture2D* texture, ProgramState* state, BlendFunc blend) {
    if (outsideTarget(vertices, vertexCount))
        return; // as for drawQuad
    appendTriangles(vertices, vertexCount, indices, indexCount, texture, state, blend, false);
}

bool Renderer::outsideTarget(const Vertex* vertices, size_t vertexCount) const {
    if (_targets.empty())
        return false;
    const TargetState& target = _targets.back();
    const float left = float(target.x), right = float(target.x + target.w);
    const float bottom = float(target.y), top = float(target.y + target.h);
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vec2 p = target.toPixels(vertices[i].position);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        allLeft = allLeft && p.x < left;
        allRight = allRight && p.x > right;
        allBelow = allBelow && p.y < bottom;
        allAbove = allAbove && p.y > top;
    }
    return allLeft || allRight || allBelow || allAbove;
}

void Renderer::appendTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount, Texture2D* texture, ProgramState* state, BlendFunc blend,
                               bool mayBeCut) {
    if (vertexCount == 0 || indexCount == 0)
        return;
    if (vertexCount > MAX_BATCH_VERTICES) {
        logPrint(LogPriority::Error, "engine", "Renderer::drawTriangles: %zu vertices is too many",
                 vertexCount);
        return;
    }
    if (!texture)
        texture = _white;
    if (!state)
        state = _defaultState;
    if (state != _defaultState)
        leavePagesFor(texture, state);
    if (_digesting) {
        digestBytes(vertices, vertexCount * sizeof(Vertex));
        digestBytes(indices, indexCount * sizeof(uint16_t));
        digest(texture->getName());
        digest(texture->getContentVersion());
        digest(reinterpret_cast<uintptr_t>(state));
        digest(state->getVersion());
        digest((uint64_t(blend.src) << 32) | blend.dst);
        digest(uint64_t(_stencilDepth));
        return;
    }
    if (coversTarget(vertices, vertexCount, indices, indexCount, texture, state, blend)) {
        // What waits to be drawn would be hidden under this draw: it need not be filled.
        for (const Batch& b : _batches) {
            _stats.screenPixels -= b.screenPixels;
            _stats.blendedScreenPixels -= b.blendedScreenPixels;
        }
        dropBatches();
    }
    if (_vertices.size() + vertexCount > MAX_BATCH_VERTICES)
        flush();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool finite = true;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vec2 p = vertices[i].position;
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The latest batch of this kind that nothing drawn after it overlaps (bounds that touch count, as
    // does a draw with a vertex that is not finite).
    Batch* batch = nullptr;
    for (size_t back = 0; back < _batches.size() && back < BATCH_LOOK_BACK; ++back) {
        Batch& b = _batches[_batches.size() - 1 - back];
        if (joins(b, texture, state, blend)) {
            batch = &b;
            break;
        }
        if (!finite || !(b.x1 < x0 || x1 < b.x0 || b.y1 < y0 || y1 < b.y0))
            break;
    }
    if (!batch) {
        // Keep the batch's objects alive until it is drawn.
        texture->retain();
        state->retain();
        state->_pendingBatch = this;
        _batches.push_back({texture, state, state->getVersion(), blend, {}, {}, x0, y0, x1, y1});
        batch = &_batches.back();
    } else {
        batch->x0 = std::min(batch->x0, x0);
        batch->y0 = std::min(batch->y0, y0);
        batch->x1 = std::max(batch->x1, x1);
        batch->y1 = std::max(batch->y1, y1);
    }
    if (_targets.back().content)
        addDrawnToContent(vertices, vertexCount);
    if (_countingPixels && _targets.back().framebuffer == 0) {
        const double pixels = _stats.screenPixels, blended = _stats.blendedScreenPixels;
        countScreenPixels(vertices, indices, indexCount, blend);
        batch->screenPixels += _stats.screenPixels - pixels;
        batch->blendedScreenPixels += _stats.blendedScreenPixels - blended;
    }
    uint16_t base = static_cast<uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    if (texture->isOnPage()) {
        texture->_page->_pendingBatch = this;
        for (size_t i = base; i < _vertices.size(); ++i)
            _vertices[i].texCoord = texture->toPageTexCoord(_vertices[i].texCoord);
    }
    if (mayBeCut)
        for (size_t i = 0; i + 6 <= indexCount; i += 6)
            batch->quads.push_back(uint32_t(batch->indices.size() + i));
    for (size_t i = 0; i < indexCount; ++i)
        batch->indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

void Renderer::bindState(Texture2D* texture, ProgramState* state, BlendFunc blend) {
    state->apply(); // uses the program and sets its uniforms, including extra texture units
    unsigned program = state->getProgram()->getProgram();
    ShaderProgram* sp = state->getProgram();
    if (program != _boundProgram || _projectionOwner != &_targets.back()) {
        _boundProgram = program;
        _projectionOwner = &_targets.back();
    }
    if (sp->projectionLocation() >= 0)
        glUniformMatrix4fv(sp->projectionLocation(), 1, GL_FALSE, _targets.back().projection.m);
    if (sp->textureLocation() >= 0)
        glUniform1i(sp->textureLocation(), 0);
    glActiveTexture(GL_TEXTURE0);
    if (texture->getName() != _boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        _boundTexture = texture->getName();
    }
    if (!(blend == _boundBlend)) {
        if (blend == BlendFunc::disabled())
            glDisable(GL_BLEND);
        else {
            glEnable(GL_BLEND);
            glBlendFunc(blend.src, blend.dst);
        }
        _boundBlend = blend;
    }
}

void Renderer::flush() {
    if (_batches.empty())
        return;
    if (!_queuedCopies.empty() &&
        std::any_of(_batches.begin(), _batches.end(), [this](const Batch& b) { return readsQueuedCopy(b); }))
        makeQueuedCopies();
    // Every batch's vertices and indices in one upload each, then a draw per batch.
    _indices.clear();
    for (const Batch& b : _batches)
        _indices.insert(_indices.end(), b.indices.begin(), b.indices.end());
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indices.size() * sizeof(uint16_t)), _indices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(ShaderProgram::POSITION);
    glEnableVertexAttribArray(ShaderProgram::TEXCOORD);
    glEnableVertexAttribArray(ShaderProgram::COLOR);
    glVertexAttribPointer(ShaderProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(ShaderProgram::TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
    glVertexAttribPointer(ShaderProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    size_t first = 0;
    for (const Batch& b : _batches) {
        bindState(b.texture, b.state, b.blend);
        glDrawElements(GL_TRIANGLES, GLsizei(b.indices.size()), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(first * sizeof(uint16_t)));
        first += b.indices.size();
        ++_stats.drawCalls;
    }
    _stats.vertices += unsigned(_vertices.size());
    dropBatches();
}

namespace {

/// The area of a triangle (in pixels) that lies inside [0, w] x [0, h], by clipping it edge by edge.
double areaInside(const std::array<Vec2, 3>& triangle, float w, float h) {
    auto doubledArea = [](const Vec2* polygon, int n) {
        double doubled = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
            doubled += double(a.x) * b.y - double(b.x) * a.y;
        }
        return std::fabs(doubled) * 0.5;
    };
    const bool within = std::all_of(triangle.begin(), triangle.end(),
                                    [w, h](Vec2 p) { return p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h; });
    if (within) // most are: no clipping
        return doubledArea(triangle.data(), 3);
    // Clipped edge by edge. Exactly, each edge adds at most one corner; in floats a corner a hair off an
    // edge can give more, but an edge never more than doubles the corners: 3, 6, 12, 24, 48.
    Vec2 polygon[48], next[48];
    int n = 3;
    std::copy(triangle.begin(), triangle.end(), polygon);
    for (int edge = 0; edge < 4; ++edge) {
        // "Keep where value(p) >= 0" for the left, right, bottom and top edges.
        auto inside = [edge, w, h](Vec2 p) {
            switch (edge) {
            case 0:
                return p.x;
            case 1:
                return w - p.x;
            case 2:
                return p.y;
            default:
                return h - p.y;
            }
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
            const float va = inside(a), vb = inside(b);
            if (va >= 0)
                next[m++] = a;
            if ((va >= 0) != (vb >= 0))
                next[m++] = a + (b - a) * (va / (va - vb));
        }
        std::copy(next, next + m, polygon);
        n = m;
        if (n == 0)
            return 0;
    }
    return doubledArea(polygon, n);
}

} // namespace

void Renderer::countScreenPixels(const Vertex* vertices, const uint16_t* indices, size_t indexCount,
                                 BlendFunc blend) {
    // Into pixels of the viewport, then only what falls inside the window (the viewport of a frame wider
    // or taller than the design area reaches past it).
    const TargetState& t = _targets.back();
    const float windowW = float(t.w + 2 * t.x), windowH = float(t.h + 2 * t.y); // the area is centred
    double pixels = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3)
        pixels += areaInside({t.toPixels(vertices[indices[i]].position),
                              t.toPixels(vertices[indices[i + 1]].position),
                              t.toPixels(vertices[indices[i + 2]].position)},
                             windowW, windowH);
    _stats.screenPixels += pixels;
    if (!(blend == BlendFunc::disabled()))
        _stats.blendedScreenPixels += pixels;
}

void Renderer::addDrawnToContent(const Vertex* vertices, size_t count) {
    // Into pixels of the target, which are the texels of its texture.
    TargetState& t = _targets.back();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = t.toPixels(vertices[i].position);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (!(x1 >= x0 && y1 >= y0))
        return; // no finite vertex
    // Every pixel that a triangle touches, and the texel beyond it that filtering reads.
    x0 = std::floor(x0) - 1;
    y0 = std::floor(y0) - 1;
    x1 = std::ceil(x1) + 1;
    y1 = std::ceil(y1) + 1;
    const Rect drawn(x0, y0, x1 - x0, y1 - y0);
    t.content->addToContent(drawn);
    t.drawn = t.drawn.isEmpty() ? drawn : t.drawn.unionWithRect(drawn);
}

void Renderer::queueCopy(unsigned framebuffer, int w, int h, Texture2D* texture, const Rect& area) {
    if (_digesting || !texture || texture->isOnPage() || area.isEmpty())
        return;
    for (QueuedCopy& c : _queuedCopies) {
        if (c.texture == texture) {
            c.area = c.area.unionWithRect(area);
            return;
        }
    }
    texture->retain();
    texture->_pendingCopy = this;
    _queuedCopies.push_back({framebuffer, w, h, texture, area});
}

void Renderer::makeQueuedCopies() {
    if (_queuedCopies.empty())
        return;
    std::vector<QueuedCopy> copies;
    copies.swap(_queuedCopies);
    glActiveTexture(GL_TEXTURE0);
    for (const QueuedCopy& c : copies) {
        const int x0 = std::max(0, int(std::floor(c.area.getMinX())));
        const int y0 = std::max(0, int(std::floor(c.area.getMinY())));
        const int x1 = std::min({c.texture->getPixelsWide(), c.w, int(std::ceil(c.area.getMaxX()))});
        const int y1 = std::min({c.texture->getPixelsHigh(), c.h, int(std::ceil(c.area.getMaxY()))});
        if (x0 < x1 && y0 < y1) {
            glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
            glBindTexture(GL_TEXTURE_2D, c.texture->getName());
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x0, y0, x1 - x0, y1 - y0);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _targets.empty() ? 0 : _targets.back().framebuffer);
    _boundTexture = 0;
    releaseCopies(copies);
}

void Renderer::releaseCopies(const std::vector<QueuedCopy>& copies) {
    // Every mark goes before any release, which may free a texture.
    for (const QueuedCopy& c : copies)
        c.texture->_pendingCopy = nullptr;
    for (const QueuedCopy& c : copies)
        c.texture->release();
}

bool Renderer::readsQueuedCopy(const Batch& batch) const {
    if (batch.texture->_pendingCopy)
        return true;
    return std::any_of(batch.state->_uniforms.begin(), batch.state->_uniforms.end(), [](const auto& entry) {
        return entry.second.texture && entry.second.texture->_pendingCopy;
    });
}

void Renderer::pushTarget(unsigned framebuffer, int w, int h, const Projection& projection,
                          Texture2D* content) {
    flush();
    _targets.push_back({framebuffer, 0, 0, w, h, projection, {}, _digesting ? nullptr : content, {}});
    if (_digesting) {
        digest(framebuffer);
        digestBytes(projection.m, sizeof projection.m);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    applyScissor();
    _projectionOwner = nullptr;
}

void Renderer::popTarget() {
    flush();
    if (_targets.size() <= 1) {
        logPrint(LogPriority::Error, "engine", "Renderer::popTarget: no target to pop");
        return;
    }
    _targets.pop_back();
    if (_digesting) {
        digest(0x706f70); // a pop
        return;
    }
    const TargetState& t = _targets.back();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(t.x, t.y, t.w, t.h);
    applyScissor();
    _projectionOwner = nullptr;
}

void Renderer::pushScissor(const Rect& r) {
    flush();
    auto& s = _targets.back().scissors;
    const Rect clipped = s.empty() ? r : r.intersectionWithRect(s.back());
    s.push_back(clipped);
    if (_digesting) {
        digestBytes(&clipped, sizeof clipped);
        return;
    }
    applyScissor();
}

void Renderer::popScissor() {
    flush();
    auto& s = _targets.back().scissors;
    if (!s.empty())
        s.pop_back();
    if (_digesting) {
        digest(0x73706f70); // a scissor pop
        return;
    }
    applyScissor();
}

void Renderer::applyScissor() {
    const TargetState& t = _targets.back();
    if (t.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Map the target-space rectangle through the projection into pixels of the viewport.
    const Rect& r = t.scissors.back();
    const Vec2 low = t.toPixels(r.origin), high = t.toPixels(Vec2(r.getMaxX(), r.getMaxY()));
    const float x0 = low.x, x1 = high.x, y0 = low.y, y1 = high.y;
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(std::floor(std::min(x0, x1))), GLint(std::floor(std::min(y0, y1))),
              GLsizei(std::ceil(std::fabs(x1 - x0))), GLsizei(std::ceil(std::fabs(y1 - y0))));
}

} // namespace engine
