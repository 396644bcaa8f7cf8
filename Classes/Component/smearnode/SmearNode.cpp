/*
 * Paints by stamping a brush sprite into a render texture, with a shader that reads the target
 * picture. The draw overloads funnel into the list overload and then stampPoints, which turns
 * world points into canvas points and renders the brush at each. The brush sprite carries the
 * program and its uniforms, so the setters for brush, target, type and hardness all write to it,
 * while the target sprite supplies the picture, size and position. init has to come first, as it
 * makes the canvas and installs the program. A separate 5 by 5 grid counts the cells touched.
 */
#include "Component/smearnode/SmearNode.h"

#include <algorithm>

#include "Component/smearnode/SmearMath.h"
#include "Component/smearnode/SmearShaders.h"
#include "Component/smearnode/support/GLProgramUtility.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/program_state.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* PROGRAM_NAME = "SmearShaderName";
// Stamps are spaced this share of the brush's scaled width apart.
constexpr float STEP_OF_BRUSH_WIDTH = 0.25f;
constexpr int GRID_SIDE = 5;
constexpr int GRID_CELLS = GRID_SIDE * GRID_SIDE;

// The stamp overwrites the pixel, its alpha included, so overlapping stamps do not build up.
constexpr BlendFunc REPLACE{GL_ONE, GL_ZERO};
// Expects premultiplied colour: a source alpha of 0.25 is added to 0.75 of what is there.
constexpr BlendFunc OVER{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// The canvas keeps the share of each pixel given by the program's output alpha.
constexpr BlendFunc KEEP_BY_SOURCE_ALPHA{GL_ZERO, GL_SRC_ALPHA};

// NaN fails both comparisons and so counts as out of range.
bool inUnitRange(float v) {
    return v >= 0.0f && v <= 1.0f;
}

Rect wholeTexture(Texture2D* texture) {
    return Rect(Vec2(), texture->getContentSize());
}

} // namespace

SmearNode* SmearNode::create(Sprite* target, Sprite* paint) {
    return engine::initAutoreleased(new SmearNode(), target, paint);
}

SmearNode* SmearNode::create(const std::string& targetPath, const std::string& paintPath) {
    Sprite* target = Sprite::create(targetPath); // a missing picture is logged there
    Sprite* paint = target ? Sprite::create(paintPath) : nullptr;
    if (!target || !paint)
        return nullptr;
    return create(target, paint);
}

// Both sprites exist from construction on, so the methods use them without null checks.
SmearNode::SmearNode() : _target(Sprite::create()), _paint(Sprite::create()) {}

SmearNode::~SmearNode() {
    // Each canvas compiled programs of its own: let them go with it.
    for (const std::string& key : _programKeys) {
        // The shared state is released while the program can still be looked up by its key; after
        // removeProgram the lookup would find nothing.
        if (ShaderProgram* program = ProgramCache::getInstance().getProgram(key))
            ProgramState::releaseSharedState(program);
        ProgramCache::getInstance().removeProgram(key);
    }
    // The sprites and children go before the purge below, so that textures held only by this
    // canvas already count as unused when it runs. The purge covers the whole cache, not just this
    // canvas's textures.
    _target = nullptr;
    _paint = nullptr;
    removeAllChildren();
    TextureCache::getInstance().removeUnusedTextures();
}

void SmearNode::onEnter() {
    RenderTexture::onEnter();
}
void SmearNode::onExit() {
    RenderTexture::onExit();
}

bool SmearNode::init(Sprite* target, Sprite* paint) {
    if (!target || !paint) {
        log("SmearNode::init: the %s sprite is null", target ? "paint" : "target");
        return false;
    }
    const Size size = target->getContentSize();
    // The render target takes whole numbers, so a width of 100.5 becomes 100, while setCanvaSize
    // keeps the fraction.
    if (!initWithSize(int(size.width), int(size.height), DepthStencil::None))
        return false; // logged by the render target
    setCanvaSize(size);
    // The program has to be on the brush before setPaint and setTarget, because both write
    // uniforms to it. The call is virtual, which is how the clipping canvases install their own.
    initShader();
    setPaint(paint->getTexture(), PAINT);
    setTarget(target->getTexture());
    return true;
}

// ---- stamping ----------------------------------------------------------------------------------------

void SmearNode::draw(const Vec2& point) {
    // Goes through the virtual list overload, so a subclass that maps points needs to do so in
    // that one place.
    draw(std::vector<Vec2>{point});
}

void SmearNode::draw(const Vec2& from, const Vec2& to) {
    // A brush 40 wide at scale 0.5 is stamped every 5 points.
    const float step = _paint->getContentSize().width * STEP_OF_BRUSH_WIDTH * _paint->getScaleX();
    draw(smearMath::interpolate(from, to, step));
}

void SmearNode::draw(const std::vector<Vec2>& points) {
    stampPoints(points);
}

void SmearNode::stampPoints(const std::vector<Vec2>& points) {
    Sprite* display = getSprite();
    // An empty list, such as a segment shorter than one point gives, ends here without a render
    // pass.
    if (!display || points.empty())
        return;
    const AffineTransform toLocal = display->getWorldToNodeTransform();
    const Rect inside(Vec2(), display->getContentSize());
    // The offsets are set for the first stamp; the vertex program places the others from their own
    // corners, so every stamp of the call shares one program state and goes out in one draw. The shader
    // reads only the brush and the target, never the canvas, so drawing the stamps together in order gives
    // the pixels that drawing them one by one gives.
    bool started = false;
    for (const Vec2& point : points) {
        const Vec2 local = toLocal.apply(point);
        // The test is on the stamp's centre: a point outside the canvas is skipped even where its
        // brush would overlap the edge.
        if (!inside.containsPoint(local)) // edges included; NaN never inside
            continue;
        if (!started) {
            bindPaintPosition(local);
            const Size brush = _paint->getContentSize();
            GLProgramUtility::bindUniformVec2(_paint.get(), "v_stampOrigin", local);
            GLProgramUtility::bindUniformVec2(
                _paint.get(), "v_stampExtent",
                Vec2(brush.width * _paint->getScaleX(), brush.height * _paint->getScaleY()));
            // Opened only at the first point inside, so a call whose points all miss leaves the
            // canvas untouched.
            begin();
            started = true;
        }
        _paint->setPosition(local);
        renderNode(_paint.get());
    }
    if (started)
        end(); // draws the stamps now: they are in the canvas when this returns
}

void SmearNode::drawSelf() {
    Texture2D* targetTexture = _target->getTexture();
    if (!targetTexture) {
        log("SmearNode::drawSelf: the canvas has no target picture");
        return;
    }
    // The brush sprite is about to drop this texture for the target's; the reference keeps it
    // alive until it is put back.
    const RefPtr<Texture2D> brush = _paint->getTexture();
    const float hardness = _paintHardness;
    const PaintType type = _paintType;

    // The target's own picture serves as the brush for one stamp at full hardness. This call also
    // changes the paint type, hence the saved copy.
    setPaint(targetTexture, PAINT);
    setPaintHardness(1.0f);
    const Size targetSize = _target->getContentSize();
    const Vec2 centre(targetSize.width / 2, targetSize.height / 2);
    // The centre is converted to world space because stampPoints converts it back. Calling
    // stampPoints directly bypasses the list overload of draw, where SmearBone would map the point
    // into the armature's space once more.
    stampPoints({getSprite()->convertToWorldSpace(centre)});

    if (brush) {
        setPaint(brush.get(), type);
    } else {
        // The canvas had no brush yet: give it none again rather than keep the target as the brush.
        _paint->setTexture(nullptr);
        bindPaintTexture();
        setPaintType(type);
    }
    // Restored after the type, because setPaintHardness looks at the current type to decide the
    // solid flag. For an eraser of hardness 0.4 that clears the flag and sets f_solid_rate to 0.6.
    setPaintHardness(hardness);
}

void SmearNode::clearSelf() {
    // The display sprite's opacity and tint are reset too, so new paint shows at full strength on
    // a canvas that was faded out.
    getSprite()->setOpacity(255);
    getSprite()->setColor(Color3B(255, 255, 255));
    clear(0, 0, 0, 0);
}

// ---- brush and target --------------------------------------------------------------------------------

void SmearNode::setPaint(const std::string& path, PaintType type) {
    setPaint(TextureCache::getInstance().addImage(path), type); // a missing picture is logged there
}

void SmearNode::setPaint(Texture2D* texture, PaintType type) {
    // A null texture, as after a failed load, keeps the old brush and also ignores the requested
    // type.
    if (!texture)
        return;
    _paint->setTexture(texture);
    // Resizes the sprite to the new picture before bindPaintTexture sends that size to the
    // program; the other order would send the old brush's size.
    _paint->setTextureRect(wholeTexture(texture));
    bindPaintTexture();
    setPaintType(type);
}

void SmearNode::setTarget(const std::string& path) {
    setTarget(TextureCache::getInstance().addImage(path));
}

void SmearNode::setTarget(const Color4B& colour) {
    GLProgramUtility::bindUniformInt(_paint.get(), "b_color_enable", 1);
    GLProgramUtility::bindUniformVec4(_paint.get(), "v_color_target", Color4F(colour));
}

void SmearNode::setTarget(Texture2D* texture) {
    if (!texture || texture == _target->getTexture())
        return;
    _target->setTexture(texture);
    _target->setTextureRect(wholeTexture(texture));
    const Size displaySize = getSprite()->getContentSize();
    // Centred on the canvas whatever the picture's size; bindPaintPosition works from this
    // position, so a 200 by 100 canvas puts it at (100, 50).
    _target->setPosition(displaySize.width / 2, displaySize.height / 2);
    bindTargetTexture();
    GLProgramUtility::bindUniformInt(_paint.get(), "b_color_enable", 0);
}

// ---- type, hardness and anti-aliasing ----------------------------------------------------------------

void SmearNode::setPaintType(PaintType type) {
    // An unknown value is refused before any state changes, so the stored type, blend function and
    // flag stay as they were.
    if (type != PAINT && type != ERASE) {
        log("SmearNode::setPaintType: %d is not a paint type", int(type));
        return;
    }
    _paintType = type;
    if (type == PAINT) {
        _paint->setBlendFunc(_antiAliasingPaint ? OVER : REPLACE);
        GLProgramUtility::bindUniformInt(_paint.get(), "b_solid_enable", 1);
    } else {
        GLProgramUtility::bindUniformInt(_paint.get(), "b_solid_enable", 0);
        _paint->setBlendFunc(KEEP_BY_SOURCE_ALPHA);
    }
}

void SmearNode::setPaintHardness(float hardness) {
    ENGINE_ASSERT(inUnitRange(hardness), "Hard value must in [0.0,1.0]");
    _paintHardness = hardness;
    // Painting counts as solid at any hardness; erasing does so only at exactly 1.
    const bool solid = hardness == 1.0f || _paintType == PAINT;
    GLProgramUtility::bindUniformInt(_paint.get(), "b_solid_enable", solid ? 1 : 0);
    GLProgramUtility::bindUniformFloat(_paint.get(), "f_solid_rate", 1.0f - hardness);
}

void SmearNode::antiAliasing() {
    // There is no texture to set before init has made the render target.
    if (Texture2D* texture = getTexture())
        texture->setAntiAliasTexParameters();
}

void SmearNode::disAntiAliasing() {
    if (Texture2D* texture = getTexture())
        texture->setAliasTexParameters();
}

void SmearNode::setAntiAliasingPaint(bool antiAliased) {
    bindAntiAliasingPaint(antiAliased);
}

// ---- program and uniforms ----------------------------------------------------------------------------

void SmearNode::initShader() {
    installShader(PROGRAM_NAME, smearPositonTextureColor_frag, 1.0f);
}

void SmearNode::installShader(const char* programName, const char* fragmentSource, float startHardness) {
    // The canvas itself goes into the key, so canvases sharing a program name do not share
    // uniforms.
    const std::string key = GLProgramUtility::generatedUniqueGLProgramKey(programName, this);
    ShaderProgram* program = GLProgramUtility::loadGLProgram(smearStamp_vert, fragmentSource, key);
    if (!program)
        return; // logged by the program
    // Recorded once however often the shader is installed, so the destructor handles each key a
    // single time.
    if (std::find(_programKeys.begin(), _programKeys.end(), key) == _programKeys.end())
        _programKeys.push_back(key);
    ProgramState* current = _paint->getProgramState();
    // With the program already in place, return early and keep the present uniforms instead of
    // resetting them to the starting values below.
    if (current && current->getProgram() == program)
        return;
    setGLProgram(_paint.get(), program);
    // A newly installed program has none of this canvas's values yet, so the alpha values, the
    // hardness and the brush are sent again.
    bindPaintAlphaValue(0);
    bindTargetAlphaValue(0);
    setPaintHardness(startHardness);
    bindPaintTexture();
}

void SmearNode::setGLProgram(Node* node, ShaderProgram* program) {
    if (!node)
        return;
    node->setProgramState(ProgramState::getOrCreateWithProgram(program));
    // Children get the same shared state, so uniforms set through the parent reach them as well.
    for (Node* child : node->getChildren())
        setGLProgram(child, program);
}

// Finds the brush's top-left corner within the target picture, measured downwards from the
// picture's top. For a 200 by 100 target centred at (100, 50), a 20 by 20 brush at (30, 80) gives
// x = 30 - 100 + 100 - 10 = 20 and y = 100 - (80 - 50 + 50 + 10) = 10.
void SmearNode::bindPaintPosition(const Vec2& point) {
    const Vec2 t = _target->getPosition();
    const Size ts = _target->getContentSize(), ps = _paint->getContentSize();
    const Vec2 topLeft(point.x - t.x + ts.width / 2 - ps.width / 2,
                       ts.height - (point.y - t.y + ts.height / 2 + ps.height / 2));
    GLProgramUtility::bindUniformVec2(_paint.get(), "v_texCoord_target", topLeft);
}

void SmearNode::bindPaintAlphaValue(float alpha) {
    ENGINE_ASSERT(inUnitRange(alpha), "Apha value must in [0.0,1.0]");
    GLProgramUtility::bindUniformFloat(_paint.get(), "f_alpha_value_paint", alpha);
}

void SmearNode::bindTargetAlphaValue(float alpha) {
    ENGINE_ASSERT(inUnitRange(alpha), "Apha value must in [0.0,1.0]");
    GLProgramUtility::bindUniformFloat(_paint.get(), "f_alpha_value_target", alpha);
}

void SmearNode::bindAntiAliasingPaint(bool antiAliased) {
    // Kept beside the uniform because setPaintType reads it to choose between OVER and REPLACE.
    _antiAliasingPaint = antiAliased;
    GLProgramUtility::bindUniformInt(_paint.get(), "b_paint_anti_aliasing", antiAliased ? 1 : 0);
}

void SmearNode::bindPaintTexture() {
    const Size size = _paint->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint.get(), "v_texSize_paint", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(_paint.get(), "s_texture_paint", _paint->getTexture());
}

void SmearNode::bindTargetTexture() {
    const Size size = _target->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint.get(), "v_texSize_target", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(_paint.get(), "s_texture_target", _target->getTexture());
}

// ---- coverage grid -----------------------------------------------------------------------------------

void SmearNode::setPercentRect(const Rect& rect) {
    _percentRect = rect;
    // A rect of 100 by 50 gives cells of 20 by 10.
    _perCellSize = Size(rect.size.width / GRID_SIDE, rect.size.height / GRID_SIDE);
    _percentCells.assign(GRID_CELLS, false);
}

void SmearNode::updateDrawStatus(const Vec2& point) {
    // Written as a negated test so that NaN cell sizes are turned away along with zero ones,
    // before the divisions below.
    if (!(_perCellSize.width > 0 && _perCellSize.height > 0) || !_percentRect.containsPoint(point))
        return;
    // The far edges belong to the last column and row, not to the next row's first cell.
    const int column = std::min(int((point.x - _percentRect.getMinX()) / _perCellSize.width), GRID_SIDE - 1);
    // With a 100 by 50 rect at the origin, the point (100, 25) computes column 5, which is held to
    // 4, and row 2, so the index is 2 * 5 + 4 = 14.
    const int row = std::min(int((point.y - _percentRect.getMinY()) / _perCellSize.height), GRID_SIDE - 1);
    const size_t index = size_t(row * GRID_SIDE + column);
    // A cell counts once, so going over the same spot again neither raises the count nor calls the
    // delegate.
    if (index >= _percentCells.size() || _percentCells[index])
        return;
    _percentCells[index] = true;
    ++_precentCount;
    // Called after the cell and the count are updated, so a delegate that calls back in sees the
    // new state. One cell adds 1/25, or 0.04.
    if (_percentDelegate)
        _percentDelegate(float(_precentCount) / float(GRID_CELLS));
}
