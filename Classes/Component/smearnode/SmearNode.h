#pragma once
/// The smear canvas: an off-screen picture into which a brush is stamped along the finger's path. Each
/// stamp either reveals the target picture (or a flat colour) through the brush's shape, or erases part
/// of what the canvas holds. The brush is drawn through a fragment program that belongs to this canvas
/// alone, so its uniforms are per canvas.
///
/// Spaces: touch points are in world space; a stamp lands at the point's place in the display sprite's
/// space, which is the canvas's pixel space (Y up). The target sprite is never drawn: it holds the
/// target picture, centred on the canvas, and its texture is what the program reveals.
///
/// Ownership: the canvas holds one reference to its target and paint sprites (made empty at construction;
/// only their textures come from outside). Destroying a canvas releases them and purges the textures that
/// nothing holds any more from the engine's texture cache. Engine thread only; every stamp is in the
/// canvas when the call that made it returns.
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/render_texture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class ShaderProgram;
class Sprite;
class Texture2D;
} // namespace engine

class SmearNode : public engine::RenderTexture {
public:
    /// What a stamp does: reveal the target under the brush, or take paint off the canvas.
    enum PaintType : int32_t { PAINT = 0, ERASE = 1 };

    /// The first sprite is the target (it fixes the canvas size and is what strokes reveal), the second
    /// the brush. Autoreleased; null when a sprite is null or the canvas cannot be made.
    static SmearNode* create(engine::Sprite* target, engine::Sprite* paint);
    /// As above with a sprite made from each picture file; null when a file cannot be loaded.
    static SmearNode* create(const std::string& targetPath, const std::string& paintPath);

    SmearNode();
    ~SmearNode() override;
    void onEnter() override;
    void onExit() override;

    using engine::RenderTexture::draw;
    using engine::RenderTexture::init;

    /// A canvas as large as the target's content size in whole pixels (RGBA8, no depth or stencil), with
    /// the canvas's program, the brush's texture in paint mode and the target's texture.
    virtual bool init(engine::Sprite* target, engine::Sprite* paint);

    /// One stamp at a world point.
    virtual void draw(const engine::Vec2& point);
    /// Stamps along a segment every quarter of the brush's scaled width (at least every point), starting
    /// at `from` and never at `to`.
    virtual void draw(const engine::Vec2& from, const engine::Vec2& to);
    /// One stamp at each world point, in order; points outside the canvas are skipped.
    virtual void draw(const std::vector<engine::Vec2>& points);
    /// Reveals the whole target at once (the target used as its own brush); brush, type and hardness are
    /// restored afterwards.
    virtual void drawSelf();
    /// Shows the canvas opaque and untinted again and clears it to transparent black.
    virtual void clearSelf();

    /// The brush: a null texture changes nothing (neither the brush nor the type).
    virtual void setPaint(const std::string& path, PaintType type);
    virtual void setPaint(engine::Texture2D* texture, PaintType type);
    virtual engine::Sprite* getPaint() const { return _paint.get(); }
    /// The picture strokes reveal. A null texture, or the one already set, changes nothing (so a flat
    /// colour set earlier stays in force); a new texture switches back to revealing the picture.
    virtual void setTarget(const std::string& path);
    /// Reveals a flat colour (8-bit channels, straight) instead of the picture, until a new picture is set.
    virtual void setTarget(const engine::Color4B& colour);
    virtual void setTarget(engine::Texture2D* texture);
    virtual engine::Sprite* getTarget() const { return _target.get(); }

    /// Paint: the stamp replaces the canvas pixels under the brush (blended when anti-aliased). Erase: the
    /// canvas keeps 1 - hardness of each pixel under the brush. The blend follows the anti-aliasing flag
    /// as it stands at this call.
    virtual void setPaintType(PaintType type);
    virtual PaintType getPaintType() const { return _paintType; }
    /// 0..1 (a value outside is reported and still used). At exactly 1 an erase keeps, per pixel, the
    /// alpha of the revealed colour instead; the last of setPaintType and setPaintHardness decides.
    virtual void setPaintHardness(float hardness);
    virtual float getPaintHardness() const { return _paintHardness; }
    /// Linear filtering / point sampling of the canvas's own picture.
    virtual void antiAliasing();
    virtual void disAntiAliasing();
    /// Soft brush edges: the revealed colour is weighted by the brush's alpha. The blend function takes
    /// the flag at the next setPaintType.
    virtual void setAntiAliasingPaint(bool antiAliased);
    /// Builds this canvas's program and installs it on the brush.
    virtual void initShader();
    /// Tells the program where the brush's top-left corner lies in the target picture (points, y down),
    /// for a stamp centred on a point of the display sprite's space.
    virtual void bindPaintPosition(const engine::Vec2& point);

    // A 5 x 5 coverage grid that callers may use; the canvas never consults the enable flag itself.
    virtual bool getPrecentEnable() const { return _precentEnable; }
    virtual void setPrecentEnable(bool enable) { _precentEnable = enable; }
    virtual int32_t getPrecentCount() const { return _precentCount; }
    virtual void setPrecentCount(int32_t count) { _precentCount = count; }
    virtual engine::Size getPerCellSize() const { return _perCellSize; }
    virtual void setPerCellSize(const engine::Size& size) { _perCellSize = size; }
    virtual std::function<void(float)> getPercentDelegate() const { return _percentDelegate; }
    virtual void setPercentDelegate(std::function<void(float)> delegate) {
        _percentDelegate = std::move(delegate);
    }
    virtual engine::Size getCanvaSize() const { return _canvaSize; }
    virtual void setCanvaSize(const engine::Size& size) { _canvaSize = size; }

    /// Starts the grid over `rect` with 25 clear cells.
    void setPercentRect(const engine::Rect& rect);
    /// Marks the cell under a point of the rect; a newly marked cell calls the delegate with the share
    /// of cells marked. Points on the rect's right or top edge count in the last column or row; a rect
    /// without area marks nothing.
    void updateDrawStatus(const engine::Vec2& point);
    const std::vector<bool>& getPercentCells() const { return _percentCells; }

    /// 0..1: brush texels whose alpha is at or below it are not stamped.
    void bindPaintAlphaValue(float alpha);
    /// 0..1: target texels whose alpha is below it are not revealed.
    void bindTargetAlphaValue(float alpha);
    void bindAntiAliasingPaint(bool antiAliased);
    void bindPaintTexture();
    void bindTargetTexture();
    /// Installs the program's shared uniform state on a node and all its descendants.
    void setGLProgram(engine::Node* node, engine::ShaderProgram* program);

protected:
    /// Builds the program `name` from a fragment source for this canvas and installs it on the brush,
    /// starting at the given hardness. Nothing changes when the program cannot be built.
    void installShader(const char* programName, const char* fragmentSource, float startHardness);
    /// Exactly one stamp per point, through this class's own stamping (no subclass mapping).
    void stampPoints(const std::vector<engine::Vec2>& points);

private:
    engine::RefPtr<engine::Sprite> _target;
    engine::RefPtr<engine::Sprite> _paint;
    std::vector<std::string> _programKeys; // programs this canvas compiled, released with it
    PaintType _paintType = PAINT;
    bool _antiAliasingPaint = false;
    float _paintHardness = 1.0f;
    engine::Rect _percentRect;
    std::vector<bool> _percentCells;
    bool _precentEnable = false;
    int32_t _precentCount = 0;
    engine::Size _perCellSize;
    std::function<void(float)> _percentDelegate;
    engine::Size _canvaSize;
};
