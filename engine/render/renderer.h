#pragma once
/// Draws batched textured triangles. Nodes hand it vertices already in the target's space (design units
/// for the screen, texture pixels for a render texture); consecutive draws with the same texture, program
/// state and blend go out as one draw call. Anything that changes GL state by hand calls flush() first.
/// Owns the GL buffers; needs a current GLES2 context.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <cstdint>
#include <vector>

namespace engine {

class ProgramState;
class Texture2D;

struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color; // premultiplied
};

struct Quad {
    Vertex tl, bl, tr, br;

    /// A rectangle of `size` from the origin of the space `t` maps, its top edge in `top` and its bottom
    /// edge in `bottom` (premultiplied), covering the whole texture.
    static Quad shaded(const AffineTransform& t, const Size& size, Color4B top, Color4B bottom);
};

/// Column-major 4 × 4 orthographic projection.
struct Projection {
    float m[16];
    static Projection ortho(float left, float right, float bottom, float top);
};

/// Trims a quad drawn with `texture` to the part whose texture coordinates lie in the texture's content
/// rectangle, the rest of which would draw only zero texels. False when nothing is left. A quad that is
/// not a parallelogram of one colour with axis-aligned texture coordinates inside the texture is left
/// whole.
bool trimQuadToContent(Quad& quad, const Texture2D& texture);

/// Cuts a quad drawn with `texture` into `pieces`, one over each of the texture's content cells that it
/// shows (none when it shows none), so that a figure's empty surroundings inside its content rectangle
/// are not filled either. False, leaving `pieces` alone, when the texture has no cells or the quad is
/// not a rectangle of one colour with edges along the axes whose texture coordinates, inside the
/// texture, follow its edges (an upright, flipped or atlas-turned sprite): pieces of a turned quad
/// would meet where the GL may leave a seam.
bool cutQuadToContentCells(const Quad& quad, const Texture2D& texture, std::vector<Quad>& pieces);

class Renderer {
public:
    struct Stats {
        unsigned drawCalls = 0;
        unsigned vertices = 0;
        /// While counting (setCountingPixels), the pixels that the frame's triangles cover in the window
        /// (render targets not counted), overlaps counted each time, and how many of those were blended:
        /// the fill work of a frame.
        double screenPixels = 0;
        double blendedScreenPixels = 0;
    };

    Renderer();
    ~Renderer();
    /// Creates GL objects; call with a current context.
    bool initGL();
    void releaseGL();

    /// Starts drawing into the default framebuffer with the given pixel viewport and projection.
    void beginFrame(int viewportX, int viewportY, int viewportW, int viewportH, const Projection& projection,
                    Color4F clearColor);
    void endFrame();

    void drawQuad(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend);
    void drawTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                       Texture2D* texture, ProgramState* state, BlendFunc blend);
    void flush();

    /// Render targets nest: push binds a framebuffer with its viewport and projection, pop restores.
    /// When the target draws into `content`, the bounds of what is drawn until the pop are added to that
    /// texture's content rectangle.
    void pushTarget(unsigned framebuffer, int viewportW, int viewportH, const Projection& projection,
                    Texture2D* content = nullptr);
    void popTarget();
    /// The bounds, in pixels of the current target, of what was drawn into it since its push: kept for a
    /// target that draws into a content texture (empty otherwise, and before anything is drawn).
    Rect drawnSincePush() const { return _targets.empty() ? Rect() : _targets.back().drawn; }
    /// Queues a copy of an area of a framebuffer of w × h pixels (in its pixels, clamped to the texture)
    /// into the same place of the texture. It is made before anything draws from or reads the texture,
    /// or when the next frame begins, whichever comes first, so that the GL has filled the framebuffer
    /// meanwhile instead of being waited for; areas queued for one texture merge.
    void queueCopy(unsigned framebuffer, int w, int h, Texture2D* texture, const Rect& area);
    /// Makes every queued copy now.
    void makeQueuedCopies();
    /// Targets on the stack: 0 before the first frame, 1 for the screen between frames.
    size_t targetDepth() const { return _targets.size(); }

    /// Scissor rectangles in target space nest by intersection.
    void pushScissor(const Rect& rectInTargetSpace);
    void popScissor();
    /// Stencil nesting depth (the clipping node uses one bit per level).
    int stencilDepth() const { return _stencilDepth; }
    void setStencilDepth(int d) { _stencilDepth = d; }

    /// While on, quads are drawn whole, their zero texels too: for a stencil, which is made of what a
    /// quad covers rather than of what it colours.
    void setDrawingWholeQuads(bool whole) { _wholeQuads = whole; }
    bool isDrawingWholeQuads() const { return _wholeQuads; }

    /// A 1 × 1 white texture for flat colour.
    Texture2D* whiteTexture() const { return _white; }

    const Stats& frameStats() const { return _lastFrame; }
    /// Counts the pixels that each frame fills (for measuring; off by default, since it costs a little
    /// CPU a triangle).
    void setCountingPixels(bool on) { _countingPixels = on; }
    /// Forgets what GL state is bound: for code that drew by hand. The screen may hold anything then, so
    /// the next frame is drawn even when it equals the last (see Director).
    void resetGLStateCache();

    /// A frame's digest: between beginDigest and endDigest, draws, render targets, scissors and clipping
    /// levels reach no GL and are folded into a 64-bit value instead (vertices, textures and their
    /// content versions, program states and their versions, blends). Two frames with the same digest
    /// draw the same pixels. The viewport and projection are the frame's (as for beginFrame), so that
    /// what would lie off it is left out of the digest as it is of the frame.
    void beginDigest(int viewportX, int viewportY, int viewportW, int viewportH,
                     const Projection& projection);
    uint64_t endDigest();
    bool isDigesting() const { return _digesting; }
    /// Folds a value into the digest (for nodes that set GL state of their own, such as clipping).
    void digest(uint64_t value);
    /// Whether resetGLStateCache ran since the last call.
    bool takeFramebufferTouched() {
        const bool touched = _framebufferTouched;
        _framebufferTouched = false;
        return touched;
    }

private:
    struct TargetState {
        unsigned framebuffer;
        int x, y, w, h;
        Projection projection;
        std::vector<Rect> scissors;
        Texture2D* content = nullptr; // borrowed: its owner holds it while it is the target
        Rect drawn;                   // in pixels, while there is a content texture
        /// A point of the target's space through the projection into pixels of the framebuffer.
        Vec2 toPixels(Vec2 p) const {
            const float* m = projection.m;
            return Vec2(float(x) + (m[0] * p.x + m[4] * p.y + m[12] + 1) * 0.5f * float(w),
                        float(y) + (m[1] * p.x + m[5] * p.y + m[13] + 1) * 0.5f * float(h));
        }
    };
    void addDrawnToContent(const Vertex* vertices, size_t count);
    void countScreenPixels(const Vertex* vertices, const uint16_t* indices, size_t indexCount,
                           BlendFunc blend);
    void applyScissor();
    void bindState(Texture2D* texture, ProgramState* state, BlendFunc blend);
    /// Gives the textures that a program other than the default one reads textures of their own.
    void leavePagesFor(Texture2D* texture, ProgramState* state);
    ProgramState* defaultState() const { return _defaultState; }

    /// Draws waiting to go out with one texture (GL name), program state and blend. A draw joins the
    /// latest batch of its kind when no batch after that one overlaps it, since draws that cover no
    /// pixel in common give the same pixels in either order; the batches go out in order.
    struct Batch {
        Texture2D* texture;  // retained while the batch waits
        ProgramState* state; // retained while the batch waits
        unsigned stateVersion;
        BlendFunc blend;
        std::vector<uint16_t> indices; // into _vertices
        /// Where in `indices` each quad starts that a later opaque draw may cut (six indices: tl, bl,
        /// tr, br, tr, bl of a rectangle along the axes, drawn with the default program on the screen).
        std::vector<uint32_t> quads;
        float x0, y0, x1, y1;                             // the bounds of its draws, in the target's space
        double screenPixels = 0, blendedScreenPixels = 0; // what its draws add to the stats while counting
    };
    /// How far back a draw looks for a batch of its kind.
    static constexpr size_t BATCH_LOOK_BACK = 32;
    bool joins(const Batch& batch, Texture2D* texture, ProgramState* state, BlendFunc blend) const;
    void dropBatches();
    /// Whether a batch draws from a texture that a queued copy is still to fill.
    bool readsQueuedCopy(const Batch& batch) const;
    struct QueuedCopy {
        unsigned framebuffer;
        int w, h;
        Texture2D* texture; // retained while the copy waits
        Rect area;
    };
    std::vector<QueuedCopy> _queuedCopies;
    /// Lets go of the copies' textures (made or dropped).
    static void releaseCopies(const std::vector<QueuedCopy>& copies);
    /// Whether the draw leaves nothing of the target showing from before: an opaque rectangle over all
    /// of it, unclipped, that replaces what is below whatever was there.
    bool coversTarget(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                      Texture2D* texture, ProgramState* state, BlendFunc blend) const;
    /// Whether every vertex lies beyond one edge of the target's viewport (GL would clip all of the draw
    /// away): a picture scrolled off the screen, which then costs no draw call.
    bool outsideTarget(const Vertex* vertices, size_t vertexCount) const;

    /// Draws `_pieces` (see cutQuadToContentCells) as one draw.
    void drawPieces(Texture2D* texture, ProgramState* state, BlendFunc blend);
    /// Whether a draw with the state lies on the screen where its vertices say: the default program,
    /// outside any stencil, canvas or whole-quad drawing. Only such draws cover what is waiting, and only
    /// such waiting quads are cut by a cover.
    bool onScreenAsDrawn(const ProgramState* state) const;
    /// drawTriangles for quads (see Batch::quads) that a later opaque draw may cut.
    void drawQuadTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                           size_t indexCount, Texture2D* texture, ProgramState* state, BlendFunc blend);
    void appendTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                         size_t indexCount, Texture2D* texture, ProgramState* state, BlendFunc blend,
                         bool mayBeCut);
    /// What of the screen the quad will be opaque over, in target space, a little inside its edges; none
    /// when it is not an opaque draw with the default program along the axes on the unclipped screen.
    void opaqueRectsOf(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend,
                       std::vector<Rect>& rects) const;
    /// Cuts out of the waiting quads (Batch::quads) what `cover` hides.
    void hideWaitingUnder(const Rect& cover);
    /// Pixels of the window that a rectangle in the screen's space covers.
    double windowPixelsOf(const Rect& r) const;

    unsigned _vbo = 0, _ibo = 0;
    std::vector<Quad> _pieces; // scratch: a quad cut to its texture's content cells
    std::vector<Rect> _covers; // scratch: what a draw is opaque over
    std::vector<Vertex> _pieceVertices;
    std::vector<uint16_t> _pieceIndices;
    std::vector<Vertex> _vertices; // of every waiting batch
    std::vector<Batch> _batches;
    std::vector<uint16_t> _indices; // scratch: the batches' indices one after another
    Texture2D* _white = nullptr;
    ProgramState* _defaultState = nullptr;
    std::vector<TargetState> _targets;
    int _stencilDepth = 0;
    bool _wholeQuads = false;
    bool _countingPixels = false;
    Stats _stats, _lastFrame;
    bool _digesting = false;
    bool _framebufferTouched = false;
    uint64_t _digest = 0;
    void digestBytes(const void* data, size_t size);
    // GL state cache
    unsigned _boundProgram = 0, _boundTexture = 0;
    BlendFunc _boundBlend{0, 0};
    bool _projectionDirty = true;
    const void* _projectionOwner = nullptr;
};

} // namespace engine
